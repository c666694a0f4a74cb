/*
 * Wraps one web page in a widget, and builds on that a frameless window and a dialog with its own
 * close button. The first init() makes the page host, then the script object, then runs
 * initWebView(), and only then loads the address; later calls just load. The layers adapt that
 * path by overriding virtual hooks, so init() has to be called on a fully constructed object.
 * Until the page shows, a waiting view made here takes its place.
 */
#include "platform/web/common_web_widget.h"

#include "platform/os/window_move.h"
#include "platform/ui/draw_helper.h"
#include "platform/ui/lite_style.h"
#include "platform/ui/widgets/button_keys.h"
#include "platform/ui/widgets/loading_widget.h"
#include "platform/ui/widgets/shadow_border.h"
#include "platform/web/browser.h"
#include "platform/web/common_js_api.h"
#include "platform/web/container.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStackedLayout>
#include <QStyle>
#include <QToolButton>
#include <QUrlQuery>
#include <QWindow>

namespace zoreroz {
namespace {

constexpr int kDragStripHeight = 32;

} // namespace

KxCommonWebWidget::KxCommonWebWidget(QWidget* parent)
    : QWidget(parent)
{
}

void KxCommonWebWidget::keyPressEvent(QKeyEvent* event)
{
    if (pressFocusedButton(this, event))
        return;
    // A window of its own closes on Escape, as every dialog does; inside another window it leaves the key to it.
    if (isWindow() && event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    // For an unused key the base class ignores the event, and that is what hands it to the parent
    // widget.
    QWidget::keyPressEvent(event);
}

void KxCommonWebWidget::init(const QString& address, const QString& pageName)
{
    if (!m_host) {
        // isWindow() is read once for the error view, so the widget needs its final parent and
        // window flags before the first init().
        m_host = new PageHost(this, pageName,
                              {
                                  .reveal = PagePolicy::Reveal::WhenPageIsReady,
                                  .cookieDomains = {"drive", "account", "plus"},
                                  .loadingView = [this] { return createWaitingWidget(); },
                                  .errorViewClosesWindow = isWindow(),
                              });
        // container() goes through m_host, so the host must be assigned before this and before the
        // hooks. The slot is virtual, so a subclass's override gets the signal.
        connect(container(), &KxWebViewContainer::loadFinished, this, &KxCommonWebWidget::onLoadedFinished);
        m_jsApi = createJsApi();
        m_host->setClientApi(m_jsApi);
        initWebView();
    }
    // A later call reuses the host, so its page name has no effect.
    m_host->load(address);
}

KxWebViewContainer* KxCommonWebWidget::container() const
{
    return m_host ? m_host->container() : nullptr;
}

void KxCommonWebWidget::showWebWidget()
{
    if (m_host)
        m_host->showPage();
}

// A window whose title bar is part of its page has none until the page shows: its waiting view stands in for it, with
// the window's name and a way to close it, as its error view has.
QWidget* KxCommonWebWidget::createWaitingWidget()
{
    return isWindow() ? createWindowWaitingWidget(true) : new KxCommonLoadingWidget(this);
}

QWidget* KxCommonWebWidget::createWindowWaitingWidget(bool withCloseButton)
{
    auto* view = new QWidget(this);
    view->setAutoFillBackground(true);
    auto* title = new QLabel(windowTitle(), view);
    title->setTextFormat(Qt::PlainText);
    title->setFont(KLiteStyle::font(13, QFont::DemiBold));
    connect(this, &QWidget::windowTitleChanged, title, &QLabel::setText);
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(px(24, 12, 12, 12));
    bar->addWidget(title);
    bar->addStretch();
    if (withCloseButton) {
        auto* close = new QPushButton(tr("Close"), view);
        connect(close, &QPushButton::clicked, this, &QWidget::close);
        bar->addWidget(close);
    }
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(bar);
    layout->addWidget(new KxCommonLoadingWidget(view), 1);
    return view;
}

KxCommonWebDragableWidget::KxCommonWebDragableWidget(QWidget* parent, bool resizable, bool modal, int frameWidth)
    : KxCommonWebWidget(parent)
{
    // Qt::Window makes this a top-level window even with a parent, so isWindow() is true by the
    // time init() asks.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setWindowModality(modal ? Qt::ApplicationModal : Qt::NonModal);
    new KLiteShadowBorder(this, resizable, frameWidth);
}

void KxCommonWebDragableWidget::initWebView()
{
    // The strip has the largest width a widget can have, so it needs no update when the window
    // grows.
    container()->addDragArea(QRect(0, 0, QWIDGETSIZE_MAX, px(kDragStripHeight)));
}

void KxCommonWebDragableWidget::mousePressEvent(QMouseEvent* event)
{
    // The waiting widget and the error view have no title bar: all of them is one.
    if (event->button() == Qt::LeftButton && pageHost() && pageHost()->state() != PageHost::State::Shown)
        os::startWindowMove(windowHandle(), event->globalPos());
}

KxCommonWebDialog::KxCommonWebDialog(QWidget* parent, int width, int height, bool modal, bool resizable, int frameWidth)
    : KxCommonWebDragableWidget(parent, resizable, modal, frameWidth)
    , m_closeButton(new QToolButton(this))
{
    // Closing destroys the dialog, so it must be created with new, and a plain pointer to it must
    // not be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(width, height);

    m_closeButton->setAutoRaise(true);
    m_closeButton->setFocusPolicy(Qt::TabFocus);
    m_closeButton->setToolTip(tr("Close"));
    m_closeButton->setAccessibleName(tr("Close"));
    m_closeButton->setIcon(KDrawHelper::loadIcon("web_close"));
    m_closeButton->setIconSize(px(16, 16));
    m_closeButton->resize(px(32, 32));
    connect(m_closeButton, &QToolButton::clicked, this, &QWidget::close);
}

void KxCommonWebDialog::init(const QString& address, const QVariantMap& parameters, const QString& pageName)
{
    QUrl url = pageUrl(address);
    QUrlQuery query(url);
    // Encoding first keeps a delimiter inside a value from splitting the query: "a+b&c" goes out
    // as a%2Bb%26c. A key that the address already has is added again, not replaced.
    for (auto it = parameters.begin(); it != parameters.end(); ++it)
        query.addQueryItem(QUrl::toPercentEncoding(it.key()), QUrl::toPercentEncoding(it->toString()));
    if (!parameters.isEmpty())
        url.setQuery(query);
    KxCommonWebWidget::init(url.toString(QUrl::FullyEncoded), pageName);
}

void KxCommonWebDialog::showWindow()
{
    // Only a hidden window is centred; a visible one stays where it is. A window of 800 by 600 in
    // a free area of 1920 by 1040 that starts at 0,0 lands at 560,220.
    if (!isVisible())
        setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), screen()->availableGeometry()));
    showNormal();
    raise();
}

