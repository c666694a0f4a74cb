/*
 * Turns the page's requests to create something into requests to the cloud service, and the
 * replies into JSON answers. A request method reads its arguments from the PageCall, sends a typed
 * or generic request and names the private handler that later gets the same call with the reply
 * and answers it. For an online document, the page's type code also picks the service method, and
 * the request's description is rebuilt from the call when the reply arrives, so the class keeps no
 * state in between. The desktop shortcut does without the service and is answered at once.
 */
#include "features/folders/sharefolder/share_folder_creation.h"

#include "core/cloud_svr.h"
#include "core/core_base.h"
#include "core/helpers/conversions.h"
#include "core/helpers/shortcuts.h"
#include "features/folders/sharefolder/share_folder_records.h"
#include "platform/runtime/json_helper.h"

#include <json/json.h>

using namespace narv::drel;
using narvbox::NarvBoxHelper::stdStringToQString;

namespace {

/// How long the service may take to create an online document, in milliseconds.
const char kOnlineDocumentTimeout[] = "10000";

/// The kinds of online document, by the page's file type code.
struct OnlineDocumentKind
{
    // What the service gets as "fileType", in place of the page's number.
    QString typeKey;
    // Both process-flow kinds use the same method, so there only typeKey tells them apart.
    QString method;
    /// Only the process-flow kinds are given a name.
    bool sendsName = false;
};

// A code outside the table is not refused here: 0x10004 gives "ux", while 0x10006 gives an empty
// key with "createOnlineDocument" and no name.
OnlineDocumentKind onlineDocumentKind(int fileType)
{
    static const QHash<int, OnlineDocumentKind> kinds = {
        {0x10001, {"pom", "createProcessFlowFile", true}}, {0x10002, {"pof", "createProcessFlowFile", true}},
        {0x10003, {"narv", "createOnlineDocument"}},       {0x10004, {"ux", "createOnlineDocument"}},
        {0x10005, {"qvw", "createOnlineDocument"}},
    };
    // The fallback leaves sendsName out, so it keeps its default of false.
    return kinds.value(fileType, {{}, "createOnlineDocument"});
}

/// An online document that the page asked for, as the page names it and hears of it again. The call that waits for
/// the document holds it.
struct KOnlineDocumentRequest
{
    // The page's code, such as 0x10003, which goes back to the page unchanged.
    int fileType = 0;
    // Not sent to the service, only handed back to the page in the answer's "param".
    int sourceType = 0;
    /// The name that the new document gets.
    QString fileName;
    QString parentId;
    QString groupId;

    // Reads nothing but the call, so the request and its reply build the same description. The
    // file name comes from the type code, not from the page.
    static KOnlineDocumentRequest of(const PageCall& call)
    {
        const int fileType = call.number("fileType");
        return {.fileType = fileType,
                .sourceType = call.number("sourceType"),
                .fileName = ShareFolderCreation::defaultNewFileName(fileType),
                .parentId = call.text("parentId"),
                .groupId = call.text("groupId")};
    }
};

/// A text as a JSON reader without comments takes it; null when it cannot.
QJsonValue parsedJson(const QString& text)
{
    Json::CharReaderBuilder builder;
    builder["allowComments"] = false;
    // The parser reads through raw pointers into this string, so it has to be a named local that
    // outlives the parse.
    const std::string bytes = text.toStdString();
    Json::Value value;
    // newCharReader() hands over ownership; the pointer frees the reader on both ways out.
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    // The null last argument discards the parser's error text, so a caller learns only that the
    // text did not parse.
    if (!reader->parse(bytes.data(), bytes.data() + bytes.size(), &value, nullptr))
        return QJsonValue::Null;
    return JsonHelper::convertJsonCppToQJson(value);
}

} // namespace

// Only the base name is translated; the extension is fixed by the code. Untranslated, 0x10003
// gives "NewNarv.docx".
QString ShareFolderCreation::defaultNewFileName(int fileType)
{
    switch (fileType) {
    case 0x10001:
        return tr("Unnamed File") + ".pom";
    case 0x10002:
        return tr("Unnamed File") + ".pof";
    case 0x10003:
        return tr("NewNarv") + ".docx";
    case 0x10004:
        return tr("NewUx") + ".xlsx";
    case 0x10005:
        return tr("NewQvw") + ".pptx";
    // An unknown code still gets a name, but one without an extension.
    default:
        return tr("Unnamed File");
    }
}

void ShareFolderCreation::createFolder(const PageCall& call)
{
    CreateFolderArg argument;
    argument.userId = call.utf8("userId");
    argument.groupId = call.utf8("groupId");
    argument.parentId = call.utf8("targetParentMetaId");
    argument.folderName = call.utf8("name");
    argument.bSilent = true;
    call.send(typedRequest<CreateFolderResult>("createFolder", argument), this, &ShareFolderCreation::onCreateFolder);
}

void ShareFolderCreation::onCreateFolder(const PageCall& call, bool ok, const CreateFolderResult& result)
{
    // The message goes along on success as well, so "result" is what tells the page how it went.
    call.answer({{"result", succeeded(ok, result)}, {"errormsg", stdStringToQString(result.message)}});
}

void ShareFolderCreation::createLinkFolder(const PageCall& call)
{
    // A new shared folder is a group of its own, whatever group the page is in.
    const QVariantMap entries = {{"userId", call.text("userId")},
                                 {"groupid", QString()},
                                 {"parentId", call.text("targetParentMetaId")},
                                 {"fileid", QString()},
                                 {"name", call.text("name")}};
    call.send(genericRequest("createLinkFolder", entries), this, &ShareFolderCreation::onCreateLinkFolder);
}

