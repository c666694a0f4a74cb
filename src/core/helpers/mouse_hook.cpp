#include "core/helpers/mouse_hook.h"

#include <QCoreApplication>
#include <QPointer>

namespace narvbox::NarvBoxHelper {
namespace {

struct MouseHook
{
    QPointer<os::MouseWatcher> watcher;
    int installCount = 0;
    QPointer<QObject> owner;
    MouseHookHandler handler;
};

MouseHook& hook()
{
    static MouseHook instance;
    return instance;
}

void lowLevelMouseProc(const os::MouseMessage& message)
{
    // A copy, since the owner may give the hook back from within its handler.
    const MouseHookHandler handler = hook().handler;
    if (hook().owner && handler)
        handler(message);
}

} // namespace

bool installMouseHook(QObject* owner, MouseHookHandler handler)
{
    MouseHook& state = hook();
    if (state.owner)
        return false;
    if (!state.watcher) {
        state.watcher = new os::MouseWatcher(QCoreApplication::instance());
        QObject::connect(state.watcher, &os::MouseWatcher::buttonChanged, &lowLevelMouseProc);
    }
    ++state.installCount;
    state.owner = owner;
    state.handler = std::move(handler);
    return true;
}

bool removeMouseHook(QObject* owner)
{
    MouseHook& state = hook();
    if ((owner && state.owner && state.owner != owner) || state.installCount == 0)
        return false;
    state.owner.clear();
    state.handler = nullptr;
    if (--state.installCount == 0)
        delete state.watcher;
    return true;
}

} // namespace narvbox::NarvBoxHelper
