#include "platform/os/mouse_watcher.h"

#include "platform/os/x11_connection.h"

#include <QPointer>
#include <QSocketNotifier>

#include <xcb/xinput.h>

namespace os {
namespace {

Qt::MouseButton buttonFromDetail(uint32_t detail)
{
    switch (detail) {
    case 1:
        return Qt::LeftButton;
    case 2:
        return Qt::MiddleButton;
    case 3:
        return Qt::RightButton;
    case 8:
        return Qt::BackButton;
    case 9:
        return Qt::ForwardButton;
    default: // 4 to 7 are the wheel
        return Qt::NoButton;
    }
}

} // namespace

MouseWatcher::MouseWatcher(QObject* parent)
    : QObject(parent)
    , m_x11(std::make_unique<X11Connection>())
{
    if (!m_x11->isOpen() || !selectRawButtonEvents())
        return;
    m_notifier = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(m_x11->get()), QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &MouseWatcher::readEvents);
}

MouseWatcher::~MouseWatcher() = default;

bool MouseWatcher::selectRawButtonEvents()
{
    xcb_connection_t* connection = m_x11->get();
    // From version 2.1 on, raw events arrive also while another program has grabbed the pointer.
    if (!takeXcb(xcb_input_xi_query_version_reply(connection, xcb_input_xi_query_version(connection, 2, 1), nullptr)))
        return false;

    const struct
    {
        xcb_input_event_mask_t head = {XCB_INPUT_DEVICE_ALL_MASTER, 1};
        uint32_t mask = XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_PRESS | XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_RELEASE;
    } selection;
    const auto cookie = xcb_input_xi_select_events_checked(connection, m_x11->root(), 1, &selection.head);
    return !takeXcb(xcb_request_check(connection, cookie));
}

void MouseWatcher::readEvents()
{
    const QPointer<MouseWatcher> alive(this);
    while (const auto event = takeXcb(xcb_poll_for_event(m_x11->get()))) {
        if (event->response_type != XCB_GE_GENERIC)
            continue;
        const auto* raw = reinterpret_cast<const xcb_input_raw_button_press_event_t*>(event.get());
        if (const Qt::MouseButton button = buttonFromDetail(raw->detail))
            emit buttonChanged({button, raw->event_type == XCB_INPUT_RAW_BUTTON_PRESS});
        if (!alive)
            return;
    }
    m_notifier->setEnabled(m_x11->isOpen());
}

} // namespace os
