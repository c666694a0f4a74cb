#include "platform/cloud/events.h"
#include "programs/service/records.h"
#include "programs/service/service.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace service {
namespace {

/// A folder is named by its id, as text or a number, or by an object that carries it as "fileId".
qint64 idOf(const QJsonValue& value)
{
    const QJsonValue id = value.isObject() ? value.toObject().value("fileId") : value;
    return id.isDouble() ? qint64(id.toDouble()) : id.toString().toLongLong();
}

QSet<qint64> idsIn(const QString& jsonText)
{
    QSet<qint64> ids;
    for (const QJsonValue& value : QJsonDocument::fromJson(jsonText.toUtf8()).array()) {
        if (const qint64 id = idOf(value); id > 0)
            ids << id;
    }
    return ids;
}

QJsonObject recordOf(const Item& folder, const QSet<qint64>& automatic)
{
    return {{"fileId", QString::number(folder.id)},
            {"groupId", QString::number(folder.groupId)},
            {"parentId", QString::number(folder.parentId == folder.groupId ? 0 : folder.parentId)},
            {"name", folder.name},
            {"autoUpdateType", automatic.contains(folder.id) ? 1 : 0}};
}

Entries responseOf(const QVector<Item>& folders, const QSet<qint64>& automatic)
{
    QJsonArray list;
    for (const Item& folder : folders) {
        if (folder.isFolder)
            list << recordOf(folder, automatic);
    }
    return {{"response", QJsonDocument(QJsonObject{{"list", list}}).toJson(QJsonDocument::Compact)}};
}

/// "folderList": the folders asked for, each with "autoUpdateType" 1 when the cache keeps it current by itself.
Entries getFolderAutoUpdateType(Service& service, const Entries& arg)
{
    const QSet<qint64> automatic = service.autoUpdateFolders.ids();
    QJsonArray folders;
    for (const QJsonValue& value : QJsonDocument::fromJson(arg.value("folderList").toUtf8()).array()) {
        const qint64 id = idOf(value);
        folders << QJsonObject{{"fileId", QString::number(id)}, {"autoUpdateType", automatic.contains(id) ? 1 : 0}};
    }
    return {{"folderList", QJsonDocument(folders).toJson(QJsonDocument::Compact)}};
}

void updateAutoUpdateFolders(Service& service, const Entries& arg)
{
    if (service.autoUpdateFolders.update(idsIn(arg.value("addFolderList")), idsIn(arg.value("removeFolderList"))))
        service.server.push(&KDrelEventObject::signal_notifyActionsMapForReadMessage,
                            {{"commandline", "notifyAutoUpdateFoldersChanged"}});
}

/// The top folders of the groups, from which the person picks.
Entries getSpecialInfoList(Service& service, const Entries&)
{
    QVector<Item> roots;
    for (const Group& group : service.files.groups())
        roots << group.root;
    return responseOf(roots, service.autoUpdateFolders.ids());
}

/// The folders in "parentId" of "groupId", where 0 is the group's top folder; with "count", only those of a page of
/// its items, as getInfoList gives them, with "continueAfter".
Entries getInfoListFromServer(Service& service, const Entries& arg)
{
    const qint64 parentId = arg.value("parentId").toLongLong();
    const Item parent = service.files.folder(parentId > 0 ? parentId : arg.value("groupId").toLongLong());
    std::string continueAfter;
    const QVector<Item> page =
        pageOfChildren(service.files, parent.id, arg.value("after"), arg.value("count").toInt(), continueAfter);
    Entries response = responseOf(page, service.autoUpdateFolders.ids());
    response.insert("continueAfter", QString::fromStdString(continueAfter));
    return response;
}

} // namespace

void addAutoUpdateMethods(MethodTable& methods)
{
    methods.add("getFolderAutoUpdateType", getFolderAutoUpdateType);
    methods.add("updateAutoUpdateFolders", updateAutoUpdateFolders);
    methods.add("getSpecialInfoList", getSpecialInfoList);
    methods.add("getInfoListFromServer", getInfoListFromServer);
}

} // namespace service
