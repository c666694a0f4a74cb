#include "app/setup.h"

#include "app/core.h"
#include "cloudclient/drel_util.h"
#include "core/ipc.h"
#include "platform/os/named_lock.h"

namespace narvbox {

bool connectAndStart(NarvBoxCore& core, const QString& command)
{
    core.initConnections();
    NarvBoxIpc::registerReceiver(NarvBoxIpc::instance());
    PyraLiteUi::KDrelUtil::instance()->init();
    return core.start(command);
}

} // namespace narvbox

NarvBoxSetUp* NarvBoxSetUp::instance()
{
    static NarvBoxSetUp setUp;
    return &setUp;
}

void NarvBoxSetUp::slot_onCmdMotify(const QString& command)
{
    // Tells the suite's other programs that Narvbox runs in this one, for as long as the process lives.
    static os::NamedLock hosted("__#_NARVBOX_INDREL_INSTANCE_KEY_#__");
    [[maybe_unused]] static const os::NamedLock::Result held = hosted.tryAcquire();

    NarvBoxCore* core = NarvBoxCore::instance();
    if (!core)
        return;
    if (std::exchange(m_firstCall, false))
        narvbox::connectAndStart(*core, command);
    else
        core->handleCommandLine(command, false);
}
