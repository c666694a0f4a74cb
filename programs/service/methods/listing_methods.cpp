#include "programs/service/service.h"
#include "schema/results_types.h"

#include <QJsonArray>
#include <QJsonDocument>

using namespace narv::drel;

namespace service {
namespace {

GetGroupInfoListResult getGroupInfoList(Reader& reader)
{
    GetGroupInfoListResult result;
    for (const Group& group : reader.files.groups())
        result.groups.push_back(reader.records.group(group));
    return result;
}

GetInfoListResult getInfoList(Reader& reader, const GetInfoListArg& arg)
{
    const qint64 folder = folderById(reader.files, arg.groupId, arg.parentId).id;
    GetInfoListResult result;
    result.items = reader.records.items(
        pageOfChildren(reader.files, folder, QString::fromStdString(arg.after), arg.count, result.continueAfter));
    return result;
}

/// What others have shared with this account: there are no others.
GetInfoListResult getLinks(Reader&, const GetInfoListArg&)
{
    return {};
}

GetInfoListResult getRecycleBinList(Reader& reader, const GetRecycleBinListArg&)
{
    GetInfoListResult result;
    result.items = reader.records.recycledItems(reader.files.recycleBin());
    return result;
}

GetCloudFileInfoResult getCloudFileInfo(Reader& reader, const GetCloudFileInfoArg& arg)
{
    const Item item =
        arg.fileId == "0" ? folderById(reader.files, arg.groudId, arg.fileId) : itemById(reader.files, arg.fileId);
    GetCloudFileInfoResult result;
    result.item = reader.records.item(item);
    for (const Item& step : reader.files.trailTo(item)) {
        const std::string separator = step.isRoot() ? "" : "\\";
        result.path += separator + step.name.toStdString();
        result.idPath += separator + idOf(step) + '@' + idText(step.groupId);
    }
    return result;
}

QJsonObject toJson(const Item& item)
{
    return {{"id", QString::fromStdString(idOf(item))},
            {"groupId", QString::number(item.groupId)},
            {"parentId", QString::fromStdString(parentIdOf(item))},
            {"name", item.name},
            {"type", item.isFolder ? "folder" : "file"},
            {"size", item.size},
            {"mtime", item.modified},
            {"version", item.version}};
}

QJsonArray toJson(const QVector<Item>& items)
{
    QJsonArray array;
    for (const Item& item : items)
        array << toJson(item);
    return array;
}

Entries dataReply(const QJsonObject& data)
{
    return {{"data", QJsonDocument(data).toJson(QJsonDocument::Compact)}};
}

/// The groups, the trail down to the folder and its items; with "count", only a page of its items, as getInfoList
/// gives them, with "continueAfter".
Entries listFolder(Reader& reader, const Entries& arg)
{
    const Item folder = folderById(reader.files, arg["groupId"].toStdString(), arg["folderId"].toStdString());
    QJsonArray groups;
    for (const Group& group : reader.files.groups())
        groups << QJsonObject{{"id", QString::number(group.root.id)}, {"name", group.root.name}, {"type", group.type}};
    std::string continueAfter;
    const QVector<Item> items =
        pageOfChildren(reader.files, folder.id, arg.value("after"), arg.value("count").toInt(), continueAfter);
    return dataReply({{"groups", groups},
                      {"trail", toJson(reader.files.trailTo(folder))},
                      {"items", toJson(items)},
                      {"continueAfter", QString::fromStdString(continueAfter)}});
}

QByteArray jsonText(const QJsonValue& value)
{
    // A value alone is no document: it is written as the one entry of an array, whose brackets are dropped.
    const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}

/// The newest versions first; with "offset" and "count", only those, as a list that shows a long history a page at a
/// time asks for them. "total" tells how many there are in all. A long history is written as text straight from its
/// rows, which costs a fraction of building JSON objects for it.
Entries listVersions(Reader& reader, const Entries& arg)
{
    const Item file = reader.files.file(arg["fileId"].toLongLong());
    const qint64 offset = arg.value("offset").toLongLong();
    const qint64 count = arg.value("count").isEmpty() ? -1 : arg.value("count").toLongLong();
    if (offset < 0 || count < -1)
        throw Failure{ErrorCode::InvalidArgument, Service::tr("No such part of the list.")};
    // The one account makes every version.
    const QByteArray author = jsonText(reader.owner().profile.name);
    const QVector<Version> versions = reader.files.versions(file.id, offset, count);
    QByteArray data = R"({"file":)" + QJsonDocument(toJson(file)).toJson(QJsonDocument::Compact) + R"(,"versions":[)";
    data.reserve(data.size() + versions.size() * (96 + author.size()));
    for (const Version& version : versions) {
        const QByteArray number = QByteArray::number(version.number);
        data += R"({"historyId":")" + number + R"(","version":)" + number + R"(,"size":)"
                + QByteArray::number(version.content.size) + R"(,"mtime":)" + QByteArray::number(version.created)
                + R"(,"userName":)" + author + "},";
    }
    if (!versions.isEmpty())
        data.chop(1);
    // A file's versions are numbered from 1 to its current one, and none goes while the file stays; counting the rows
    // would cost what reading them does.
    data += R"(],"total":)" + QByteArray::number(file.version) + '}';
    return {{"data", QString::fromUtf8(data)}};
}

} // namespace

void addListingMethods(MethodTable& methods)
{
    methods.addReader("getGroupInfoList", getGroupInfoList);
    methods.addReader("getInfoList", getInfoList);
    methods.addReader("getLinks", getLinks);
    methods.addReader("getRecycleBinList", getRecycleBinList);
    methods.addReader("getCloudFileInfo", getCloudFileInfo);
    methods.addReader("listFolder", listFolder);
    methods.addReader("listVersions", listVersions);
}

} // namespace service
