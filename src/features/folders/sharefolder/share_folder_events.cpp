/*
 * Turns reports about shared folders into named events for the page. ShareFolderJsApi receives the
 * reports and forwards them here, where they become JSON objects that push() writes out as text;
 * the membership event alone arrives as finished text and skips push(). Created, changed and
 * linked items share the event "onNotifyShareFolderAction" and differ by its "action".
 */
#include "features/folders/sharefolder/share_folder_events.h"

#include "features/folders/folder_page_facts.h"
#include "features/folders/sharefolder/share_folder_records.h"
#include "platform/web/js_object.h"

#include <QJsonDocument>

ShareFolderEvents::ShareFolderEvents(KxWebViewAsynJSObject& page)
    : m_page(page)
{
}

void ShareFolderEvents::push(const QString& name, const QJsonObject& payload)
{
    // toJson() yields UTF-8, hence fromUtf8(); another decoding would garble names outside ASCII.
    m_page.callbackToJS(name, QString::fromUtf8(QJsonDocument(payload).toJson(QJsonDocument::Compact)));
}

void ShareFolderEvents::notifyDeepLinkOptions(const QStringList& options)
{
    if (!options.isEmpty())
        onNotifyDeepLinkOptionList(options);
}

void ShareFolderEvents::onVipInfoChange(const QMap<QString, QString>& info)
{
    // Facts that yield no text raise no event.
    if (const QString text = folderpage::vipInfoEventText(info); !text.isEmpty())
        m_page.callbackToJS("onVipInfoChange", text);
}

void ShareFolderEvents::onNotifyInviteShareFinished(const QString& groupId)
{
    push("onNotifyInviteShareFinished", {{"groupId", groupId}});
}

void ShareFolderEvents::onNotifyShareFolderRemoveItem(const QString& metaId, const QString& groupId)
{
    // Goes out as lists of one, so the page reads "itemList" whether one item or several went.
    onNotifyShareFolderRemoveItemList({metaId}, {groupId});
}

void ShareFolderEvents::onNotifyShareFolderRemoveItemList(const QStringList& metaIds, const QStringList& groupIds)
{
    // The loop pairs the lists by index, so a shorter groupIds would be read past its end.
    if (metaIds.isEmpty() || metaIds.size() != groupIds.size())
        return;
    QJsonArray removed;
    for (qsizetype i = 0; i < metaIds.size(); ++i)
        removed.append(QJsonObject{{"metaId", metaIds[i]}, {"groupId", groupIds[i]}});
    push("onNotifyShareFolderRemoveItem", {{"itemList", removed}});
}

// An empty list is not held back here: the page then gets an empty "itemList".
void ShareFolderEvents::onNotifyShareFolderLinkGroupRemoved(const QStringList& fileIds)
{
    QJsonArray removed;
    for (const QString& fileId : fileIds)
        removed.append(QJsonObject{{"fileId", fileId}});
    push("onNotifyShareFolderLinkGroupRemoved", {{"itemList", removed}});
}

// Has no check for an empty list; that is made in notifyDeepLinkOptions().
void ShareFolderEvents::onNotifyDeepLinkOptionList(const QStringList& options)
{
    push("onNotifyDeepLinkOptionList", {{"deepLinkOptionList", QJsonArray::fromStringList(options)}});
}

void ShareFolderEvents::onNotifyShareFolderCreateItem(const QList<narv::drel::CloudItem>& items)
{
    // "create" stands both on the event and on each record, whereas an update marks the event
    // alone.
    push("onNotifyShareFolderAction",
         {{"action", "create"}, {"itemList", sharefolder::itemRecords(items, {{"action", "create"}})}});
}

void ShareFolderEvents::onNotifyShareFolderPropertyChange(const QList<narv::drel::CloudItem>& items)
{
    push("onNotifyShareFolderAction", {{"action", "update"}, {"itemList", sharefolder::itemRecords(items)}});
}

void ShareFolderEvents::onNotifyShareFolderCreateLinkFolderList(const NotifyFileCreationArg& arg)
{
    QJsonArray groupLinks;
    QJsonArray linkFolders;
    sharefolder::appendGroupLinks(arg.linkInfos, groupLinks);
    sharefolder::appendLinkFolders(arg.myLinkInfos, linkFolders);
    // Both lists are present even when one of them is empty.
    push("onNotifyShareFolderAction", {{"action", "link"}, {"linkInfos", groupLinks}, {"myLinkInfos", linkFolders}});
}

void ShareFolderEvents::onNotifyShareFolderTransferProgress(const QMap<QString, narv::drel::CloudItem>& itemsById)
{
    // values() drops the map's keys and lists the items in the order of those keys.
    push("onNotifyShareFolderTransferProgress", {{"itemList", sharefolder::itemRecords(itemsById.values())}});
}
