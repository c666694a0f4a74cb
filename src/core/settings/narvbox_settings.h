#pragma once

#include "platform/runtime/remote_config.h"
#include "platform/runtime/settings.h"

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

    // Edition switches. The first two are read once and kept.
    static bool cloudDiagnosticToolEnable();
    static bool synPreventSleepEnabled();
    static bool isAddSyncFolderEnabled();

    static bool isNarvScanFormatEnabled();
};
