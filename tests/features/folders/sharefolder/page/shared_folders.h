#pragma once

#include "schema/results_types.h"
#include "support/scripted/scripted_service.h"

#include <QSet>

namespace test {

/// Shared folders in memory, from which a scripted service answers the shared-folder page's object as the cloud
/// service does: listings, links, creating, renaming, removing, copying and moving, the identity and copy checks.
/// A shared folder's root goes by "0" and its group id; an item's file id differs from its meta id.
class SharedFolders
{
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
        int progress = -1;
    };

    /// Answers on \a service, which the core has not yet heard from.
    explicit SharedFolders(ScriptedService& service);

    /// A shared folder at the top; returns its group id.
    QString addShare(const QString& name, bool mine = true, const QString& creator = {});
    /// Returns the new item's meta id.
    QString add(const QString& groupId, const QString& parentId, const QString& name, bool isFolder, qint64 size = 0,
                qint64 mtime = 0);
    Item item(const QString& metaId) const;
    /// Files start with a current copy on this computer.
    void setFileState(const QString& metaId, int state);
    /// The meta id of the item with that name, or an empty text.
    QString find(const QString& name) const;
    /// The item as the service reports it, in a listing or a push.
    static narv::drel::CloudItem cloudItem(const Item& item);

    /// Calls of that method stay unanswered until released.
    void hold(const QString& method) { m_held.insert(method); }
    void release(const QString& method);
    /// Calls of that method fail as the service makes them fail.
    void fail(const QString& method) { m_failing.insert(method); }

    /// The typed arguments of the calls of that method so far.
    template <typename Arg>
    QList<Arg> sent(const QString& method) const
    {
        QList<Arg> arguments;
        for (const cloud::Call& call : m_service.calls(method))
            arguments << call.argument<Arg>().value_or(Arg());
        return arguments;
    }

    /// Whether sharing waits for an identity check.
    bool identityRequired = false;
    /// Names whose copy the service refuses.
    QStringList refusedCopies;

private:
    struct Share
    {
        QString groupId;
        QString name;
        bool mine = true;
        QString creator;
    };

    /// Answers calls of \a method with \a handler, unless they are held or failing.
    void serve(const QString& method, std::function<void(const cloud::Call&)> handler);
    QString nextId() { return QString::number(++m_lastId); }
    Item* itemById(const QString& metaId);
    std::optional<Share> share(const QString& groupId) const;
    narv::drel::CloudItem root(const Share& share) const;

    void listLinks(const cloud::Call& call) const;
    void listItems(const cloud::Call& call) const;
    void createFolder(const cloud::Call& call);
    void createFile(const cloud::Call& call);
    void createLinkFolder(const cloud::Call& call);
    void findFolder(const cloud::Call& call) const;
    void rename(const cloud::Call& call);
    void renameGroup(const cloud::Call& call);
    void remove(const cloud::Call& call);
    void copy(const cloud::Call& call);
    void move(const cloud::Call& call);

    ScriptedService& m_service;
    QList<Share> m_shares;
    QList<Item> m_items;
    QHash<QString, std::function<void(const cloud::Call&)>> m_handlers;
    QSet<QString> m_held;
    QList<cloud::Call> m_heldCalls;
    QSet<QString> m_failing;
    int m_lastId = 100;
};

} // namespace test
