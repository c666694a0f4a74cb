/*
 * Opens an xcb connection, finds the root window of its default screen and resolves atoms, each by
 * a round trip to the server.
 */
#include "platform/os/x11_connection.h"

#include <cstring>

namespace os {

X11Connection::X11Connection()
{
    int screenNumber = 0;
    // xcb_connect() never returns null: a failure is an object in an error state, which isOpen()
    // detects and the destructor must still disconnect.
    m_connection = xcb_connect(nullptr, &screenNumber);
    if (!isOpen())
        return;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
    // The iterator can only step forward: for display ":0.1" screenNumber is 1, and one step
    // reaches that screen.
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&screens);
    m_root = screens.data->root;
}

X11Connection::~X11Connection()
{
    xcb_disconnect(m_connection);
}

bool X11Connection::isOpen() const
{
    return xcb_connection_has_error(m_connection) == 0;
}

xcb_atom_t internAtom(xcb_connection_t* connection, const char* name)
{
    // With only_if_exists false the server creates an unknown name, so a name that nobody has used
    // yet still gets an atom.
    const auto cookie = xcb_intern_atom(connection, false, std::strlen(name), name);
    const auto reply = takeXcb(xcb_intern_atom_reply(connection, cookie, nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

xcb_atom_t X11Connection::atom(const char* name) const
{
    return internAtom(m_connection, name);
}

} // namespace os
