#include "programs/service/tasks/folder_walk.h"

#include "programs/service/failure.h"
#include "programs/service/store/names.h"

#include <QFile>

#include <filesystem>

#include <sys/stat.h>

namespace service {
namespace {

} // namespace

os::FileStamp folderStamp(const QString& path)
{
    struct stat status = {};
    if (::lstat(QFile::encodeName(path), &status) != 0)
        return {};
    return {0, status.st_mtim.tv_sec * 1'000'000'000 + status.st_mtim.tv_nsec, static_cast<qint64>(status.st_ino)};
}

namespace {

// QDir reports no errors, and silently leaves out the names that it cannot decode.
void addEntries(const QString& folder, const QString& prefix, const QString& excluded, QVector<LocalEntry>& entries)
try {
    for (const auto& entry : std::filesystem::directory_iterator(QFile::encodeName(folder).toStdString())) {
        const QString name = QFile::decodeName(entry.path().filename().c_str());
        const QString path = folder + '/' + name;
        if (entry.is_symlink() || isOwnFile(name) || path == excluded)
            continue;
        if (entry.is_directory())
            entries << LocalEntry{prefix + name, true, folderStamp(path)};
        else if (entry.is_regular_file())
            entries << LocalEntry{prefix + name, false, os::fileStamp(path).value_or(os::FileStamp())};
    }
} catch (const std::filesystem::filesystem_error& error) {
    throw Failure::ofFile(folder, error.code().value());
}

} // namespace

QVector<LocalEntry> walkFolder(const QString& folder, const QString& excluded, const std::atomic<bool>& stop)
{
    QVector<LocalEntry> entries;
    addEntries(folder, {}, excluded, entries);
    for (int i = 0; i < entries.size() && !stop; ++i) {
        if (const LocalEntry entry = entries[i]; entry.isFolder)
            addEntries(folder + '/' + entry.path, entry.path + '/', excluded, entries);
    }
    return entries;
}

} // namespace service
