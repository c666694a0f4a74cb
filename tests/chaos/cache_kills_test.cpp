#include "ledger.h"
#include "support/base/files.h"
#include "support/base/profile.h"
#include "support/base/runner.h"

#include <QDir>

using namespace narv::drel;

/// The real service killed at a random moment while it clears or moves the cache, as the person puts files of their own
/// into the folder that they chose for it. Afterwards every file of the cache is whole in exactly one place, the
/// cache's; clearing has taken only what was fetched, nothing is half copied, and the person's files are as they were
/// written.
class CacheKillsTest : public QObject
{
    Q_OBJECT

    std::optional<test::Cloud> m_cloud;
    test::Chaos m_chaos{3};
    /// What the cache holds that the service cannot fetch again: added files and backups, by path below the root.
    QMap<QString, QByteArray> m_own;

    QString root() const { return m_cloud->proxy().loginInfo().cloudFileRoot; }

    /// Fetches a few stored files, and adds files of the person's and backups, of many sizes.
    void fill(int round)
    {
        for (int file = 0; file < 8; ++file) {
            const QString name = QStringLiteral("r%1-%2.bin").arg(round).arg(file);
            m_cloud->open(m_cloud->upload(name, m_chaos.noise(m_chaos.between(10'000, 2'000'000))));
            const QString own = QStringLiteral("%1/%2").arg(file % 2 ? "cachebackup" : "added", name);
            const QByteArray contents = m_chaos.noise(m_chaos.between(10'000, 2'000'000));
            test::writeFile(root() + '/' + own, contents);
            m_own.insert(own, contents);
        }
    }

private slots:
    void initTestCase()
    {
        m_cloud.emplace();
        m_cloud->signIn();
    }

    void cleanupTestCase() { test::killProcesses(); }

    void everyFileIsWholeInOnePlace()
    {
        for (int round = 0; round < m_chaos.rounds(); ++round) {
            fill(round);
            const QString old = root();
            const QMap<QString, QByteArray> before = test::treeOf(old);
            const QString target = test::homePath(QStringLiteral("caches/%1").arg(round));
            const bool moving = m_chaos.between(0, 1) == 1;
            // The person may have made the folder, empty, before choosing it.
            if (m_chaos.between(0, 1) == 1)
                QVERIFY(QDir().mkpath(target));
            if (moving)
                m_cloud->ask("switchCloudCacheLocation", {{"cachePath", target}});
            else
                m_cloud->ask("clearCloudFileCache");
            const int delayMs = m_chaos.between(0, 400);
            // A folder that the person writes into in the move's way keeps the cache out of it.
            const bool personWrites = m_chaos.between(0, 1) == 1;
            const int personMs = m_chaos.between(0, delayMs);
            if (personWrites)
                qInfo("Round %d: the person writes into the chosen folder after %d ms", round, personMs);
            qInfo("Round %d: the service is killed %d ms into %s", round, delayMs, moving ? "a move" : "clearing");
            // The random moments of the person's writing and of the fault are the point of the round.
            QTest::qWait(personMs);
            const QString personsFile = target + QStringLiteral("/notes %1.txt").arg(round);
            const QByteArray persons = m_chaos.noise(m_chaos.between(100, 10'000));
            if (personWrites)
                test::writeFile(personsFile, persons);
            QTest::qWait(delayMs - personMs);
            m_cloud->kill();
            // The person starts the program again, whose link starts a service at once. The link of the program
            // that saw every round's service die young takes them for one that keeps crashing, and waits ever longer
            // before it starts the next: up to 15 s, which leaves a slow start under load too little of a call's 20 s.
            m_cloud.emplace();
            const auto size = m_cloud->ask("getCloudFileCacheSize");
            QVERIFY2(size.ok, size.message.c_str());
            if (personWrites)
                QCOMPARE(test::readFile(personsFile), persons);

            const QString now = root();
            QVERIFY(now == old || now == target);
            const QString other = now == old ? target : old;
            if (moving)
                qInfo("Round %d: the cache %s", round, now == old ? "stayed where it was" : "moved");
            // The folder that was chosen holds nothing of the move's but the person's file, when the cache stayed.
            const QString ownName = QFileInfo(personsFile).fileName();
            if (other == target && personWrites)
                QCOMPARE(test::treeOf(other).keys(), QStringList{ownName});
            else if (other == target)
                QCOMPARE(test::treeOf(other), (QMap<QString, QByteArray>()));
            else
                QVERIFY(!QFileInfo::exists(other));
            QMap<QString, QByteArray> after = test::treeOf(now);
            if (now == target && personWrites)
                QCOMPARE(after.take(ownName), persons);
            for (auto file = before.cbegin(); file != before.cend(); ++file) {
                const bool own = m_own.contains(file.key());
                if (own || moving)
                    QVERIFY2(after.value(file.key()) == file.value(), qPrintable(file.key()));
                else
                    QVERIFY2(!after.contains(file.key()) || after.value(file.key()) == file.value(),
                             qPrintable(file.key()));
            }
            QCOMPARE(after.size() <= before.size(), true);
            qInfo("Round %d: %lld files checked", round, qlonglong(before.size() + (personWrites ? 1 : 0)));
            const QStringList staging = QDir(QFileInfo(target).path())
                                            .entryList({"." + QFileInfo(target).fileName() + ".moving*"},
                                                       QDir::AllEntries | QDir::Hidden | QDir::System);
            QVERIFY2(staging.isEmpty(), qPrintable(staging.join(", ")));
            // Nor is anything of the old place left aside.
            const QStringList aside = QDir(QFileInfo(old).path())
                                          .entryList({"." + QFileInfo(old).fileName() + ".leaving*"},
                                                     QDir::AllEntries | QDir::Hidden | QDir::System);
            QVERIFY2(aside.isEmpty(), qPrintable(aside.join(", ")));
        }
    }
};

NARVBOX_TEST(CacheKillsTest)
#include "cache_kills_test.moc"
