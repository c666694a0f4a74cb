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
    GetInfoListResult result;
    result.items = reader.records.items(reader.files.children(folderById(reader.files, arg.groupId, arg.parentId).id));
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

Entries listFolder(Reader& reader, const Entries& arg)
{
    const Item folder = folderById(reader.files, arg["groupId"].toStdString(), arg["folderId"].toStdString());
    QJsonArray groups;
    for (const Group& group : reader.files.groups())
        groups << QJsonObject{{"id", QString::number(group.root.id)}, {"name", group.root.name}, {"type", group.type}};
    return dataReply({{"groups", groups},
                      {"trail", toJson(reader.files.trailTo(folder))},
                      {"items", toJson(reader.files.children(folder.id))}});
}

Entries listVersions(Reader& reader, const Entries& arg)
{
    const Item file = reader.files.file(arg["fileId"].toLongLong());
    // The one account makes every version.
    const QString author = reader.owner().profile.name;
    QJsonArray versions;
    for (const Version& version : reader.files.versions(file.id)) {
        versions << QJsonObject{{"historyId", QString::number(version.number)},
                                {"version", version.number},
                                {"size", version.content.size},
                                {"mtime", version.created},
                                {"userName", author}};
    }
    return dataReply({{"file", toJson(file)}, {"versions", versions}});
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
