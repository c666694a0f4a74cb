#include "ledger.h"
#include "platform/os/paths.h"
#include "support/base/display.h"
#include "support/base/files.h"
#include "support/base/profile.h"
#include "support/base/runner.h"
#include "support/desktop/fake_desktop.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>

#include <csignal>
#include <unistd.h>

using namespace narv::drel;

namespace {

enum class Victim { Service, AddOn };
constexpr qint64 kOtherDiskSize = 512 * 1024 * 1024;
enum class Plan { KeepCloud, KeepLocal };

} // namespace

/// Conflicts of real edits settled by the add-on in a module of the suite, the sibling program, while that module or
/// the service is killed at a random step of the plan. Afterwards both versions of the file are there, whole.
class ConflictKillsTest : public QObject
{
    Q_OBJECT

    std::optional<test::Cloud> m_cloud;
    test::Chaos m_chaos{3};
    QSet<int> m_sizes;

    QByteArray freshContents()
    {
        int size = 0;
        do
            size = m_chaos.between(1'000'000, 2'000'000);
        while (m_sizes.contains(size));
        m_sizes.insert(size);
        return m_chaos.noise(size);
    }

    QString backupFolder() const { return m_cloud->proxy().loginInfo().cloudFileRoot + "/cachebackup"; }

    /// The sizes of the listed versions of \a file.
    QList<qint64> versionSizes(const CloudItem& file)
    {
        const auto answer = m_cloud->ask("listVersions", {{"fileId", QString::fromStdString(file.id)}});
        const QJsonObject data = QJsonDocument::fromJson(cloud::entry(answer.resultMap, "data").toUtf8()).object();
        QList<qint64> sizes;
        for (const QJsonValue version : data["versions"].toArray())
            sizes << qint64(version["size"].toDouble());
        return sizes;
    }

