#include "web/hosts/web_view_base.h"

#include "core/helpers/module_paths.h"
#include "platform/ui/lite_style.h"
#include "platform/web/container.h"
#include "web/js/web_view_js_obj_base.h"

namespace {

/// Shared by every page of the base.
int crashReloadsSpent = 0;

} // namespace

NarvBoxWebViewBase::NarvBoxWebViewBase(QWidget* parent)
    : QWidget(parent)
{
}

void NarvBoxWebViewBase::open(const QString& argument)
{
    if (!isInitialised()) {
        createWebView(containerName);
        setupWebView();
    }
    loadUrl(buildPageUrl(argument));
}

void NarvBoxWebViewBase::createWebView(const QString& objectName)
{
    if (m_host)
        return;
    m_host = new PageHost(this, objectName,
                          {
                              .crashReloads = kCrashReloads,
                              .sharedCrashCount = &crashReloadsSpent,
                              .cookieDomains = {"drive"},
                          });
    KxWebViewContainer* container = m_host->container();
    connect(container, &KxWebViewContainer::loadFinished, this, &NarvBoxWebViewBase::onLoadFinished);
    connect(container, &KxWebViewContainer::renderProcAbnormalTerminate, this, [this] { m_reloadArmed = true; });
    connect(container->getWebView(), &KxWebView::keyBoardEvent, this, &NarvBoxWebViewBase::sigKeyboardEvent);
    connect(m_host, &PageHost::gaveUp, this, [this] { m_reloadPending = true; });

    m_jsObject = createJsObject(container);
    m_jsObject->setWebView(this);
    connect(m_jsObject, &NarvBoxWebViewJsObjBase::sigRenderFinished, this, &NarvBoxWebViewBase::onRenderFinshed);
    m_host->setClientApi(m_jsObject);
    containerReady();
}

QString NarvBoxWebViewBase::buildPageUrl(const QString& argument) const
{
    const QString path = pagePath(argument);
    // A remote page, or one below local pages that are served remotely.
    const QString full = path.startsWith("http") ? path : narvbox::NarvBoxHelper::localWebPageUrl(path);
    if (full.startsWith("http"))
        return full;
    const QStringList parts = full.split('?');
    if (parts.size() != 2)
        return full;
    return QUrl::fromLocalFile(narvbox::NarvBoxHelper::skinFilePath(parts[0])).url() + '?' + parts[1];
}

void NarvBoxWebViewBase::setPageSize(int width, int height)
{
    if (width == 0 || height == 0)
        return;
    const QSize size = KLiteStyle::dpiScaledSize(width, height);
    if (this->size() != size)
        setFixedSize(size);
}

void NarvBoxWebViewBase::loadUrl(const QString& address)
{
    if (m_host)
        m_host->load(address);
}

void NarvBoxWebViewBase::reload()
{
    if (m_reloadArmed && m_host)
        m_host->reload();
    m_reloadArmed = true;
}

KxWebViewContainer* NarvBoxWebViewBase::container() const
{
    return m_host ? m_host->container() : nullptr;
}

QVariantMap NarvBoxWebViewBase::parseContextArgs(const KxWebViewJSContext& context) const
{
    return m_jsObject ? KxWebViewJSApiHandler::parseContextArgs(context) : QVariantMap();
}

void NarvBoxWebViewBase::onLoadFinished(bool ok)
{
    if (ok)
        m_reloadPending = false;
    emit loadFinished(ok);
}

void NarvBoxWebViewBase::onRenderFinshed()
{
    if (m_host)
        m_host->showPage();
}
