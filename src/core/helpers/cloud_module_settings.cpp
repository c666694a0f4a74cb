#include "core/helpers/cloud_module_settings.h"

#include "core/helpers/switches.h"
#include "core/settings/account.h"
#include "core/settings/desktop_sync.h"
#include "core/settings/product.h"
#include "core/settings/sync_assistant.h"
#include "platform/os/named_lock.h"
#include "platform/runtime/product.h"

namespace CloudModuleHlp {
namespace {

using namespace narvbox::settings;

constexpr int kDesktopSyncFeature = 16384;

/// The user's value or, when that is empty, the machine's.
QString userOrMachineText(const narvbox::Setting<QString>& setting)
{
    const QString text = setting.value();
    return text.isEmpty() ? setting.machineValue() : text;
}

} // namespace

QString readCloudSettingPath(const QString& path, const QVariant& defaultValue)
{
    return cloudSettings[path].withDefault(defaultValue.toString()).value();
}

QString readCommonSetting(const QString& path, const QVariant& defaultValue)
{
    return userOrMachineText(commonSettings[path].withDefault(defaultValue.toString()));
}

QString readInstallRoot()
{
    return userOrMachineText(installRoot);
}

bool isCooperateAreaEnabled()
{
    return qzr::product::getFuncSwitchState("enableCooperateArea", true)
           && narvbox::NarvBoxHelper::isSyncAssistantOffered();
}

bool isCooperateAreaEnabledCached()
{
    static const bool enabled = isCooperateAreaEnabled();
    return enabled;
}

bool readFileStateBtnDisplayType()
{
    return fileStateButtonDisplayType.value() != 0;
}

bool fileStateBtnDisplayTypeCached()
{
    static const bool displayed = readFileStateBtnDisplayType();
    return displayed;
}

bool isDeskSyncSwitchOn()
{
    if (!zoreroz::isSupported(kDesktopSyncFeature))
        return false;
    const QString userId = storedUserId.value();
    return !userId.isEmpty() && desktopSyncSwitch.forUser(userId).value();
}

bool isDesktopSyncSupported()
{
    return os::NamedLock::exists("__#_SUPPORT_DESKTOPSYNC_MUTEX_KEY_#__");
}

QString domainUrlWithPath(const QString& key, const QString& path)
{
    const QString url = domainUrl(key);
    return url.isEmpty() ? QString() : url + path;
}

std::string uint64ToStdString(quint64 number)
{
    return std::to_string(number);
}

std::string boolToStdString(bool value)
{
    return value ? "1" : "0";
}

} // namespace CloudModuleHlp
