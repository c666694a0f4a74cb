/*
 * Usage events are read back by marking where the reporter's file ends and later taking only what
 * follows the mark. The mark is an inode and an offset, so it still holds when the full file is
 * renamed. Queries go through lines(), which reads the files afresh.
 */
#include "support/client/usage_events.h"

#include "platform/runtime/usage_reporter.h"
#include "support/base/files.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <sys/stat.h>

namespace test {
namespace {

struct FileState
{
    quint64 file = 0;
    qint64 size = 0;
};

FileState stateOf(const QString& path)
{
    struct stat status = {};
    // Inode 0 stands for a file that is not there, both in a mark and in lines().
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    return {quint64(status.st_ino), qint64(status.st_size)};
}

} // namespace

void UsageEvents::clear()
{
    const FileState state = stateOf(KDcInfoC::flush());
    m_file = state.file;
    m_offset = state.size;
}

QList<QByteArray> UsageEvents::lines() const
{
    const QString path = KDcInfoC::flush();
    QByteArray text = readFile(path);
    if (stateOf(path).file != m_file) {
        // The file filled up since the mark: its older part is the one before.
        const QString older = path + ".1";
        const FileState before = stateOf(older);
        // With the mark at byte 100 of a file since renamed to ".1", its bytes from 100 on come
        // first and the new file follows whole.
        const qint64 from = before.file == m_file ? m_offset : 0;
        text.prepend(before.file ? readFile(older).mid(from) : QByteArray());
    } else {
        text = text.mid(m_offset);
    }
    QList<QByteArray> found = text.split('\n');
    // A closing newline leaves an empty last piece, which names() would list as an event without a
    // name.
    found.removeAll({});
    return found;
}

QList<QVariantMap> UsageEvents::events(const QString& name) const
{
    QList<QVariantMap> found;
    for (const QByteArray& line : lines()) {
        const QJsonObject event = QJsonDocument::fromJson(line).object();
        if (event.value("event").toString() == name)
            found << event.value("fields").toObject().toVariantMap();
    }
    return found;
}

QVariantMap UsageEvents::last(const QString& name) const
{
    const QList<QVariantMap> found = events(name);
    return found.isEmpty() ? QVariantMap() : found.last();
}

QStringList UsageEvents::names() const
{
    QStringList found;
    for (const QByteArray& line : lines())
        found << QJsonDocument::fromJson(line).object().value("event").toString();
    return found;
}

} // namespace test
