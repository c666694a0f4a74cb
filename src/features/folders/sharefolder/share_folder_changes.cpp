#include "features/folders/sharefolder/share_folder_changes.h"

#include "core/helpers/conversions.h"
#include "features/folders/sharefolder/share_folder_records.h"

using narvbox::NarvBoxHelper::stdStringToQString;

void ShareFolderChanges::remove(const PageCall& call)
{
    narv::drel::RemoveArg argument;
    argument.userId = call.utf8("userId");
    argument.groupId = call.utf8("groupId");
    argument.id = call.utf8("metaId");
    argument.fileId = call.utf8("fileId");
    argument.removeCompletely = call.flag("removeCompletely");
    argument.showErrorBubble = call.flag("showErrorBubble");
    call.send(typedRequest<RemoveResult>("remove", argument), this, &ShareFolderChanges::onRemove);
}

void ShareFolderChanges::onRemove(const PageCall& call, bool ok, const RemoveResult& result)
{
    call.answer({{"result", succeeded(ok, result)}, {"errormsg", stdStringToQString(result.message)}});
}

void ShareFolderChanges::renameCloudFile(const PageCall& call)
{
    narv::drel::RenameArg argument;
    argument.userId = call.utf8("userId");
    argument.groupId = call.utf8("groupId");
    argument.id = call.utf8("metaId");
    argument.newName = call.utf8("newName");
    argument.fileId = call.utf8("fileId");
    call.send(typedRequest<RenameResult>("rename", argument), this, &ShareFolderChanges::onRenameCloudFile);
}

void ShareFolderChanges::onRenameCloudFile(const PageCall& call, bool ok, const RenameResult& result)
{
    const bool success = succeeded(ok, result);
    QJsonObject answer{{"result", success}, {"errString", stdStringToQString(result.message)}};
    if (success)
        answer.insert("file", sharefolder::itemRecord(result.item));
    call.answer(answer);
}

void ShareFolderChanges::renameGroup(const PageCall& call)
{
    narv::drel::RenameGroupArg argument;
    argument.userId = call.utf8("userId");
    argument.groupId = call.utf8("groupId");
    argument.groupName = call.utf8("newName");
    call.send(typedRequest<RenameGroupResult>("renameGroup", argument), this, &ShareFolderChanges::onRenameGroup);
}

void ShareFolderChanges::onRenameGroup(const PageCall& call, bool ok, const RenameGroupResult& result)
{
    call.answer({{"result", succeeded(ok, result)},
                 {"groupId", stdStringToQString(result.groupId)},
                 {"newName", stdStringToQString(result.newName)},
                 {"cache", stdStringToQString(result.cache)}});
}

void ShareFolderChanges::showCancelShareFolderDlg(const PageCall& call)
{
    genericRequest(
        "showCancelShareFolderDlg",
        {{"folderId", call.text("folderId")}, {"groupId", call.text("groupId")}, {"appName", call.text("appName")}})
        .send();
}

void ShareFolderChanges::shareFile(const PageCall& call)
{
    narv::drel::ShowFileShareDlgArg share;
    share.fileId = call.utf8("fileId");
    share.fileName = call.utf8("fileName");
    share.appName = "narvbox";
    share.__set_groupId(call.utf8("groupId"));
    call.send(typedRequest("showFileShareDlg", std::move(share)), this, &ShareFolderChanges::onShareFile);
}

void ShareFolderChanges::onShareFile(const PageCall& call, bool ok, const StatusResult& result)
{
    call.answer({{"result", succeeded(ok, result)}, {"errormsg", stdStringToQString(result.message)}});
}
