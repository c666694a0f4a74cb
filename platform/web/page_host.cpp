#include "platform/web/page_host.h"

#include "platform/cloud/cloud_svr_proxy.h"
#include "platform/runtime/logger.h"
#include "platform/ui/widgets/loading_widget.h"
#include "platform/web/container.h"
#include "platform/web/error_view.h"
#include "platform/web/login_cookie.h"
#include "platform/web/web_view.h"

#include <QEvent>
#include <QStackedLayout>
#include <QWidget>

PageHost::PageHost(QWidget* owner, const QString& name, PagePolicy policy)
    : QObject(owner)
    , m_policy(std::move(policy))
    , m_container(new KxWebViewContainer(owner, 0, name))
    , m_stack(new QStackedLayout(owner))
    , m_loadingView{m_policy.loadingView}
    , m_errorView{m_policy.errorView}
{
    if (!m_loadingView.create)
        m_loadingView.create = [] { return new KxCommonLoadingWidget; };
    if (!m_errorView.create) {
        m_errorView.create = [this] {
            auto* view = new KxWebErrorView;
            view->setClosable(m_policy.errorViewClosesWindow);
            connect(view, &KxWebErrorView::retryRequested, this, &PageHost::reload);
            return view;
        };
    }
    m_stack->addWidget(m_container->getWebView());
    m_container->setErrorPage({});

    m_timeout.setSingleShot(true);
    m_timeout.setInterval(m_policy.timeout);
    connect(&m_timeout, &QTimer::timeout, this, [this] {
        KxLoggerLite::writeWarning("PageHost", m_container->objectName() + " was not ready in time");
        showError();
    });

    connect(m_container, &KxWebViewContainer::loadFinishedWithCode, this, &PageHost::onLoadFinishedWithCode);
    connect(m_container, &KxWebViewContainer::renderProcAbnormalTerminate, this, &PageHost::onWebViewAbnormalTerminate);
    connect(m_container, &KxWebViewContainer::browserCreated, this, &PageHost::updateLoginCookie);
    owner->installEventFilter(this);
}

void PageHost::setClientApi(KxWebViewAsynJSObject* object)
{
    m_container->setJavaScriptObject("clientAPI", object);
}

QWidget* PageHost::currentView() const
{
    return m_stack->currentWidget();
}

void PageHost::load(const QString& address)
{
    m_released = false;
    m_container->createBrowser(address);
    // The page was let go while its address was still being asked for: it is made when the owner shows.
    if (std::exchange(m_releaseOnLoad, false) && !ownerIsVisible()) {
        m_container->releasePage();
        letGo();
        return;
    }
    showLoading();
}

void PageHost::reload()
{
    if (m_policy.reload) {
        // The owner's reload may ask isReleased(), to tell a page that was let go from one that crashed.
        m_policy.reload();
        m_released = false;
        return;
    }
    m_released = false;
    m_container->refresh();
    showLoading();
}

void PageHost::showLoading()
{
    m_state = State::Loading;
    m_timeout.start();
    show(m_loadingView);
    emit loadStarted();
}

void PageHost::showPage()
{
    m_timeout.stop();
    raise(m_container->getWebView());
    if (std::exchange(m_state, State::Shown) != State::Shown)
        emit shown();
}

void PageHost::showError()
{
    m_releaseOnLoad = false;
    m_timeout.stop();
    show(m_errorView);
    if (std::exchange(m_state, State::Failed) != State::Failed)
        emit failed();
}

void PageHost::showView(QWidget* view)
{
    m_released = false;
    m_releaseOnLoad = false;
    m_timeout.stop();
    m_state = State::Idle;
    raise(view);
}

void PageHost::release()
{
    if (m_state == State::Idle)
        return;
    if (!m_container->releasePage()) {
        // Nothing is made or on its way yet: the owner has shown the loading view and is still asking for the address.
        m_releaseOnLoad = m_state == State::Loading;
        return;
    }
    letGo();
}

void PageHost::letGo()
{
    m_timeout.stop();
    m_state = State::Idle;
    m_released = true;
    // What the owner's first frame shows when it comes back.
    show(m_loadingView);
}

bool PageHost::ownerIsVisible() const
{
    return static_cast<const QWidget*>(parent())->isVisible();
}

bool PageHost::eventFilter(QObject* watched, QEvent* event)
{
    // The page takes the place of the view that covers it, at its size.
    if (event->type() == QEvent::Resize && watched == m_stack->currentWidget())
        placePageBeneath(static_cast<QWidget*>(watched));
    if (event->type() == QEvent::Show && watched == parent())
        m_releaseOnLoad = false;
    // An owner that loads its page as it shows has done so once its own show event has been handled.
    if (event->type() == QEvent::Show && m_released && watched == parent()) {
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (m_released && m_state == State::Idle)
                    reload();
            },
            Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

void PageHost::onLoadFinishedWithCode(const QUrl& url, int code)
{
    if (m_state == State::Idle)
        return;
    if (code != KxWebViewContainer::kLoadOk) {
        showError();
        return;
    }
    if (m_policy.ownAddressOnly && !url.isLocalFile()
        && !url.toString().startsWith(m_container->url().toString(), Qt::CaseInsensitive)) {
        return;
    }
    emit loaded();
    if (m_policy.reveal == PagePolicy::Reveal::WhenLoaded)
        showPage();
}

void PageHost::onWebViewAbnormalTerminate()
{
    if (m_state == State::Idle)
        return;
    int& spent = m_policy.sharedCrashCount ? *m_policy.sharedCrashCount : m_crashCount;
    if (spent < m_policy.crashReloads) {
        ++spent;
        m_state = State::Idle;
        reload();
        return;
    }
    emit gaveUp();
    showError();
}

void PageHost::updateLoginCookie()
{
    zoreroz::updateLoginCookie(m_container, m_policy.cookieDomains);
    if (const KCloudSvrProxy* service = KCloudSvrProxy::current())
        connect(service, &KCloudSvrProxy::loginStatusChanged, this, &PageHost::updateLoginCookie, Qt::UniqueConnection);
}

void PageHost::show(LazyView& view)
{
    if (view.create)
        view.widget = std::exchange(view.create, {})();
    raise(view.widget ? view.widget : m_container->getWebView());
}

void PageHost::placePageBeneath(const QWidget* view)
{
    KxWebView* page = m_container->getWebView();
    if (view != page && page)
        page->placeOutOfSight(view->geometry());
}

void PageHost::raise(QWidget* view)
{
    if (m_stack->indexOf(view) < 0) {
        m_stack->addWidget(view);
        view->installEventFilter(this);
    }
    m_stack->setCurrentWidget(view);
    placePageBeneath(view);

    // The keyboard goes to what is shown, unless the person is at work elsewhere in the window.
    const QWidget* owner = m_stack->parentWidget();
    const QWidget* focus = owner->window()->focusWidget();
    if (owner->isVisible() && (!focus || owner->isAncestorOf(focus)))
        view->setFocus();
}
