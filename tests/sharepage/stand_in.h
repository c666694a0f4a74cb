#pragma once

#include "platform/web/common_js_api.h"

#include <QHash>
#include <QVariantMap>

class KxWebViewContainer;

namespace test {

/// Takes the place of the shared-folder window's object for its page: the page's calls are answered from folders in
/// memory, in the forms of the real object, late as the real one answers them. Every call is noted.
class ShareFolderStandIn : public zoreroz::KxCommonJsApi
{
    Q_OBJECT

public:
    struct Item
    {
        QString metaId;
        QString groupId;
        QString parentId; // "0" in a shared folder's root
        QString name;
        bool isFolder = false;
        qint64 size = 0;
        qint64 mtime = 0;
        QString taskId;
        int fileState = 0;
        int progress = 0;
    };

    /// Registers itself with the container as "clientAPI".
    explicit ShareFolderStandIn(KxWebViewContainer* container);

    /// A shared folder at the top; returns its group id.
    QString addShare(const QString& name, bool mine = true, const QString& creator = {});
    /// Returns the new item's meta id.
    QString add(const QString& groupId, const QString& parentId, const QString& name, bool isFolder, qint64 size = 0,
                qint64 mtime = 0);
    Item item(const QString& metaId) const { return m_items.value(metaId); }
    /// Files start with a current copy on this computer.
    void setFileState(const QString& metaId, int state) { m_items[metaId].fileState = state; }
    /// The meta id of the item with that name, or an empty text.
    QString find(const QString& name) const;

    /// Calls of that slot stay unanswered until released.
    void hold(const QString& slot) { m_held.insert(slot, {}); }
    void release(const QString& slot);
    /// Calls of that slot fail as the service would make them fail.
    void fail(const QString& slot) { m_failing << slot; }

    /// The arguments of the calls of that slot so far.
    QList<QVariantMap> calls(const QString& slot) const { return m_calls.value(slot); }
    /// Raises an event on the page, as the real object does.
    void push(const QString& event, const QVariantMap& data);
    QVariantMap record(const Item& item) const;

public slots:
    void notifyWebPageInitialed(KxWebViewJSContext& context);
    void getLinkInfoList(KxWebViewJSContext& context);
    void getInfoList(KxWebViewJSContext& context);
    void getIdentityState(KxWebViewJSContext& context);
    void showUserIdentityDialog(KxWebViewJSContext& context);
    void openCloudFile(KxWebViewJSContext& context);
    void createFolder(KxWebViewJSContext& context);
    void createNewFile(KxWebViewJSContext& context);
    void createLinkFolder(KxWebViewJSContext& context);
    void createFolderShareFinished(KxWebViewJSContext& context);
    void uploadLocalFile(KxWebViewJSContext& context);
    void uploadLocalFolder(KxWebViewJSContext& context);
    void batchDownloadOrUpdate(KxWebViewJSContext& context);
    void batchExportFiles(KxWebViewJSContext& context);
    void cancelSyncTask(KxWebViewJSContext& context);
    void renameCloudFile(KxWebViewJSContext& context);
    void renameGroup(KxWebViewJSContext& context);
    void remove(KxWebViewJSContext& context);
    void showCancelShareFolderDlg(KxWebViewJSContext& context);
    void checkFileCanCopy(KxWebViewJSContext& context);
    void copyTo(KxWebViewJSContext& context);
    void moveTo(KxWebViewJSContext& context);

public:
    /// Whether sharing waits for an identity check.
    bool identityRequired = false;
    /// Names whose copy the service refuses.
    QStringList refusedCopies;

private:
    /// Notes the call; false when it has no arguments, which the call's answer then says.
    bool accept(const QString& slot, KxWebViewJSContext& context);
    /// Answers later, with \a result, unless the slot is held or failing.
    void answer(const QString& slot, KxWebViewJSContext& context, const std::function<QVariantMap()>& result);
    void send(const KxWebViewJSContext& context, const QVariantMap& result);
    QString nextId() { return QString::number(++m_lastId); }
    QVariantList children(const QString& groupId, const QString& parentId) const;

    QHash<QString, Item> m_items;
    QHash<QString, QVariantMap> m_shares; // group id -> link record
    QStringList m_shareOrder;
    QHash<QString, QList<QVariantMap>> m_calls;
    QHash<QString, QList<QPair<KxWebViewJSContext, std::function<QVariantMap()>>>> m_held;
    QStringList m_failing;
    int m_lastId = 100;
};

} // namespace test
