#pragma once

#include "platform/runtime/remote_config.h"
#include "platform/runtime/settings.h"

#include <functional>

/// Narvbox's own settings as a QSettings, for groups and arrays. A single value, or a family of keys, is better
/// declared with narvbox::Setting or narvbox::SettingFamily (setting.h) in the store Store::Addon, which is the same.
class NarvBoxSettings : public qzr::RegistrySettings
{
public:
    NarvBoxSettings();

    /// The short texts directly below "HKEY_CURRENT_USER\Software\<organisation>\<application>\<groups>".
    static QVariantMap readRegistryKeyValues(const QString& path);

    // Remote tuning of the page hosts. Each is read once and kept.
    static bool enableSwitchUrl();
    static int autoRetryCount();
    /// In milliseconds.
    static int loadTimeoutInterval();
    static bool enableRebuildWebContainer();
    static bool enableAutoRetry();
    /// Null when the tuning project lacks \a key.
    static KVltcombValuePtr remoteConfigValue(const QString& key);

    // Edition switches. The prevent-sleep one is read once and kept.
    /// What the remote configuration says now: the person's offer to look for a cause and the launch that it asks
    /// for follow it while the program runs.
    static bool cloudDiagnosticToolEnable();
    /// Calls \a changed, in the thread of \a context, with the switch above each time the remote configuration has
    /// been mirrored anew.
    static void watchCloudDiagnosticToolEnable(QObject* context, const std::function<void(bool)>& changed);
    static bool synPreventSleepEnabled();
    static bool isAddSyncFolderEnabled();

    static bool isNarvScanFormatEnabled();
};
