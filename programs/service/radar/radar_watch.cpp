#include "programs/service/radar/radar_watch.h"

#include "platform/cloud/events.h"
#include "platform/cloud/server.h"
#include "platform/runtime/background.h"
#include "programs/service/radar/radar_places.h"
#include "programs/service/tasks/folder_walk.h"

#include <QDateTime>
#include <QDirIterator>
#include <QFileInfo>

using namespace std::chrono_literals;

namespace service {
namespace {

/// Changes that come within this time of the first go out together: a whole batch of downloads, or the steps in which
/// a program saves one file.
constexpr auto kBatching = 100ms;
/// Keeps a push far below the limit of a frame.
constexpr int kEntriesPerPush = 2000;
/// The coarsest step in which a file system counts the times of folders (two seconds, on FAT). A folder changed less
/// long than that before its names were read may change again without its time moving.
constexpr qint64 kTimeStepNs = 2'000'000'000;

enum class Gone { Folder = 1, File = 2 };

QString base64(const QString& text)
{
    return QString::fromLatin1(text.toUtf8().toBase64());
}

QString parentOf(const QString& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash <= 0 ? QStringLiteral("/") : path.left(slash);
}

QString suffixOf(const QString& path)
{
    const QString name = path.mid(path.lastIndexOf('/') + 1);
    const qsizetype dot = name.lastIndexOf('.');
    return dot < 0 ? QString() : name.mid(dot + 1).toLower();
}

bool isFolder(const QString& path)
{
    const QFileInfo info(path);
    return info.isDir() && !info.isSymLink();
}

bool liesAtOrBelow(const QString& path, const QString& folder)
{
    return path == folder || (path.startsWith(folder) && path.size() > folder.size() && path[folder.size()] == '/');
}

using Entries = QVector<std::pair<QString, QString>>;

void pushEntries(cloud::Server& server, const QString& command, const Entries& entries)
{
    for (int first = 0; first < entries.size(); first += kEntriesPerPush) {
        QMap<QString, QString> message{{"commandline", command}};
        for (int i = first; i < std::min(entries.size(), first + kEntriesPerPush); ++i)
            message.insert(entries[i].first, entries[i].second);
        server.push(&KDrelEventObject::signal_notifyActionsMapForReadMessage, message);
    }
}

} // namespace

struct RadarWatch::Listing
{
    QStringList roots;
    QStringList folders;
    QStringList parents;
    bool recursive = false;
    Files files;
    /// The time of each folder when its names were read, which tells whether names changed before it was watched.
    QHash<QString, qint64> folderTimes;
    /// Folders whose time, being that recent when their names were read, tells nothing of what changed since.
    QSet<QString> recentFolders;

