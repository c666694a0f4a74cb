#include "programs/service/methods/reader.h"
#include "programs/service/service.h"
#include "programs/service/sync_assistant.h"

#include <QJsonArray>
#include <QJsonDocument>

// What the sync assistant asks of a task's file beyond the task: its history, its rights, and word to its other pages.
namespace service {
namespace {

/// The most operations that one page of a history gives.
constexpr qint64 kMostOperations = 200;
constexpr qint64 kSecondsADay = 24 * 60 * 60;

QString jsonText(const QJsonObject& object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

Item fileOf(Reader& reader, const Entries& arg)
{
    const Item item = itemById(reader.files, arg.value("fileId").toStdString());
    if (item.isFolder)
        throw Failure{ErrorCode::InvalidArgument, Service::tr("A folder keeps no history of its own.")};
    return item;
}

QJsonObject operationOf(const Item& file, const Version& version)
{
    return {{"opTime", version.created},
            {"opType", version.number == 1 ? "create" : "upload"},
            {"version", version.number},
            {"fileSize", version.content.size},
            {"fileName", file.name}};
}

/// The stored versions of the task's file, newest first, older than "lastOptime" when it is given: {"data":
/// [operations], "queryDay": days back to the first one}. A page never ends inside a second, so that the next one,
/// which starts below the last time told, misses nothing.
Entries syncAssistantGetOpHistoryInfo(Reader& reader, const Entries& arg)
{
    const Item file = fileOf(reader, arg);
    const qint64 before = arg.value("lastOptime").toLongLong();
    const qint64 count = std::clamp<qint64>(arg.value("count").toLongLong(), 1, kMostOperations);
    const QVector<Version> versions = reader.files.versions(file.id);

    QJsonArray operations;
    qint64 lastTime = 0;
    bool over = true;
    for (const Version& version : versions) {
        if (before > 0 && version.created >= before)
            continue;
        if (operations.size() >= count && version.created != lastTime) {
            over = false;
            break;
        }
        operations.append(operationOf(file, version));
        lastTime = version.created;
    }
    const qint64 first = versions.isEmpty() ? file.created : versions.last().created;
    const qint64 days = (QDateTime::currentSecsSinceEpoch() - first) / kSecondsADay + 1;
    return {{"syncTaskId", arg.value("syncTaskId")},
            {"isOver", over ? "true" : "false"},
            {"data", jsonText({{"data", operations}, {"queryDay", days}})}};
}

/// Every stored file has its history of versions.
Entries getFileOplogEntrySwitchState(Service&, const Entries&)
{
    return {{"isSupportFunc", "true"}};
}

/// The history is read from the store at each request: there is nothing to fetch anew.
void refreshFileOplog(Service&, const Entries&) { }

/// The local account owns every stored file, and may read and download each: {"user_acl": {"read", "download"},
/// "fileinfo": {...}} in "response".
Entries getFileInfoV5(Reader& reader, const Entries& arg)
{
    const Item item = itemById(reader.files, arg.value("fileId").toStdString());
    const QJsonObject info{{"fileid", QString::number(item.id)},
                           {"groupid", QString::number(item.groupId)},
                           {"parentid", QString::number(item.parentId)},
                           {"fname", item.name},
                           {"ftype", item.isFolder ? "folder" : "file"},
                           {"fsize", item.size},
                           {"fver", item.version},
                           {"ctime", item.created},
                           {"mtime", item.modified},
                           {"link_id", ""}};
    return {{"response", jsonText({{"user_acl", QJsonObject{{"read", 1}, {"download", 1}}}, {"fileinfo", info}})}};
}

/// Nobody else holds a right over the local account's files, so there is no approval to ask for: the answer says why.
Entries filePermissionApproval(Reader& reader, const Entries& arg)
{
    const Item item = itemById(reader.files, arg.value("fileId").toStdString());
    const QJsonObject response{
        {"allow", false},
        {"fail_reason", Service::tr("“%1” is yours: you may download it without an approval.").arg(item.name)}};
    return {{"response", jsonText(response)}, {"fileId", QString::number(item.id)}};
}

/// "data" goes, as it is, to the sync assistant's pages in every client, with the "sender" that the page which sent it
/// named, so that this page can tell its own message, which it has had already.
void sendCrossPageMsg(Service& service, const Entries& arg)
{
    const QByteArray data = arg.value("data", "{}").toUtf8();
    QJsonParseError error;
    if (!QJsonDocument::fromJson(data, &error).isObject())
        throw Failure{ErrorCode::InvalidArgument, Service::tr("The message is no JSON object.")};
    service.syncAssistantNotices.pushCrossPageMessage(data, arg.value("sender"));
}

} // namespace

void addSyncAssistantFileMethods(MethodTable& methods)
{
    methods.addReader("syncAssistantGetOpHistoryInfo", syncAssistantGetOpHistoryInfo);
    methods.add("getFileOplogEntrySwitchState", getFileOplogEntrySwitchState);
    methods.add("refreshFileOplog", refreshFileOplog);
    methods.addReader("getFileInfoV5", getFileInfoV5);
    methods.addReader("filePermissionApproval", filePermissionApproval);
    methods.add("sendCrossPageMsg", sendCrossPageMsg);
}

} // namespace service
