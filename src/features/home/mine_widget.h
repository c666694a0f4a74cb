#pragma once

#include "uikit/widgets/tab_page.h"

#include <QPointer>
#include <QVariantMap>

#include <memory>

class KNewMineWidgetJsApi;
class KDesktopSyncDlg;
class KFileRadarDlg;
class KNoteFileDlg;
class KShareChannelDlg;
class PageHost;
class SyncFolderDlgMgr;

/// The home tab: hosts the home page, whose object "clientAPI" serves it, behind a loading page until the page has
/// drawn itself and an error page when it cannot be shown. Put it into a tab as it is: it loads its page when it is
/// first shown, and brings the page up to date each time it is shown again.
///
/// Requests to open one of Narvbox's application windows arrive here too, from the page and, a second late, from
/// command lines and tab switches through the message router; the widget opens the window.
class KNewMineWidget : public NarvBoxTabPage
{
    Q_OBJECT

public:
    explicit KNewMineWidget(QWidget* parent = nullptr);
    ~KNewMineWidget() override;

    /// Loads the page unless it is there or on its way; then only the device list is brought up to date. Showing the
    /// widget does this too.
    void loadOnShow();
    /// The page loads, or brings its devices up to date, as it comes into sight; already in sight, it is asked.
    void onTabClicked(bool wasInSight) override
    {
        if (wasInSight)
            loadOnShow();
    }

    /// Has the service show the sync folders that do not sync, then opens the sync folders, or lets the person add a
    /// first one. \a param: Base64 of a JSON object whose "callFrom" names the page that asks.
    void checkUnsyncFolders(const QString& param);

    PageHost* pageHost() const { return m_host; }
    KNewMineWidgetJsApi* jsApi() const { return m_jsApi; }

signals:
    /// The main window came back from the task icon.
    void sigNotifyUpdateUserInfo();
    /// The main window is about to show, or the home tab was selected again.
    void sigNotifyUpdateDeviceList();
    /// The page asks for the shared folders, which the main window shows.
    void sigShowFolderShareTab();

public slots:
    void onRefreshBtnClicked();
    void onRenderFinshed();
    /// A window that the page asks for, by its Tab number.
    void onJsNotifyShowDlg(Tab type, int param);
    /// Opens the window of \a appId (a Tab) a second later, whatever else is asked for meanwhile.
    void onDelayShowAppDlg(Tab appId, const QString& source, const QVariantMap& params);
    void onJsShowDeskSyncDlg(bool fromGuide);
    /// The person turned desktop sync on or off elsewhere: the window shows where it stands now.
    void onDesktopSyncStateChangedByMaual();

protected:
    void showEvent(QShowEvent* event) override;

private:
    /// Clears the sync folders' mark on their tab once the person has opened them from the page.
    void onGetTabNotifyingState(bool ok, const QString& callId, const QMap<QString, QString>& response);
    void followMainWindow();
    /// \a param: the radar's source, or 0 for the one that the radar router holds.
    void onShowAppDlg(Tab appId, int param = 0);
    void showFileRadarDlg(int genre);
    void showNoteDlg();
    void showShareChannelDlg();
    void showDesktopSyncDlg();
    SyncFolderDlgMgr* syncFolderDlgMgr();

    PageHost* const m_host;
    KNewMineWidgetJsApi* const m_jsApi;
    /// Made on first need; the notes window goes when it is closed.
    QPointer<KNoteFileDlg> m_noteFileDlg;
    /// Made on first need; closing it only hides it.
    QPointer<KShareChannelDlg> m_shareChannelDlg;
    std::unique_ptr<SyncFolderDlgMgr> m_syncFolderDlgMgr;
    /// Made on first need; it goes when it is closed.
    QPointer<KFileRadarDlg> m_fileRadarDlg;
    /// Whether the radar opens on its settings, as the last command line asked.
    bool m_radarShowSetting = false;
    /// Made on first need; closing it only hides it.
    QPointer<KDesktopSyncDlg> m_desktopSyncDlg;
    /// Who asked for the desktop-sync window last, as the window reports it.
    QString m_desktopSyncSource;
    /// The last window asked for came from the page's active guide.
    bool m_lastAskedFromGuide = false;
};
