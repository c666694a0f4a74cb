/*
 * Sets up the process-wide side of Narvbox: the cloud proxy exists from construction on, the core
 * from the first run(). Until then the core's proxies are null. An event filter on the application
 * sees mouse presses before their widgets do and starts a window move where a widget calls the
 * spot its caption.
 */
#include "app/application.h"

#include "app/core.h"
#include "app/setup.h"
#include "core/cloud_svr.h"
#include "core/nc_hit_test_event.h"
#include "platform/os/window_move.h"

#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

NarvBoxApplicationIndependentProcesses::NarvBoxApplicationIndependentProcesses(int& argc, char** argv)
    : KCoreApplication(argc, argv, "narvbox", "Zedaze", "6.0")
    , m_cloudSvr(new NarvBoxCloudSvr(this))
{
    NarvBoxCoreBase::setIndependentProcess(true);
    // Closing the last window only hides Narvbox, which stays for the tray and the next command.
    setQuitOnLastWindowClosed(false);
    installEventFilter(this);
}

NarvBoxApplicationIndependentProcesses::~NarvBoxApplicationIndependentProcesses()
{
    removeEventFilter(this);
}

bool NarvBoxApplicationIndependentProcesses::run(const QString& command)
{
    // The QPointer turns null when the core is destroyed, so a later command asks for an instance
    // again.
    if (!m_core)
        m_core = NarvBoxCore::instance(m_cloudSvr);
    return m_core && narvbox::connectAndStart(*m_core, command);
}

KCloudSvrProxy* NarvBoxApplicationIndependentProcesses::cloudSvrProxy()
{
    return m_cloudSvr;
}

KClientSvrProxy* NarvBoxApplicationIndependentProcesses::clientSvrProxy()
{
    return m_core ? m_core->clientSvr() : nullptr;
}

KRecentFileProxy* NarvBoxApplicationIndependentProcesses::recentFileProxy()
{
    return m_core ? m_core->recentFile() : nullptr;
}

bool NarvBoxApplicationIndependentProcesses::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::MouseButtonPress || !watched->isWidgetType())
        return false;
    auto* press = static_cast<QMouseEvent*>(event);
    if (press->button() != Qt::LeftButton)
        return false;
    // A press that the widget does not take goes on to its parent, which is asked in turn.
    auto* widget = static_cast<QWidget*>(watched);
    // The widget judges the point in its own coordinates, hence the mapping from the screen.
    KNarvBoxNcHitTestEvent hitTest(widget->mapFromGlobal(press->globalPos()), press);
    // sendEvent() returns after delivery, so the result can be read right below.
    sendEvent(widget, &hitTest);
    QWindow* window = widget->window()->windowHandle();
    if (hitTest.result != KNarvBoxNcHitTestEvent::Caption || !window)
        return false;
    os::startWindowMove(window, press->globalPos());
    // Takes the press away from the widget, which would otherwise handle it as a click too.
    return true;
}
