#include "platform/web/web_view.h"

#include "platform/os/window_move.h"
#include "platform/ui/lite_style.h"
#include "platform/web/error_view.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QStackedLayout>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QWindow>

namespace {

constexpr int kDragSlack = 4;

int keyCodeOf(int key)
{
    static const QHash<int, int> controlKeys = {
        {Qt::Key_Backspace, 8},
        {Qt::Key_Tab, 9},
        {Qt::Key_Return, 13},
        {Qt::Key_Enter, 13},
        {Qt::Key_Escape, KxWebView::kEscapeKeyCode},
        {Qt::Key_Space, 32},
        {Qt::Key_Left, 37},
        {Qt::Key_Up, 38},
        {Qt::Key_Right, 39},
        {Qt::Key_Down, 40},
        {Qt::Key_Delete, 46},
    };
    const bool isLetterOrDigit = (key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9);
    return isLetterOrDigit ? key : controlKeys.value(key);
}

/// What a show does first for a widget that was given its geometry while out of sight: it tells it its size, and its
/// layout places the children, down the tree.
void deliverPendingResizes(QWidget* widget)
{
    if (widget->testAttribute(Qt::WA_PendingResizeEvent)) {
        widget->setAttribute(Qt::WA_PendingResizeEvent, false);
        QResizeEvent resize(widget->size(), QSize());
        QCoreApplication::sendEvent(widget, &resize);
    }
    if (QLayout* layout = widget->layout())
        layout->activate();
    for (QObject* child : widget->children()) {
        auto* childWidget = qobject_cast<QWidget*>(child);
        if (childWidget && !childWidget->isWindow())
            deliverPendingResizes(childWidget);
    }
}

} // namespace

KxWebView::KxWebView(QWidget* parent)
    : QWidget(parent)
    , m_stack(new QStackedLayout(this))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void KxWebView::moveWindowWithMouse()
{
    m_pressMovesWindow = true;
}

void KxWebView::placeOutOfSight(const QRect& geometry)
{
    if (isVisible())
        return;
    m_placedOutOfSight = true;
    setGeometry(geometry);
    layOutOutOfSight();
}

void KxWebView::layOutOutOfSight()
{
    if (m_placedOutOfSight && !isVisible())
        deliverPendingResizes(this);
}

void KxWebView::attach(QWebEnginePage* page)
{
    // Made without a parent: a disabled parent would tell the accessibility of the change while the view is only a
    // QWidget, and a screen reader would then be given a plain widget in place of the page, for good.
    m_engineView = new QWebEngineView;
    m_engineView->installEventFilter(this);
    m_engineView->setContextMenuPolicy(Qt::PreventContextMenu);
    m_engineView->setPage(page);
    connect(page, &QWebEnginePage::titleChanged, this, [this, page](const QString& title) {
        // Without a title of its own, a page's title is its address.
        if (!page->url().toString().endsWith(title))
            nameWindowAfterPage(title);
    });
    m_stack->addWidget(m_engineView);
    setFocusProxy(m_engineView);
}

void KxWebView::detach()
{
    setFocusProxy(nullptr);
    delete std::exchange(m_engineView, nullptr);
}

void KxWebView::showPage()
{
    if (m_engineView)
        m_stack->setCurrentWidget(m_engineView);
}

void KxWebView::showError(const QString& text)
{
    if (!m_errorView) {
        m_errorView = new KxWebErrorView(this);
        connect(m_errorView, &KxWebErrorView::retryRequested, this, &KxWebView::retryRequested);
        m_stack->addWidget(m_errorView);
    }
    m_errorView->setTitle(text);
    m_stack->setCurrentWidget(m_errorView);
}

bool KxWebView::eventFilter(QObject* watched, QEvent* event)
{
    // Input goes to a child of the engine's view, and each render process gets a new one.
    if (watched == m_engineView) {
        if (event->type() == QEvent::ChildAdded)
            static_cast<QChildEvent*>(event)->child()->installEventFilter(this);
        // The engine's view of a new render process comes while the page lies out of sight; its layout waits for a
        // show to place it.
        if (event->type() == QEvent::LayoutRequest)
            layOutOutOfSight();
        return false;
    }

    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const auto* key = static_cast<QKeyEvent*>(event);
        emit keyBoardEvent(key->type() == QEvent::KeyPress ? KeyDown : KeyUp, keyCodeOf(key->key()), key->modifiers());
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        trackDrag(*static_cast<QMouseEvent*>(event));
        break;
    case QEvent::FocusOut:
        keepKeyboardFocusShown(static_cast<QFocusEvent*>(event)->reason());
        break;
    default:
        break;
    }
    return false;
}

// A window that is one page and has no name of its own is named as the page is, for the desktop and a screen reader.
void KxWebView::nameWindowAfterPage(const QString& title)
{
    QWidget* owner = parentWidget();
    if (!owner || !owner->isWindow() || title.isEmpty())
        return;
    if (owner->windowTitle().isEmpty() || owner->windowTitle() == m_pageTitle)
        owner->setWindowTitle(title);
    m_pageTitle = title;
}

// After the page's last control, Tab makes the page hand the focus on to the window. It does so later than the key,
// which Qt then no longer counts as the keyboard's, and the control that gets the focus would not show it.
void KxWebView::keepKeyboardFocusShown(Qt::FocusReason reason)
{
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)
        window()->setAttribute(Qt::WA_KeyboardFocusChange);
}

// The move starts only once the mouse has travelled, so that the page's buttons in a drag area still get their clicks.
void KxWebView::trackDrag(const QMouseEvent& event)
{
    if (event.buttons() != Qt::LeftButton) {
        m_pressPoint.reset();
    } else if (event.type() == QEvent::MouseButtonPress) {
        m_pressPoint = event.pos();
        m_pressMovesWindow = m_dragEnabled && m_dragArea.contains(event.pos());
    } else if (m_pressPoint && m_pressMovesWindow
               && (event.pos() - *m_pressPoint).manhattanLength() >= px(kDragSlack)) {
        m_pressPoint.reset();
        os::startWindowMove(window()->windowHandle(), event.globalPos());
    }
}
