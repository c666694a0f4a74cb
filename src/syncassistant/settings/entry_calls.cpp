// The settings view's entries of the cloud drive in the file manager, its context-menu items and overlay icons: the
// service keeps and applies them, the remote switches may hold an item back.
#include "cloudclient/drel_util.h"
#include "core/cloud_svr.h"
#include "core/core_base.h"
#include "core/helpers/switches.h"
#include "platform/runtime/json_helper.h"
#include "platform/runtime/product.h"
#include "syncassistant/settings/setting_handler.h"
#include "web/calls/page_call.h"

#include <QJsonArray>
#include <QJsonDocument>

using PyraLiteUi::KDrelUtil;

namespace narvbox {

namespace {

/// The context-menu items by the names that the page and the service use, with their remote switches.
struct MenuItem
{
    const char* name;
    const char* switchKey;
};

constexpr MenuItem kMenuItems[] = {
    {"ShareDocument", "drelshellext.ShareFile"},
    {"UploadToCloud", "drelshellext.UploadFile"},
    {"FileTransferAssistant", "drelshellext.FileTransfer"},
    {"DesktopSync", "drelshellext.DesktopSync"},
    {"UploadSync", "drelshellext.uploadSync"},
    {"SendBy", "drelshellext.sendBy"},
};

/// Items whose change the remote switches can refuse.
bool isBlockedRemotely(const QString& item)
{
    return (item == "UploadSync" && !KSyncAssistantSettingHandler::queryShellExtSwitch("drelshellext.uploadSync"))
           || (item == "SendBy" && !KSyncAssistantSettingHandler::queryShellExtSwitch("drelshellext.sendBy"));
}

QString characterFlag(bool on)
{
    return QString(QChar(on ? 1 : 0));
}

} // namespace

void KSyncAssistantSettingHandler::getCloudDiskEntryVisible(KxWebViewJSContext& context)
{
    forwardFlag(context, callObjRequest("getCloudDiskEntryVisible"), "onGetCloudDiskEntryVisibleFinished", "visible",
                "visible");
}

void KSyncAssistantSettingHandler::setCloudDiskEntryVisible(KxWebViewJSContext& context)
{
    const bool visible = parseContextArgs(context).value("visible").toBool();
    sendWithoutReply(context, callObjRequest("setCloudDiskEntryVisible", {{"visible", visible ? "true" : "false"}}));
}

void KSyncAssistantSettingHandler::getDriveCloudDiskEntryVisible(KxWebViewJSContext& context)
{
    forward(context, callObjRequest("getDriveCloudDiskEntryVisible", {{"userId", KDrelUtil::instance()->getUserId()}}),
            "onGetDriveCloudDiskEntryVisibleFinished", [](const DrelIpcResult& result) {
                return QJsonObject{{"visible", JsonHelper::convertByteArrayToQJsonArray(
                                                   QByteArray::fromStdString(result.resultText))}};
            });
}

void KSyncAssistantSettingHandler::setDriveCloudDiskEntryVisible(KxWebViewJSContext& context)
{
    const QVariantMap arguments = parseContextArgs(context);
    sendWithoutReply(context, callObjRequest("setDriveCloudDiskEntryVisible",
                                             {{"visible", arguments.value("visible").toBool() ? "true" : "false"},
                                              {"userId", arguments.value("userId").toString()},
                                              {"companyId", arguments.value("companyId").toString()},
                                              {"companyName", arguments.value("companyName").toString()},
                                              {"accountType", arguments.value("accountType").toString()}}));
}

void KSyncAssistantSettingHandler::getNARVDriveMultipleAccountCloudDiskEntry(KxWebViewJSContext& context)
{
    const bool enable = qzr::product::getFuncSwitchState("NARVDriveMultipleAccountCloudDiskEntry", true)
                        && qzr::product::isWin10NarvDriveModeOn() && NarvBoxHelper::isSyncAssistantMode()
                        && KDrelUtil::instance()->isLogined();
    PageCall(this, context).answer(answers::okResult({{"enable", enable}}));
}

void KSyncAssistantSettingHandler::getRightMenuItemVisible(KxWebViewJSContext& context)
{
    const auto call = acceptRequest(context);
    if (!call)
        return;
    const QJsonArray names = QJsonArray::fromStringList(call->texts("itemNames"));
    call->send(callObjRequest("getRightMenuItemVisible", {{"itemNames", JsonHelper::convertQJsonToString(names)}}),
               [](const PageCall& call, bool ok, const DrelIpcResult& result) {
                   if (!succeeded(ok, result))
                       return call.answer(QJsonObject{{"callstatus", "error"}});
                   QJsonObject items = QJsonDocument::fromJson(replyEntry(result, "result").toUtf8()).object();
                   for (const MenuItem& item : kMenuItems) {
                       if (!items.contains(item.name))
                           continue;
                       QJsonObject member = items.value(item.name).toObject();
                       member.insert("visible",
                                     member.value("visible").toBool() && queryShellExtSwitch(item.switchKey));
                       items.insert(item.name, member);
                   }
                   // The page reads the items from "callstatus" itself.
                   call.answer(QJsonObject{{"callstatus", items}});
               });
}

void KSyncAssistantSettingHandler::setRightMenuItemVisible(KxWebViewJSContext& context)
{
    const auto call = acceptRequest(context);
    if (!call)
        return;
    const QString item = call->text("itemName");
    if (isBlockedRemotely(item)) {
        callObjRequest("showKicSwitchMsgBox").send();
        return call->answer(QJsonObject{{"callstatus", "error"}});
    }
    forward(*call,
            callObjRequest("setRightMenuItemVisible",
                           {{"itemName", item}, {"visible", characterFlag(call->flag("visible"))}}),
            "onSetRightMenuItemVisibleFinished");
}

void KSyncAssistantSettingHandler::getIsNeedRepairOverlayIcon(KxWebViewJSContext& context)
{
    forward(context, callObjRequest("isNeedRepairOverlayIcon"), "onGetIsNeedRepairOverlayIcon",
            [](const DrelIpcResult& result) {
                return QJsonObject{{"needRepair", replyEntry(result, "needRepair")}};
            });
}

void KSyncAssistantSettingHandler::doRepairOverlayIcon(KxWebViewJSContext& context)
{
    sendWithoutReply(context, callObjRequest("doRepairOverlayIcon", {{"callFrom", "setting"}}), answers::okResult());
}

} // namespace narvbox
