#pragma once

#include <QtGlobal>

#include <cstdlib>
#include <memory>

#include <xcb/xcb.h>

namespace os {

/// Owns a reply or an event that xcb allocated.
template <typename T>
auto takeXcb(T* pointer)
{
    return std::unique_ptr<T, void (*)(void*)>(pointer, &std::free);
}

/// The atom of \a name on \a connection; XCB_ATOM_NONE when the server does not answer.
xcb_atom_t internAtom(xcb_connection_t* connection, const char* name);

/// A connection of our own to the X server, beside Qt's. For use inside this folder.
class X11Connection
{
public:
    X11Connection();
    ~X11Connection();
    Q_DISABLE_COPY_MOVE(X11Connection)

    bool isOpen() const;
    xcb_connection_t* get() const { return m_connection; }
    xcb_window_t root() const { return m_root; }
    xcb_atom_t atom(const char* name) const;

private:
    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = XCB_NONE;
};

} // namespace os
