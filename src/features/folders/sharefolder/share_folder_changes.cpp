#include "features/folders/sharefolder/share_folder_js_api.h"

void ShareFolderJsApi::remove(KxWebViewJSContext& context)
{
    const auto call = PageCall::withArguments(this, context);
    if (!call)
        return;
    narv::drel::RemoveArg argument;
    argument.userId = call->utf8("userId");
    argument.groupId = call->utf8("groupId");
    argument.id = call->utf8("metaId");
    argument.fileId = call->utf8("fileId");
    argument.removeCompletely = call->flag("removeCompletely");
    argument.showErrorBubble = call->flag("showErrorBubble");
    call->send(typedRequest<RemoveResult>("remove", argument), this, &ShareFolderJsApi::onRemove);
}

void ShareFolderJsApi::onRemove(const PageCall& call, bool ok, const RemoveResult& result)
{
    call.answer({{"result", succeeded(ok, result)}, {"errormsg", QString::fromStdString(result.message)}});
}

void ShareFolderJsApi::renameCloudFile(KxWebViewJSContext& context)
{
    const auto call = PageCall::withArguments(this, context);
    if (!call)
        return;
    narv::drel::RenameArg argument;
    argument.userId = call->utf8("userId");
    argument.groupId = call->utf8("groupId");
    argument.id = call->utf8("metaId");
    argument.newName = call->utf8("newName");
    argument.fileId = call->utf8("fileId");
    call->send(typedRequest<RenameResult>("rename", argument), this, &ShareFolderJsApi::onRenameCloudFile);
}

void ShareFolderJsApi::onRenameCloudFile(const PageCall& call, bool ok, const RenameResult& result)
{
    const bool success = succeeded(ok, result);
    QJsonObject answer{{"result", success}, {"errString", QString::fromStdString(result.message)}};
    if (success) {
        QJsonObject file;
        cloudItemToJson(result.item, file);
        answer.insert("file", file);
    }
    call.answer(answer);
}

void ShareFolderJsApi::renameGroup(KxWebViewJSContext& context)
{
    const auto call = PageCall::withArguments(this, context);
    if (!call)
        return;
    narv::drel::RenameGroupArg argument;
    argument.userId = call->utf8("userId");
    argument.groupId = call->utf8("groupId");
    argument.groupName = call->utf8("newName");
    call->send(typedRequest<RenameGroupResult>("renameGroup", argument), this, &ShareFolderJsApi::onRenameGroup);
}

void ShareFolderJsApi::onRenameGroup(const PageCall& call, bool ok, const RenameGroupResult& result)
{
    call.answer({{"result", succeeded(ok, result)},
                 {"groupId", QString::fromStdString(result.groupId)},
                 {"newName", QString::fromStdString(result.newName)},
                 {"cache", QString::fromStdString(result.cache)}});
}

void ShareFolderJsApi::showCancelShareFolderDlg(KxWebViewJSContext& context)
{
    // The service asks the person itself; the page hears the outcome from its pushes.
    if (const auto call = PageCall::withArguments(this, context))
        genericRequest("showCancelShareFolderDlg", {{"folderId", call->text("folderId")},
                                                    {"groupId", call->text("groupId")},
                                                    {"appName", call->text("appName")}})
            .send();
}
