/*
 * Turns a push that arrives as a name and payload bytes into the Qt signal of that name. A table
 * built on the first call maps signal names to functions; the one found decodes the payload into
 * the signal's parameter type, and emits only if that succeeds.
 */
#include "platform/cloud/events.h"

#include "platform/cloud/codec.h"

#include <QMetaMethod>

#include <functional>

namespace {

using Events = KDrelEventObject;
using Emitter = std::function<bool(Events&, const std::string& payload)>;

// Arg is deduced from the signal's const reference parameters, so the signal's declaration alone
// picks the decode() overload.
template <typename... Arg>
std::pair<const std::string, Emitter> push(void (Events::*signal)(const Arg&...))
{
    // The key is the bare method name, such as signal_eventNotify, so renaming a signal changes
    // the name that deliver() accepts.
    return {QMetaMethod::fromSignal(signal).name().toStdString(),
            [signal](Events& events, [[maybe_unused]] const std::string& payload) {
                // The parameters start as default values, by copy, for decode() to fill.
                return [&](Arg... arg) {
                    // Without parameters the fold is true: signal_notifyRecycleBinClear is emitted
                    // whatever the payload holds.
                    if (!(cloud::decode(payload, arg) && ...))
                        return false;
                    emit(events.*signal)(arg...);
                    return true;
                }(Arg()...);
            }};
}

} // namespace

bool KDrelEventObject::deliver(const std::string& name, const std::string& payload)
{
    // SocketConnected and SocketDisConnected have no entry, so their names give false.
    static const std::map<std::string, Emitter> pushes = {
        push(&Events::signal_eventNotify),
        push(&Events::signal_notifyActionsMapDefault),
        push(&Events::signal_notifyActionsMapForReadMessage),
        push(&Events::signal_notifyCloudEventsChanged),
        push(&Events::signal_notifyFileAction),
        push(&Events::signal_notifyFileCreation),
        push(&Events::signal_notifyFilePropertyChanged),
        push(&Events::signal_notifyFileStateChanged),
        push(&Events::signal_notifyGetCloudEventsPath),
        push(&Events::signal_notifyGroupCreation),
        push(&Events::signal_notifyGroupDeletion),
        push(&Events::signal_notifyGroupPropertyChanged),
        push(&Events::signal_notifyMsgStatusChanged),
        push(&Events::signal_notifyNewMsgList),
        push(&Events::signal_notifyRecentFileListChanged),
        push(&Events::signal_notifyRecentFileStateChanged),
        push(&Events::signal_notifyRecycleBinChanged),
        push(&Events::signal_notifyRecycleBinClear),
        push(&Events::signal_notifyShareDiscussion),
        push(&Events::signal_notifyUserThumbnail),
        push(&Events::signal_vipInfoChanged),
    };
    const auto found = pushes.find(name);
    return found != pushes.end() && found->second(*this, payload);
}
