#include "programs/service/radar/radar_backup.h"

#include "platform/cloud/events.h"
#include "platform/runtime/radar_files.h"
#include "platform/runtime/registry.h"
#include "programs/service/radar/radar_places.h"
#include "programs/service/service.h"

#include <QDateTime>
#include <QFileInfo>

using namespace std::chrono_literals;

namespace service {
namespace {

/// The counts of running backups go out at this pace.
constexpr auto kTellPace = 500ms;

struct Backup
{
    int source;
    /// The name that Narvbox gives the backup.
    const char* type;
};

const Backup kBackups[] = {
    {QQRadar, "tencentRadar"},
    {WechatRadar, "wechatRadar"},
    {DownloadsRadar, "webdownloadRadar"},
    {DesktopRadar, "desktopRadar"},
};

const Backup* backupOf(int source)
{
    for (const Backup& backup : kBackups) {
        if (backup.source == source)
            return &backup;
    }
    return nullptr;
}

/// The folders of a source's backup from the root of the person's documents, by the names that Narvbox knows them by.
QStringList backupPath(int source, qzr::radar::Names names = qzr::radar::Names::InUse)
{
    return qzr::radar::backupRoot(names) << qzr::radar::backupFolderName(source, names);
}

} // namespace

RadarBackup::RadarBackup(Service& service)
    : m_service(service)
{
    m_tellTimer.setSingleShot(true);
    m_tellTimer.setInterval(kTellPace);
    connect(&m_tellTimer, &QTimer::timeout, this, [this] {
        for (const int source : std::exchange(m_toTell, {}))
            guarded(this, &RadarBackup::tell)(source);
    });
    connect(&service.tasks, &TaskQueue::changed, this, &RadarBackup::onTasksChanged);
    // What arrived while the service did not run is found when the radar has read its folders.
    connect(&service.radar, &RadarWatch::ready, this, [this](int source) {
        if (isOn(source))
            guarded(this, &RadarBackup::backUp)(source, m_service.radar.files(source));
    });
    connect(&service.radar, &RadarWatch::arrived, this, [this](int source, const QStringList& paths) {
        if (isOn(source))
            guarded(this, &RadarBackup::backUp)(source, paths);
    });
}

int RadarBackup::sourceOf(const QString& backupType)
{
    for (const Backup& backup : kBackups) {
        if (backupType.compare(backup.type, Qt::CaseInsensitive) == 0)
            return backup.source;
    }
    return 0;
}

bool RadarBackup::isOn(int source) const
{
    const Backup* backup = backupOf(source);
    const QString user = m_service.account.userId();
    return backup && !user.isEmpty()
           && qzr::RegistryKey::cloud()
                  .value(QStringLiteral("usercenter/%1/narvbox/backup/%2Backup").arg(user, backup->type), false)
                  .toBool();
}

void RadarBackup::setOn(int source, bool on)
{
    const Backup* backup = backupOf(source);
    const QString user = m_service.account.userId();
    if (!backup || user.isEmpty())
        throw Failure{ErrorCode::InvalidArgument, Service::tr("There is no such backup.")};
    qzr::RegistryKey::cloud().setValue(QStringLiteral("usercenter/%1/narvbox/backup/%2Backup").arg(user, backup->type),
                                       on);
    qzr::RegistryKey::flush();
    m_refused.remove(source);
    if (on) {
        backUp(source, m_service.radar.files(source));
        return;
    }
    const auto stored = folder(source, false);
    if (!stored)
        return;
    const QVector<qint64> open =
        m_service.storage.database.rows("SELECT id FROM tasks WHERE list <> 2 AND folder_id = ?", {stored->id},
                                        [](const Database::Row& row) { return row.value(0).toLongLong(); });
    m_service.storage.database.transaction([&] {
        for (const qint64 id : open)
            m_service.tasks.apply(TaskAction::Cancel, id);
    });
}

RadarBackup::Result RadarBackup::result(int source)
{
    Result result;
    const auto stored = folder(source, false);
    if (!stored)
        return result;
    for (const Item& child : m_service.files.children(stored->id)) {
        if (child.isFolder)
            continue;
        ++result.succeeded;
        result.succeededSize += child.size;
    }
    static_assert(static_cast<int>(TaskStatus::Error) == 5, "The statement holds this number.");
    const auto failures = m_service.storage.database.row(
        "SELECT count(*), coalesce(max(time), 0) FROM tasks WHERE folder_id = ? AND status = 5", {stored->id},
        [](const Database::Row& row) { return std::pair(row.value(0).toInt(), row.value(1).toLongLong()); });
    if (failures) {
        result.failed = failures->first;
        result.lastFailure = failures->second;
    }
    const QHash<QString, qint64> refused = m_refused.value(source);
    result.failed += refused.size();
    for (const qint64 time : refused)
        result.lastFailure = std::max(result.lastFailure, time);
    return result;
}

void RadarBackup::tell(int source)
{
    const Backup* backup = backupOf(source);
    if (!backup)
        throw Failure{ErrorCode::InvalidArgument, Service::tr("There is no such backup.")};
    const Result counts = result(source);
    m_service.server.push(&KDrelEventObject::signal_notifyActionsMapForReadMessage,
                          {{"commandline", "GetBackupResult"},
                           {"BackupType", backup->type},
                           {"succeed", QString::number(counts.succeeded)},
                           {"failed", QString::number(counts.failed)},
                           {"succeedFileSize", QString::number(counts.succeededSize)},
                           {"lastFailTime", QString::number(counts.lastFailure)}});
}

std::optional<Item> RadarBackup::copyOf(const QString& path)
{
    const QFileInfo file(path);
    if (!file.isFile() || file.isSymLink())
        return std::nullopt;
    for (const Backup& backup : kBackups) {
        if (!m_service.radar.files(backup.source).contains(path))
            continue;
        const auto stored = folder(backup.source, false);
        if (!stored)
            continue;
        const std::optional<Item> copy = m_service.files.findChild(stored->id, file.fileName());
        if (copy && !copy->isFolder && copy->size == file.size())
            return copy;
    }
    return std::nullopt;
}

void RadarBackup::backUp(int source, const QStringList& paths)
{
    if (paths.isEmpty())
        return;
    const Item target = *folder(source, true);
    // A file that went up as it is, or that is on its way, is not sent again.
    QHash<QString, qint64> there;
    for (const Item& child : m_service.files.children(target.id)) {
        if (!child.isFolder)
            there.insert(child.name, child.size);
    }
    const QVector<QString> open =
        m_service.storage.database.rows("SELECT local_path FROM tasks WHERE list <> 2 AND folder_id = ?", {target.id},
                                        [](const Database::Row& row) { return row.value(0).toString(); });
    const QSet<QString> queued(open.cbegin(), open.cend());
    QVector<Task> uploads;
    for (const QString& path : paths) {
        const QFileInfo file(path);
        // Only what the radar lists of the source goes up: a program in the downloads is no received document, and
        // a link there brings the bytes of whatever it leads to.
        if (!file.isFile() || file.isSymLink() || !qzr::radar::isListedSuffix(source, file.suffix())
            || queued.contains(path) || there.value(file.fileName(), -1) == file.size())
            continue;
        try {
            uploads << uploadTask(path, target, file.fileName());
        } catch (const Failure& failure) {
            // Such as a name that the cloud cannot hold: it counts among the failures.
            logFailure({failure.code, path + ": " + failure.message});
            m_refused[source].insert(path, QDateTime::currentSecsSinceEpoch());
            m_toTell << source;
        }
    }
    if (!m_toTell.isEmpty() && !m_tellTimer.isActive())
        m_tellTimer.start();
    if (uploads.isEmpty())
        return;
    for (const qint64 id : m_service.tasks.add(uploads))
        m_uploads.insert(id, source);
}

std::optional<Item> RadarBackup::folder(int source, bool make)
{
    if (!backupOf(source))
        return {};
    adoptFormerFolder(source);
    FileStore& files = m_service.files;
    const QStringList names = backupPath(source);
    if (!make) {
        const QVector<Item> trail = trailOf(names);
        return trail.size() == names.size() ? std::optional(trail.last()) : std::nullopt;
    }
    Item folder = files.personalRoot();
    m_service.storage.database.transaction([&] {
        for (const QString& name : names)
            folder = files.ensureFolder(folder, name);
    });
    return folder;
}

QVector<Item> RadarBackup::trailOf(const QStringList& names)
{
    QVector<Item> trail;
    Item folder = m_service.files.personalRoot();
    for (const QString& name : names) {
        const std::optional<Item> child = m_service.files.findChild(folder.id, name);
        if (!child || !child->isFolder)
            break;
        trail << (folder = *child);
    }
    return trail;
}

void RadarBackup::adoptFormerFolder(int source)
{
    const QStringList former = backupPath(source, qzr::radar::Names::Fixed);
    const QStringList current = backupPath(source);
    const QString adopted = m_service.account.userId() + '/' + QString::number(source);
    if (former == current || m_adopted.contains(adopted))
        return;
    m_adopted << adopted;
    const QVector<Item> trail = trailOf(former);
    if (trail.size() != former.size())
        return;
    FileStore& files = m_service.files;
    const Item backup = trail.last();
    // What cannot move stays where it is, whole, and the backup goes on under the new names.
    std::optional<Failure> failure;
    m_service.storage.database.transaction([&] {
        failure = m_service.storage.database.attempt([&] {
            Item parent = files.personalRoot();
            for (const QString& name : current.mid(0, current.size() - 1))
                parent = files.ensureFolder(parent, name);
            // Moved whole, the folder keeps its uploads to come. Where a backup under the new names began meanwhile,
            // what the former one holds and the new one lacks joins it, and a file of the same name stays where it was.
            qsizetype emptied = trail.size() - 1;
            if (const std::optional<Item> there = files.findChild(parent.id, current.last());
                there && there->isFolder) {
                for (const Item& child : files.children(backup.id)) {
                    if (!files.findChild(there->id, child.name))
                        files.move(child, *there);
                }
                emptied = trail.size();
            } else {
                files.move(backup, parent, current.last());
            }
            // The former folders that are left empty go, from the inside out: the cloud then holds no second set of
            // names.
            for (qsizetype at = emptied - 1; at >= 0; --at) {
                if (!files.children(trail.at(at).id).isEmpty())
                    break;
                files.removeCompletely(files.item(trail.at(at).id));
            }
        });
    });
    if (failure)
        logFailure(*failure);
}

void RadarBackup::onTasksChanged(const TaskChanges& changes)
{
    for (const QSet<qint64>* ids : {&changes.added, &changes.changed}) {
        for (const qint64 id : *ids) {
            if (const auto upload = m_uploads.constFind(id); upload != m_uploads.cend())
                m_toTell << *upload;
        }
    }
    for (const Task& task : changes.removed) {
        if (const auto upload = m_uploads.find(task.id); upload != m_uploads.end()) {
            m_toTell << *upload;
            m_uploads.erase(upload);
        }
    }
    if (!m_toTell.isEmpty() && !m_tellTimer.isActive())
        m_tellTimer.start();
}

} // namespace service
