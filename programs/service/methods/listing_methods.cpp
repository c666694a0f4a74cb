#include "programs/service/service.h"
#include "schema/results_types.h"

#include <QJsonArray>
#include <QJsonDocument>

using namespace narv::drel;

namespace service {
namespace {

GetGroupInfoListResult getGroupInfoList(Service& service)
{
    GetGroupInfoListResult result;
    for (const Group& group : service.files.groups())
        result.groups.push_back(service.records.group(group));
    return result;
}

GetInfoListResult getInfoList(Service& service, const GetInfoListArg& arg)
{
    GetInfoListResult result;
    result.items =
        service.records.items(service.files.children(folderById(service.files, arg.groupId, arg.parentId).id));
    return result;
}

/// What others have shared with this account: there are no others.
GetInfoListResult getLinks(Service&, const GetInfoListArg&)
{
    return {};
}

GetInfoListResult getRecycleBinList(Service& service, const GetRecycleBinListArg&)
{
    GetInfoListResult result;
    result.items = service.records.recycledItems(service.files.recycleBin());
    return result;
}

GetCloudFileInfoResult getCloudFileInfo(Service& service, const GetCloudFileInfoArg& arg)
{
    const Item item =
        arg.fileId == "0" ? folderById(service.files, arg.groudId, arg.fileId) : itemById(service.files, arg.fileId);
    GetCloudFileInfoResult result;
    result.item = service.records.item(item);
    for (const Item& step : service.files.trailTo(item)) {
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

Entries listFolder(Service& service, const Entries& arg)
{
    const Item folder = folderById(service.files, arg["groupId"].toStdString(), arg["folderId"].toStdString());
    QJsonArray groups;
    for (const Group& group : service.files.groups())
        groups << QJsonObject{{"id", QString::number(group.root.id)}, {"name", group.root.name}, {"type", group.type}};
    return dataReply({{"groups", groups},
                      {"trail", toJson(service.files.trailTo(folder))},
                      {"items", toJson(service.files.children(folder.id))}});
}

Entries listVersions(Service& service, const Entries& arg)
{
    const Item file = service.files.file(arg["fileId"].toLongLong());
    // The one account makes every version.
    const QString author = service.account.loginRecord().userName;
    QJsonArray versions;
    for (const Version& version : service.files.versions(file.id)) {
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
    methods.add("getGroupInfoList", getGroupInfoList);
    methods.add("getInfoList", getInfoList);
    methods.add("getLinks", getLinks);
    methods.add("getRecycleBinList", getRecycleBinList);
    methods.add("getCloudFileInfo", getCloudFileInfo);
    methods.add("listFolder", listFolder);
    methods.add("listVersions", listVersions);
}

} // namespace service
