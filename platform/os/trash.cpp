#include "platform/os/trash.h"

#include "platform/os/save_file.h"

#include <QDir>
#include <QFile>
#include <QMutex>

namespace os {
namespace {

/// The trash's records hold percent-encoded paths. Qt 5.15 writes them plain, so a name with "%" or a line break in it
/// would be restored to the wrong place.
bool encodeRecordedPath(const QString& originalPath, const QFileInfo& trashed)
{
    QFile file(trashed.path() + "/../info/" + trashed.fileName() + ".trashinfo");
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray record = file.readAll();
    const QByteArray key = "\nPath=";
    const int start = record.indexOf(key) + key.size();
    const QByteArray recorded = record.mid(start, record.lastIndexOf("\nDeletionDate=") - start);
    const QByteArray encoded = recorded.toPercentEncoding("/");
    if (encoded == recorded || !originalPath.toUtf8().endsWith(recorded))
        return true;
    return saveFile(file.fileName(), record.replace(start, recorded.size(), encoded));
}

} // namespace

bool moveToTrash(const QString& absolutePath)
{
    if (!absolutePath.startsWith('/') || absolutePath.contains(QChar::Null))
        return false;
    static QBasicMutex mutex;
    const QMutexLocker lock(&mutex);
    const QString path = QDir::cleanPath(absolutePath);
    QString trashedPath;
    if (!QFile::moveToTrash(path, &trashedPath))
        return false;
    if (!encodeRecordedPath(path, QFileInfo(trashedPath)))
        qWarning("The trash's record of %s could not be completed", qUtf8Printable(path));
    return true;
}

} // namespace os
