#include "core/helpers/preferences.h"

#include "core/settings/account.h"
#include "core/settings/cloud_settings.h"
#include "core/settings/file_types.h"
#include "core/settings/history.h"
#include "core/settings/main_window.h"
#include "core/settings/messages.h"
#include "core/settings/radar.h"
#include "core/settings/recent_files.h"
#include "core/settings/share.h"
#include "core/settings/sync_assistant.h"

namespace narvbox::NarvBoxHelper {
namespace {

using namespace settings;

/// What \a read gave when it was first asked.
template <auto read>
auto firstAnswer()
{
    static const auto answer = read();
    return answer;
}

} // namespace

bool readRoamingMode20()
{
    return roamingMode20.value() != "false";
}

bool isRoamingMode20()
{
    return firstAnswer<readRoamingMode20>();
}

bool readHistoryVersionFileRediscover()
{
    return historyVersionFileRediscover.value();
}

bool isHistoryVersionFileRediscoverEnabledCached()
{
    return firstAnswer<readHistoryVersionFileRediscover>();
}

int readWithinMaxDayShowFileOplog()
{
    return fileOplogDays.value();
}

int withinMaxDayShowFileOplogCached()
{
    return firstAnswer<readWithinMaxDayShowFileOplog>();
}

bool isCdnSettingSupported()
{
    return cdnSettingSupport.value();
}

bool readSFSupportSwitch()
{
    static const bool supported = fileShareSupported.value();
    return supported;
}

bool isDragShareEngineEnabled()
{
    return dragShareEngine.value() == "true";
}

bool isDragShareSettingShown()
{
    return dragShareSettingShown.value() == "true";
}

bool isDragShareSwitchNotLocal()
{
    return dragShareSwitch.value() != "local";
}

void setDragShareSwitch(bool asLink)
{
    dragShareSwitch.set(asLink ? "link" : "local");
}

bool isPlusUser()
{
    return isPlus.value();
}

bool isShowDeleteConfirmDialog()
{
    return showDeleteConfirmDialog.value() == "true";
}

void setShowDeleteConfirmDialog(bool show)
{
    showDeleteConfirmDialog.set(show ? "true" : "false");
}

bool isExitLnkRecmDlgShown()
{
    return exitShortcutRecommended.value() == "1";
}

void markExitLnkRecmDlgShown()
{
    exitShortcutRecommended.set("1");
}

QVariant readAllUserSetting(const QString& key, const QVariant& defaultValue)
{
    return allUserSettings[key].withDefault(defaultValue).value();
}

QString wechatRadarMonitorPath()
{
    static const bool selectable = wechatFolderSelectable.value();
    return selectable ? wechatFolder.value() : QString();
}

int readRecentRecordType()
{
    return recentRecordType.value() & kRecentRecordTypes;
}

int recentRecordTypeCached()
{
    return firstAnswer<readRecentRecordType>();
}

bool isAutoSaveGuideEnabled()
{
    return autoSaveGuideEnabled.value();
}

bool isAutoSaveGuideRemindOn()
{
    return autoSaveGuideRemind.value();
}

void setAutoSaveGuideRemindSwitch(bool on)
{
    autoSaveGuideRemind.set(on);
}

QString readForbidCopyFileSuffix()
{
    return forbidCopyFileSuffix.value().toLower();
}

QString forbidCopyFileSuffixCached()
{
    return firstAnswer<readForbidCopyFileSuffix>();
}

QString readShowMsgChannelSrc()
{
    const QString source = messageChannelSource.value();
    return source.isEmpty() ? "narvbox_notice" : source;
}

void setShowMsgChannelSrc(const QString& source)
{
    messageChannelSource.set(source);
}

void setShowSrc(const QString& source)
{
    showSrc.set(source);
}

void setShowExitDialog(bool show)
{
    showExitDialog.set(show);
}

void markSyncAssistantUsed()
{
    syncAssistantUsed.set("true");
}

} // namespace narvbox::NarvBoxHelper
