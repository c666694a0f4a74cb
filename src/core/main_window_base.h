#pragma once

#include "core/helpers/tabs.h"
#include "core/windows/opener_table.h"

#include <QMainWindow>
#include <QVariantMap>

/// What a feature may ask of the main window. The main window adds to its table how it does each.
enum class MainWindowRequest {
    /// A map of "tab" (a Tab), "source" and "params".
    CurrentTab,
    /// The text for the cloud-settings page of the tab CloudMgr.
    CloudSettingsPage,
    /// In sync-assistant mode, the assistant's message page.
    SyncAssistantMessagePage,
    /// No parameter: the guide that offers membership for content search, run over the main window.
    ContentSearchGuide,
};

/// The main window as the features see it: a widget to centre on, what they may ask of it, and the signals that other
/// windows follow.
class NarvBoxMainWindowBase : public QMainWindow
{
    Q_OBJECT

public:
    using QMainWindow::QMainWindow;

    /// How the window does what it is asked. A request that it did not add does nothing.
    narvbox::OpenerTable<MainWindowRequest>& requests() { return m_requests; }

    /// Selects the tab, or opens the separate window of that kind, and hands \a source and \a params to its page.
    void setCurrentTab(Tab tab, const QString& source = {}, const QVariantMap& params = {});
    /// Remembers where a showing came from, while the window is out of sight, for the usage event of that showing.
    void setShowSource(const QString& source);
    void openCloudSettingsPage(const QString& param) { m_requests.open(MainWindowRequest::CloudSettingsPage, param); }
    void showSyncAssistantMessagePage() { m_requests.open(MainWindowRequest::SyncAssistantMessagePage); }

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
    void sigMsgCountChanged(Tab tabId, int unreadCount, int unreadPoint);
    /// Something new waits for the person: the tray's icon blinks while the window is not in front.
    void trayAttentionRequested();
    /// Every separate window should go away.
    void sigSwitchSceneModel();

private:
    narvbox::OpenerTable<MainWindowRequest> m_requests;
};