    /// The trashes that a replaced local copy may be kept in: the home's, and that of the disk of a cache moved away.
    QStringList m_trashes{QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Trash/files"};

    /// Where \a contents are kept whole: the local copy, a backup, a trash, the cloud's versions.
    QStringList placesOf(const QByteArray& contents, const QString& local, const CloudItem& file)
    {
        QStringList places;
        if (test::readFile(local) == contents)
            places << "the local copy";
        for (const QString& name : QDir(backupFolder()).entryList(QDir::Files)) {
            if (test::readFile(backupFolder() + '/' + name) == contents)
                places << "backup " + name;
        }
        for (const QString& trash : m_trashes) {
            for (const QString& name : QDir(trash).entryList(QDir::Files)) {
                if (QFileInfo(trash + '/' + name).size() == contents.size()
                    && test::readFile(trash + '/' + name) == contents)
                    places << "the trash";
            }
        }
        if (versionSizes(file).contains(contents.size())
            && test::readFile(test::Ledger::storedCopyOf(contents)) == contents)
            places << "the cloud";
        return places;
    }

    /// The whole of one list of Transfers, page after page: the rows of conflicts that an earlier round left standing
    /// move to its top whenever the service comes back and meets them again.
    QJsonArray transferList(const QString& parent, const QString& filter)
    {
        constexpr int kPage = 50;
        QJsonArray tasks;
        for (int offset = 0;; offset += kPage) {
            const auto answer = m_cloud->ask("getTransFileListInfo", {{"taskID", parent},
                                                                      {"filter", filter},
                                                                      {"offset", QString::number(offset)},
                                                                      {"count", QString::number(kPage)}});
            const QJsonArray page =
                QJsonDocument::fromJson(cloud::entry(answer.resultMap, "data").toUtf8())["tasks"].toArray();
            for (const QJsonValue task : page)
                tasks.append(task);
            if (page.size() < kPage)
                return tasks;
        }
    }

    /// Every transfer of every list, with the files of each group, for a failure that tells what the service did.
    QString transfers()
    {
        QStringList told;
        const std::function<void(const QString&, int)> listOf = [&](const QString& parent, int depth) {
            for (const QString filter : {"1", "3"}) {
                for (const QJsonValue task : transferList(parent, filter)) {
                    told << QStringLiteral("%1list %2: task %3 type %4 status %5 %6: %7")
                                .arg(QString(depth * 2, ' '), filter, task["taskId"].toString())
                                .arg(task["type"].toInt())
                                .arg(task["status"].toInt())
                                .arg(task["localPath"].toString(), task["errorMessage"].toString());
                    if (task["hasChildren"].toBool() && depth == 0)
                        listOf(task["taskId"].toString(), depth + 1);
                }
            }
        };
        listOf("0", 0);
        const QList<QByteArray> log = test::readFile(os::paths::stateDir() + "/narvbox-service.log").split('\n');
        for (const QByteArray& line : log.mid(std::max<qsizetype>(0, log.size() - 40)))
            told << QString::fromUtf8(line);
        return told.join('\n');
    }

    /// A real conflict of a file called \a name in the sync folder \a folder, as makeConflict() makes one of a copy in
    /// the cache: its cloud version moved on to \a theirs while it was edited here to hold \a mine.
    QString makeSyncFolderConflict(const QString& folder, const QString& name, const QByteArray& theirs,
                                   const QByteArray& mine, CloudItem& file)
    {
        const QString local = test::writeFile(folder + '/' + name, "first");
        const QString cloudPath = QFileInfo(folder).fileName() + '/' + name;
        if (!test::waitFor([&] { return !m_cloud->find(cloudPath).id.empty(); }))
            return {};
        m_cloud->upload(name, theirs, m_cloud->find(QFileInfo(folder).fileName()));
        file = m_cloud->find(cloudPath);
        if (test::writeFile(local, mine) != local)
            return {};
        const bool seen = test::waitFor([&] {
            GetConflictFileInfoArg arg;
            arg.localFilePath = local.toStdString();
            return !m_cloud->call<GetConflictFileInfoResult>("getConflictFileInfo", arg).taskId.empty();
        });
        return seen ? local : QString();
    }

    /// One conflict of a file called \a name settled while a program is killed; afterwards both versions are there,
    /// whole. The file lies in the sync folder \a syncFolder when there is one, and is a copy in the cache otherwise.
    void playRound(int round, const QString& name, const QString& syncFolder = {})
    {
        const QByteArray theirs = freshContents(), mine = freshContents();
        CloudItem file;
        const QString local = syncFolder.isEmpty() ? test::makeConflict(*m_cloud, name, theirs, mine, file)
                                                   : makeSyncFolderConflict(syncFolder, name, theirs, mine, file);
        QVERIFY(!local.isEmpty());

        const auto plan = Plan(m_chaos.between(0, 1));
        const auto victim = Victim(m_chaos.between(0, 1));
        const int delayMs = m_chaos.between(0, 7000);
        m_cloud->setSpeedLimit(m_chaos.between(400'000, 800'000));

        // The module shows the dialog itself, and leaves its result to the add-on's handler.
        QProcess sibling;
        sibling.setProcessChannelMode(QProcess::ForwardedChannels);
        const QString cloudPath = syncFolder.isEmpty() ? name : QFileInfo(syncFolder).fileName() + '/' + name;
        const QString dialog = test::showConflictInSibling(sibling, cloudPath, local, 20000);
        QVERIFY(!dialog.isEmpty());
        test::xdotool(QStringList{"windowactivate", "--sync", dialog, "key", "--clearmodifiers", "--delay", "50"}
                      + test::kKeepVersionKeys[int(plan)]);
        QTest::qWait(delayMs);
        QString step;
        for (const char* heading : {"Updating the document ...", "Downloading backup file ...",
                                    "Uploading the document ...", "Update failed ...", "Conflicting files"}) {
            const QStringList search{"search", "--onlyvisible",
                                     "--pid",  QString::number(sibling.processId()),
                                     "--name", QStringLiteral("^%1$").arg(heading)};
            if (!test::xdotool(search).isEmpty())
                step = heading;
        }
        qInfo("Round %d: keeping the %s version, %s is killed after %d ms, at \"%s\"", round,
              plan == Plan::KeepCloud ? "cloud" : "local", victim == Victim::Service ? "the service" : "the module",
              delayMs, qPrintable(step));
        if (victim == Victim::Service)
            m_cloud->kill();
        else
            ::kill(pid_t(sibling.processId()), SIGKILL);

        // Whatever the module was doing, it ends; the service's work finishes at full speed.
        m_cloud->setSpeedLimit(0);
        if (victim == Victim::Service)
            QTest::qWait(3000);
        sibling.kill();
        sibling.waitForFinished();
        QVERIFY(test::waitFor([] { return test::Ledger::staged().isEmpty(); }));

        const QByteArray inLocal = test::readFile(local);
        QVERIFY2(inLocal == mine || inLocal == theirs,
                 qPrintable(QStringLiteral("The local copy holds %1 bytes").arg(inLocal.size())));
        for (const QString& backup : QDir(backupFolder()).entryList(QDir::Files)) {
            const QByteArray kept = test::readFile(backupFolder() + '/' + backup);
            QVERIFY2(kept == mine || kept == theirs,
                     qPrintable(QStringLiteral("%1 holds %2 bytes").arg(backup).arg(kept.size())));
        }
        const QStringList ofMine = placesOf(mine, local, file), ofTheirs = placesOf(theirs, local, file);
        qInfo("The edit is in %s; the cloud's version in %s", qPrintable(ofMine.join(", ")),
              qPrintable(ofTheirs.join(", ")));
        QVERIFY(!ofMine.isEmpty());
        QVERIFY(ofTheirs.contains("the cloud"));
        // The next round's backups are its own.
        QDir(backupFolder()).removeRecursively();
    }

private slots:
    void initTestCase()
    {
        m_cloud.emplace();
        m_cloud->signIn();
    }

    void cleanupTestCase()
    {
        test::killProcesses("narvbox-sibling");
        m_cloud->stop();
    }

    void bothVersionsSurviveKillsAtEveryStep()
    {
        // The backup's folder opens into nothing.
        test::FakeDesktop desktop;
        for (int round = 0; round < m_chaos.rounds() && !QTest::currentTestFailed(); ++round)
            playRound(round, QStringLiteral("round %1.bin").arg(round));
    }

    // A file of a sync folder, whose conflict the dialog settles in that folder, and after which the file syncs on.
    void bothVersionsSurviveKillsInASyncFolder()
    {
        const QString folder = test::homePath("Projects");
        QDir().mkpath(folder);
        QVERIFY(m_cloud->ask("addSyncFolder", {{"localPath", folder}, {"callFrom", "test"}}).ok);
        test::FakeDesktop desktop;
        for (int round = 0; round < m_chaos.rounds() && !QTest::currentTestFailed(); ++round) {
            const QString name = QStringLiteral("synced %1.bin").arg(round);
            playRound(round, name, folder);
            // A conflict that the kill left standing is settled from the folder's row in Transfers' "Failed" list,
            // which keeps the local version; then, settled whichever way, the file's next edit goes up.
            const QString local = folder + '/' + name;
            const auto stands = [&] {
                GetConflictFileInfoArg arg;
                arg.localFilePath = local.toStdString();
                return !m_cloud->call<GetConflictFileInfoResult>("getConflictFileInfo", arg).taskId.empty();
            };
            if (stands()) {
                // The service that came back plans the folder again, and its row returns to the list as the plan
                // meets the conflict.
                QString row;
                const auto failedRow = [&] {
                    for (const QJsonValue task : transferList("0", "3")) {
                        if (task["errorMessage"].toString().contains(name))
                            row = task["taskId"].toString();
                    }
                    return !row.isEmpty();
                };
                if (!test::waitFor(failedRow))
                    qWarning("The transfers:\n%s", qPrintable(transfers()));
                QVERIFY2(!row.isEmpty(), "The standing conflict has no row in Transfers' failed list");
                qInfo("Round %d: the conflict stood, and is settled from its row in Transfers", round);
                const auto kept = m_cloud->ask("doTransFileAction", {{"action", "6"}, {"taskIDs", row}});
                QVERIFY2(kept.ok, kept.message.c_str());
                QVERIFY(test::waitFor([&] { return !stands(); }));
            }
            const QByteArray later = freshContents();
            QVERIFY(test::writeFile(local, later) == local);
            QVERIFY(test::waitFor([&] { return m_cloud->download(m_cloud->find("Projects/" + name)) == later; }));
            qInfo("Round %d: the file's next edit went up", round);
        }
    }

    // The cloud's version is fetched onto the service's disk, and copied beside the local file before it takes its
    // place.
    void bothVersionsSurviveKillsWithTheCacheOnAnotherDisk()
    {
        m_cloud->reset();
        const QString disk = test::homePath("other disk");
        if (const QString refused = test::mountSmallDisk(disk, kOtherDiskSize); !refused.isEmpty())
            QSKIP(qPrintable(refused));
        m_cloud->signIn();
        const QString cache = disk + "/Cache";
        m_trashes << QStringLiteral("%1/.Trash-%2/files").arg(disk).arg(::getuid());
        QVERIFY(m_cloud->ask("switchCloudCacheLocation", {{"cachePath", cache}}).ok);
        QVERIFY(test::waitFor([&] { return m_cloud->proxy().loginInfo().cloudFileRoot == cache; }));

        test::FakeDesktop desktop;
        for (int round = 0; round < m_chaos.rounds() && !QTest::currentTestFailed(); ++round) {
            const QString name = QStringLiteral("round %1.bin").arg(round);
            playRound(round, name);
            // What the rounds keep would fill the small disk: the round's file and the edits in its trash.
            m_cloud->remove(m_cloud->find(name), true);
            QDir(QStringLiteral("%1/.Trash-%2").arg(disk).arg(::getuid())).removeRecursively();
        }
    }
};

NARVBOX_X11_TEST(ConflictKillsTest)
#include "conflict_kills_test.moc"
