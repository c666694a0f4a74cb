#include "core/network_state_monitor.h"

#include "core/cloud_svr.h"
#include "core/core_base.h"
#include "platform/os/named_lock.h"

KNetworkStateMonitor* KNetworkStateMonitor::instance()
{
    static KNetworkStateMonitor monitor;
    return &monitor;
}

bool KNetworkStateMonitor::refresh()
{
    const NarvBoxCloudSvr* service = narvbox::cloudSvr();
    m_loggedIn = service && service->checkDrelLogined();
    const bool online =
        !(service && service->isServiceLost()) && !os::NamedLock::exists("__#_DREL_NET_WORK_OFFLINE_KEY_#__");
    if (std::exchange(m_online, online) == online)
        return false;
    emit drelOffline();
    return true;
}
