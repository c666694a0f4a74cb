#include "core/helpers/cloud_module_settings.h"

#include "core/helpers/switches.h"
#include "core/settings/setting.h"
#include "platform/os/named_lock.h"
#include "platform/runtime/product.h"

namespace CloudModuleHlp {
namespace {

using narvbox::Setting;
using narvbox::Store;

constexpr int kDesktopSyncFeature = 16384;

const Setting<int> fileStateButton(Store::Cloud, "usercenter/cooperatearea/fileStateBtnDisplayType", 1);
const Setting<QString> storedUserId(Store::Cloud, "userinfo/userid");
const Setting<bool> desktopSync(Store::Cloud, "usercenter/%1/desksync/switch");

} // namespace

QString readCloudSettingPath(const QString& path, const QVariant& defaultValue)
{
    return qzr::RegistryKey::cloud().value(path, defaultValue).toString();
}

QString readCommonSetting(const QString& path, const QVariant& defaultValue)
{
    const auto key =
        qzr::kcmc::support("PDFCommonSetting") ? qzr::RegistryKey::pdfCommon() : qzr::RegistryKey::common();
    const QString text = key.value(path, defaultValue).toString();
    return text.isEmpty() ? key.machineValue(path, defaultValue).toString() : text;
}

QString readInstallRoot()
{
    return readCommonSetting("InstallRoot");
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
    return fileStateButton.value() != 0;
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
    return !userId.isEmpty() && desktopSync.forUser(userId).value();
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
