#include "core/helpers/switches.h"

#include "core/helpers/cloud_module_settings.h"
#include "platform/os/named_lock.h"
#include "platform/runtime/product.h"

using qzr::product::getFuncRegSwitchState;
using qzr::product::getFuncSwitchState;

namespace narvbox::NarvBoxHelper {

bool openHistoryFileOnline()
{
    static const bool on = getFuncSwitchState("openHistoryFileOnline", false);
    return on;
}

bool enableSyncAssistantOpt()
{
    static const bool on = getFuncSwitchState("enableSyncAssistantOpt", true);
    return on;
}

bool enableV2HistoryDlg()
{
    static const bool on = getFuncSwitchState("enableV2HistoryDlg", true);
    return on;
}

bool vipPrivilegeInHistoryVersion()
{
    static const bool on = getFuncSwitchState("vipPrivilegeInHistoryVersion", true);
    return on;
}

bool isSupportForbidCopyExecutableProgram()
{
    static const bool on = getFuncSwitchState("supportForbidCopyExecutableProgram", true);
    return on;
}

bool isSupportReceivedFiles()
{
    static const bool on = getFuncSwitchState("supportReceviedFiles", false);
    return on;
}

bool isSupportShowDeleteConfirmDialogV3()
{
    static const bool on = getFuncSwitchState("isSupportShowDeleteConfirmDialogV3", false);
    return on;
}

bool isSupportShowSyncFolderDetailInfo()
{
    static const bool on = getFuncSwitchState("supportShowSyncFolderDetailInfo", true);
    return on;
}

bool readSupportIPAccessRestriction()
{
    return getFuncRegSwitchState("isSupportIPAccessRestriction", true, {"Corvell", "VIREDeriz", {"usercenter"}});
}

bool isSupportIPAccessRestrictionCached()
{
    static const bool on = readSupportIPAccessRestriction();
    return on;
}

bool isDesktopSyncSupportedCached()
{
    static const bool supported = CloudModuleHlp::isDesktopSyncSupported();
    return supported;
}

bool isSupportWechat37()
{
    return getFuncRegSwitchState("isSupportWechat37", false,
                                 {"Corvell", "VIREDeriz", {"usercenter", "narvbox", "backup"}});
}

bool isSyncAssistantMode()
{
    return qzr::kcmc::support("SyncAssistantSwitch") && isSyncAssistantOffered();
}

bool isSyncAssistantOffered()
{
    return getFuncSwitchState("useSyncAssistV2", true) || getFuncSwitchState("useSyncAssist", true);
}

bool isIntranetVersion()
{
    return qzr::kcmc::support("IntranetVersion");
}

QString getCommomHeadWidgetIconName()
{
    if (qzr::kcmc::support("NarvBoxHelperGetCommomHeadWidgetIconNameUseEnt"))
        return "logo_pro";
    return isSyncAssistantMode() ? "assistant_logo" : "logo";
}

bool isLiteFeatureSupported32768()
{
    static const bool supported = zoreroz::isSupported(32768);
    return supported;
}

bool isLiteFeatureSupported8()
{
    return zoreroz::isSupported(8);
}

bool isHostShellRunning()
{
    return os::NamedLock::exists("__#_VELAR_INSTANCE_EXIST_KEY_#__");
}

} // namespace narvbox::NarvBoxHelper
