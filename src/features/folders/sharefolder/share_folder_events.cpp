#include "features/folders/sharefolder/share_folder_js_api.h"

namespace {

QJsonArray itemRecords(const QList<narv::drel::CloudItem>& items, const QJsonObject& extra = {})
{
    QJsonArray records;
    for (const narv::drel::CloudItem& item : items) {
        QJsonObject record = extra;
        ShareFolderJsApi::cloudItemToJson(item, record);
        records.append(record);
    }
    return records;
}

} // namespace

void ShareFolderJsApi::onNotifyInviteShareFinished(const QString& groupId)
{
    pushEvent("onNotifyInviteShareFinished", {{"groupId", groupId}});
}

void ShareFolderJsApi::onNotifyShareFolderRemoveItem(const QString& metaId, const QString& groupId)
{
    onNotifyShareFolderRemoveItemList({metaId}, {groupId});
}

void ShareFolderJsApi::onNotifyShareFolderRemoveItemList(const QStringList& metaIds, const QStringList& groupIds)
{
    if (metaIds.isEmpty() || metaIds.size() != groupIds.size())
        return;
    QJsonArray removed;
    for (qsizetype i = 0; i < metaIds.size(); ++i)
        removed.append(QJsonObject{{"metaId", metaIds[i]}, {"groupId", groupIds[i]}});
    pushEvent("onNotifyShareFolderRemoveItem", {{"itemList", removed}});
}

void ShareFolderJsApi::onNotifyShareFolderLinkGroupRemoved(const QStringList& fileIds)
{
    QJsonArray removed;
    for (const QString& fileId : fileIds)
        removed.append(QJsonObject{{"fileId", fileId}});
    pushEvent("onNotifyShareFolderLinkGroupRemoved", {{"itemList", removed}});
}

void ShareFolderJsApi::onNotifyDeepLinkOptionList(const QStringList& options)
{
    pushEvent("onNotifyDeepLinkOptionList", {{"deepLinkOptionList", QJsonArray::fromStringList(options)}});
}

void ShareFolderJsApi::onNotifyShareFolderCreateItem(const QList<narv::drel::CloudItem>& items)
{
    pushEvent("onNotifyShareFolderAction",
              {{"action", "create"}, {"itemList", itemRecords(items, {{"action", "create"}})}});
}

void ShareFolderJsApi::onNotifyShareFolderPropertyChange(const QList<narv::drel::CloudItem>& items)
{
    pushEvent("onNotifyShareFolderAction", {{"action", "update"}, {"itemList", itemRecords(items)}});
}

void ShareFolderJsApi::onNotifyShareFolderCreateLinkFolderList(const NotifyFileCreationArg& arg)
{
    QJsonArray groupLinks;
    QJsonArray linkFolders;
    appendGroupLinks(arg.linkInfos, groupLinks);
    appendLinkFolders(arg.myLinkInfos, linkFolders);
    pushEvent("onNotifyShareFolderAction",
              {{"action", "link"}, {"linkInfos", groupLinks}, {"myLinkInfos", linkFolders}});
}

void ShareFolderJsApi::onNotifyShareFolderTransferProgress(const QMap<QString, narv::drel::CloudItem>& itemsById)
{
    pushEvent("onNotifyShareFolderTransferProgress", {{"itemList", itemRecords(itemsById.values())}});
}
