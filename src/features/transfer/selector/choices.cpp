// What becomes of the person's choice: it goes back to a modal caller, or the cloud service carries the operation out.
#include "core/request.h"
#include "features/transfer/selector/handler.h"
#include "platform/runtime/json_helper.h"
#include "web/calls/page_call.h"

#include <QDir>

namespace {

using Info = OperationDataInfo;

/// The service's state of a name clash, which the page resolves by choosing again.
constexpr int kDuplicatedNameState = 3;

QString flagText(bool flag)
{
    return flag ? QStringLiteral("true") : QStringLiteral("false");
}

QJsonObject invalidParametersResult()
{
    return answers::errorResult("Invalid parameters");
}

} // namespace

void NarvboxFolderSelectorHandler::selectFolder(KxWebViewJSContext& context)
{
    const int operation = m_request.operation;
    const bool returnsChoice = operation == Info::UploadItem || operation == Info::SyncTo
                               || operation == Info::SelectItem || m_request.callFrom == QLatin1String("ux2ascommand");
    if (!returnsChoice || m_request.modalConnectName.isEmpty()) {
        requestOperationFile(context);
        return;
    }
    const PageCall call(this, context);
    emit sigOK(JsonHelper::convertQJsonToString(choiceOf(call)));
}

QJsonObject NarvboxFolderSelectorHandler::choiceOf(const PageCall& call) const
{
    QJsonObject choice{
        {"targetGroupId", call.text("groupId")},
        {"targetGroupName", call.text("folderName")},
        {"targetParentId", call.text("parentId")},
        {"corpId", call.text("corpid")},
        {"shouldShowSentToShareFolderDlg", call.flag("shouldShowSentToShareFolderDlg")},
        {"targetFileName", call.text("targetFileName")},
        {"duplicatedNameModel", call.text("duplicated_name_model")},
        {"handleSource", call.text("handleSource")},
    };
    const QStringList path = call.texts("path");
    if (!path.isEmpty()) {
        choice.insert("rootPath", path.first());
        choice.insert("restPath", path.mid(1).join(QDir::separator()));
    }
    if (m_request.operation == Info::SyncTo) {
        choice.insert("companyId", call.text("companyId"));
        choice.insert("fileId", call.text("fileId"));
        choice.insert("folderName", call.text("folderName"));
        choice.insert("targetPath", path.join('/'));
    }
    return choice;
}

void NarvboxFolderSelectorHandler::selectFile(KxWebViewJSContext& context)
{
    const PageCall call(this, context);
    if (m_request.operation != Info::SelectFile || m_request.modalConnectName.isEmpty())
        return;
    const bool inMap = call.arguments().contains("file");
    const QVariantMap file = inMap ? call.arguments().value("file").toMap() : call.arguments();
    const QJsonObject chosen{
        {"groupId", file.value("groupid").toString()}, {"fileId", file.value(inMap ? "fileid" : "id").toString()},
        {"fileName", file.value("fname").toString()},  {"fileSize", file.value("fsize").toLongLong()},
        {"storeId", file.value("storeid").toString()},
    };
    emit sigOK(QString::fromLatin1(JsonHelper::convertQJsonToString(chosen).toUtf8().toBase64()));
}

void NarvboxFolderSelectorHandler::requestOperationFile(KxWebViewJSContext& context)
{
    const auto call = PageCall::withCallback(this, context);
    if (!call)
        return;
    if (call->text("parentId").isEmpty() || call->text("groupId").isEmpty() || !m_request.isValid())
        return call->answer(invalidParametersResult());

    const QStringList fileIds = m_request.fileId.split(';');
    const QStringList groupIds = m_request.groupId.split(';');
    const bool isSendTo = m_request.operation == Info::SendTo;
    // Each file that is sent needs its own id, group and local path.
    if (isSendTo && (fileIds.size() != groupIds.size() || fileIds.size() != m_request.files.size()))
        return call->answer(invalidParametersResult());

    if (call->flag("isInPrivateFolder"))
        markChoiceInPrivateFolder();
    QVariantMap entries = operationEntries(*call);
    const auto send = [&](const QVariantMap& request) {
        call->send(genericRequest("operationFile", request), this,
                   &NarvboxFolderSelectorHandler::onOperationFileFinished);
    };
    if (!isSendTo) {
        appendSourceFields(entries);
        send(entries);
        return;
    }
    for (qsizetype i = 0; i < fileIds.size(); ++i) {
        QVariantMap request = entries;
        request.insert("sourceFileId", fileIds[i]);
        request.insert("sourceGroupId", groupIds[i]);
        request.insert("sourceFilePath", m_request.files[i]);
        request.insert("sourceFileList", m_request.files[i]);
        if (request.value("fileName").toString().isEmpty())
            request.insert("fileName", QFileInfo(m_request.files[i]).fileName());
        send(request);
    }
    genericRequest("exitSelectMode", {{"callFrom", "sendToShareFolder"}}).send();
}

