#include "features/settings/cloud_disk_page_handler.h"

#include "cloudclient/drel_util.h"
#include "platform/os/paths.h"
#include "platform/runtime/product.h"

#include <QFileInfo>

using PyraLiteUi::KDrelUtil;

KCloudDiskPageHandler::KCloudDiskPageHandler(QObject* parent, KxWebViewAsynJSObject* jsObject)
    : KCloudSettingsApiHandler(parent, jsObject)
{
    connect(KDrelUtil::instance(), &KDrelUtil::readMsgListArrived, this, &KCloudDiskPageHandler::onReadMsgListArrived);
}

QString KCloudDiskPageHandler::driveMarkerPath()
{
    // The drive is the cloud service's cache folder, with the folders that it keeps current: the section is there
    // wherever the service is installed.
    return os::paths::program("narvbox-service");
}

void KCloudDiskPageHandler::getCloudDiskPageVisible(KxWebViewJSContext& context)
{
    const bool visible = !qzr::kcmc::support("PrivateCloudDisk") && QFileInfo::exists(driveMarkerPath());
    context.setResult(answers::okResult({{"visible", visible}}));
}

void KCloudDiskPageHandler::getCloudDiskEntryVisible(KxWebViewJSContext& context)
{
    const auto call = acceptCall(context, true);
    if (!call)
        return;
    call->send(callObjRequest("getCloudDiskEntryVisible"),
               [](const PageCall& call, bool ok, const DrelIpcResult& result) {
                   if (!succeeded(ok, result))
                       return call.answer(errorAnswer());
                   call.answer(answers::okResult({{"visible", flagOf(replyEntry(result, "visible"))}}));
               });
}

void KCloudDiskPageHandler::setCloudDiskEntryVisible(KxWebViewJSContext& context)
{
    if (const auto call = acceptCall(context, false))
        callObjRequest("setCloudDiskEntryVisible", {{"visible", call->flag("visible") ? "true" : "false"}}).send();
}

void KCloudDiskPageHandler::askFolderList(KxWebViewJSContext& context,
                                          Request<DrelIpcResult> (*request)(const QString&, QVariantMap),
                                          const QString& method)
{
    const auto call = acceptCall(context, true);
    if (!call)
        return;
    QVariantMap entries;
    const QVariantMap params = context.getValue("params").toMap();
    for (auto it = params.begin(); it != params.end(); ++it)
        entries.insert(it.key(), it->toString());
    call->send(request(method, entries), [](const PageCall& call, bool ok, const DrelIpcResult& result) {
        if (!succeeded(ok, result))
            return call.answer(errorAnswer());
        call.answer(answers::okResult({{"response", replyEntry(result, "response")}}));
    });
}

void KCloudDiskPageHandler::getSpecialInfoList(KxWebViewJSContext& context)
{
    askFolderList(
        context, [](const QString& method, QVariantMap entries) { return callObjRequest(method, entries); },
        "getSpecialInfoList");
}

void KCloudDiskPageHandler::getInfoListFromServer(KxWebViewJSContext& context)
{
    // A folder may hold more than one answer carries: the page gets every page of it at once.
    askFolderList(context, callObjListRequest, "getInfoListFromServer");
}

void KCloudDiskPageHandler::getCloudFoldersAutoSyncType(KxWebViewJSContext& context)
{
    const auto call = acceptCall(context, true);
    if (!call)
        return;
    const QString folders = variantListToJsonText(call->arguments().value("folderList"));
    call->send(callObjRequest("getFolderAutoUpdateType", {{"folderList", folders}}),
               [](const PageCall& call, bool ok, const DrelIpcResult& result) {
                   if (!succeeded(ok, result))
                       return call.answer(errorAnswer());
                   call.answer(answers::okResult({{"folderList", jsonTextToArray(replyEntry(result, "folderList"))}}));
               });
}

void KCloudDiskPageHandler::changedAutoSyncCloudFolderList(KxWebViewJSContext& context)
{
    const auto call = acceptCall(context, true);
    if (!call)
        return;
    const QVariantMap& arguments = call->arguments();
    call->send(callObjRequest("updateAutoUpdateFolders",
                              {{"addFolderList", variantListToJsonText(arguments.value("addFolderList"))},
                               {"removeFolderList", variantListToJsonText(arguments.value("removeFolderList"))}}),
               [](const PageCall& call, bool ok, const DrelIpcResult& result) {
                   call.answer(succeeded(ok, result) ? answers::okResult() : errorAnswer());
               });
}

void KCloudDiskPageHandler::getNARVDriveDisplayName(KxWebViewJSContext& context)
{
    context.setResult(answers::okResult({{"name", tr("transer assistant")}}));
}

void KCloudDiskPageHandler::onReadMsgListArrived(const QMap<QString, QString>& message)
{
    if (message.value("commandline").compare("notifyAutoUpdateFoldersChanged", Qt::CaseInsensitive) == 0)
        broadcastEvent("event.cloudsettings.autoUpdateFoldersChanged");
}
