#pragma once

#include <QString>

// What the product configuration and the environment turn on.
namespace narvbox::NarvBoxHelper {

// Function switches, each read once and kept.
bool openHistoryFileOnline();
bool enableSyncAssistantOpt();
bool enableV2HistoryDlg();
bool vipPrivilegeInHistoryVersion();
bool isSupportForbidCopyExecutableProgram();
bool isSupportReceivedFiles();
bool isSupportShowDeleteConfirmDialogV3();
bool isSupportShowSyncFolderDetailInfo();

// Function switches that the user's settings may override.
bool readSupportIPAccessRestriction();
bool isSupportIPAccessRestrictionCached();
bool isSupportWechat37();

/// Whether the compact sync assistant takes the place of the main window.
bool isSyncAssistantMode();
/// Whether the product has either version of the sync assistant.
bool isSyncAssistantOffered();
bool isIntranetVersion();
/// The icon in the head bar of common dialogs.
QString getCommomHeadWidgetIconName();
bool isLiteFeatureSupported32768();
bool isLiteFeatureSupported8();

bool isHostShellRunning();
/// Whether desktop sync had announced itself when this was first asked.
bool isDesktopSyncSupportedCached();

} // namespace narvbox::NarvBoxHelper
