#pragma once

#include <QMainWindow>

/// The main window as the features see it: a widget to centre on, and the signals that other windows follow.
class NarvBoxMainWindowBase : public QMainWindow
{
    Q_OBJECT

public:
    using QMainWindow::QMainWindow;

signals:
    void windowStateChange();
    void windowRestored();
    void windowMinimize();
    void windowMaximized();
    /// The window was closed, which only hides it.
    void windowClose();
    void windowShowToFront();
    void windowReadyToShow();
    void windowShowFromTaskIcon();
    void windowTitleClicked();
    void sigTitleLButtonClick();
    /// Every pop-up and message box should close.
    void closePopupWindow();
    void sigMsgCountChanged(int tabId, int unreadCount, int unreadPoint);
    /// Every separate window should go away.
    void sigSwitchSceneModel();
};
