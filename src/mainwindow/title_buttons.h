#pragma once

#include "uikit/widgets/flat_button.h"

#include <QWidget>

/// The button that maximises the main window, or restores it while it is maximised, with the picture to match.
class KWindowRestoreMaxButton : public NarvBoxFlatButton
{
    Q_OBJECT

public:
    explicit KWindowRestoreMaxButton(QWidget* parent);

    bool showsRestore() const { return m_showsRestore; }

public slots:
    void onWindowStateChange();

private:
    QIcon m_maxIcon;
    QIcon m_restoreIcon;
    bool m_showsRestore = false;
};

/// The window's minimise, maximise and close buttons at the end of the header. Each press is reported, then passed
/// on; the main window does the work. The main window has a fixed size, so the maximise button stays hidden.
class KNarvBoxWindowTitleButtonGroup : public QWidget
{
    Q_OBJECT

public:
    explicit KNarvBoxWindowTitleButtonGroup(QWidget* parent);

public slots:
    void onMinBtnClicked();
    void onRestoreMaxBtnClicked();
    void onCloseBtnClicked();

signals:
    void minBtnClicked();
    void restoreMaxBtnClicked();
    void closeBtnClicked();
};
