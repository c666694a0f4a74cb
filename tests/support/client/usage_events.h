#pragma once

#include <QList>
#include <QStringList>
#include <QVariantMap>

namespace test {

/// The usage events that this process records from the moment the recorder is made or cleared, read back from the
/// platform's usage reporter: each with its name and its fields.
class UsageEvents
{
public:
    UsageEvents() { clear(); }

    /// Forgets what was recorded so far.
    void clear();

    /// The fields of each event of that name, oldest first.
    QList<QVariantMap> events(const QString& name) const;
    /// The fields of the latest event of that name; none when there is no such event.
    QVariantMap last(const QString& name) const;
    /// The names of all events, oldest first.
    QStringList names() const;

private:
    /// The lines written since the mark.
    QList<QByteArray> lines() const;

    // Where the file ended, and which file it was: when full, it is renamed and a new one begins.
    quint64 m_file = 0;
    qint64 m_offset = 0;
};

} // namespace test
