#include "features/folders/sharefolder/share_folder_copy_move.h"

#include "core/cloud_svr.h"
#include "core/core_base.h"
#include "core/helpers/conversions.h"
#include "core/helpers/preferences.h"
#include "core/helpers/switches.h"
#include "core/usage_event.h"
#include "features/folders/sharefolder/share_folder_records.h"
#include "platform/runtime/json_helper.h"
#include "web/helpers/file_clipboard.h"

using namespace narv::drel;
using narvbox::NarvBoxHelper::stdStringToQString;

namespace {

/// Where a copy or move that the service is to finish was started, for its statistics.
std::string handleSource()
{
    const QJsonObject source{{"collectInfo", QJsonObject{{"source", "narvbox_grouptab"}}}};
    return JsonHelper::convertQJsonToString(source).toStdString();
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

void ShareFolderCopyMove::copyTo(const PageCall& call)
{
    CopyArg argument;
    argument.userId = call.utf8("userId");
    argument.targetGroupId = call.utf8("targetGroupId");
    argument.targetParentId = call.utf8("targetParentId");
    argument.sourceItemLocalPath = call.utf8("sourceItemLocalPath");
    argument.extraParam = {{"findByIdIfFailed", "true"}};
    call.send(typedRequest<CopyResult>("copyTo", argument), this, &ShareFolderCopyMove::onCopyToFinished);
}

void ShareFolderCopyMove::onCopyToFinished(const PageCall& call, bool ok, const CopyResult& result)
{
    // A copy that goes on as a transfer is under way, not failed.
    if (!ok || (result.state != ResultState::Ok && result.state != ResultState::Pending))
        return call.answer({{"result", false}});
    if (result.extraParam.contains("taskId"))
        return call.answer({{"result", true}, {"taskId", cloud::entry(result.extraParam, "taskId")}});
    call.answer({{"result", true}, {"file", sharefolder::itemRecord(result.item)}});
}

void ShareFolderCopyMove::moveTo(const PageCall& call)
{
    MoveArg argument;
    argument.userId = call.utf8("userId");
    argument.id = call.utf8("metaId");
    argument.groupId = call.utf8("groupId");
    argument.targetGroupId = call.utf8("targetGroupId");
    argument.targetParentId = call.utf8("targetParentId");
    argument.sourceItemLocalPath = call.utf8("cache");
    call.send(typedRequest<MoveResult>("moveTo", argument), this, &ShareFolderCopyMove::onMoveToFinished);
}

void ShareFolderCopyMove::onMoveToFinished(const PageCall& call, bool ok, const MoveResult& result)
{
    const bool success = succeeded(ok, result);
    QJsonObject answer{{"result", success},
                       {"errResult", stdStringToQString(result.errResult)},
                       {"errString", stdStringToQString(result.message)}};
    if (success)
        answer.insert("file", sharefolder::itemRecord(result.item));
    call.answer(answer);
}

void ShareFolderCopyMove::popupCopyTo(const PageCall& call)
{
    CloudItemsCopyToArg argument;
    argument.userId = call.utf8("userId");
    argument.groupId = call.utf8("groupId");
    argument.fileName = call.utf8("fileName");
    argument.fileIds = cloud::toStd(call.texts("fileIdList"));
    argument.extraParam = {{"handleSource", handleSource()}};
    typedRequest("cloudItemsCopyTo", argument).send();
}

void ShareFolderCopyMove::popupMoveTo(const PageCall& call)
{
    CloudItemsMoveToArg argument;
    argument.userId = call.utf8("userId");
    argument.groupId = call.utf8("groupId");
    argument.fileIds = cloud::toStd(call.texts("fileIdList"));
    argument.extraParam = {{"handleSource", handleSource()}};
    typedRequest("cloudItemsMoveTo", argument).send();
}

void ShareFolderCopyMove::checkFileCanCopy(const PageCall& call)
{
    const QString fileId = call.text("fileId");
    const NarvBoxCloudSvr* service = narvbox::cloudSvr();
    const bool asksService = narvbox::NarvBoxHelper::isSupportForbidCopyExecutableProgram()
                             && mayBeForbidden(call.text("fileName")) && service
                             && service->isFeatureSupported("check_file_copy_authority");
    if (!asksService)
        return call.answer(copyVerdict(true, fileId));
    call.send(genericRequest("checkCloudFileCopyAuthority", {{"id", fileId}, {"groupId", call.text("groupId")}}), this,
              &ShareFolderCopyMove::onCheckFileCanCopy);
}

// A check that could not be made does not let the copy go on.
void ShareFolderCopyMove::onCheckFileCanCopy(const PageCall& call, bool ok, const DrelIpcResult& result)
{
    const QString verdict = succeeded(ok, result) ? replyEntry(result, "canCopy") : QString();
    if (verdict == QLatin1String("false")) {
        narvbox::postUsageEvent("security_installpackage_copyfail", {{"multifile", "false"},
                                                                     {"action", "click"},
                                                                     {"source", "copyto"},
                                                                     {"button", "close"},
                                                                     {"location", "websharefolder"}});
    }
    call.answer(copyVerdict(verdict == QLatin1String("true"), replyEntry(result, "id")));
}

void ShareFolderCopyMove::clipboardCopy(const PageCall& call)
{
    call.answer({{"result", narvbox::NarvBoxHelper::copyFilesToClipboard(call.texts("idList"), call.texts("pathList"),
                                                                         call.flag("isMove"))}});
}

void ShareFolderCopyMove::clipboardCheck(const PageCall& call)
{
    call.answer({{"isMenuCanPaste", narvbox::NarvBoxHelper::clipboardHasFiles(true)}});
}
