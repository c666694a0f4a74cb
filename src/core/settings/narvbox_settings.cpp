/*
 * Answers Narvbox's options from the registry, from the remote tuning project and from switches
 * that depend on the edition. Tuning values pass through two helpers that fall back when a value
 * is missing or of the wrong kind. Answers held in function-local statics are settled by the first
 * call and stay for the life of the process; the others are asked for again each time.
 */
#include "core/settings/narvbox_settings.h"

#include "core/settings/feature_switch.h"
#include "core/settings/setting.h"
#include "platform/runtime/kcc.h"
#include "platform/runtime/product.h"

#include <cmath>
#include <limits>

namespace {

constexpr qint64 kTuningProject = 69448;
constexpr int kRegistryTextLimit = 260;

const KVltCombConfigCenterInfo kDiagnosticTool{.groupId = 58512, .key = "cloud_diagnostic_tool_enable"};

bool remoteFlag(const QString& key)
{
    const KVltcombValuePtr value = NarvBoxSettings::remoteConfigValue(key);
    // Only a remote Boolean that is false turns the flag off; a missing value or one of another
    // kind leaves it on.
    return !value || value->kind != KVltcombValue::Kind::Boolean || value->boolean;
}

int remoteInteger(const QString& key, int defaultValue)
{
    const KVltcombValuePtr value = NarvBoxSettings::remoteConfigValue(key);
    if (!value || value->kind != KVltcombValue::Kind::Number)
        return defaultValue;
    const bool whole = std::abs(value->number - std::trunc(value->number)) < KVltcombValue::tolerance;
    // A number with a fraction beyond the tolerance, or a magnitude above 2147483647, gives the
    // default, so the rounding never meets a value that an int cannot hold.
    return whole && std::abs(value->number) <= std::numeric_limits<int>::max() ? qRound(value->number) : defaultValue;
}

/// A remote switch that only the personal edition has.
bool isPersonalSwitchOn(const KVltCombConfigCenterInfo& info, bool defaultOn)
{
    // In the other editions the switch is off, whatever the default says.
    return isCloudFeatureSwitchOn({.available = Edition::Personal,
                                   .remote = Edition::Personal,
                                   .defaultOn = defaultOn ? Edition::Personal : Editions(),
                                   .info = info});
}

} // namespace

NarvBoxSettings::NarvBoxSettings()
    : RegistrySettings(narvbox::registryKey(narvbox::Store::Addon))
{
}

QVariantMap NarvBoxSettings::readRegistryKeyValues(const QString& path)
{
    const QLatin1String root("HKEY_CURRENT_USER");
    // The extra one skips the separator: "HKEY_CURRENT_USER\Software\X" becomes "Software\X".
    // Paths under another root give an empty map.
    const auto key = path.startsWith(root) ? qzr::RegistryKey::fromPath(path.mid(root.size() + 1)) : std::nullopt;
    if (!key)
        return {};
    QVariantMap texts;
    const QVariantMap values = key->values();
    for (auto entry = values.begin(); entry != values.end(); ++entry) {
        // An INI file keeps numbers as text too, so only lists and binary values can be told apart.
        const bool isText = entry->type() != QVariant::ByteArray && entry->canConvert<QString>();
        // Both limits are strict: a name or text of 259 characters is kept, one of 260 is left
        // out.
        if (isText && entry.key().size() < kRegistryTextLimit && entry->toString().size() < kRegistryTextLimit)
            texts.insert(entry.key(), entry->toString());
    }
    return texts;
}

bool NarvBoxSettings::enableSwitchUrl()
{
    static const bool enabled = remoteFlag("enable_switch_url");
    return enabled;
}

int NarvBoxSettings::autoRetryCount()
{
    static const int count = remoteInteger("auto_retry_count", 1);
    return count;
}

int NarvBoxSettings::loadTimeoutInterval()
{
    static const int interval = remoteInteger("load_timeout_interval", 30000);
    return interval;
}

bool NarvBoxSettings::enableRebuildWebContainer()
{
    static const bool enabled = remoteFlag("enable_rebuild_web_container");
    return enabled;
}

bool NarvBoxSettings::enableAutoRetry()
{
    static const bool enabled = remoteFlag("enable_auto_retry");
    return enabled;
}

KVltcombValuePtr NarvBoxSettings::remoteConfigValue(const QString& key)
{
    KVltcomb* client = KVltcomb::getInstance();
    // No client, no data for the project and no such key all end in a null pointer, which callers
    // must check for.
    const auto data = client ? client->getData(kTuningProject) : nullptr;
    return data ? data->items.value(key) : nullptr;
}

bool NarvBoxSettings::cloudDiagnosticToolEnable()
{
    return isPersonalSwitchOn(kDiagnosticTool, true);
}

void NarvBoxSettings::watchCloudDiagnosticToolEnable(QObject* context, const std::function<void(bool)>& changed)
{
    KVltCombCloudMgr* mirror = KVltCombCloudMgr::instance();
    // Connected before the group is requested, so that a signal sent during the request is not
    // missed. The callback is captured by value because it outlives this call, and the connection
    // ends with the context object. It runs on each mirroring of the group, even when the answer
    // has not changed.
    QObject::connect(mirror, &KVltCombCloudMgr::groupMirrored, context, [changed](int projectId, int groupId) {
        if (projectId == kDiagnosticTool.projectId && groupId == kDiagnosticTool.groupId)
            changed(cloudDiagnosticToolEnable());
    });
    // Its group is mirrored from now on, ahead of the first use.
    mirror->requestInit(kDiagnosticTool);
}

bool NarvBoxSettings::synPreventSleepEnabled()
{
    // The second switch is read only when the first is on. As the first defaults to off, the
    // default of the second matters only once the first has been turned on remotely.
    static const bool enabled = isPersonalSwitchOn({.groupId = 64896, .key = "enabled"}, false)
                                && isPersonalSwitchOn({.groupId = 65352, .key = "syn_prevent_sleep_enbale"}, true);
    return enabled;
}

bool NarvBoxSettings::isAddSyncFolderEnabled()
{
    return isPersonalSwitchOn(
        {.groupId = 67011, .keyPrefix = qzr::kcc::pluginPerfix + "tessary/add_sync_folder/", .key = "enabled"}, false);
}

bool NarvBoxSettings::isNarvScanFormatEnabled()
{
    return qzr::kcmc::support("NarvScanFormat");
}
