#include "programs/service/messages.h"

#include "platform/runtime/domain_manager.h"

#include "platform/cloud/events.h"
#include "platform/runtime/settings.h"
#include "programs/service/service.h"

#include <QDateTime>
#include <QHostInfo>
#include <QJsonDocument>
#include <QTimer>

namespace service {
namespace {

/// The share of the quota from which the person hears that the drive fills up, in percent.
constexpr int kSpaceWarning = 80;
/// The store's properties that hold the failures told, by subject, with their text.
constexpr char kToldFailure[] = "messages/failure/";

struct Category
{
    const char* id;
    const char* title;
};

/// The named categories, in the order in which the page lists them.
const Category kNamedCategories[] = {
    {Messages::kShares, QT_TRANSLATE_NOOP("service::Service", "Shares")},
    {Messages::kSyncFolders, QT_TRANSLATE_NOOP("service::Service", "Sync folders")},
    {Messages::kTransfers, QT_TRANSLATE_NOOP("service::Service", "Transfers")},
    {Messages::kAccount, QT_TRANSLATE_NOOP("service::Service", "Account")},
};

Message readMessage(const Database::Row& row)
{
    return {row.value(0).toLongLong(), row.value(1).toString(),   row.value(2).toLongLong(),
            row.value(3).toBool(),     row.value(4).toBool(),     row.value(5).toString(),
            row.value(6).toString(),   row.value(7).toLongLong(), row.value(8).toLongLong()};
}

} // namespace

Messages::Messages(Service& service)
    : m_service(service)
    , m_signedIn(service.account.isSignedIn())
{
    for (const Group& group : service.files.groups()) {
        if (group.type == FileStore::kSharedGroup)
            m_sharedGroups << group.root.id;
    }
    for (const SyncFolder& folder : service.syncFolders.all())
        m_syncedFolders << folder.id;
    const auto told = service.storage.database.rows(
        "SELECT substr(key, ?) FROM properties WHERE substr(key, 1, ?) = ?",
        {qint64(sizeof kToldFailure), qint64(sizeof kToldFailure - 1), QString(kToldFailure)},
        [](const Database::Row& row) { return row.value(0).toString(); });
    for (const QString& subject : told)
        m_toldFailures << subject;
    writeConfiguration();

    connect(&service.files, &FileStore::itemCreated, this, guarded(this, &Messages::onItemCreated));
    connect(&service.files, &FileStore::itemRemoved, this, guarded(this, &Messages::onItemRemoved));
    connect(&service.tasks, &TaskQueue::changed, this, guarded(this, &Messages::onTasksChanged));
    connect(&service.syncFolders, &SyncFolders::failed, this, guarded(this, &Messages::onSyncFolderFailed));
    connect(&service.account, &Account::changed, this, guarded(this, &Messages::onAccountChanged));
    // The figures settle once a batch of files is in.
    auto* spaceTimer = new QTimer(this);
    spaceTimer->setSingleShot(true);
    spaceTimer->setInterval(500);
    connect(spaceTimer, &QTimer::timeout, this, guarded(this, &Messages::checkSpace));
    const auto checkSoon = [spaceTimer] { spaceTimer->start(); };
    connect(&service.files, &FileStore::itemCreated, spaceTimer, checkSoon);
    connect(&service.files, &FileStore::versionAdded, spaceTimer, checkSoon);
}

bool Messages::isNumbered(const QString& category)
{
    bool isNumber = false;
    category.toLongLong(&isNumber);
    return isNumber;
}

QString Messages::clientId(const Message& message)
{
    return (isNumbered(message.category) ? QStringLiteral("notice_") : QStringLiteral("msgsend_"))
           + QString::number(message.id);
}

qint64 Messages::idFrom(const QString& clientId)
{
    const QStringList parts = clientId.split('_');
    if (parts.size() > 2)
        return 0;
    bool isNumber = false;
    const qint64 id = parts.last().toLongLong(&isNumber);
    return isNumber && id > 0 ? id : 0;
}

qint64 Messages::add(const QString& category, const QString& kind, const QString& text, qint64 itemId, qint64 groupId)
{
    const qint64 time = QDateTime::currentSecsSinceEpoch();
    const qint64 id = m_service.storage.database.insert("INSERT INTO messages (category, time, read, wait, kind, text, "
                                                        "item_id, group_id) VALUES (?, ?, 0, 0, ?, ?, ?, ?)",
                                                        {category, time, kind, text, itemId, groupId});
    const Message message{id, category, time, false, false, kind, text, itemId, groupId};
    m_service.notifier().pushNewMessages({QJsonDocument(describe(message)).toJson(QJsonDocument::Compact)});
    m_service.bubbles.tellMessage(message);
    return id;
}

std::optional<Message> Messages::find(qint64 id)
{
    return m_service.storage.database.row("SELECT id, category, time, read, wait, kind, text, item_id, group_id "
                                          "FROM messages WHERE id = ?",
                                          {id}, readMessage);
}

// The page of one of the product's sites where the person acts on what a message tells, where the site is there.
QString Messages::pageOf(const QString& kind)
{
    static const QHash<QString, std::pair<const char*, const char*>> pages = {
        {"signed_in", {"account", "/accountsecurity"}},
        {"space_low", {"personalact", "/cloud-act/manage_space?source=noticelist"}},
        {"space_full", {"personalact", "/cloud-act/manage_space?source=noticelist"}},
    };
    const auto page = pages.constFind(kind);
    if (page == pages.constEnd())
        return {};
    const QUrl site(KDomainMgr::instance()->getDomainUrl(page->first));
    if ((site.scheme() != "http" && site.scheme() != "https") || site.host().isEmpty())
        return {};
    return site.toString() + page->second;
}

QJsonObject Messages::describe(const Message& message) const
{
    const bool numbered = isNumbered(message.category);
    QJsonObject content{{"category", message.category},
                        {"m_id", QString::number(message.id)},
                        {"pull_source", numbered ? "notice" : "msgsend"},
                        {"version", kContentVersion},
                        {"template", QJsonObject{{"narvbox_msg_channel", QJsonObject{{"status", true}}}}},
                        {"kind", message.kind},
                        {"text", message.text},
                        {"time", message.time}};
    if (const QString link = pageOf(message.kind); !link.isEmpty())
        content.insert("link", link);
    if (message.itemId != 0) {
        if (const std::optional<Item> item = m_service.files.find(message.itemId)) {
            content.insert("file", QJsonObject{{"record_id", QString::number(message.id)},
                                               {"name", item->name},
                                               {"isFolder", item->isFolder}});
        }
    }
    const QByteArray encoded = QJsonDocument(content).toJson(QJsonDocument::Compact).toBase64();
    return {{"mesg_id", clientId(message)},
            {"category", numbered ? QJsonValue(message.category.toInt()) : QJsonValue(message.category)},
            {"bread", message.read ? 1 : 0},
            {"ctime", message.time},
            {"content", "base64:" + QString::fromLatin1(encoded)}};
}

QVector<Message> Messages::page(const QString& category, qint64 before, int count)
{
    return m_service.storage.database.rows(
        "SELECT id, category, time, read, wait, kind, text, item_id, group_id FROM messages "
        "WHERE category = ? AND id < ? ORDER BY id DESC LIMIT ?",
        {category, before > 0 ? before : std::numeric_limits<qint64>::max(), count}, readMessage);
}

QVector<Message> Messages::pageAt(const QString& category, int page, int size)
{
    return m_service.storage.database.rows(
        "SELECT id, category, time, read, wait, kind, text, item_id, group_id FROM messages "
        "WHERE category = ? ORDER BY id DESC LIMIT ? OFFSET ?",
        {category, size, qint64(page - 1) * size}, readMessage);
}

QVector<Message> Messages::unread(bool numbered, int count)
{
    const QVector<Message> all = m_service.storage.database.rows(
        "SELECT id, category, time, read, wait, kind, text, item_id, group_id FROM messages "
        "WHERE read = 0 ORDER BY id DESC",
        {}, readMessage);
    QVector<Message> chosen;
    for (const Message& message : all) {
        if (isNumbered(message.category) == numbered && chosen.size() < count)
            chosen << message;
    }
    return chosen;
}

QVector<Messages::Summary> Messages::summaries(bool numbered)
{
    const auto counts = m_service.storage.database.rows(
        "SELECT category, SUM(read = 0), MAX(id) FROM messages GROUP BY category", {}, [](const Database::Row& row) {
            return std::tuple(row.value(0).toString(), row.value(1).toLongLong(), row.value(2).toLongLong());
        });
    QVector<Summary> result;
    for (const auto& [category, unreadCount, newest] : counts) {
        if (isNumbered(category) == numbered)
            result.push_back({category, unreadCount, find(newest)});
    }
    return result;
}

QVector<Message> Messages::markRead(const QList<qint64>& ids)
{
    Database& database = m_service.storage.database;
    QVector<Message> changed;
    database.transaction([&] {
        for (const qint64 id : ids) {
            if (database.run("UPDATE messages SET read = 1 WHERE id = ? AND read = 0", {id}) > 0) {
                if (std::optional<Message> message = find(id))
                    changed << *message;
            }
        }
    });
    // A client that waits for the message hears of it whole.
    for (const Message& message : std::as_const(changed)) {
        if (message.waitForUpdate) {
            m_service.server.push(&KDrelEventObject::signal_notifyActionsMapForReadMessage,
                                  {{"commandline", "notifyMsgUpdate"},
                                   {"message", QJsonDocument(describe(message)).toJson(QJsonDocument::Compact)},
                                   {"isFullMsg", "true"}});
        }
    }
    return changed;
}

void Messages::remove(const QList<qint64>& ids)
{
    Database& database = m_service.storage.database;
    database.transaction([&] {
        for (const qint64 id : ids)
            database.run("DELETE FROM messages WHERE id = ?", {id});
    });
}

void Messages::setWaitForUpdate(qint64 id, bool wait)
{
    if (m_service.storage.database.run("UPDATE messages SET wait = ? WHERE id = ?", {wait, id}) == 0)
        throw Failure{ErrorCode::NotFound, Service::tr("There is no such message.")};
}

QHash<QString, bool> Messages::switches()
{
    QHash<QString, bool> result{{kSystem, true}};
    const auto stored = m_service.storage.database.rows(
        "SELECT category, notify FROM message_switches", {},
        [](const Database::Row& row) { return qMakePair(row.value(0).toString(), row.value(1).toBool()); });
    for (const auto& [category, notify] : stored)
        result.insert(category, notify);
    return result;
}

void Messages::setSwitch(const QString& category, bool notify)
{
    m_service.storage.database.run(
        "INSERT INTO message_switches VALUES (?, ?) ON CONFLICT DO UPDATE SET notify = excluded.notify",
        {category, notify});
    m_service.server.push(
        &KDrelEventObject::signal_notifyActionsMapForReadMessage,
        {{"commandline", "notifyMsgSwitchUpdated"}, {"category", category}, {"notify", notify ? "1" : "0"}});
}

void Messages::writeConfiguration()
{
    QVariantMap wanted{{"enablePullMsgFromNotice", true},
                       {QStringLiteral("oldMsgConfigs/%1").arg(kSystem), Service::tr("System")}};
    const int version = 1;
    for (const Category& category : kNamedCategories) {
        const QString group = QStringLiteral("msgConfigs/notify/%1/").arg(category.id);
        wanted.insert(group + "category", category.id);
        wanted.insert(group + "title", Service::tr(category.title));
        wanted.insert(group + "iconUrl", QString());
        wanted.insert(group + "version", version);
        wanted.insert(group + "categoryVisible", true);
        wanted.insert(group + "remind", true);
        wanted.insert(group + "remindLevel", 0);
        wanted.insert(group + "remindAutoCloseTime", 0);
        wanted.insert(group + "alwaysShowInTabList", true);
    }
    // Written at each start, the file stays as it is unless this version of the service lists other categories.
    qzr::KVIREDerizSettings settings;
    settings.beginGroup("msgcenter");
    for (const QString& list : {QStringLiteral("oldMsgConfigs"), QStringLiteral("msgConfigs/notify")}) {
        settings.beginGroup(list);
        for (const QString& key : settings.allKeys()) {
            if (!wanted.contains(list + '/' + key))
                settings.remove(key);
        }
        settings.endGroup();
    }
    for (auto entry = wanted.cbegin(); entry != wanted.cend(); ++entry)
        settings.change(entry.key(), *entry);
}

void Messages::onItemCreated(const Item& item)
{
    if (!item.isRoot())
        return;
    for (const Group& group : m_service.files.groups()) {
        if (group.root.id == item.id && group.type == FileStore::kSharedGroup) {
            m_sharedGroups << item.id;
            add(kShares, "share_created", Service::tr("You shared the folder “%1”.").arg(item.name), item.id,
                item.groupId);
        }
    }
}

void Messages::onItemRemoved(const Item& item, const QString&)
{
    if (item.isRoot() && m_sharedGroups.remove(item.id))
        add(kShares, "share_stopped", Service::tr("You stopped sharing the folder “%1”.").arg(item.name));
}

void Messages::tellFailure(const QString& subject, const QString& category, const QString& kind, const QString& text,
                           qint64 itemId, qint64 groupId)
{
    Database& database = m_service.storage.database;
    const QString key = kToldFailure + subject;
    if (m_toldFailures.contains(subject) && database.property(key) == text)
        return;
    database.setProperty(key, text);
    m_toldFailures << subject;
    add(category, kind, text, itemId, groupId);
}

void Messages::forgetFailuresAt(const QString& path, bool storedOnly)
{
    for (auto subject = m_toldFailures.begin(); subject != m_toldFailures.end();) {
        const bool below = *subject == path || subject->startsWith(path + '/');
        // A folder may look whole for a moment after a start, before its files are looked at again: a file's failure
        // is over once the file is stored as it is.
        const auto copy = storedOnly && *subject != path ? m_service.storage.copies.find(*subject) : std::nullopt;
        if (!below || (storedOnly && *subject != path && (!copy || copy->version <= 0 || copy->isEdited()))) {
            ++subject;
            continue;
        }
        m_service.storage.database.run("DELETE FROM properties WHERE key = ?", {kToldFailure + *subject});
        subject = m_toldFailures.erase(subject);
    }
}

// A new folder is told once, when all of its files are in the cloud.
void Messages::onSyncFoldersProgressed()
{
    for (const SyncFolder& folder : m_service.syncFolders.all()) {
        if (!m_service.syncFolders.isInTheCloud(folder))
            continue;
        forgetFailuresAt(folder.localPath, true);
        if (m_syncedFolders.contains(folder.id))
            continue;
        m_syncedFolders << folder.id;
        add(kSyncFolders, "sync_folder_synced",
            Service::tr("The sync folder %1 is in the cloud now. What changes in it is kept there.")
                .arg(folder.localPath),
            folder.itemId, m_service.files.find(folder.itemId) ? m_service.files.item(folder.itemId).groupId : 0);
    }
}

void Messages::onTasksChanged(const TaskChanges& changes)
{
    onSyncFoldersProgressed();
    // A transfer that went through ends what failed of it before; a folder's ends with some of its files failed.
    for (const Task& task : changes.removed) {
        if (task.parentId == 0 && task.status == TaskStatus::Finished && !task.localPath.isEmpty())
            forgetFailuresAt(task.localPath, task.isFolder());
    }
    for (const qint64 id : changes.topLevel) {
        const std::optional<Task> task = m_service.tasks.find(id);
        if (task && task->status == TaskStatus::Finished && !task->localPath.isEmpty())
            forgetFailuresAt(task->localPath, task->isFolder());
        if (!task || task->status != TaskStatus::Error)
            continue;
        const QString subject = task->localPath.isEmpty() ? QStringLiteral("task %1").arg(id) : task->localPath;
        const QString reason = task->message.isEmpty() ? Service::tr("The transfer failed.") : task->message;
        std::optional<SyncFolder> syncFolder;
        // A sync folder's first upload is one task, of the folder itself.
        for (const SyncFolder& folder : m_service.syncFolders.all()) {
            if (task->localPath == folder.localPath || task->localPath.startsWith(folder.localPath + '/'))
                syncFolder = folder;
        }
        const std::optional<Item> item = task->itemId != 0 ? m_service.files.find(task->itemId) : std::nullopt;
        const qint64 itemId = item ? item->id : 0;
        const qint64 groupId = item ? item->groupId : 0;
        if (syncFolder && task->localPath == syncFolder->localPath) {
            // The files that failed are named: the folder's own task tells only that some did.
            const QVector<Task> failed = m_service.tasks.page(task->id, TaskFilter::Failed, 0, 1);
            if (failed.isEmpty()) {
                tellFailure(
                    subject, kSyncFolders, "sync_file_failed",
                    Service::tr("The sync folder %1 could not be synced: %2").arg(syncFolder->localPath, reason),
                    itemId, groupId);
            } else {
                const qint64 others = m_service.tasks.totals(task->id).count(TaskFilter::Failed) - 1;
                tellFailure(failed.first().localPath, kSyncFolders, "sync_file_failed",
                            fileFailure(failed.first(), syncFolder->localPath, others, reason), itemId, groupId);
            }
        } else if (syncFolder) {
            tellFailure(subject, kSyncFolders, "sync_file_failed", fileFailure(*task, syncFolder->localPath, 0, reason),
                        itemId, groupId);
        } else {
            const QString text = task->isDownload() ? Service::tr("“%1” could not be downloaded: %2")
                                                    : Service::tr("“%1” could not be uploaded: %2");
            tellFailure(subject, kTransfers, task->isDownload() ? "download_failed" : "upload_failed",
                        text.arg(task->name, reason), itemId, groupId);
        }
    }
}

void Messages::onSyncFolderFailed(const SyncFolder& folder)
{
    tellFailure(folder.localPath, kSyncFolders, "sync_folder_failed",
                Service::tr("The sync folder %1 stopped syncing. Open it to try again.").arg(folder.localPath),
                folder.itemId, m_service.files.find(folder.itemId) ? m_service.files.item(folder.itemId).groupId : 0);
}

// A file's failure reads the same whether its folder's first upload or a later one of the file alone failed, so
// that it is told once either way.
QString Messages::fileFailure(const Task& file, const QString& folder, qint64 others, const QString& fallback)
{
    const QString why = file.message.isEmpty() ? fallback : file.message;
    if (others <= 0)
        return Service::tr("“%1” in the sync folder %2 could not be synced: %3").arg(file.name, folder, why);
    return Service::tr("“%1” and %n other file(s) in the sync folder %2 could not be synced: %3", "", int(others))
        .arg(file.name, folder, why);
}

void Messages::onAccountChanged()
{
    const bool signedIn = m_service.account.isSignedIn();
    const bool wasSignedIn = std::exchange(m_signedIn, signedIn);
    if (!signedIn)
        return;
    if (!wasSignedIn)
        tellSignIn();
    // The quota may have changed.
    checkSpace();
}

void Messages::tellSignIn()
{
    add(kAccount, "signed_in",
        Service::tr("You signed in on %1 at %2.")
            .arg(QHostInfo::localHostName(), QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm")));
}

// Each threshold is told once as the drive fills up, and again after it has emptied below it.
void Messages::checkSpace()
{
    if (!m_service.account.isSignedIn() || !m_service.account.profile().quota)
        return;
    const qint64 total = m_service.account.totalBytes();
    const qint64 used = m_service.files.usedBytes();
    const int level = total <= 0 ? 0 : used >= total ? 2 : used * 100 >= total * kSpaceWarning ? 1 : 0;
    Database& database = m_service.storage.database;
    const int told = database.property("messages/spaceLevel", "0").toInt();
    if (level == told)
        return;
    database.setProperty("messages/spaceLevel", QString::number(level));
    if (level == 1)
        add(kSystem, "space_low", Service::tr("Your cloud drive is over %1 % full.").arg(kSpaceWarning));
    else if (level == 2)
        add(kSystem, "space_full",
            Service::tr("Your cloud drive is full. Files will not be uploaded until you free "
                        "some space."));
}

} // namespace service
