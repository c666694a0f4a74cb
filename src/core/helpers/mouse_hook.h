#pragma once

#include "platform/os/mouse_watcher.h"

#include <functional>

/// The mouse buttons of the whole desktop, lent to one owner at a time: for popups that close on a click outside.
/// For the GUI thread only.
namespace narvbox::NarvBoxHelper {

using MouseHookHandler = std::function<void(const os::MouseMessage&)>;

/// False while the hook has a living owner, even if that is \a owner. The handler is never called after its owner died.
bool installMouseHook(QObject* owner, MouseHookHandler handler);

/// Lends the hook to an object that has `void onHookeMouseMsg(const os::MouseMessage&)`.
template <typename Owner>
bool installMouseHook(Owner* owner)
{
    return installMouseHook(owner, std::bind_front(&Owner::onHookeMouseMsg, owner));
}

/// False when the hook is not installed or belongs to another living object. Null stands for any owner.
bool removeMouseHook(QObject* owner);

} // namespace narvbox::NarvBoxHelper
