#pragma once

#include "core/request.h"
#include "platform/cloud/codec.h"
#include "uikit/widgets/tab_page.h"

#include <QPointer>

class KNarvBoxNoteFileWebViewBridge;
class KxWebViewContainer;
class NarvBoxNoteFileGuideLoginWidget;
class NarvBoxNoteFileNetErrorWidget;
class NarvBoxNoteFileOnlineOnlyWidget;
class PageHost;

/// The notes tab: the suite's online notes in a browser, at the signed-in address that the cloud service makes of the
/// notes site. While nobody is signed in it invites the person to sign in; when the page cannot be had, or the
/// service is offline, it says so and offers to load it again. Where no notes site is configured, as with the local
/// cloud of this computer, it says that notes need an online account.
///
/// Once the page is there, a refresh only asks the page to refresh its data.
class KNarvBoxNoteFileWebViewWidget : public NarvBoxTabPage
{
    Q_OBJECT

public:
    explicit KNarvBoxNoteFileWebViewWidget(QWidget* parent = nullptr);

    KxWebViewContainer* container() const;
    PageHost* pageHost() const { return m_host; }
    /// The notes site's address, before the service signs it; empty when no notes site is configured.
    static QString notesAddress();

    void onTabClicked(bool) override { onRefreshBtnClicked(); }
    void onTabReClicked() override { onRefreshBtnClicked(); }

public slots:
    /// Shows the notes: loads the page, or asks a page that is there to refresh its data. The main window calls it
    /// whenever the notes tab is selected.
    void onRefreshBtnClicked();

private slots:
    void onUserLoginStatusChange(bool signedIn);
    void onBrowserCreated() { m_browserCreated = true; }
    void onLoadFinished(bool ok);
    void onRedirectUrlResponse(bool ok, const QString& callId, const KRpcResponse& response);
    void onLoginBtnClicked();
    void onNetWorkError();

private:
    static bool isSignedIn();
    void showSignIn();
    void showOnlineOnly();
    /// Reloads the page at the next refresh, as after a sign-in, an error or a crash.
    void requestReload() { m_reloadRequested = true; }

    PageHost* m_host;
    QPointer<KNarvBoxNoteFileWebViewBridge> m_bridge;
    NarvBoxNoteFileGuideLoginWidget* m_guideLoginPage = nullptr;
    NarvBoxNoteFileOnlineOnlyWidget* m_onlineOnlyPage = nullptr;
    LatestCall m_redirectCall;
    bool m_browserCreated = false;
    bool m_reloadRequested = false;
};
