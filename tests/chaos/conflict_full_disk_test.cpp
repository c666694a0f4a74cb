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
#include <QStorageInfo>

#include <unistd.h>

using namespace narv::drel;

namespace {

constexpr qint64 kDiskSize = 48 * 1024 * 1024;
constexpr qint64 kCacheDiskSize = 32 * 1024 * 1024;

/// Leaves \a room bytes free on the disk of \a folder, with \a filler; written, since a file with holes would take no
/// room.
void fillUpTo(const QString& folder, const QString& filler, qint64 room)
{
    QFile fill(filler);
    if (!fill.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    const QByteArray block(1 << 16, 'x');
    for (qint64 left = QStorageInfo(folder).bytesAvailable() - room; left > 0; left -= block.size())
        fill.write(block.constData(), std::min<qint64>(left, block.size()));
}

/// The trash of the small disk, at its top, where keeping the cloud's version sends the edited local copy.
void emptyTrash()
{
    const QDir top(os::paths::dataDir());
    for (const QString& trash : top.entryList({".Trash*"}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot))
        QDir(top.filePath(trash)).removeRecursively();
}

} // namespace

/// A conflict's plan, settled by the add-on in a module of the suite, meets a full disk: in the backup of the cloud's
/// version, or in the fetch of the cloud's version that is to replace the edit, or in the copy of it beside the local
/// file. The plan stops with both versions whole where they were and no half backup, and a retry once there is room
/// finishes it.
class ConflictFullDiskTest : public QObject
{
    Q_OBJECT

    std::optional<test::Cloud> m_cloud;
    test::Chaos m_chaos{2};

    QString backupFolder() const { return m_cloud->proxy().loginInfo().cloudFileRoot + "/cachebackup"; }

    QByteArrayList backups() const
    {
        QByteArrayList kept;
        for (const QString& name : QDir(backupFolder()).entryList(QDir::Files))
            kept << test::readFile(backupFolder() + '/' + name);
        return kept;
    }

private slots:
    void initTestCase()
    {
        if (const QString refused = test::mountSmallDisk(os::paths::dataDir(), kDiskSize); !refused.isEmpty())
            QSKIP(qPrintable(refused));
        m_cloud.emplace();
        m_cloud->signIn();
    }

    void cleanupTestCase()
    {
        test::killProcesses("narvbox-sibling");
        if (m_cloud)
            m_cloud->stop();
    }

