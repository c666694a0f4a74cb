#include "features/home/notes/note_file_web_view_widget.h"

#include "cloudclient/drel_util.h"
#include "core/cloud_svr.h"
#include "core/core_base.h"
#include "core/helpers/debug_output.h"
#include "core/usage_event.h"
#include "features/home/notes/note_file_bridge.h"
#include "features/home/notes/note_file_pages.h"
#include "platform/os/named_lock.h"
#include "platform/runtime/domain_manager.h"
#include "platform/web/container.h"
#include "platform/web/page_host.h"

using PyraLiteUi::KDrelUtil;

namespace {

/// The cloud service holds it while somebody is signed in.
const QString kSignedInMark = QStringLiteral("__#_DREL LOGIN STATUS KEY_#__");

PagePolicy notesPolicy(KNarvBoxNoteFileWebViewWidget* widget, std::function<void()> reload)
{
    PagePolicy policy;
    policy.crashReloads = 4;
    policy.errorView = [widget] {
        auto* page = new NarvBoxNoteFileNetErrorWidget(widget);
        QObject::connect(page, &NarvBoxNoteFileNetErrorWidget::btnClicked, widget,
                         &KNarvBoxNoteFileWebViewWidget::onRefreshBtnClicked);
        return page;
    };
    policy.reload = std::move(reload);
    return policy;
}

} // namespace

KNarvBoxNoteFileWebViewWidget::KNarvBoxNoteFileWebViewWidget(QWidget* parent)
    : NarvBoxTabPage(parent)
    , m_host(new PageHost(this, "knarv_box_note_file_web_view_widget", notesPolicy(this, [this] {
                              requestReload();
                              onRefreshBtnClicked();
                          })))
{
    KxWebViewContainer* container = m_host->container();
    m_bridge = new KNarvBoxNoteFileWebViewBridge(this, container);
    container->setJavaScriptObject("narvbox_notefile", m_bridge);
    connect(container, &KxWebViewContainer::browserCreated, this, &KNarvBoxNoteFileWebViewWidget::onBrowserCreated);
    connect(container, &KxWebViewContainer::loadFinished, this, &KNarvBoxNoteFileWebViewWidget::onLoadFinished);
    // A page that failed is loaded anew, not only asked to refresh what it does not have.
    connect(m_host, &PageHost::failed, this, &KNarvBoxNoteFileWebViewWidget::requestReload);

    connect(KDrelUtil::instance(), &KDrelUtil::userLoginStatusChange, this,
            &KNarvBoxNoteFileWebViewWidget::onUserLoginStatusChange);
    if (NarvBoxCloudSvr* service = narvbox::cloudSvr())
        connect(service, &NarvBoxCloudSvr::drelOffline, this, &KNarvBoxNoteFileWebViewWidget::onNetWorkError);
}

KxWebViewContainer* KNarvBoxNoteFileWebViewWidget::container() const
{
    return m_host->container();
}

QString KNarvBoxNoteFileWebViewWidget::notesAddress()
{
    const QString site = KDomainMgr::instance()->getDomainUrl("note");
    return site.isEmpty() ? QString() : site + "/?ch=narvbox";
}

bool KNarvBoxNoteFileWebViewWidget::isSignedIn()
{
    return narvbox::isSignedIn() || os::NamedLock::exists(kSignedInMark);
}

void KNarvBoxNoteFileWebViewWidget::onRefreshBtnClicked()
{
    // Neither a sign-in nor another try brings notes where there is no site for them.
    if (notesAddress().isEmpty()) {
        showOnlineOnly();
        narvbox::postUsageEvent("narvbox_mainbox_note_show");
        return;
    }
    if (!isSignedIn()) {
        showSignIn();
        return;
    }
    if (m_browserCreated && !m_reloadRequested && !m_host->needsLoad()) {
        m_bridge->refreshPageData();
    } else if (narvbox::cloudSvr()) {
        const QString callId = m_redirectCall.send(NarvBoxCloudSvr::redirect(notesAddress()), this,
                                                   &KNarvBoxNoteFileWebViewWidget::onRedirectUrlResponse);
        if (callId.isEmpty()) {
            m_host->showError();
        } else {
            m_reloadRequested = false;
            m_host->showLoading();
            if (m_browserCreated)
                m_bridge->refreshPageData();
        }
    }
    narvbox::postUsageEvent("narvbox_mainbox_note_show");
}

void KNarvBoxNoteFileWebViewWidget::onRedirectUrlResponse(bool ok, const QString&, const KRpcResponse& response)
{
    m_redirectCall.forget();
    const QString address = response.value("url");
    // Without a signed-in address there is nothing to show but the error.
    if (!ok || address.isEmpty())
        m_host->showError();
    else
        m_host->load(address);
}

void KNarvBoxNoteFileWebViewWidget::onUserLoginStatusChange(bool signedIn)
{
    if (notesAddress().isEmpty())
        return showOnlineOnly();
    if (!signedIn) {
        showSignIn();
        return;
    }
    requestReload();
    onRefreshBtnClicked();
}

void KNarvBoxNoteFileWebViewWidget::onLoadFinished(bool ok)
{
    if (narvbox::NarvBoxHelper::isDebugViewLogEnabled())
        narvbox::NarvBoxHelper::debugOutput(ok ? "Succ" : "Failed");
}

void KNarvBoxNoteFileWebViewWidget::onLoginBtnClicked()
{
    KDrelUtil::instance()->login();
}

// The service reports coming back online the same way, which leaves the page as it is.
void KNarvBoxNoteFileWebViewWidget::onNetWorkError()
{
    const NarvBoxCloudSvr* service = narvbox::cloudSvr();
    if (service && service->isLoginOffline() && !notesAddress().isEmpty())
        m_host->showError();
}

void KNarvBoxNoteFileWebViewWidget::showSignIn()
{
    m_redirectCall.forget();
    if (!m_guideLoginPage) {
        m_guideLoginPage = new NarvBoxNoteFileGuideLoginWidget(this);
        connect(m_guideLoginPage, &NarvBoxNoteFileGuideLoginWidget::btnClicked, this,
                &KNarvBoxNoteFileWebViewWidget::onLoginBtnClicked);
    }
    m_host->showView(m_guideLoginPage);
}

void KNarvBoxNoteFileWebViewWidget::showOnlineOnly()
{
    m_redirectCall.forget();
    if (!m_onlineOnlyPage)
        m_onlineOnlyPage = new NarvBoxNoteFileOnlineOnlyWidget(this);
    m_host->showView(m_onlineOnlyPage);
}
