#include "core/helpers/preferences.h"

namespace narvbox::NarvBoxHelper {
namespace {

using Flag = Setting<bool>;
using Number = Setting<int>;
// Some switches are texts, because other programs of the suite compare their exact words.
using Text = Setting<QString>;

constexpr int kRecentRecordTypes = 0xEA;

const Text roamingMode20(Store::Cloud, "usercenter/roamingMode20", "true");
const Flag historyRediscover(Store::Cloud, "usercenter/EnableHistoryVersionFileRediscover", true);
const Number oplogDays(Store::Cloud, "usercenter/syncAssistant/withinMaxDayShowFileOplog", 7);
const Flag cdnSettingSupport(Store::Cloud, "CdnSettingSupport", true);
const Flag sfSupport(Store::Cloud, "SFSupport", true);
const Text dragShareEngine(Store::Cloud, "usercenter/dragShareEngine21", "false");
const Text dragShareSettingShown(Store::Cloud, "usercenter/dragShareSettingShowSwitch21", "false");
const Text dragShareSwitch(Store::Cloud, "usercenter/dragShareSwitch21");
const Flag isPlus(Store::Cloud, "usercenter/%1/isPlus", true);
const Text confirmDelete(Store::Cloud, "usercenter/%1/showDeleteConfirmDialog", "true");
const Text shortcutRecommended(Store::Cloud, "usercenter/%1/narvbox/exitLnkRecmDlg", "0");
const Flag wechatFolderSelectable(Store::Cloud, "usercenter/all/narvbox/WechatRadarDirModifyEnabled", true);
const Text wechatFolder(Store::Cloud, "usercenter/all/narvbox/WechatRadarMonitorPath");
const Text syncAssistantUsed(Store::Cloud, "syncAssistant/hasUsedSyncAssistant");
const Number recentRecordType(Store::Addon, "RecentRecordType", kRecentRecordTypes);
const Flag autoSaveGuide(Store::Plugins, "zirizovodar/autosaveguide/autoSaveGuideEnable", false);
const Flag autoSaveGuideRemind(Store::Plugins, "zirizovodar/autosaveguide/remindSwitch", true);
const Text forbiddenSuffixes(Store::Plugins, "tessary/forbidCopyFileSuffix",
                             "exe;com;rpm;dep;dmg;pkg;deb;ipa;apk;sis;sisx;jar;jad;cab;bin;tar;gz;bar;prc");
const Text messageChannelSource(Store::Office, "plugins/narvbox/showMsgChannelSrc");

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
    return historyRediscover.value();
}

bool isHistoryVersionFileRediscoverEnabledCached()
{
    return firstAnswer<readHistoryVersionFileRediscover>();
}

int readWithinMaxDayShowFileOplog()
{
    return oplogDays.value();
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
    static const bool supported = sfSupport.value();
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
    return confirmDelete.value() == "true";
}

void setShowDeleteConfirmDialog(bool show)
{
    confirmDelete.set(show ? "true" : "false");
}

bool isExitLnkRecmDlgShown()
{
    return shortcutRecommended.value() == "1";
}

void markExitLnkRecmDlgShown()
{
    shortcutRecommended.set("1");
}

QVariant readAllUserSetting(const QString& key, const QVariant& defaultValue)
{
    return registryKey(Store::Cloud).value("usercenter/all/narvbox/" + key, defaultValue);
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
    return autoSaveGuide.value();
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
    return forbiddenSuffixes.value().toLower();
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
    settings::showSrc.set(source);
}

void setShowExitDialog(bool show)
{
    settings::showExitDialog.set(show);
}

void markSyncAssistantUsed()
{
    syncAssistantUsed.set("true");
}

} // namespace narvbox::NarvBoxHelper
