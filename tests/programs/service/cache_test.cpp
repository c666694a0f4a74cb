#include "support/base/files.h"
#include "support/base/profile.h"
#include "support/cloud/cloud.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <sys/resource.h>

using namespace narv::drel;

/// The cache as a person's files in the real service: its size by what may become of it, clearing that removes only
/// what can be fetched again, and moves that lose nothing, also onto a full disk.
class CacheTest : public QObject
{
    Q_OBJECT

    test::Cloud m_cloud;
    /// The "cloudCacheMigrateState" of each push of a move.
    QStringList m_moveStates;
    QString m_moveReason;
    /// The pushes of clearing, with what they say was removed.
    QStringList m_cleared;

    QString root() const { return m_cloud.proxy().loginInfo().cloudFileRoot; }

    cloud::TextMap ask(const QString& method, const cloud::TextMap& entries = {})
    {
        const auto answer = m_cloud.ask(method, entries);
        return answer.ok ? cloud::toQt(answer.resultMap)
                         : cloud::TextMap{{"failed", QString::fromStdString(answer.message)}};
    }

    /// A file fetched into the cache, one that the person added there, and a backup that a conflict left.
    void fillCache()
    {
        m_cloud.open(m_cloud.upload("fetched.txt", "fetched"));
        test::writeFile(root() + "/added.txt", "added");
        test::writeFile(root() + "/cachebackup/fetched.CONFLICTBK1.txt", "backup");
    }

    /// How many transfers each list of the transfer page holds, as the page reads them.
    QByteArray transferCounts()
    {
        const cloud::TextMap list = ask("getTransFileListInfo", {{"taskID", "0"}, {"filter", "2"}, {"count", "0"}});
        const QJsonObject counts = QJsonDocument::fromJson(list.value("data").toUtf8()).object()["counts"].toObject();
        return QJsonDocument(counts).toJson(QJsonDocument::Compact);
    }

    /// Waits for the move to end, and returns how.
    QString moveTo(const QString& target)
    {
        m_moveStates.clear();
        const cloud::TextMap answer = ask("switchCloudCacheLocation", {{"cachePath", target}});
        if (answer.contains("failed"))
            return answer.value("failed");
        if (!test::waitFor([this] { return m_moveStates.contains("1") || m_moveStates.contains("2"); }, 60000))
            return "unfinished";
        return m_moveStates.value(m_moveStates.size() - 1);
    }

    /// A disk of its own beside the service's, mounted before the service starts; empty when none could be.
    QString m_otherDisk;
    QString m_noOtherDisk;

private slots:
    void initTestCase()
    {
        const QString folder = test::homePath("other disk");
        m_noOtherDisk = test::mountSmallDisk(folder, 16 * 1024 * 1024);
        if (m_noOtherDisk.isEmpty())
            m_otherDisk = folder;
    }

    void init()
    {
        connect(m_cloud.events(), &KDrelEventObject::signal_notifyActionsMapDefault, this,
                [this](const QMap<QString, QString>& push) {
                    if (push.value("type") == "notifyCloudCacheMigrateStateChange") {
                        m_moveStates << push.value("cloudCacheMigrateState");
                        m_moveReason = push.value("reason");
                    }
                });
        connect(m_cloud.events(), &KDrelEventObject::signal_notifyActionsMapForReadMessage, this,
                [this](const QMap<QString, QString>& push) {
                    if (push.value("commandline") == "notifyCacheFileClear")
                        m_cleared << push.value("removedCount");
                });
    }

    void cleanup()
    {
        disconnect(m_cloud.events(), nullptr, this, nullptr);
        m_moveStates.clear();
        m_cleared.clear();
        m_cloud.reset();
    }

