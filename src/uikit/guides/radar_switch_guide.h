#pragma once

#include "uikit/guides/easy_guide.h"

class KBlingBlingButton;

/// The guide that offers to switch the file radar on, with a button that asks for the radar of its type.
class NarvBoxFileRadarSwitchGuideWidget : public NarvBoxEasyGuideWidget
{
    Q_OBJECT

public:
    /// Its creator joins guidBtnClicked() to what turns that radar on.
    explicit NarvBoxFileRadarSwitchGuideWidget(QWidget* parent = nullptr);

    KBlingBlingButton* guideButton() const { return m_button; }
    /// The radar that the button asks for; none at first.
    void setRadarType(int radarType) { m_radarType = radarType; }

signals:
    void guidBtnClicked(int radarType);

private slots:
    void onBtnClicked();

private:
    int m_radarType = 0;
    KBlingBlingButton* m_button;
};
