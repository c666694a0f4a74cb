#pragma once

#include "programs/service/store/file_store.h"

#include <QSet>
#include <QTimer>

namespace service {

class Service;
struct TaskChanges;

/// The cloud backup of the files that a radar finds: each goes up through the transfer list into the source's backup
/// folder, those there already and those that arrive later. The switch of each source is the person's setting, which
/// Narvbox reads; the counts of a backup are told to every client when asked for, and as its uploads go. Operations
/// throw Failure.
class RadarBackup : public QObject
{
public:
    struct Result
    {
        int succeeded = 0;
        int failed = 0;
        qint64 succeededSize = 0;
        /// Seconds since 1970; 0 when nothing failed.
        qint64 lastFailure = 0;
    };

    explicit RadarBackup(Service& service);

    /// The source of a backup, such as "tencentRadar"; 0 for a name that names none.
    static int sourceOf(const QString& backupType);
    bool isOn(int source) const;
    /// Off, it cancels the transfers that are still to come, and keeps what went up.
    void setOn(int source, bool on);
    Result result(int source);
    /// Pushes the result as "GetBackupResult".
    void tell(int source);
    /// The cloud copy of a file that a radar lists, once its backup holds the file as it is.
    std::optional<Item> copyOf(const QString& path);

private:
    void backUp(int source, const QStringList& paths);
    /// The folder of the source's backups in the person's cloud documents.
    std::optional<Item> folder(int source, bool make);
    /// The folders of that path that exist, from the root of the person's cloud documents down.
    QVector<Item> trailOf(const QStringList& names);
    /// A backup that was made while its folders went by their fixed names moves, once a run, to where the names of
    /// the translation in use put it, so that the person finds it where the radar backs up now.
    void adoptFormerFolder(int source);
    void onTasksChanged(const TaskChanges& changes);

    Service& m_service;
    /// The uploads of this run, with their sources, whose counts change as they go.
    QHash<qint64, int> m_uploads;
    QSet<int> m_toTell;
    /// Files that could not be sent at all, with when, by source.
    QHash<int, QHash<QString, qint64>> m_refused;
    QTimer m_tellTimer;
    /// "<user>/<source>" of the backups whose former folder was looked for in this run.
    QSet<QString> m_adopted;
};

} // namespace service
