#include "features/folders/share/share_content_widget.h"

#include "cloudclient/drel_util.h"
#include "core/helpers/module_paths.h"
#include "core/helpers/widgets.h"
#include "features/folders/share/share_content_js_api.h"
#include "features/folders/share/share_loading_frame_widget.h"
#include "platform/ui/lite_style.h"
#include "platform/web/container.h"
#include "uikit/draw/draw_helper.h"
#include "uikit/widgets/flat_button.h"
#include "web/hosts/web_view.h"

#include <QLabel>
#include <QStackedLayout>
#include <QTimer>

using PyraLiteUi::KDrelUtil;

namespace {

const char kPagePath[] = "/cloud_static_pages/narv_share_mgr/share-manager/share-manager.html";

QLabel* errorText(QWidget* parent)
{
    auto* text = new QLabel(KShareContentWidget::tr("Failed to load, please try again later"), parent);
    text->setTextFormat(Qt::PlainText);
    text->setFixedHeight(px(20));
    text->setAlignment(Qt::AlignCenter);
    narvbox::NarvBoxHelper::setFontPixelSize(text, px(12));
    narvbox::NarvBoxHelper::setPaletteColor(text, QPalette::WindowText, QColor(139, 151, 175));
    return text;
}

NarvBoxFlatButton* retryButton(QWidget* parent)
{
    auto* button = new NarvBoxFlatButton(parent);
    narvbox::NarvBoxHelper::setFontPixelSize(button, px(12));
    button->setText(KShareContentWidget::tr("Retry by refreshing"));
    button->setFixedSize(button->fontMetrics().horizontalAdvance(button->text()) + px(24), px(24));
    button->setTextColors(QColor(79, 93, 121), QColor(54, 66, 90), QColor(54, 66, 90));
    button->setBorderWidth(px(1));
    button->setBorderRadius(px(4));
    button->setBorderStyle(NarvBoxFlatButton::RoundedFrame);
    const QColor border(54, 66, 90, 77);
    button->setBorderColors(border, border, border);
    button->setBackgroundColors(Qt::white, QColor(241, 243, 245), QColor(139, 151, 175, 77));
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}

} // namespace

KShareContentWidget::KShareContentWidget(QWidget* parent)
    : KLiteUiDelayInit<QWidget>(parent)
{
    connect(KDrelUtil::instance(), &KDrelUtil::userLoginStatusChange, this,
            &KShareContentWidget::onUserLoginStatusChange);
}

KShareContentWidget::~KShareContentWidget() = default;

QString KShareContentWidget::pageAddress()
{
    const QString site = narvbox::NarvBoxHelper::domainUrl("razoridov");
    return site.isEmpty() ? QString() : site + kPagePath;
}

QWidget* KShareContentWidget::currentView() const
{
    return m_stack ? m_stack->currentWidget() : nullptr;
}

void KShareContentWidget::delayInit()
{
    m_webView = new NarvboxWebView(this, "narvbox_share_dlg");
    connect(m_webView, &NarvboxWebView::sigLoadStart, this, &KShareContentWidget::onLoadStart);
    connect(m_webView, &NarvboxWebView::sigLoadFinished, this, &KShareContentWidget::onLoadFinished);
    connect(m_webView, &NarvboxWebView::sigWebViewCreated, this, &KShareContentWidget::onWebViewCreated);

    setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);
    m_stack->addWidget(m_webView);
    m_stack->setCurrentWidget(m_webView);
}

void KShareContentWidget::showEvent(QShowEvent* event)
{
    KLiteUiDelayInit<QWidget>::showEvent(event);
    if (!m_stack || !m_webView)
        return;
    const bool failed = m_errorPage && m_stack->currentWidget() == m_errorPage;
    if (m_pageRequested && !failed) {
        if (m_pageObject)
            m_pageObject->notifyRefreshOnShow();
        return;
    }
    reload();
}

void KShareContentWidget::reload()
{
    if (!m_webView)
        return;
    m_pageRequested = true;
    if (m_pageAddress.isEmpty())
        m_pageAddress = pageAddress();
    if (m_pageAddress.isEmpty()) {
        // No site is configured for the page, and an empty address would only wait for the time-out.
        onLoadStart();
        QTimer::singleShot(0, this, [this] { onLoadFinished(false); });
        return;
    }
    m_webView->loadUrl(m_pageAddress);
}

void KShareContentWidget::onUserLoginStatusChange(bool loggedIn)
{
    if (loggedIn)
        m_pageRequested = false;
}

void KShareContentWidget::onLoadStart()
{
    if (!m_stack)
        return;
    if (!m_loadingFrame) {
        m_loadingFrame = new KShareLoadingFrameWidget(this);
        m_stack->addWidget(m_loadingFrame);
    }
    m_stack->setCurrentWidget(m_loadingFrame);
}

void KShareContentWidget::onLoadFinished(bool ok)
{
    if (!m_stack)
        return;
    if (ok && m_webView) {
        m_stack->setCurrentWidget(m_webView);
        return;
    }
    if (!m_errorPage) {
        m_errorPage = createErrorPage();
        m_stack->addWidget(m_errorPage);
    }
    m_stack->setCurrentWidget(m_errorPage);
}

void KShareContentWidget::onWebViewCreated(KxWebViewContainer* container)
{
    if (!container)
        return;
    delete m_pageObject;
    m_pageObject = new KShareContentJsApi(this, container);
    container->disableScrollBar(true);
    container->setJavaScriptObject("clientAPI", m_pageObject);
}

QWidget* KShareContentWidget::createErrorPage()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    layout->setSpacing(px(8));
    layout->setContentsMargins(0, 0, 0, px(40));
    layout->addStretch();

    auto* icon = new QLabel(page);
    icon->setFixedSize(px(160, 120));
    icon->setPixmap(PyraLiteUi::KDrawHelper::loadIcon("share_page_load_error").pixmap(icon->size()));
    icon->setAlignment(Qt::AlignCenter);
    layout->addWidget(icon, 0, Qt::AlignHCenter);
    layout->addWidget(errorText(page), 0, Qt::AlignHCenter);

    NarvBoxFlatButton* retry = retryButton(page);
    connect(retry, &NarvBoxFlatButton::clicked, this, &KShareContentWidget::reload);
    layout->addWidget(retry, 0, Qt::AlignHCenter);
    layout->addStretch();
    return page;
}
