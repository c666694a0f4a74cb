/*
 * Watches the folder of the settings file and, when that file is written or removed, reads the
 * share switch again in order to push its value to the clients.
 */
#include "programs/service/share_switch_watch.h"

#include "platform/cloud/events.h"
#include "platform/runtime/registry.h"
#include "programs/service/service.h"

#include <QFileInfo>

namespace service {

ShareSwitchWatch::ShareSwitchWatch(Service& service)
    : m_service(service)
    , m_file(qzr::RegistryKey::cloud().syncedFile())
    , m_on(isOn())
{
    m_watcher.watch(QFileInfo(m_file).path());
    connect(&m_watcher, &os::FolderWatcher::written, this, &ShareSwitchWatch::onWritten);
    connect(&m_watcher, &os::FolderWatcher::removed, this, &ShareSwitchWatch::onWritten);
}

bool ShareSwitchWatch::isOn()
{
    // The engine must be "true" and counts as "false" when it is not set, while the switch is on
    // for any text but exactly "local". So engine "true" with switch "local" is off, and engine
    // "true" with any other switch is on.
    const qzr::RegistryKey settings = qzr::RegistryKey::cloud().child("usercenter");
    return settings.value("dragShareEngine21", "false").toString() == QLatin1String("true")
           && settings.value("dragShareSwitch21").toString() != QLatin1String("local");
}

void ShareSwitchWatch::onWritten(const QString& path)
{
    // The watcher reports on the whole folder, so other files in it are passed over.
    if (path != m_file)
        return;
    qzr::RegistryKey::cloud().syncedFile();
    if (std::exchange(m_on, isOn()) == m_on)
        return;
    m_service.server.push(&KDrelEventObject::signal_notifyActionsMapForReadMessage,
                          {{"commandline", "shareAndSendSwitch"}, {"switch", m_on ? "true" : "false"}});
}

} // namespace service