void KxCommonWebDialog::initWebView()
{
    KxCommonWebDragableWidget::initWebView();
    // The stacked layout raises each view that it makes current, which would cover the button, so
    // the button is raised after it. The cast relies on the host having installed that layout
    // already.
    connect(static_cast<QStackedLayout*>(layout()), &QStackedLayout::currentChanged, m_closeButton, &QWidget::raise);
    // Escape pressed in the page arrives through this signal. It is queued so that the view has
    // finished emitting before the window closes.
    connect(
        container()->getWebView(), &KxWebView::keyBoardEvent, this,
        [this](int action, int keyCode) {
            if (action == KxWebView::KeyDown && keyCode == KxWebView::kEscapeKeyCode)
                close();
        },
        Qt::QueuedConnection);
}

// Its own close button lies over every view of the window, so the waiting view offers none beneath it.
QWidget* KxCommonWebDialog::createWaitingWidget()
{
    return isWindow() ? createWindowWaitingWidget(false) : KxCommonWebDragableWidget::createWaitingWidget();
}

void KxCommonWebDialog::resizeEvent(QResizeEvent*)
{
    // The button is in no layout, so it is placed by hand: if px() leaves numbers unscaled, a
    // width of 800 gives x = 800 - 32 - 8 = 760.
    m_closeButton->move(width() - m_closeButton->width() - px(8), px(8));
}

void KxCommonWebDialog::keyPressEvent(QKeyEvent* event)
{
    // Unlike the base class, this closes on Escape with any modifier, and before a focused button
    // is offered the key.
    if (event->key() == Qt::Key_Escape)
        close();
    else
        KxCommonWebDragableWidget::keyPressEvent(event);
}

} // namespace zoreroz
