/*
 * Shows one web page in a frameless window of fixed size and reports what happens to it through
 * the recommendation manager. The creator constructs the window, then calls loadPage(), which
 * either loads the address or shows the error view. The page, the Escape key and the window system
 * all end in closeEvent(), which reports the closing and asks for the next recommendation.
 */
#include "features/userpanel/recommend_web_wnd.h"

#include "features/userpanel/recommend_mgr.h"
#include "platform/ui/lite_style.h"
#include "platform/ui/widgets/shadow_border.h"
#include "platform/web/container.h"
#include "platform/web/js_context.h"
#include "platform/web/page_host.h"
#include "platform/web/web_view.h"

#include <QCloseEvent>
#include <QUrl>

namespace {

PagePolicy recommendPolicy()
{
    PagePolicy policy;
    policy.cookieDomains = QStringList{"ztnarv"};
    // The page has no title bar: its error view brings the way out.
    policy.errorViewClosesWindow = true;
    return policy;
}

bool isWebAddress(const QString& address)
{
    const QUrl url(address, QUrl::TolerantMode);
    return url.isValid() && !url.host().isEmpty() && (url.scheme() == "http" || url.scheme() == "https");
}

} // namespace

NarvBoxRecommendWebWnd::NarvBoxRecommendWebWnd(const QString& pageUrl, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::FramelessWindowHint)
    , m_host(new PageHost(this, "narv_box_recommend_web_wnd", recommendPolicy()))
    , m_pageUrl(pageUrl)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setAcceptDrops(false);
    setWindowIcon(QIcon(":/icons/narv_logo.ico"));
    setFixedSize(px(780, 500));
    m_host->setClientApi(new NarvBoxRecommendJsApi(m_host->container()));
    new KLiteShadowBorder(this, false, 10);
    connect(m_host, &PageHost::failed, this, [] {
        NarvBoxRecommendMgr::instance()->postRecommendEvent("narvbox_mainbox_precisionwindow_errorpage_show", false);
    });
    connect(m_host->container(), &KxWebViewContainer::windowCloseRequested, this, &QWidget::close);
    // The key is taken from the web view's own signal, and close() leads through closeEvent() with
    // its report and request.
    connect(m_host->container()->getWebView(), &KxWebView::keyBoardEvent, this, [this](int action, int keyCode, int) {
        if (action == KxWebView::KeyDown && keyCode == KxWebView::kEscapeKeyCode)
            close();
    });
}

void NarvBoxRecommendWebWnd::loadPage()
{
    if (isWebAddress(m_pageUrl))
        m_host->load(m_pageUrl);
    else
        m_host->showError();
}

void NarvBoxRecommendWebWnd::closeEvent(QCloseEvent* event)
{
    NarvBoxRecommendMgr* manager = NarvBoxRecommendMgr::instance();
    // The event goes first, because the answer to the request may replace the recommendation whose
    // fields it carries.
    manager->postRecommendEvent("narvbox_mainbox_precisionwindow_close", false);
    manager->requestRecommend();
    QDialog::closeEvent(event);
}

NarvBoxRecommendJsApi::NarvBoxRecommendJsApi(KxWebViewContainer* container)
    : KxWebViewAsynJSObject(container, container)
{
}

void NarvBoxRecommendJsApi::report(KxWebViewJSContext& context)
{
    const QVariantMap arguments = parseContextArgs(context);
    const QString name = arguments.value("eventName").toString();
    // The value may be a boolean or a text: QVariant reads an empty text, "0" and "false" as false
    // and other texts as true.
    if (!name.isEmpty())
        NarvBoxRecommendMgr::instance()->postRecommendEvent(name, arguments.value("hasJumpMod", "false").toBool());
}