void NarvboxFolderSelectorHandler::markChoiceInPrivateFolder()
{
    if (m_request.handleSource.isEmpty())
        return;
    QJsonObject source = JsonHelper::convertStringToQJson(m_request.handleSource);
    if (source.contains("collectInfo")) {
        QJsonObject collectInfo = source.value("collectInfo").toObject();
        collectInfo.insert("target", "secretfolder");
        source.insert("collectInfo", collectInfo);
    }
    m_request.handleSource = JsonHelper::convertQJsonToString(source);
}

QVariantMap NarvboxFolderSelectorHandler::operationEntries(const PageCall& call) const
{
    QVariantMap entries{
        {"targetGroupId", call.text("groupId")},
        {"targetParentId", call.text("parentId")},
        {"folderName", call.text("folderName")},
        {"fileName", call.text("targetFileName")},
        {"targetPath", call.texts("path").join('/')},
        {"companyId", call.text("companyId")},
        {"fileId", call.text("fileId")},
        {"openItemAfterSave", flagText(m_request.openItemAfterSave)},
        {"duplicated_name_model", call.text("duplicated_name_model")},
        {"isInPrivateFolder", flagText(call.flag("isInPrivateFolder"))},
        {"operation", QString::number(m_request.serviceOperation())},
    };
    if (!m_request.callFrom.isEmpty())
        entries.insert("callFrom", m_request.callFrom);
    return entries;
}

void NarvboxFolderSelectorHandler::appendSourceFields(QVariantMap& entries) const
{
    const auto sourceFile = [&] {
        entries.insert("sourceFileId", m_request.fileId);
        entries.insert("sourceGroupId", m_request.groupId);
    };
    const auto upload = [&] {
        entries.insert("saveToItemType", QString::number(m_request.saveToItemType));
        sourceFile();
        entries.insert("sourceFileList", m_request.files.join(';'));
    };
    switch (m_request.serviceOperation()) {
    case Info::SaveAs:
    case Info::MoveTo:
    case Info::CopyTo:
        sourceFile();
        entries.insert("sourceFileName", m_request.fileName);
        entries.insert("handleSource", m_request.handleSource);
        break;
    case Info::UploadFiles:
        entries.insert("sourceFileList", m_request.files.join(';'));
        break;
    case Info::UploadFile:
        upload();
        entries.insert("handleSource", m_request.handleSource);
        break;
    case Info::UploadItem:
        upload();
        break;
    default:
        break;
    }
}

void NarvboxFolderSelectorHandler::onOperationFileFinished(const PageCall& call, bool ok, const DrelIpcResult& result)
{
    const bool isDuplicated = replyEntry(result, "isDuplicatedName") == "true" && result.state == kDuplicatedNameState;
    QJsonObject answer = isDuplicated            ? answers::okResult({{"isDuplicatedName", true}})
                         : succeeded(ok, result) ? answers::okResult()
                                                 : answers::ipcErrorResult(result.state);
    if (!isDuplicated && result.resultMap.count("isDuplicatedName"))
        answer.insert("isDuplicatedName", false);
    if (!succeeded(ok, result) && !isDuplicated)
        answer.insert("message", QString::fromStdString(result.message));
    call.answer(answer);
    if (!isDuplicated)
        emit sigOK({});
}
