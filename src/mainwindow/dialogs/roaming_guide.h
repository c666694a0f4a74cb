#pragma once

#include "mainwindow/dialogs/guide_widget.h"
#include "mainwindow/dialogs/overlay_dialog.h"

/// The roaming card: recent documents that follow the person to every device, with an offer to switch roaming on.
class NarvBoxRecentFileGuideWidget : public NarvBoxGuideWidget
{
    Q_OBJECT

public:
    enum PlatformId { CloudWeb = 1, DesktopProgram = 2, MobileApp = 3, Applet = 4 };

    NarvBoxRecentFileGuideWidget(QWidget* parent, bool withRoamingCheckBox);

public slots:
    void onCloseBtnClick() override;
    void onOKBtnClick() override;
    void onPlatformWidgetClicked(int id) override;

signals:
    void closeBtnClicked();
    /// The person, who is not signed in, asked for roaming; it can be switched on once they are.
    void notifyNeedOpenRoaming();
};

/// The roaming guide over the main window. Run it with exec(); it closes when the person leaves it or signs out.
class NarvBoxRecentFileGuideDialog : public KNarvBoxOverlayDialog
{
    Q_OBJECT

public:
    explicit NarvBoxRecentFileGuideDialog(QWidget* parent = nullptr);

    NarvBoxRecentFileGuideWidget* card() const { return m_card; }

    /// Whether the signed-in person has roaming on, by what the service said last or else by the stored setting.
    static bool isRoamingOn();

public slots:
    void onCloseBtnClicked();
    void onLoginStatusChanged();
    void onMainWindowClose();

signals:
    void notifyNeedOpenRoaming();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    bool m_reportShow = true;
    NarvBoxRecentFileGuideWidget* m_card;
};
