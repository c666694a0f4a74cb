/*
 * Blocks the host window from a one-pixel dialog and reports when it is activated. Besides its own
 * events it watches those of the host's top-level window: with auto-activation on, a move or
 * resize starts a quiet-time timer, and a close makes the mask close as well if the host has
 * really gone from view. Closing deletes the mask.
 */
#include "sharedwindows/modal/mask.h"

#include "sharedwindows/modal/protocol.h"

#include <QKeyEvent>

using namespace std::chrono_literals;

namespace {

constexpr auto kQuietTime = 200ms;

} // namespace

KModWidget::KModWidget(QWidget* host, bool windowModal)
    : QWidget(host, Qt::Dialog | Qt::FramelessWindowHint)
{
    setWindowModality(windowModal ? Qt::WindowModal : Qt::NonModal);
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle("server widget");
    setProperty("DrelModalWidgetHost", true);
    resize(1, 1);
    move(-1, -1);

    m_changeTimer.setSingleShot(true);
    connect(&m_changeTimer, &QTimer::timeout, this, &KModWidget::onChangingTimeout);
    host->window()->installEventFilter(this);
}

KModWidget::~KModWidget()
{
    modal::writeModalLog("KModWidget::~KModWidget");
}

bool KModWidget::event(QEvent* event)
{
    notePositionChange(*event);
    if (event->type() == QEvent::WindowActivate) {
        m_changeTimer.stop();
        emit modWidgetActive();
    }
    return QWidget::event(event);
}

bool KModWidget::eventFilter(QObject*, QEvent* event)
{
    notePositionChange(*event);
    // Later, since the host may yet refuse.
    if (event->type() == QEvent::Close)
        QTimer::singleShot(0, this, &KModWidget::closeIfHostClosed);
    return false;
}

void KModWidget::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        close();
    else
        QWidget::keyPressEvent(event);
}

void KModWidget::notePositionChange(const QEvent& event)
{
    // Each event restarts the timer, so with moves at 0, 50 and 120 ms it fires once, at about 320
    // ms.
    if (m_autoActive && (event.type() == QEvent::Move || event.type() == QEvent::Resize))
        m_changeTimer.start(kQuietTime);
}

void KModWidget::onChangingTimeout()
{
    if (!isVisible())
        return;
    activateWindow();
    // Emitted by hand, since a mask that is active already gets no new WindowActivate.
    emit modWidgetActive();
}

void KModWidget::closeIfHostClosed()
{
    if (!parentWidget()->window()->isVisible())
        close();
}
