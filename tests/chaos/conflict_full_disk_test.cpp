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

/// The trash of the small disk, at its top, where keeping the cloud's version sends the edited local copy.
void emptyTrash()
{
    const QDir top(os::paths::dataDir());
    for (const QString& trash : top.entryList({".Trash*"}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot))
        QDir(top.filePath(trash)).removeRecursively();
}

} // namespace

/// A conflict's plan, settled by the add-on in a module of the suite, meets a full disk: in the backup of the cloud's
/// version, or in the download of that version after the edit's backup, which takes no room on the edit's disk. The
/// plan stops with both versions whole where they were, and a retry once there is room finishes it.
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

            // Less room than the backup takes.
            const int plan = m_chaos.between(0, 1);
            const qint64 room = m_chaos.between(200'000, 2'000'000);
            QFile fill(filler);
            QVERIFY(fill.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // Written, since a file with holes would take no room.
            const QByteArray block(1 << 16, 'x');
            for (qint64 left = QStorageInfo(os::paths::dataDir()).bytesAvailable() - room; left > 0;
                 left -= block.size())
                fill.write(block.constData(), std::min<qint64>(left, block.size()));
            fill.close();
            qInfo("Round %d: keeping the %s version with a backup, %lld bytes free", round,
                  plan == 0 ? "cloud" : "local", qlonglong(QStorageInfo(os::paths::dataDir()).bytesAvailable()));

            QProcess sibling;
            sibling.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            const QString dialog = test::showConflictInSibling(sibling, name, local, 30000);
            QVERIFY(!dialog.isEmpty());
            test::pressIn(dialog, test::kKeepVersionKeys[plan]);
            const QString failed = test::theWindowNamed("Update failed ...", 30000);
            QVERIFY(!failed.isEmpty());

            // Nothing was replaced, and no half backup is left: keeping the cloud's version has kept the edit whole.
            QCOMPARE(test::readFile(local), mine);
            QCOMPARE(backups(), plan == 0 ? QByteArrayList{mine} : QByteArrayList());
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
};

NARVBOX_X11_TEST(ConflictFullDiskTest)
#include "conflict_full_disk_test.moc"
