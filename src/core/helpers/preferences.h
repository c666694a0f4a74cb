#pragma once

#include <QVariant>

// Readers and writers of the settings that several features share (declared in core/settings/). A reader named
// ...Cached keeps its first answer until the process ends.

namespace narvbox::NarvBoxHelper {

bool readRoamingMode20();
/// Keeps its first answer.
bool isRoamingMode20();
bool readHistoryVersionFileRediscover();
bool isHistoryVersionFileRediscoverEnabledCached();
/// In days.
int readWithinMaxDayShowFileOplog();
int withinMaxDayShowFileOplogCached();
bool isCdnSettingSupported();
/// Keeps its first answer.
bool readSFSupportSwitch();

bool isDragShareEngineEnabled();
bool isDragShareSettingShown();
bool isDragShareSwitchNotLocal();
void setDragShareSwitch(bool asLink);

// These belong to the signed-in user.
bool isPlusUser();
bool isShowDeleteConfirmDialog();
void setShowDeleteConfirmDialog(bool show);
/// Whether the desktop shortcut has been recommended at an exit.
bool isExitLnkRecmDlgShown();
void markExitLnkRecmDlgShown();

/// One of Narvbox's cloud settings that hold for every user.
QVariant readAllUserSetting(const QString& key, const QVariant& defaultValue = {});
/// The folder that the user chose for the radar in place of the default ones; empty when there is none.
QString wechatRadarMonitorPath();

/// The bits of the record types that the recent-files list asks for.
int readRecentRecordType();
int recentRecordTypeCached();

bool isAutoSaveGuideEnabled();
bool isAutoSaveGuideRemindOn();
void setAutoSaveGuideRemindSwitch(bool on);

/// Suffixes in lower case, separated by ";".
QString readForbidCopyFileSuffix();
QString forbidCopyFileSuffixCached();

QString readShowMsgChannelSrc();
void setShowMsgChannelSrc(const QString& source);
void setShowSrc(const QString& source);
void setShowExitDialog(bool show);
void markSyncAssistantUsed();

} // namespace narvbox::NarvBoxHelper