// There are two levels of outcome. The outer "result" says whether the request succeeded, and
// "result" within "params" is the service's own word on the folder, so the outer one can be true
// although no folder ids follow.
void ShareFolderCreation::onCreateLinkFolder(const PageCall& call, bool ok, const DrelIpcResult& result)
{
    const bool success = succeeded(ok, result);
    QJsonObject params{{"msg", replyEntry(result, "msg")}};
    if (success) {
        const QString outcome = replyEntry(result, "result");
        params.insert("result", outcome);
        // The ids and the name are copied for exactly "ok"; with another outcome the page gets
        // just "msg" and that outcome.
        if (outcome == QLatin1String("ok")) {
            for (const char* key : {"folderid", "groupid", "linkgroupid", "name"})
                params.insert(key, replyEntry(result, key));
        }
    }
    call.answer({{"result", success}, {"params", params}});
}

// The page names the file itself here; defaultNewFileName() plays no part.
void ShareFolderCreation::createNewFile(const PageCall& call)
{
    CreateFileArg argument;
    argument.userId = call.utf8("userId");
    argument.groupId = call.utf8("targetGroupId");
    argument.parentId = call.utf8("targetParentMetaId");
    argument.fileName = call.utf8("fileName");
    argument.fromHomePageCreate = true;
    argument.extraParam = {{"triggerParam", "narvboxShare"}};
    call.send(typedRequest<CreateFileResult>("createFile", argument), this, &ShareFolderCreation::onCreateNewFile);
}

void ShareFolderCreation::onCreateNewFile(const PageCall& call, bool ok, const CreateFileResult& result)
{
    const bool success = succeeded(ok, result);
    QJsonObject answer{{"result", success}, {"errormsg", stdStringToQString(result.message)}};
    // The item is read only after a success, so a failed answer has no "file" at all.
    if (success) {
        QJsonObject file = sharefolder::itemRecord(result.item);
        // The same mark that ShareFolderEvents puts on the records of created items.
        file.insert("action", "create");
        answer.insert("file", file);
    }
    call.answer(answer);
}

void ShareFolderCreation::createOnlineDocument(const PageCall& call)
{
    // Without the service object the page is answered here, and the reply handler never runs.
    if (!narvbox::cloudSvr())
        return call.answer(answers::errorResult("ipc call failed"));

    const KOnlineDocumentRequest document = KOnlineDocumentRequest::of(call);
    const OnlineDocumentKind kind = onlineDocumentKind(document.fileType);
    // The names of the entries are spelt userID and groupId here, but userId and groupid in
    // createLinkFolder(), so take care when carrying entries from one to the other.
    QVariantMap entries = {{"fileType", kind.typeKey},
                           {"parentId", document.parentId},
                           {"groupId", document.groupId},
                           {"userID", call.text("userId")},
                           {"timeout", kOnlineDocumentTimeout}};
    // For 0x10001 the service is sent the default name ending in ".pom". For 0x10003 it is sent no
    // name, though the page still finds the default one in the answer's "param".
    if (kind.sendsName)
        entries.insert("fileName", document.fileName);
    call.send(genericRequest(kind.method, entries), this, &ShareFolderCreation::onCreateOnlineDocumentFinished);
}

void ShareFolderCreation::onCreateOnlineDocumentFinished(const PageCall& call, bool ok, const DrelIpcResult& result)
{
    const KOnlineDocumentRequest document = KOnlineDocumentRequest::of(call);
    // Goes back on failure too, so the page can tell which request the answer belongs to.
    QJsonObject answer{{"param", QJsonObject{{"fileType", document.fileType},
                                             {"sourceType", document.sourceType},
                                             {"fileName", document.fileName},
                                             {"parentId", document.parentId},
                                             {"groupId", document.groupId}}}};
    // Depends on the entry being there, not on success. A response that does not parse is passed
    // on as null.
    if (result.resultMap.contains("response"))
        answer.insert("response", parsedJson(replyEntry(result, "response")));
    const bool success = succeeded(ok, result);
    answer.insert("result", success);
    // toInt() gives 0 for text that is not a number.
    if (!success)
        answer.insert("networkError", replyEntry(result, "networkError").toInt());
    call.answer(answer);
}

void ShareFolderCreation::createFolderShareFinished(const PageCall& call)
{
    GetCloudFileInfoArg argument;
    argument.groudId = call.utf8("groupid");
    argument.fileId = call.utf8("folderid");
    call.send(typedRequest<GetCloudFileInfoResult>("getCloudFileInfo", argument), this,
              &ShareFolderCreation::onGetCloudFileInfo);
}

void ShareFolderCreation::onGetCloudFileInfo(const PageCall& call, bool ok, const GetCloudFileInfoResult& result)
{
    // A failed lookup is answered with the bare result, without the service's message.
    if (!succeeded(ok, result))
        return call.answer({{"result", false}});
    call.answer({{"result", true}, {"file", sharefolder::itemRecord(result.item)}});
}

void ShareFolderCreation::createShareFolderDesktopLink(const PageCall& call)
{
    // The name is only ever a file name: one with a separator, control characters or "..", is refused there.
    const QString name = call.text("linkName");
    // "." has neither a separator nor "..", so it is turned away here, before the shortcut is
    // tried.
    call.answer({{"result", name != "." && narvbox::NarvBoxHelper::createShareFolderDesktopShortcut(name)}});
}
