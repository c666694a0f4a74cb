#pragma once

#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QSet>

#include <optional>

namespace service {

class Service;
struct Item;
struct SyncFolder;
struct Task;
struct TaskChanges;

/// One message of the message centre.
struct Message
{
    qint64 id = 0;
    QString category;
    /// Seconds since 1970.
    qint64 time = 0;
    bool read = false;
    /// The client wants to hear when the message changes.
    bool waitForUpdate = false;
    /// What it is about, such as "share_created", and its text for the person.
    QString kind;
    QString text;
    /// The file or folder that it is about, if any.
    qint64 itemId = 0;
    qint64 groupId = 0;
};

/// The messages that the service writes from what really happens to the account, kept across starts in the database
/// and told to the clients as they come. Categories with a name are listed by a cursor, numbered ones page by page;
/// their ids are "msgsend_<id>" and "notice_<id>". Operations throw Failure.
class Messages : public QObject
{
public:
    // The categories, as the message centre's configuration names them.
    static constexpr char kShares[] = "cooperation";
    static constexpr char kSyncFolders[] = "syncfolder";
    static constexpr char kTransfers[] = "filetransfer";
    static constexpr char kAccount[] = "account_safe";
    /// The numbered category of system notices: the space of the drive.
    static constexpr char kSystem[] = "0";

    /// The highest version of a message's content that this service writes.
    static constexpr int kContentVersion = 10;

    explicit Messages(Service& service);

    /// Stores the message and tells every client. Returns its id.
    qint64 add(const QString& category, const QString& kind, const QString& text, qint64 itemId = 0,
               qint64 groupId = 0);
    std::optional<Message> find(qint64 id);

    /// Named categories or numbered ones.
    static bool isNumbered(const QString& category);
    /// The id that clients see, with the prefix of its category's kind.
    static QString clientId(const Message& message);
    /// The number of a client's id ("msgsend_12" or "12"); 0 for anything else.
    static qint64 idFrom(const QString& clientId);

    /// The message as clients read it, its content in Base64.
    QJsonObject describe(const Message& message) const;
    /// The address of the page where the person acts on a message of the kind \a kind, such as the site's page of
    /// the account's sign-ins; empty when this installation has no site for it.
    static QString pageOf(const QString& kind);

    /// The newest first, older than \a before (0 for the newest), in named or numbered categories.
    QVector<Message> page(const QString& category, qint64 before, int count);
    QVector<Message> pageAt(const QString& category, int page, int size);
    QVector<Message> unread(bool numbered, int count);
    struct Summary
    {
        QString category;
        qint64 unread = 0;
        std::optional<Message> newest;
    };
    QVector<Summary> summaries(bool numbered);

    /// Returns the messages that changed.
    QVector<Message> markRead(const QList<qint64>& ids);
    void remove(const QList<qint64>& ids);
    void setWaitForUpdate(qint64 id, bool wait);

    /// The notify switches of numbered categories; on where none is stored.
    QHash<QString, bool> switches();
    void setSwitch(const QString& category, bool notify);

    /// Writes the categories into the settings that the clients read.
    static void writeConfiguration();

    /// Tells of a sign-in on this computer, as it happens.
    void tellSignIn();

private:
    void onItemCreated(const Item& item);
    void onItemRemoved(const Item& item, const QString& oldPath);
    void onTasksChanged(const TaskChanges& changes);
    void onSyncFolderFailed(const SyncFolder& folder);
    static QString fileFailure(const Task& file, const QString& folder, qint64 others, const QString& fallback);
    void onAccountChanged();
    void checkSpace();

    void onSyncFoldersProgressed();
    /// Adds the message of a failure of \a subject, such as a file's path, unless the same was told of it before, in
    /// this start or an earlier one.
    void tellFailure(const QString& subject, const QString& category, const QString& kind, const QString& text,
                     qint64 itemId, qint64 groupId);
    /// What went wrong with the subjects at \a path and below it is over: a new failure is news again. With
    /// \a storedOnly, only for the files below it that are stored as they are.
    void forgetFailuresAt(const QString& path, bool storedOnly = false);

    Service& m_service;
    QSet<qint64> m_sharedGroups;
    /// Sync folders whose first sync is done, or was done before this start.
    QSet<qint64> m_syncedFolders;
    /// The subjects whose failures were told, as the store keeps them.
    QSet<QString> m_toldFailures;
    bool m_signedIn = false;
};

} // namespace service
