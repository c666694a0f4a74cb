#pragma once

#include "core/helpers/module_paths.h"

#include <QVariant>

#include <string>

// The suite's settings as the cloud features read them, on any thread. Both "/" and "\" separate a path's groups.
namespace CloudModuleHlp {

QString readCloudSettingPath(const QString& path, const QVariant& defaultValue = {});
/// The user's value of a product-wide setting or, when that is empty, the machine's.
QString readCommonSetting(const QString& path, const QVariant& defaultValue = {});
QString readInstallRoot();

bool isCooperateAreaEnabled();
bool isCooperateAreaEnabledCached();
bool readFileStateBtnDisplayType();
bool fileStateBtnDisplayTypeCached();

/// Whether the signed-in user has turned desktop sync on.
bool isDeskSyncSwitchOn();
/// Whether a running cloud service offers desktop sync.
bool isDesktopSyncSupported();

using narvbox::NarvBoxHelper::domainUrl;
/// Empty, not the bare path, for a key that is not configured.
QString domainUrlWithPath(const QString& key, const QString& path);

std::string uint64ToStdString(quint64 number);
/// "0" or "1"
std::string boolToStdString(bool value);

} // namespace CloudModuleHlp
