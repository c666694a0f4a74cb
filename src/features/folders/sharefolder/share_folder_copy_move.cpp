// Copying and moving from the shared-folder page, the check before a file is copied, and the clipboard.
#include "core/cloud_svr.h"
#include "core/core_base.h"
#include "core/helpers/preferences.h"
#include "core/helpers/switches.h"
#include "core/usage_event.h"
#include "features/folders/sharefolder/share_folder_js_api.h"
#include "platform/runtime/json_helper.h"
#include "web/helpers/file_clipboard.h"

using namespace narv::drel;

namespace {

/// Where a copy or move that the service is to finish was started, for its statistics.
std::string handleSource()
{
    const QJsonObject source{{"collectInfo", QJsonObject{{"source", "narvbox_grouptab"}}}};
    return JsonHelper::convertQJsonToString(source).toStdString();
}

QJsonObject itemRecord(const CloudItem& item)
{
    QJsonObject record;
    ShareFolderJsApi::cloudItemToJson(item, record);
    return record;
}

QJsonObject copyVerdict(bool canCopy, const QString& fileId)
{
    return {{"result", true}, {"params", QJsonObject{{"result", "ok"}, {"canCopy", canCopy}, {"fileId", fileId}}}};
}

/// Installers and archives may be kept from being copied; the service decides about each.
bool mayBeForbidden(const QString& fileName)
{
    if (fileName.isEmpty())
        return true;
    const int dot = fileName.lastIndexOf('.');
    const QString suffix = dot < 0 ? QString() : fileName.mid(dot + 1).toLower();
    if (suffix.isEmpty())
        return false;
    return narvbox::NarvBoxHelper::forbidCopyFileSuffixCached().split(';', Qt::SkipEmptyParts).contains(suffix);
}

} // namespace

void ShareFolderJsApi::copyTo(KxWebViewJSContext& context)
{
    const auto call = PageCall::withArguments(this, context);
    if (!call)
        return;
    CopyArg argument;
    argument.userId = call->utf8("userId");
    argument.targetGroupId = call->utf8("targetGroupId");
    argument.targetParentId = call->utf8("targetParentId");
    argument.sourceItemLocalPath = call->utf8("sourceItemLocalPath");
    argument.extraParam = {{"findByIdIfFailed", "true"}};
    call->send(typedRequest<CopyResult>("copyTo", argument), this, &ShareFolderJsApi::onCopyToFinished);
}

void ShareFolderJsApi::onCopyToFinished(const PageCall& call, bool ok, const CopyResult& result)
{
    // A copy that goes on as a transfer is under way, not failed.
    if (!ok || (result.state != ResultState::Ok && result.state != ResultState::Pending))
        return call.answer({{"result", false}});
    if (const QString taskId = mapValue(result.extraParam, "taskId"); result.extraParam.contains("taskId"))
        return call.answer({{"result", true}, {"taskId", taskId}});
    call.answer({{"result", true}, {"file", itemRecord(result.item)}});
}

void ShareFolderJsApi::moveTo(KxWebViewJSContext& context)
{
    const auto call = PageCall::withArguments(this, context);
    if (!call)
        return;
    MoveArg argument;
    argument.userId = call->utf8("userId");
    argument.id = call->utf8("metaId");
    argument.groupId = call->utf8("groupId");
    argument.targetGroupId = call->utf8("targetGroupId");
    argument.targetParentId = call->utf8("targetParentId");
    argument.sourceItemLocalPath = call->utf8("cache");
    call->send(typedRequest<MoveResult>("moveTo", argument), this, &ShareFolderJsApi::onMoveToFinished);
}

void ShareFolderJsApi::onMoveToFinished(const PageCall& call, bool ok, const MoveResult& result)
{
    const bool success = succeeded(ok, result);
    QJsonObject answer{{"result", success},
                       {"errResult", QString::fromStdString(result.errResult)},
                       {"errString", QString::fromStdString(result.message)}};
    if (success)
        answer.insert("file", itemRecord(result.item));
    call.answer(answer);
}

// The service picks the target of these itself and tells nobody how it went.
void ShareFolderJsApi::popupCopyTo(KxWebViewJSContext& context)
{
    const auto call = PageCall::withArguments(this, context);
    if (!call)
        return;
    CloudItemsCopyToArg argument;
    argument.userId = call->utf8("userId");
    argument.groupId = call->utf8("groupId");
    argument.fileName = call->utf8("fileName");
    toUtf8List(call->texts("fileIdList"), argument.fileIds);
    argument.extraParam = {{"handleSource", handleSource()}};
    typedRequest("cloudItemsCopyTo", argument).send();
}

void ShareFolderJsApi::popupMoveTo(KxWebViewJSContext& context)
{
    const auto call = PageCall::withArguments(this, context);
    if (!call)
        return;
    CloudItemsMoveToArg argument;
    argument.userId = call->utf8("userId");
    argument.groupId = call->utf8("groupId");
    toUtf8List(call->texts("fileIdList"), argument.fileIds);
    argument.extraParam = {{"handleSource", handleSource()}};
    typedRequest("cloudItemsMoveTo", argument).send();
}

void ShareFolderJsApi::checkFileCanCopy(KxWebViewJSContext& context)
{
    const auto call = PageCall::withArguments(this, context);
    if (!call)
        return;
    const QString fileId = call->text("fileId");
    const NarvBoxCloudSvr* service = narvbox::cloudSvr();
    const bool asksService = narvbox::NarvBoxHelper::isSupportForbidCopyExecutableProgram()
                             && mayBeForbidden(call->text("fileName")) && service
                             && service->isFeatureSupported("check_file_copy_authority");
    if (!asksService)
        return call->answer(copyVerdict(true, fileId));
    call->send(genericRequest("checkCloudFileCopyAuthority", {{"id", fileId}, {"groupId", call->text("groupId")}}),
               this, &ShareFolderJsApi::onCheckFileCanCopy);
}

// A check that could not be made does not let the copy go on.
void ShareFolderJsApi::onCheckFileCanCopy(const PageCall& call, bool ok, const DrelIpcResult& result)
{
    const QString verdict = succeeded(ok, result) ? mapValue(result.resultMap, "canCopy") : QString();
    if (verdict == QLatin1String("false")) {
        narvbox::postUsageEvent("security_installpackage_copyfail", {{"multifile", "false"},
                                                                     {"action", "click"},
                                                                     {"source", "copyto"},
                                                                     {"button", "close"},
                                                                     {"location", "websharefolder"}});
    }
    call.answer(copyVerdict(verdict == QLatin1String("true"), mapValue(result.resultMap, "id")));
}

void ShareFolderJsApi::clipboardCopy(KxWebViewJSContext& context)
{
    const auto call = PageCall::withArguments(this, context);
    if (!call)
        return;
    call->answer({{"result", narvbox::NarvBoxHelper::copyFilesToClipboard(
                                 call->texts("idList"), call->texts("pathList"), call->flag("isMove"))}});
}

// Nothing is pasted into a shared folder from here; the page offers no Paste.
void ShareFolderJsApi::clipboardPaste(KxWebViewJSContext& context)
{
    PageCall::withArguments(this, context);
}

void ShareFolderJsApi::clipboardCheck(KxWebViewJSContext& context)
{
    PageCall(this, context).answer({{"isMenuCanPaste", narvbox::NarvBoxHelper::clipboardHasFiles(true)}});
}
