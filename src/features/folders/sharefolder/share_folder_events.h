#pragma once

#include "schema/results_types.h"

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QStringList>

class KxWebViewAsynJSObject;

/// Tells the shared-folder page what the service reports about shared folders, and the options that the window was
/// opened with, as events. It pushes whatever it is given: the file proxy decides what concerns shared folders.
class ShareFolderEvents
{
public:
    /// Pushes through \a page, the page's object, which outlives this.
    explicit ShareFolderEvents(KxWebViewAsynJSObject& page);

    /// Forwards a list that holds options; an empty one tells the page nothing.
    void notifyDeepLinkOptions(const QStringList& options);
    /// The account's membership, as the folder pages hear of it.
    void onVipInfoChange(const QMap<QString, QString>& info);

    void onNotifyInviteShareFinished(const QString& groupId);
    void onNotifyShareFolderRemoveItem(const QString& metaId, const QString& groupId);
    /// Lists of unequal length, or empty ones, are dropped.
    void onNotifyShareFolderRemoveItemList(const QStringList& metaIds, const QStringList& groupIds);
    void onNotifyShareFolderLinkGroupRemoved(const QStringList& fileIds);
    void onNotifyDeepLinkOptionList(const QStringList& options);
    void onNotifyShareFolderCreateItem(const QList<narv::drel::CloudItem>& items);
    void onNotifyShareFolderPropertyChange(const QList<narv::drel::CloudItem>& items);
    void onNotifyShareFolderCreateLinkFolderList(const NotifyFileCreationArg& arg);
    void onNotifyShareFolderTransferProgress(const QMap<QString, narv::drel::CloudItem>& itemsById);

private:
    /// An event for the page, with a compact JSON object.
    void push(const QString& name, const QJsonObject& payload);

    KxWebViewAsynJSObject& m_page;
};
