#include "platform/os/trash.h"

#include "platform/os/local_file.h"
#include "platform/os/save_file.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QUuid>

#include <unistd.h>

namespace os {
namespace {

QString recordOf(const QFileInfo& trashed)
{
    return trashed.path() + "/../info/" + trashed.fileName() + ".trashinfo";
}

/// The trash's records hold percent-encoded paths. Qt 5.15 writes them plain, so a name with "%" or a line break in it
/// would be restored to the wrong place. The record names \a originalPath, where the file is to be restored, though
/// the trash took it from \a trashedFrom.
bool completeRecord(const QString& originalPath, const QString& trashedFrom, const QFileInfo& trashed)
{
    QFile file(recordOf(trashed));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray record = file.readAll();
    const QByteArray key = "\nPath=";
    const int start = record.indexOf(key) + key.size();
    const QByteArray recorded = record.mid(start, record.lastIndexOf("\nDeletionDate=") - start);
    const QByteArray from = trashedFrom.toUtf8();
    if (!from.endsWith(recorded))
        return true;
    // A trash at the top of a disk may record paths from there.
    const QByteArray top = from.left(from.size() - recorded.size());
    QByteArray original = originalPath.toUtf8();
    if (original.startsWith(top))
        original = original.mid(top.size());
    const QByteArray encoded = original.toPercentEncoding("/");
    if (encoded == recorded)
        return true;
    return saveFile(file.fileName(), record.replace(start, recorded.size(), encoded));
}

/// Under \a path's own name, so that the trash shows it so.
bool trash(const QString& path, const QString& originalPath, QString* trashedPath)
{
    static QBasicMutex mutex;
    const QMutexLocker lock(&mutex);
    QString trashed;
    if (!QFile::moveToTrash(path, &trashed))
        return false;
    if (!completeRecord(originalPath, path, QFileInfo(trashed)))
        qWarning("The trash's record of %s could not be completed", qUtf8Printable(originalPath));
    if (trashedPath)
        *trashedPath = trashed;
    return true;
}

bool acceptable(const QString& absolutePath)
{
    return absolutePath.startsWith('/') && !absolutePath.contains(QChar::Null);
}

} // namespace

bool moveToTrash(const QString& absolutePath)
{
    if (!acceptable(absolutePath))
        return false;
    const QString path = QDir::cleanPath(absolutePath);
    return trash(path, path, nullptr);
}

// The spare is made beside the file, in a hidden folder of its own under the file's name, and the trash takes it from
// there as it would take the file: onto the same disk's trash where it takes the file, by a rename.
QString keepInTrash(const QString& absolutePath)
{
    if (!acceptable(absolutePath))
        return {};
    const QString path = QDir::cleanPath(absolutePath);
    const QFileInfo file(path);
    const QString folder = file.path() + "/.trash-" + QUuid::createUuid().toString(QUuid::Id128);
    if (!QDir().mkdir(folder))
        return {};
    const QString spare = folder + '/' + file.fileName();
    const bool made = ::link(QFile::encodeName(path), QFile::encodeName(spare)) == 0
                      || (QFile::copy(path, spare) && syncPaths({spare}));
    QString trashed;
    if (made && trash(spare, path, &trashed)) {
        const QFileInfo kept(trashed);
        if (syncFolder(kept.path()) && syncFolder(QFileInfo(recordOf(kept)).path())) {
            QDir().rmdir(folder);
            return trashed;
        }
        dropKeptInTrash(trashed);
    }
    QFile::remove(spare);
    QDir().rmdir(folder);
    return {};
}

void dropKeptInTrash(const QString& trashedPath)
{
    if (trashedPath.isEmpty())
        return;
    QFile::remove(trashedPath);
    QFile::remove(recordOf(QFileInfo(trashedPath)));
}

bool takeOutOfTrash(const QString& trashedPath, const QString& to)
{
    if (trashedPath.isEmpty() || !acceptable(to) || !renameExclusive(trashedPath, to))
        return false;
    if (!syncFolder(QFileInfo(to).path()))
        qWarning("The folder of %s could not be synced", qUtf8Printable(to));
    QFile::remove(recordOf(QFileInfo(trashedPath)));
    return true;
}

} // namespace os