    void clearingLeavesEditsAndBackups()
    {
        fillCache();
        const CloudItem edited = m_cloud.upload("edited.txt", "stored");
        const QString editedPath = m_cloud.open(edited);
        // Slow enough that the edit is not stored while the cache is cleared.
        m_cloud.setSpeedLimit(1000);
        const QByteArray edit = test::noise(200'000);
        test::writeFile(editedPath, edit);

        const qint64 uncleaned = QByteArray("added").size() + QByteArray("backup").size() + edit.size();
        const cloud::TextMap before = ask("getCloudFileCacheSize");
        QCOMPARE(before.value("size").toLongLong(), uncleaned + QByteArray("fetched").size());
        QCOMPARE(before.value("uncleanedFileCacheSize").toLongLong(), uncleaned);
        QCOMPARE(ask("getUncleanedFileCacheSize").value("uncleanedFileCacheSize").toLongLong(), uncleaned);

        const cloud::TextMap cleared = ask("clearCloudFileCache");
        QCOMPARE(cleared.value("removedCount"), "1");
        QCOMPARE(cleared.value("unsyncedCount"), "2");
        QCOMPARE(cleared.value("backupCount"), "1");
        QTRY_COMPARE(m_cleared, QStringList{"1"});
        QStringList left{"added.txt", "cachebackup/fetched.CONFLICTBK1.txt", editedPath.mid(root().size() + 1)};
        left.sort();
        QCOMPARE(test::treeOf(root()).keys(), left);
        QCOMPARE(test::readFile(editedPath), edit);
        QCOMPARE(ask("getCloudFileCacheSize").value("size").toLongLong(), uncleaned);

        // What went can be fetched again.
        m_cloud.setSpeedLimit(0);
        QCOMPARE(test::readFile(m_cloud.open(m_cloud.find("fetched.txt"))), "fetched");
    }

    void aMoveTakesEverythingAndLeavesNothingBehind()
    {
        fillCache();
        const QString old = root();
        const QMap<QString, QByteArray> before = test::treeOf(old);
        const QString target = test::homePath("elsewhere/Cache");

        QCOMPARE(moveTo(target), "1");
        QCOMPARE(m_moveStates.first(), "0");
        QTRY_COMPARE(root(), target);
        QCOMPARE(test::treeOf(target), before);
        QVERIFY(!QFileInfo::exists(old));
        QVERIFY(QDir(test::homePath("elsewhere")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                == QStringList{"Cache"});
        // The originals go from the disk too, not only out of sight.
        const QDir oldParent = QFileInfo(old).dir();
        const QStringList aside{"." + QFileInfo(old).fileName() + ".*"};
        QTRY_VERIFY(oldParent.entryList(aside, QDir::AllEntries | QDir::Hidden).isEmpty());

        // The service goes on with the new place: after a restart, and for what it fetches.
        m_cloud.stop();
        QVERIFY(m_cloud.open(m_cloud.upload("later.txt", "later")).startsWith(target + '/'));
        QCOMPARE(root(), target);
        QVERIFY(!QFileInfo::exists(old));
    }

    // The old place is gone once the move is told done, and the disk frees its files' room after that: a kill then
    // leaves them to the next start, which removes them and nothing else.
    void aKillAsAMoveEndsLeavesNothingOfTheOldPlace()
    {
        fillCache();
        // Enough for their removal to take a while.
        for (int i = 0; i < 32; ++i)
            test::writeFile(QStringLiteral("%1/large/%2.bin").arg(root()).arg(i), test::noise(4 << 20, i));
        const QString old = root();
        const QMap<QString, QByteArray> before = test::treeOf(old);
        const QString target = test::homePath("killed/Cache");
        const QStringList aside{"." + QFileInfo(old).fileName() + ".*"};
        QVERIFY(ask("switchCloudCacheLocation", {{"cachePath", target}}).value("failed").isEmpty());
        QVERIFY(test::waitFor([&] { return !QFileInfo::exists(old); }, 60'000));
        const bool removing = !QFileInfo(old).dir().entryList(aside, QDir::AllEntries | QDir::Hidden).isEmpty();
        m_cloud.kill();
        qInfo("Killed while the old files %s", removing ? "were being removed" : "were gone already");

        QCOMPARE(ask("getCloudFileCacheSize").value("failed"), QString());
        QCOMPARE(root(), target);
        QCOMPARE(test::treeOf(target), before);
        QCOMPARE(QFileInfo(old).dir().entryList(aside, QDir::AllEntries | QDir::Hidden), QStringList());
    }

    void aMoveIsNoUpload()
    {
        fillCache();
        const QString inCache = m_cloud.open(m_cloud.upload("one.txt", "one")).mid(root().size());
        m_cloud.open(m_cloud.upload("two.txt", "two"));
        const QByteArray before = transferCounts();
        QCOMPARE(moveTo(test::homePath("moved/Cache")), "1");
        QTRY_COMPARE(root(), test::homePath("moved/Cache"));
        // The files that came along are the same as their stored versions: nothing goes up for them.
        QVERIFY(!test::waitFor([&] { return transferCounts() != before; }, 3000));
        for (const char* name : {"fetched.txt", "one.txt", "two.txt"})
            QCOMPARE(m_cloud.find(name).cloudVersion, 1);

        // An edit after the move still is one.
        test::writeFile(root() + inCache, "edited there");
        QTRY_COMPARE(m_cloud.download(m_cloud.find("one.txt")), "edited there");
    }

    // A rename cannot take a fetched file from the service's disk into the cache there.
    void aCacheOnAnotherDiskFetchesAsBefore()
    {
        if (m_otherDisk.isEmpty())
            QSKIP(qPrintable(m_noOtherDisk));
        fillCache();
        const QString target = m_otherDisk + "/Cache";
        QCOMPARE(moveTo(target), "1");
        QTRY_COMPARE(root(), target);
        const QString fetched = m_cloud.open(m_cloud.upload("there.txt", "there"));
        QVERIFY(fetched.startsWith(target + '/'));
        QCOMPARE(test::readFile(fetched), "there");
        // Nothing of the fetch is left beside it.
        QCOMPARE(test::treeOf(target).size(), 4);
    }

    void aMoveReplacesNothing()
    {
        fillCache();
        const QString taken = test::writeFile(test::homePath("taken/mine.txt"), "mine");
        QVERIFY(moveTo(test::homePath("taken")).contains("empty"));
        QCOMPARE(test::readFile(taken), "mine");
        QVERIFY(moveTo(root() + "/inside").contains("itself"));
    }

    void aMoveOntoAFullDiskLeavesTheCacheWhereItWas()
    {
        fillCache();
        m_cloud.open(m_cloud.upload("large.bin", test::noise(3'000'000)));
        const QString old = root();
        const QMap<QString, QByteArray> before = test::treeOf(old);
        const rlimit limit{2'000'000, RLIM_INFINITY};
        QCOMPARE(::prlimit(test::processes("narvbox-service").value(0), RLIMIT_FSIZE, &limit, nullptr), 0);

        const QString target = test::homePath("full/Cache");
        QCOMPARE(moveTo(target), "2");
        QVERIFY(m_moveReason.contains("full"));
        QCOMPARE(root(), old);
        QCOMPARE(test::treeOf(old), before);
        QVERIFY(!QFileInfo::exists(target));
        QCOMPARE(QDir(test::homePath("full")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());

        // Tried again with room, the move that waited goes through.
        m_cloud.stop();
        m_moveStates.clear();
        SubmitCloudCacheMigrateDlgEventArg start;
        start.dlgEvent = 3;
        QVERIFY(m_cloud.call("submitCloudCacheMigrateDlgEvent", start).ok);
        QVERIFY(test::waitFor([this] { return m_moveStates.contains("1"); }));
        QTRY_COMPARE(root(), target);
        QCOMPARE(test::treeOf(target), before);
    }
};

NARVBOX_TEST(CacheTest)
#include "cache_test.moc"
