#include "platform/localsearch/name_index.h"

#include <QFile>
#include <QStringMatcher>

#include <algorithm>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::optional<struct stat> statOf(const QString& path)
{
    struct stat info;
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    return info;
}

QString childPath(const QString& folder, const QString& name)
{
    return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

} // namespace

void NameIndex::Folder::add(const QString& name, qint64 size, qint64 modified)
{
    files.append({size, modified, quint32(names.size()), quint32(name.size())});
    names += name;
}

void NameIndex::setWatch(Watch watch, Unwatch unwatch)
{
    m_watch = std::move(watch);
    m_unwatch = std::move(unwatch);
}

bool NameIndex::build(const QStringList& roots, const std::atomic<bool>& stop)
{
    m_files.clear();
    m_roots.clear();
    for (const QString& root : roots) {
        const auto info = statOf(root);
        if (!info || !S_ISDIR(info->st_mode) || ::access(QFile::encodeName(root).constData(), R_OK | X_OK) != 0)
            continue;
        m_roots.insert(root, info->st_dev);
        walk(root, info->st_dev, stop);
    }
    return !m_roots.isEmpty();
}

void NameIndex::walk(const QString& top, quint64 device, const std::atomic<bool>& stop)
{
    QStringList pending{top};
    while (!pending.isEmpty() && !stop) {
        const QString folder = pending.takeLast();
        // Watched before it is read: what is made in it from now on comes as a notice, whether the reading saw it
        // or not.
        m_watch(folder);
        Folder files;
        QStringList subfolders;
        if (!readFolder(folder, device, files, subfolders)) {
            m_unwatch(folder);
            continue;
        }
        files.names.squeeze();
        files.files.squeeze();
        m_files.insert(folder, std::move(files));
        pending << subfolders;
    }
}

bool NameIndex::readFolder(const QString& folder, quint64 device, Folder& files, QStringList& subfolders) const
{
    const int descriptor = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    DIR* dir = ::fdopendir(descriptor);
    if (!dir) {
        ::close(descriptor);
        return false;
    }
    while (const dirent* entry = ::readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        if (entry->d_type == DT_LNK)
            continue;
        struct stat info;
        if (::fstatat(descriptor, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        const QString name = QFile::decodeName(entry->d_name);
        if (S_ISREG(info.st_mode))
            files.add(name, info.st_size, info.st_mtim.tv_sec);
        else if (S_ISDIR(info.st_mode) && info.st_dev == device)
            subfolders << childPath(folder, name);
    }
    ::closedir(dir);
    return true;
}

quint64 NameIndex::deviceOf(const QString& folder) const
{
    for (auto root = m_roots.cbegin(); root != m_roots.cend(); ++root) {
        if (folder == root.key() || folder.startsWith(childPath(root.key(), {})))
            return root.value();
    }
    return 0;
}

void NameIndex::forget(const QString& folder)
{
    const QString below = childPath(folder, {});
    for (auto it = m_files.begin(); it != m_files.end();) {
        if (it.key() == folder || it.key().startsWith(below))
            it = m_files.erase(it);
        else
            ++it;
    }
    m_unwatch(folder);
}

void NameIndex::refresh(const QString& folder, const std::atomic<bool>& stop)
{
    const quint64 device = deviceOf(folder);
    if (!device && !m_roots.contains(folder))
        return;
    Folder files;
    QStringList subfolders;
    if (!readFolder(folder, device, files, subfolders)) {
        forget(folder);
        return;
    }
    m_files.insert(folder, std::move(files));
    // Folders that went away take what was below them along.
    const QString below = childPath(folder, {});
    const QStringList known = m_files.keys();
    for (const QString& other : known) {
        if (!other.startsWith(below))
            continue;
        const QString child = below + other.mid(below.size()).section('/', 0, 0);
        if (!subfolders.contains(child))
            forget(child);
    }
    for (const QString& subfolder : subfolders) {
        if (!m_files.contains(subfolder))
            walk(subfolder, device, stop);
    }
}

QList<KSearchResultInfo> NameIndex::search(const QString& text, int order, int limit) const
{
    const QStringList words = text.trimmed().split(' ', Qt::SkipEmptyParts);
    QList<KSearchResultInfo> hits;
    if (words.isEmpty() || limit <= 0)
        return hits;
    std::vector<QStringMatcher> matchers;
    for (const QString& word : words)
        matchers.emplace_back(word, Qt::CaseInsensitive);
    for (auto folder = m_files.cbegin(); folder != m_files.cend(); ++folder) {
        const Folder& files = folder.value();
        for (const File& file : files.files) {
            const QStringView name = files.nameOf(file);
            const bool matches = std::all_of(matchers.begin(), matchers.end(),
                                             [&](const QStringMatcher& word) { return word.indexIn(name) >= 0; });
            if (!matches)
                continue;
            const QString text = name.toString();
            hits.append({text, childPath(folder.key(), text), file.size, KSearchResultInfo::fileTimeOf(file.modified)});
        }
    }
    const auto byPath = [](const KSearchResultInfo& a, const KSearchResultInfo& b) { return a.path < b.path; };
    const auto newestFirst = [&](const KSearchResultInfo& a, const KSearchResultInfo& b) {
        return a.modifiedTime != b.modifiedTime ? a.modifiedTime > b.modifiedTime : byPath(a, b);
    };
    const auto keep = hits.begin() + std::min<qsizetype>(limit, hits.size());
    if (order == kNewestFirst)
        std::partial_sort(hits.begin(), keep, hits.end(), newestFirst);
    else
        std::partial_sort(hits.begin(), keep, hits.end(), byPath);
    hits.erase(keep, hits.end());
    return hits;
}

qsizetype NameIndex::fileCount() const
{
    qsizetype count = 0;
    for (const Folder& files : m_files)
        count += files.files.size();
    return count;
}
