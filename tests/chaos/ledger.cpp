/*
 * Keeps in memory what a test wrote and compares it with what can be seen of it afterwards: the
 * files on disk, the service's listing and the files in its store. Ledger::write fills the maps
 * that the checks read, so a cloud file that did not go through it counts as broken. The checks
 * return lists of paths, where an empty list means that nothing was found amiss. Chaos supplies
 * repeatable random numbers, and the free functions set up a conflict and show its dialog from a
 * second process.
 */
#include "ledger.h"

#include "platform/os/paths.h"
#include "support/base/display.h"
#include "support/base/files.h"
#include "support/base/runner.h"

#include <QCryptographicHash>
#include <QDir>

namespace test {
QString Ledger::write(const QString& localPath, const QByteArray& contents, const QString& cloudPath)
{
    const QString path = writeFile(localPath, contents);
    // Keyed by the path that writeFile returned, since changedSources reads the file back by this
    // key. A second write to the same path replaces the expected contents.
    m_sources.insert(path, contents);
    // Earlier contents stay in the set, because a listing may still show an older version; m_last
    // keeps just the newest, which missingFiles waits for.
    m_versions[cloudPath].insert(contents);
    m_last.insert(cloudPath, contents);
    m_unread.insert(cloudPath);
    return path;
}

QStringList Ledger::changedSources() const
{
    QStringList changed;
    for (auto source = m_sources.begin(); source != m_sources.end(); ++source) {
        if (readFile(source.key()) != source.value())
            changed << source.key();
    }
    return changed;
}

QStringList Ledger::brokenFiles(const QString& cloudFolder)
{
    QStringList broken;
    const Cloud::Item folder = m_cloud.find(cloudFolder);
    if (!folder.id.empty())
        collectBroken(folder, cloudFolder, broken);
    return broken;
}

void Ledger::collectBroken(const Cloud::Item& folder, const QString& path, QStringList& broken)
{
    for (const Cloud::Item& item : m_cloud.list(folder)) {
        const QString itemPath = path + '/' + QString::fromStdString(item.name);
        if (item.type == "folder") {
            collectBroken(item, itemPath, broken);
            continue;
        }
        // Every version written has a size of its own, so the listing's size tells which one it shows.
        const auto versions = m_versions.value(itemPath);
        // For a path that write never got, the set is empty and any_of is false, so the item is
        // reported.
        const bool known = std::ranges::any_of(versions, [&](const QByteArray& v) { return v.size() == item.size; });
        if (!known)
            broken << QStringLiteral("%1 (%2 bytes)").arg(itemPath).arg(item.size);
    }
}

QStringList Ledger::missingFiles(int patienceMs)
{
    QStringList missing;
    const auto arrived = [&] {
        // The condition may be tried many times, so each try starts with an empty list; after a
        // timeout it holds the findings of the last try.
        missing.clear();
        for (auto last = m_last.begin(); last != m_last.end(); ++last) {
            const Cloud::Item item = m_cloud.find(last.key());
            if (item.size != last.value().size())
                missing << last.key();
        }
        return missing.isEmpty();
    };
    if (!waitFor(arrived, patienceMs))
        return missing;
    // The sizes agree: now the bytes.
    for (auto last = m_last.begin(); last != m_last.end(); ++last) {
        if (readFile(storedCopyOf(last.value())) != last.value())
            missing << last.key() + " (other bytes in the store)";
    }
    // Taking the set out empties it, so a later call downloads just what was written since. After
    // a timeout above, this is not reached and the paths stay due for the next call.
    for (const QString& path : std::exchange(m_unread, {})) {
        if (m_cloud.download(m_cloud.find(path)) != m_last.value(path))
            missing << path + " (other bytes)";
    }
    return missing;
}

QString Ledger::storedCopyOf(const QByteArray& contents)
{
    // The name is the SHA-256 of the contents in hex, so equal contents written to two cloud paths
    // share one stored file.
    return os::paths::dataDir() + "/store/contents/"
           + QCryptographicHash::hash(contents, QCryptographicHash::Sha256).toHex();
}

QStringList Ledger::staged()
{
    return QDir(os::paths::dataDir() + "/store/staging").entryList(QDir::Files | QDir::Hidden);
}

// The generator is built from m_seed, which works because the class declares m_seed before
// m_random.
Chaos::Chaos(int defaultRounds)
    : m_seed(qEnvironmentVariableIsSet("NARVBOX_CHAOS_SEED") ? qgetenv("NARVBOX_CHAOS_SEED").toUInt()
                                                             : QRandomGenerator::system()->generate())
    , m_rounds(qEnvironmentVariableIsSet("NARVBOX_CHAOS_ROUNDS") ? qEnvironmentVariableIntValue("NARVBOX_CHAOS_ROUNDS")
                                                                 : defaultRounds)
    , m_random(m_seed)
{
    qInfo("NARVBOX_CHAOS_SEED=%u NARVBOX_CHAOS_ROUNDS=%d repeats this run", m_seed, m_rounds);
}

// The order makes the conflict: the copy is opened from the first upload, the cloud then moves on,
// and the local edit comes last, on an outdated base.
QString makeConflict(Cloud& cloud, const QString& name, const QByteArray& theirs, const QByteArray& mine,
                     Cloud::Item& file)
{
    file = cloud.upload(name, "first");
    const QString local = cloud.open(file);
    file = cloud.upload(name, theirs);
    if (writeFile(local, mine) != local)
        return {};
    const bool seen = waitFor([&] {
        narv::drel::GetConflictFileInfoArg arg;
        arg.fileId = file.id;
        arg.groupId = file.groupId;
        arg.localFilePath = local.toStdString();
        return !cloud.call<GetConflictFileInfoResult>("getConflictFileInfo", arg).taskId.empty();
    });
    return seen ? local : QString();
}

const QStringList kKeepVersionKeys[2] = {{"shift+Tab", "shift+Tab", "space", "Tab", "Tab", "space"},
                                         {"shift+Tab", "space", "Tab", "space"}};

QString showConflictInSibling(QProcess& sibling, const QString& name, const QString& local, int timeoutMs)
{
    sibling.start(os::paths::program("narvbox-sibling"),
                  {"show", "FileConflictDlg", "path=" + name, "filePath=" + local, "isConflict=true"});
    return theWindowNamed("Conflicting files", timeoutMs);
}

} // namespace test
