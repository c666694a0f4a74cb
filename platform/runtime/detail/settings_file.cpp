#include "platform/runtime/detail/settings_file.h"

#include "platform/os/paths.h"
#include "platform/runtime/logger.h"

#include <QDateTime>

#include <algorithm>

using namespace std::chrono_literals;

namespace qzr::detail {
namespace {

struct OpenFiles
{
    QMutex mutex;
    QHash<QString, SettingsFile*> byName;
};

OpenFiles& openFiles()
{
    static auto* const files = new OpenFiles;
    return *files;
}

bool isIniLine(const QByteArray& rawLine)
{
    const QByteArray line = rawLine.trimmed();
    if (line.contains('\0'))
        return false;
    if (line.startsWith('['))
        return line.contains(']');
    return line.isEmpty() || line.startsWith(';') || line.contains('=');
}

/// QSettings would drop what it cannot parse with its next write, so a damaged file is put out of its reach first.
void setAsideIfDamaged(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || std::ranges::all_of(file.readAll().split('\n'), isIniLine))
        return;
    const QString kept = path + QDateTime::currentDateTime().toString("'.damaged-'yyyyMMdd-hhmmss-zzz");
    if (file.rename(kept))
        KxLoggerLite::writeWarning("settings", QString("%1 is damaged; it is kept as %2").arg(path, kept));
}

} // namespace

SettingsFile& SettingsFile::named(const QString& name)
{
    const QMutexLocker lock(&openFiles().mutex);
    SettingsFile*& file = openFiles().byName[name];
    if (!file)
        file = new SettingsFile(os::paths::configDir() + '/' + name);
    return *file;
}

void SettingsFile::flushAll()
{
    const QMutexLocker lock(&openFiles().mutex);
    for (SettingsFile* file : qAsConst(openFiles().byName))
        file->flush();
}

SettingsFile::SettingsFile(const QString& path)
    : m_path(path)
    , m_view(std::make_unique<QSettings>(path, QSettings::IniFormat))
    , m_deferred(50ms, [this] { flush(); })
{
}

QVariant SettingsFile::value(const QString& key)
{
    const QMutexLocker lock(&m_mutex);
    if (const auto pending = m_pending.constFind(key); pending != m_pending.cend())
        return *pending;
    refresh();
    return m_view->value(key);
}

void SettingsFile::setValue(const QString& key, const QVariant& value)
{
    const QMutexLocker lock(&m_mutex);
    m_pending.insert(key, value);
    m_deferred.request();
}

void SettingsFile::sync()
{
    const QMutexLocker lock(&m_mutex);
    refresh();
    writePending();
}

void SettingsFile::refresh()
{
    FileStamp stamp = FileStamp::of(m_path);
    if (stamp == m_stamp)
        return;
    // QSettings goes by size and time alone, and would miss a file that was replaced within one tick of the clock.
    if (stamp.size == m_stamp.size && stamp.modifiedMs == m_stamp.modifiedMs) {
        if (QFile file(m_path); file.open(QIODevice::ReadOnly))
            file.setFileTime(QDateTime::fromMSecsSinceEpoch(++stamp.modifiedMs), QFile::FileModificationTime);
    }
    m_stamp = stamp;
    setAsideIfDamaged(m_path);
    m_view->sync();
}

void SettingsFile::flush()
{
    const QMutexLocker lock(&m_mutex);
    writePending();
}

void SettingsFile::writePending()
{
    if (m_pending.isEmpty())
        return;
    refresh();
    QSettings writer(m_path, QSettings::IniFormat);
    for (auto entry = m_pending.cbegin(); entry != m_pending.cend(); ++entry) {
        const QVariant stored = writer.value(entry.key());
        if (stored.type() != entry->type() || stored != *entry)
            writer.setValue(entry.key(), *entry);
    }
    m_pending.clear();
    writer.sync();
    if (writer.status() == QSettings::AccessError)
        KxLoggerLite::writeWarning("settings", m_path + " cannot be written");
    refresh();
}

} // namespace qzr::detail
