#include "programs/service/notifier.h"

#include "platform/cloud/events.h"
#include "programs/service/service.h"
#include "programs/service/store/names.h"

#include <QFileInfo>
#include <QJsonDocument>

using namespace std::chrono_literals;
using narv::drel::CloudItem;
using narv::drel::FileState;

namespace service {
namespace {

/// Keeps a push far below the limit of a frame.
constexpr int kItemsPerPush = 2000;
/// The same for texts of any length, in characters.
constexpr qsizetype kTextPerPush = 4 * 1024 * 1024;

narv::drel::FileActionArgEntry placeOf(const Item& item, const Item& before)
{
    narv::drel::FileActionArgEntry entry;
    entry.id = entry.fileId = idText(item.id);
    entry.fileName = item.name.toStdString();
    entry.groupId = idText(item.groupId);
    entry.parentId = parentIdOf(item);
    entry.oldGroupId = idText(before.groupId);
    entry.oldParentId = parentIdOf(before);
    return entry;
}

template <typename Arg>
void pushItems(Service& service, void (KDrelEventObject::*signal)(const Arg&), const QVector<Item>& items)
{
    for (int first = 0; first < items.size() && service.server.clientCount() > 0; first += kItemsPerPush) {
        Arg arg;
        arg.items = service.records.items(items.mid(first, kItemsPerPush));
        service.server.push(signal, arg);
    }
}

/// Fetches into the cache, and the transfers that settle a conflict, are followed by those who open the file.
bool tellsRecentFiles(const Task& task, const Storage& storage)
{
    if (task.type == TaskType::Download)
        return task.tracked || liesBelow(task.localPath, storage.deploymentsFolder);
    // A kept local version goes up from the cache, or from a sync folder inside that folder's group.
    return task.type == TaskType::Upload && task.keepLocal && (task.tracked || task.parentId != 0);
}

} // namespace

CloudItem cacheState(CloudItem item)
{
    item.cache = QFileInfo(QString::fromStdString(item.cache)).path().toStdString();
    return item;
}

Notifier::Notifier(Service& service)
    : m_service(service)
    , m_userType(service.account.userType())
{
    m_flushTimer.setSingleShot(true);
    m_flushTimer.setInterval(100ms);
    connect(&m_flushTimer, &QTimer::timeout, this, guarded(this, &Notifier::flush));
    connect(&m_flushTimer, &QTimer::timeout, this, guarded(this, &Notifier::pushStorageFigures));
    m_settingsTimer.setSingleShot(true);
    m_settingsTimer.setInterval(1s);
    connect(&m_settingsTimer, &QTimer::timeout, this, guarded(&service.account, &Account::rememberStorageFigures));
    m_settingsTimer.start();

    const FileStore* files = &service.files;
    connect(files, &FileStore::itemCreated, this, [this](const Item& item) {
        m_created << item;
        flushSoon();
    });
    connect(files, &FileStore::versionAdded, this, [this](const Item& item) {
        m_updated << item;
        flushSoon();
    });
    connect(files, &FileStore::itemMoved, this, guarded(this, &Notifier::onMoved));
    connect(files, &FileStore::itemRemoved, this, guarded(this, &Notifier::onRemoved));
    connect(files, &FileStore::itemRecycled, this, guarded(this, &Notifier::onRecycled));
    connect(&service.tasks, &TaskQueue::changed, this, guarded(this, &Notifier::onTasksChanged));

    // What was fetched, stored, moved or cleared in the cache: the settings show its size as it is.
    m_cacheTimer.setSingleShot(true);
    m_cacheTimer.setInterval(1s);
    connect(&m_cacheTimer, &QTimer::timeout, this, guarded(this, &Notifier::pushCacheChanged));
    const LocalCopies* copies = &service.storage.copies;
    connect(copies, &LocalCopies::recorded, this, [this](const LocalCopy& copy) { onCopyChanged(copy.path); });
    connect(copies, &LocalCopies::moved, this, &Notifier::onCopyChanged);
    connect(copies, &LocalCopies::forgotten, this, &Notifier::onCopyChanged);
    connect(&service.account, &Account::changed, this, guarded(this, &Notifier::onAccountChanged));
    connect(&service.syncFolders, &SyncFolders::changed, this, guarded(this, &Notifier::onSyncFoldersChanged));
}

// The clients tell the files of the sync folders among the person's cloud documents.
void Notifier::onSyncFoldersChanged()
{
    const KDrelIpcLoginCache login = m_service.account.loginRecord();
    if (login.syncFolderRoots != m_service.server.login().syncFolderRoots)
        m_service.server.setLogin(login);
}

void Notifier::pushNewMessages(const QStringList& messages)
{
    if (m_service.server.clientCount() == 0)
        return;
    QStringList part;
    qsizetype size = 0;
    for (const QString& message : messages) {
        if (!part.isEmpty() && (part.size() == kItemsPerPush || size + message.size() > kTextPerPush)) {
            m_service.server.push(&KDrelEventObject::signal_notifyNewMsgList, std::exchange(part, {}));
            size = 0;
        }
        part << message;
        size += message.size();
    }
    if (!part.isEmpty())
        m_service.server.push(&KDrelEventObject::signal_notifyNewMsgList, part);
}

void Notifier::onAccountChanged()
{
    const Account& account = m_service.account;
    const bool wasSignedIn = m_service.server.login().loggedIn;
    m_service.server.setLogin(account.loginRecord());
    if (wasSignedIn != account.isSignedIn()) {
        m_service.server.push(&KDrelEventObject::signal_eventNotify, "loginChange");
    } else if (account.isSignedIn()) {
        const QJsonObject vipInfo{{"vip", QJsonObject{{"memberid", account.userType().toInt()}}}};
        m_service.server.push(&KDrelEventObject::signal_vipInfoChanged,
                              QVariantMap{{"oldUserType", m_userType},
                                          {"vipInfo", QString(QJsonDocument(vipInfo).toJson(QJsonDocument::Compact))}});
    }
    m_userType = account.userType();
    flushSoon();
}

void Notifier::onMoved(const Item& item, const Item& before, const QString&)
{
    flush();
    if (item.isRoot()) {
        pushGroup(item, false);
    } else if (item.parentId == before.parentId) {
        pushItems(m_service, &KDrelEventObject::signal_notifyFilePropertyChanged, {item});
    } else {
        // Clients list the folder of each entry again.
        NotifyFileActionArg arg;
        arg.changedEntries = {placeOf(item, before), placeOf(before, before)};
        m_service.server.push(&KDrelEventObject::signal_notifyFileAction, arg);
    }
}

void Notifier::onRemoved(const Item& item, const QString&)
{
    flush();
    NotifyFileActionArg arg;
    arg.action = narv::drel::FileAction::Removed;
    arg.fileId = idText(item.id);
    arg.groupId = idText(item.groupId);
    m_service.server.push(&KDrelEventObject::signal_notifyFileAction, arg);
    if (item.isRoot()) {
        NotifyGroupDeletionArg group;
        group.groupIds = {idText(item.groupId)};
        m_service.server.push(&KDrelEventObject::signal_notifyGroupDeletion, group);
    }
    flushSoon();
}

void Notifier::onRecycled(const Item& item)
{
    NotifyRecycleBinArg arg;
    arg.addedItems = m_service.records.recycledItems({item});
    m_service.server.push(&KDrelEventObject::signal_notifyRecycleBinChanged, arg);
}

// A folder's task speaks for its files.
void Notifier::onTasksChanged(const TaskChanges& changes)
{
    if (m_service.server.clientCount() == 0)
        return;
    NotifyFileStateListArg arg;
    QVector<CloudItem> cached;
    for (const qint64 id : changes.topLevel) {
        if (const auto task = m_service.tasks.find(id); task && task->itemId != 0) {
            arg.items.push_back(m_service.records.item(*task));
            if (tellsRecentFiles(*task, m_service.storage))
                cached << cacheState(arg.items.back());
        }
        if (arg.items.size() == kItemsPerPush)
            m_service.server.push(&KDrelEventObject::signal_notifyFileStateChanged, std::exchange(arg, {}));
    }
    // The file of a group, such as a sync folder's, whose kept local version a conflict dialog follows.
    // Of the many files that a batch finishes, only those are read again with their progress.
    const QSet<qint64> files = changes.followed - changes.topLevel;
    const QVector<Task> followed =
        files.isEmpty() ? QVector<Task>() : m_service.tasks.downloadsAndKeptLocal(files.values().toVector());
    for (const Task& task : followed) {
        if (task.itemId == 0 || task.parentId == 0 || !tellsRecentFiles(task, m_service.storage))
            continue;
        if (const auto shown = m_service.tasks.find(task.id))
            cached << cacheState(m_service.records.item(*shown));
    }
    for (const Task& task : changes.removed) {
        if (task.parentId == 0 && task.itemId != 0 && task.status != TaskStatus::Finished) {
            arg.items.push_back(m_service.records.item(task));
            arg.items.back().fileState = task.isDownload() ? FileState::DownloadAborted : FileState::UploadAborted;
        }
    }
    if (!arg.items.empty())
        m_service.server.push(&KDrelEventObject::signal_notifyFileStateChanged, arg);
    if (!cached.isEmpty())
        m_service.server.push(&KDrelEventObject::signal_notifyRecentFileStateChanged, cached);
}

void Notifier::onCopyChanged(const QString& path)
{
    if (liesBelow(path + '/', m_service.storage.cache.root()) && !m_cacheTimer.isActive())
        m_cacheTimer.start();
}

void Notifier::pushCacheChanged()
{
    m_service.server.push(&KDrelEventObject::signal_notifyActionsMapForReadMessage,
                          {{"commandline", "notifyCloudFileCacheChanged"}});
}

void Notifier::flushSoon()
{
    if (!m_flushTimer.isActive())
        m_flushTimer.start();
}

void Notifier::flush()
{
    QVector<Item> created;
    for (const Item& item : std::exchange(m_created, {})) {
        if (item.isRoot())
            pushGroup(item, true);
        else
            created << item;
    }
    pushItems(m_service, &KDrelEventObject::signal_notifyFileCreation, created);
    pushItems(m_service, &KDrelEventObject::signal_notifyFilePropertyChanged, std::exchange(m_updated, {}));
}

void Notifier::pushGroup(const Item& root, bool created)
{
    for (const Group& group : m_service.files.groups()) {
        if (group.root.id != root.id)
            continue;
        if (created) {
            NotifyGroupCreationArg arg;
            arg.group = m_service.records.group(group);
            m_service.server.push(&KDrelEventObject::signal_notifyGroupCreation, arg);
            // A new shared folder is a new link of the person's too.
            if (group.type == FileStore::kSharedGroup) {
                NotifyFileCreationArg links;
                links.myLinkInfos = {m_service.records.linkFolder(group)};
                m_service.server.push(&KDrelEventObject::signal_notifyFileCreation, links);
            }
        } else {
            NotifyGroupPropertyArg arg;
            arg.groups = {m_service.records.group(group)};
            m_service.server.push(&KDrelEventObject::signal_notifyGroupPropertyChanged, arg);
        }
    }
}

void Notifier::pushStorageFigures()
{
    if (!m_service.account.isSignedIn())
        return;
    m_service.server.push(&KDrelEventObject::signal_notifyActionsMapDefault,
                          {{"type", "CloudSpaceStorageInfoUpdated"},
                           {"usedSize", QString::number(m_service.files.usedBytes())},
                           {"totalSize", QString::number(m_service.account.totalBytes())},
                           {"onDisk", m_service.account.hasQuota() ? "0" : "1"}});
    if (!m_settingsTimer.isActive())
        m_settingsTimer.start();
}

} // namespace service
