#pragma once

#include "support/cloud/cloud.h"

#include <QHash>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>

namespace test {

/// What a round of faults handed to the service: the person's files as they were written, and every state that each
/// cloud path may show. It judges what the service shows against that.
class Ledger
{
public:
    explicit Ledger(Cloud& cloud)
        : m_cloud(cloud)
    {
    }

    /// Writes a file of the person's, below the home folder, which is to end up stored at \a cloudPath.
    QString write(const QString& localPath, const QByteArray& contents, const QString& cloudPath);

    /// The person's files that are not as they were written.
    QStringList changedSources() const;
    /// The files below \a cloudFolder, and in its folders, that show something never written: a half or mixed file.
    QStringList brokenFiles(const QString& cloudFolder);
    /// Until every path holds its last contents; the paths that do not. The service's listing and its store are
    /// compared for every path, and what was written since the last call is also read back through the service.
    QStringList missingFiles(int patienceMs = 60000);
    /// Where the service's store keeps these contents.
    static QString storedCopyOf(const QByteArray& contents);
    /// Files below the service's staging folder, which only a running task may hold.
    static QStringList staged();

private:
    void collectBroken(const Cloud::Item& folder, const QString& path, QStringList& broken);

    Cloud& m_cloud;
    QHash<QString, QByteArray> m_sources;
    QHash<QString, QSet<QByteArray>> m_versions;
    QHash<QString, QByteArray> m_last;
    QSet<QString> m_unread;
};

/// A real conflict of a file called \a name: its local copy, opened from the cloud, holds \a mine, while the cloud's
/// version has moved on to \a theirs, which \a file then is. The local copy's path, once the service has seen the
/// conflict; empty when it does not.
QString makeConflict(Cloud& cloud, const QString& name, const QByteArray& theirs, const QByteArray& mine,
                     Cloud::Item& file);

/// The keys that keep a version in the conflict dialog, with the backup kept: from the confirmation, which has the
/// focus, to the version's row and back. The cloud's, then the local one.
extern const QStringList kKeepVersionKeys[2];

/// Has a module of the suite, the sibling program, show the conflict dialog of the local copy \a local of \a name, and
/// leave its result to the add-on's handler. The dialog's window, or empty when it does not show within \a timeoutMs.
QString showConflictInSibling(QProcess& sibling, const QString& name, const QString& local, int timeoutMs);

/// A seeded source of faults: the seed comes from NARVBOX_CHAOS_SEED, or else from the system, and is printed, so
/// that a failed run can be repeated. NARVBOX_CHAOS_ROUNDS gives the number of rounds.
class Chaos
{
public:
    explicit Chaos(int defaultRounds);

    int rounds() const { return m_rounds; }
    quint32 seed() const { return m_seed; }
    /// In [low, high].
    int between(int low, int high) { return m_random.bounded(low, high + 1); }
    QByteArray noise(int size) { return test::noise(size, m_random.generate()); }

private:
    quint32 m_seed;
    int m_rounds;
    QRandomGenerator m_random;
};

} // namespace test