    /// Reads the folders of \a queue, and for a recursive listing all those below them.
    void read(int source, QStringList queue);
};

struct RadarWatch::Changes
{
    struct File
    {
        int source = 0;
        QString path;
        os::FileStamp stamp;
    };
    QVector<File> appeared;
    QVector<File> vanished;
    /// Of a source that lists what lies below its folders.
    QVector<std::pair<int, QString>> goneFolders;
    /// The source, the path and the path before.
    QVector<std::tuple<int, QString, QString>> modified;
    QSet<int> reload;
};

namespace {

/// The files of \a folder that the source lists, and with \a subfolders, the folders in it.
void listFolder(int source, const QString& folder, const RadarFilter& filter, QHash<QString, os::FileStamp>& files,
                QStringList* subfolders)
{
    QDirIterator entries(folder, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::System);
    while (entries.hasNext()) {
        const QString path = entries.next();
        const QFileInfo info = entries.fileInfo();
        if (info.isDir()) {
            if (subfolders && !info.isSymLink())
                *subfolders << path;
            continue;
        }
        if (filter.excludes(source, path))
            continue;
        if (const auto stamp = os::ownFileStamp(path))
            files.insert(path, *stamp);
    }
}

} // namespace

void RadarWatch::Listing::read(int source, QStringList queue)
{
    const RadarFilter filter;
    for (qsizetype i = 0; i < queue.size(); ++i) {
        const QString folder = queue[i];
        const qint64 now = QDateTime::currentMSecsSinceEpoch() * 1'000'000;
        const qint64 time = folderStamp(folder).modifiedNs;
        folders << folder;
        folderTimes.insert(folder, time);
        if (time > now - kTimeStepNs)
            recentFolders << folder;
        listFolder(source, folder, filter, files, recursive ? &queue : nullptr);
    }
}

RadarWatch::RadarWatch(cloud::Server& server)
    : m_server(server)
{
    m_batchTimer.setSingleShot(true);
    m_batchTimer.setInterval(kBatching);
    connect(&m_batchTimer, &QTimer::timeout, this, &RadarWatch::processTouched);

    connect(&m_watcher, &os::FolderWatcher::writing, this, [this](const QString& path) { m_beingWritten << path; });
    connect(&m_watcher, &os::FolderWatcher::written, this, [this](const QString& path) {
        m_beingWritten.remove(path);
        touch(path);
    });
    connect(&m_watcher, &os::FolderWatcher::removed, this, [this](const QString& path) {
        m_beingWritten.remove(path);
        // The watch of a folder that went has ended, also when one was made again in its place meanwhile or is made
        // before the notices are weighed: that one is another folder, which is read and watched anew.
        if (m_watched.contains(path)) {
            m_watcher.unwatch(path);
            for (auto watched = m_watched.begin(); watched != m_watched.end();)
                watched = liesAtOrBelow(*watched, path) ? m_watched.erase(watched) : std::next(watched);
            m_gone << path;
        }
        touch(path);
    });
    connect(&m_watcher, &os::FolderWatcher::overflowed, this, [this] {
        for (const int source : m_sources.keys())
            list(source, true);
    });
}

RadarWatch::~RadarWatch() = default;

void RadarWatch::setWatching(int source, bool on)
{
    if (on == isWatching(source) || !isRadarSource(source))
        return;
    if (on) {
        m_sources.insert(source, {});
        list(source, false);
    } else {
        m_sources.remove(source);
        rewatch();
    }
}

void RadarWatch::reload(int source)
{
    if (isWatching(source))
        list(source, false);
}

bool RadarWatch::isReady(int source) const
{
    return m_sources.value(source).ready;
}

QStringList RadarWatch::files(int source) const
{
    return m_sources.value(source).files.keys();
}

void RadarWatch::list(int source, bool announce)
{
    // Numbered across sources and switches, so that a listing of a source that was switched off and on is not taken.
    const int generation = ++m_generations;
    m_sources[source].generation = generation;
    const auto work = [source] {
        const RadarPlaces places = radarPlaces(source);
        Listing listing{.roots = places.folders, .parents = places.parents, .recursive = places.recursive};
        listing.read(source, places.folders);
        return listing;
    };
    qzr::runInBackground(this, work, [this, source, generation, announce](const Listing& listing) {
        onListed(source, generation, listing, announce);
    });
}

void RadarWatch::onListed(int source, int generation, const Listing& listing, bool announce)
{
    const auto found = m_sources.find(source);
    if (found == m_sources.end() || found->generation != generation)
        return;
    Source& watched = *found;
    Changes changes;
    if (announce) {
        for (auto file = listing.files.cbegin(); file != listing.files.cend(); ++file) {
            const auto known = watched.files.constFind(file.key());
            if (known == watched.files.cend())
                changes.appeared.push_back({source, file.key(), *file});
            else if (*known != *file)
                changes.modified.push_back({source, file.key(), file.key()});
        }
        for (auto known = watched.files.cbegin(); known != watched.files.cend(); ++known) {
            if (!listing.files.contains(known.key()))
                changes.vanished.push_back({source, known.key(), *known});
        }
    }
    watched.ready = true;
    watched.recursive = listing.recursive;
    watched.folders = {listing.folders.cbegin(), listing.folders.cend()};
    watched.parents = {listing.parents.cbegin(), listing.parents.cend()};
    watched.roots = {listing.roots.cbegin(), listing.roots.cend()};
    watched.files = listing.files;
    rewatch();
    lookAgain(listing, watched.files);
    send(changes);
    emit ready(source);
}

void RadarWatch::listBelow(int source, const QString& folder)
{
    const auto work = [source, folder] {
        Listing listing{.recursive = true};
        listing.read(source, {folder});
        return listing;
    };
    const int generation = m_sources.value(source).generation;
    qzr::runInBackground(this, work, [this, source, generation](const Listing& listing) {
        const auto found = m_sources.find(source);
        if (found == m_sources.end() || found->generation != generation)
            return;
        found->folders += {listing.folders.cbegin(), listing.folders.cend()};
        rewatch();
        // Files of the folder are new, and those that come once it is watched are told by the watcher.
        for (auto file = listing.files.cbegin(); file != listing.files.cend(); ++file)
            touch(file.key());
        lookAgain(listing, found->files);
    });
}

void RadarWatch::lookAgain(const Listing& listing, const Files& known)
{
    // Names that changed between the reading and the watching, or may have, are looked at again.
    QSet<QString> changed;
    for (auto folder = listing.folderTimes.cbegin(); folder != listing.folderTimes.cend(); ++folder) {
        if (listing.recentFolders.contains(folder.key()) || folderStamp(folder.key()).modifiedNs != *folder)
            changed << folder.key();
    }
    if (changed.isEmpty())
        return;
    // A folder that the listing found is known already, and looking at it again would only start another listing.
    QSet<QString> found(listing.folders.cbegin(), listing.folders.cend());
    found += {listing.parents.cbegin(), listing.parents.cend()};
    for (const QString& folder : std::as_const(changed)) {
        QDirIterator entries(folder, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::System);
        while (entries.hasNext()) {
            const QString path = entries.next();
            if (!found.contains(path))
                touch(path);
        }
    }
    for (auto file = known.cbegin(); file != known.cend(); ++file) {
        if (changed.contains(parentOf(file.key())))
            touch(file.key());
    }
}

void RadarWatch::touch(const QString& path)
{
    m_touched << path;
    if (!m_batchTimer.isActive())
        m_batchTimer.start();
}

void RadarWatch::processTouched()
{
    const RadarFilter filter;
    Changes changes;
    // A folder before what it held, which goes with it.
    QStringList touched(m_touched.cbegin(), m_touched.cend());
    m_touched.clear();
    touched.sort();
    for (const QString& path : std::as_const(touched))
        classify(path, filter, changes);
    m_gone.clear();
    rewatch();
    send(changes);
    for (const int source : std::as_const(changes.reload))
        list(source, true);
}

void RadarWatch::classify(const QString& path, const RadarFilter& filter, Changes& changes)
{
    const QString parent = parentOf(path);
    const auto stamp = os::ownFileStamp(path);
    const bool folder = !stamp && isFolder(path);
    for (auto each = m_sources.begin(); each != m_sources.end(); ++each) {
        const int source = each.key();
        Source& watched = *each;
        if (!watched.ready)
            continue;
        const bool listedHere = watched.folders.contains(parent);
        const auto known = watched.files.find(path);
        const bool usable = stamp && listedHere && !filter.excludes(source, path);
        if (known != watched.files.end() && !usable) {
            changes.vanished.push_back({source, path, *known});
            watched.files.erase(known);
        }
        if (!stamp && !folder) {
            // A folder of the source went.
            if (watched.roots.contains(path) || watched.parents.contains(path))
                changes.reload << source;
            else if (watched.recursive && watched.folders.contains(path))
                forgetFolder(source, watched, path, changes);
            else if (watched.folders.contains(path))
                changes.reload << source;
            continue;
        }
        if (folder) {
            if (m_gone.contains(path)
                && (watched.folders.contains(path) || watched.roots.contains(path) || watched.parents.contains(path)))
                changes.reload << source;
            else if (listedHere && watched.recursive && !watched.folders.contains(path))
                listBelow(source, path);
            else if (watched.parents.contains(parent) && !watched.folders.contains(path))
                changes.reload << source;
            continue;
        }
        if (!usable || m_beingWritten.contains(path))
            continue;
        if (known == watched.files.end()) {
            watched.files.insert(path, *stamp);
            changes.appeared.push_back({source, path, *stamp});
        } else if (*known != *stamp) {
            *known = *stamp;
            changes.modified.push_back({source, path, path});
        }
    }
}

void RadarWatch::forgetFolder(int source, Source& watched, const QString& folder, Changes& changes)
{
    changes.goneFolders.push_back({source, folder});
    for (auto each = watched.folders.begin(); each != watched.folders.end();)
        each = liesAtOrBelow(*each, folder) ? watched.folders.erase(each) : std::next(each);
    for (auto file = watched.files.begin(); file != watched.files.end();)
        file = liesAtOrBelow(file.key(), folder) ? watched.files.erase(file) : std::next(file);
}

void RadarWatch::rewatch()
{
    QSet<QString> needed;
    for (const Source& source : std::as_const(m_sources))
        needed += source.folders + source.parents;
    // The folders below one that is no longer needed keep their watches, and with them the notices not read yet.
    for (const QString& folder : m_watched - needed)
        m_watcher.unwatch(folder, os::FolderWatcher::Below::Kept);
    m_watched &= needed;
    for (const QString& folder : std::as_const(needed)) {
        if (!m_watched.contains(folder) && m_watcher.watch(folder))
            m_watched << folder;
    }
}

void RadarWatch::send(const Changes& changes)
{
    Entries added;
    Entries deleted;
    Entries modified;
    QMap<int, QStringList> arrived;
    const auto source = [](int id) { return QString::number(id); };
    const auto deletion = [&](int id, Gone what, const QString& path) {
        deleted.push_back(
            {base64(QStringLiteral("%1|%2|%3").arg(id).arg(static_cast<int>(what)).arg(path)), source(id)});
    };

    // A file that went from one place and came to another with all that it had was renamed or moved.
    QHash<qint64, qsizetype> vanishedByInode;
    for (qsizetype i = 0; i < changes.vanished.size(); ++i)
        vanishedByInode.insert(changes.vanished[i].stamp.inode, i);
    QSet<qsizetype> renamed;
    for (const Changes::File& file : changes.appeared) {
        const qsizetype before = vanishedByInode.value(file.stamp.inode, -1);
        const Changes::File* old = before < 0 ? nullptr : &changes.vanished[before];
        arrived[file.source] << file.path;
        if (!old || renamed.contains(before) || old->source != file.source || old->stamp != file.stamp) {
            added.push_back({base64(file.path), source(file.source)});
            continue;
        }
        renamed << before;
        // Another suffix makes another kind of file.
        if (suffixOf(old->path) == suffixOf(file.path)) {
            modified.push_back(
                {base64(file.path) + '|' + base64(old->path) + '|' + source(file.source), source(file.source)});
        } else {
            deletion(old->source, Gone::File, old->path);
            added.push_back({base64(file.path), source(file.source)});
        }
    }
    for (qsizetype i = 0; i < changes.vanished.size(); ++i) {
        if (!renamed.contains(i))
            deletion(changes.vanished[i].source, Gone::File, changes.vanished[i].path);
    }
    for (const auto& [id, folder] : changes.goneFolders)
        deletion(id, Gone::Folder, folder);
    for (const auto& [id, path, before] : changes.modified) {
        arrived[id] << path;
        modified.push_back({base64(path) + '|' + base64(before) + '|' + source(id), source(id)});
    }

    if (m_server.clientCount() > 0) {
        pushEntries(m_server, "RadarFileDelete", deleted);
        pushEntries(m_server, "RadarFileAdd", added);
        pushEntries(m_server, "RadarFileModify", modified);
    }
    for (auto each = arrived.cbegin(); each != arrived.cend(); ++each)
        emit this->arrived(each.key(), *each);
}

} // namespace service
