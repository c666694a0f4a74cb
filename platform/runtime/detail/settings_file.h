#pragma once

#include "platform/runtime/detail/deferred_flush.h"
#include "platform/runtime/detail/file_stamp.h"

#include <QMutex>
#include <QSettings>

#include <memory>

namespace qzr::detail {

/// One INI file of the settings, shared by all threads. QSettings parses, locks and merges; this class adds the
/// gathering of writes and the care for a damaged file.
class SettingsFile
{
public:
    /// \a name is relative to the configuration folder.
    static SettingsFile& named(const QString& name);
    static void flushAll();

    QString path() const { return m_path; }

    /// Invalid when there is none.
    QVariant value(const QString& key);
    void setValue(const QString& key, const QVariant& value);
    /// Takes in other processes' changes and writes ours.
    void sync();

private:
    explicit SettingsFile(const QString& path);

    void refresh();
    void flush();
    void writePending();

    const QString m_path;
    QMutex m_mutex;
    FileStamp m_stamp;
    /// Only ever read. It shares its memory with every other QSettings of this process on the same file.
    const std::unique_ptr<QSettings> m_view;
    QVariantMap m_pending;
    DeferredFlush m_deferred;
};

} // namespace qzr::detail
