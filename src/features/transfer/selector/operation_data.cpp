/*
 * Decodes request texts into records and decides which of them are usable. A text passes through
 * Base64, JSON, the fields that its operation uses, and a final validity check, and only then
 * replaces the record held by the parser. A failure at any stage therefore leaves the earlier
 * request untouched.
 */
#include "features/transfer/selector/operation_data.h"

#include "platform/runtime/json_helper.h"

#include <QJsonArray>

bool OperationDataInfo::isValid() const
{
    if (operation == None)
        return false;
    // SyncTo and SelectFile need no files. The others need both ids or a non-empty list:
    // UploadFiles with an empty array fails, as does an unknown code such as 42, for which neither
    // ids nor files are read.
    return operation == SyncTo || operation == SelectFile || (!fileId.isEmpty() && !groupId.isEmpty())
           || !files.isEmpty();
}

QJsonObject OperationDataInfo::collectInfo() const
{
    // The context is itself JSON text inside a JSON string, so it needs a second round of parsing.
    return JsonHelper::convertStringToQJson(handleSource).value("collectInfo").toObject();
}

bool OperationDataParser::parse(const QString& text)
{
    if (text.isEmpty())
        return false;
    // The same text again, as when a request is applied twice to one dialog, needs no second
    // decoding.
    if (text == m_text && m_data.isValid())
        return true;
    const QJsonObject json = JsonHelper::convertByteArrayToQJson(QByteArray::fromBase64(text.toUtf8()));
    if (json.isEmpty())
        return false;
    const OperationDataInfo data = fromJson(json);
    if (!data.isValid())
        return false;
    // Text and record change together, because the shortcut above relies on the record belonging
    // to the text.
    m_text = text;
    m_data = data;
    return true;
}

OperationDataInfo OperationDataParser::fromJson(const QJsonObject& json)
{
    using Info = OperationDataInfo;
    Info data;
    data.close = json.value("close").toBool();
    // A missing or non-numeric code gives None (-1), and the record then returns with only "close"
    // read, which isValid() refuses.
    const int operation = json.value("operation").toInt(Info::None);
    if (operation < 0)
        return data;
    data.operation = operation;
    data.callFrom = json.value("callFrom").toString();
    data.custom = json.value("custom").toString();
    data.modalConnectName = json.value("modalConnectName").toString();
    data.corpId = json.value("corpId").toString();
    data.openItemAfterSave = json.value("openItemAfterSave").toBool();
    data.base64Result = json.value("base64Result").toBool();

    const auto readFileIds = [&] {
        data.fileId = json.value("fileId").toString();
        data.groupId = json.value("groupId").toString();
    };
    const auto readUpload = [&] {
        data.saveToItemType = json.value("saveToItemType").toInt(-1);
        readFileIds();
        data.files << json.value("filePath").toString();
    };

    switch (operation) {
    case Info::SaveAs:
    case Info::MoveTo:
    case Info::CopyTo:
    case Info::MoveFromCollection:
        readFileIds();
        data.fileName = json.value("fileName").toString();
        data.autoOpenPrivateFolder = json.value("autoOpenPrivateFolder").toBool();
        if (json.contains("handleSource")) {
            data.handleSource = json.value("handleSource").toString();
            const QJsonObject source = JsonHelper::convertStringToQJson(data.handleSource);
            // The entry is shown only if the context says so; without this key the default, false,
            // stays.
            if (source.contains("isShouldShowPrivateFolderEntry"))
                data.showPrivateFolderEntry = source.value("isShouldShowPrivateFolderEntry").toBool();
        }
        break;
    case Info::UploadFiles:
        for (const QJsonValue& file : json.value("files").toArray())
            data.files << file.toString();
        break;
    case Info::UploadFile:
        readUpload();
        data.showPrivateFolderEntry = json.value("isShouldShowPrivateFolderEntry").toBool();
        data.autoOpenPrivateFolder = json.value("autoOpenPrivateFolder").toBool();
        break;
    case Info::UploadItem:
    case Info::SelectItem:
        readUpload();
        // These two operations read the private folder flags under names with a leading "b",
        // unlike UploadFile above.
        data.showPrivateFolderEntry = json.value("bShouldShowPrivateFolderEntry").toBool();
        data.autoOpenPrivateFolder = json.value("bAutoOpenPrivateFolder").toBool();
        data.handleSource = json.value("handleSource").toString();
        break;
    case Info::SendTo:
        readFileIds();
        // Here the files are one string, so "a;b" gives two entries, whereas UploadFiles reads a
        // JSON array.
        data.files = json.value("files").toString().split(';');
        break;
    case Info::SyncTo:
        readFileIds();
        break;
    default:
        break;
    }
    return data;
}