    void aFullDiskStopsTheBackupAndARetryFinishes()
    {
        test::FakeDesktop desktop;
        const QString filler = os::paths::dataDir() + "/filler";
        for (int round = 0; round < m_chaos.rounds(); ++round) {
            const QString name = QStringLiteral("round %1.bin").arg(round);
            const QByteArray theirs = m_chaos.noise(m_chaos.between(3'000'000, 4'000'000));
            const QByteArray mine = m_chaos.noise(int(theirs.size()) + m_chaos.between(1, 500'000));
            CloudItem file;
            const QString local = test::makeConflict(*m_cloud, name, theirs, mine, file);
            QVERIFY(!local.isEmpty());

            // Less room than the backup of the cloud's version takes, or the cloud's version itself.
            const int plan = m_chaos.between(0, 1);
            fillUpTo(os::paths::dataDir(), filler, m_chaos.between(200'000, 2'000'000));
            qInfo("Round %d: keeping the %s version with a backup, %lld bytes free", round,
                  plan == 0 ? "cloud" : "local", qlonglong(QStorageInfo(os::paths::dataDir()).bytesAvailable()));

            QProcess sibling;
            sibling.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            const QString dialog = test::showConflictInSibling(sibling, name, local, 30000);
            QVERIFY(!dialog.isEmpty());
            test::pressIn(dialog, test::kKeepVersionKeys[plan]);
            const QString failed = test::theWindowNamed("Update failed ...", 30000);
            QVERIFY(!failed.isEmpty());

            // Nothing was replaced, and no half backup is left, hidden or not: keeping the cloud's version has kept the
            // edit whole.
            QCOMPARE(test::readFile(local), mine);
            QCOMPARE(backups(), QByteArrayList());
            QCOMPARE(QDir(backupFolder()).entryList(QDir::Files | QDir::Hidden), QStringList());
            const CloudItem stored = m_cloud->find(name);
            QCOMPARE(stored.size, theirs.size());
            QCOMPARE(test::readFile(test::Ledger::storedCopyOf(theirs)), theirs);

            // With room again, a retry finishes the plan.
            QVERIFY(QFile::remove(filler));
            test::pressIn(failed, {"space"});
            QVERIFY(test::waitFor([&] { return backups().size() == 1; }));
            QVERIFY(test::waitFor([&] { return test::readFile(local) == (plan == 0 ? theirs : mine); }));
            QCOMPARE(backups(), QByteArrayList{plan == 0 ? mine : theirs});
            if (plan == 1)
                QVERIFY(test::waitFor([&] { return m_cloud->find(name).size == mine.size(); }));
            QCOMPARE(test::readFile(test::Ledger::storedCopyOf(theirs)), theirs);
            sibling.kill();
            sibling.waitForFinished();
            // As the person would, so that what the rounds keep does not fill the disk: with less room than the
            // service keeps free, the next upload or download fails, which this test does not wait for.
            QDir(backupFolder()).removeRecursively();
            emptyTrash();
            m_cloud->remove(m_cloud->find(name), true);
        }
    }

    // The cache on a disk of its own, as after a move: keeping the cloud's version fetches it onto the service's disk
    // and copies it beside the local file, where the disk is full. The failed deploy is told, with the local file as
    // it was and no backup yet, since the backup is the edit itself once it is replaced; a retry once there is room
    // puts the cloud's version in its place and the edit in the backups.
    void aFullDiskAtTheDeployIsToldAndARetryFinishes()
    {
        // A service of its own for the cache on the other disk, as the other tests that move it there have.
        m_cloud->reset();
        const QString disk = test::homePath("cache disk");
        if (const QString refused = test::mountSmallDisk(disk, kCacheDiskSize); !refused.isEmpty())
            QSKIP(qPrintable(refused));
        m_cloud->signIn();
        const QString old = m_cloud->proxy().loginInfo().cloudFileRoot;
        QVERIFY(m_cloud->ask("switchCloudCacheLocation", {{"cachePath", disk + "/Cache"}}).ok);
        QVERIFY(test::waitFor([&] { return m_cloud->proxy().loginInfo().cloudFileRoot == disk + "/Cache"; }));
        // Transfers wait until the move is done.
        QVERIFY(test::waitFor([&] { return !QFileInfo::exists(old); }));
        test::FakeDesktop desktop;
        const QString filler = disk + "/filler";
        for (int round = 0; round < m_chaos.rounds(); ++round) {
            const QString name = QStringLiteral("deployed %1.bin").arg(round);
            const QByteArray theirs = m_chaos.noise(m_chaos.between(3'000'000, 4'000'000));
            const QByteArray mine = m_chaos.noise(m_chaos.between(1'000'000, 2'000'000));
            CloudItem file;
            const QString local = test::makeConflict(*m_cloud, name, theirs, mine, file);
            QVERIFY(!local.isEmpty());

            // Less room than the cloud's version takes beside the local file.
            const qint64 room = mine.size() + m_chaos.between(100'000, int(theirs.size()) - 400'000);
            fillUpTo(disk, filler, room);
            qInfo("Round %d: keeping the cloud's version of %lld bytes with a backup, %lld bytes free", round,
                  qlonglong(theirs.size()), qlonglong(QStorageInfo(disk).bytesAvailable()));

            QProcess sibling;
            sibling.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            const QString dialog = test::showConflictInSibling(sibling, name, local, 30000);
            QVERIFY(!dialog.isEmpty());
            test::pressIn(dialog, test::kKeepVersionKeys[0]);
            const QString failed = test::theWindowNamed("Update failed ...", 60000);
            QVERIFY(!failed.isEmpty());
            QCOMPARE(test::readFile(local), mine);
            QCOMPARE(backups(), QByteArrayList());
            QCOMPARE(test::readFile(test::Ledger::storedCopyOf(theirs)), theirs);
            QCOMPARE(QFileInfo(local).dir().entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                     QStringList{name});

            QVERIFY(QFile::remove(filler));
            test::pressIn(failed, {"space"});
            QVERIFY(test::waitFor([&] { return test::readFile(local) == theirs; }, 60000));
            QCOMPARE(backups(), QByteArrayList{mine});
            sibling.kill();
            sibling.waitForFinished();
            QDir(backupFolder()).removeRecursively();
            QDir(QStringLiteral("%1/.Trash-%2").arg(disk).arg(::getuid())).removeRecursively();
            m_cloud->remove(m_cloud->find(name), true);
        }
    }
};

NARVBOX_X11_TEST(ConflictFullDiskTest)
#include "conflict_full_disk_test.moc"
