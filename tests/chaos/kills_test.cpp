#include "ledger.h"
#include "support/base/files.h"
#include "support/base/profile.h"
#include "support/base/runner.h"
#include "support/program/browser_pages.h"
#include "support/program/narvbox_window.h"

#include <QDir>

#include <csignal>

#include <unistd.h>

using namespace narv::drel;

namespace {

enum class Victim { Service, Narvbox, Renderer };

constexpr int kReloadsAfterCrashes = 3;

const char* const kVictimNames[] = {"the service", "narvbox", "a render process"};

/// A service that dies young, round after round, is taken by every link for one that crashes as it starts: each link
/// then waits longer before each new start, up to 15 s, which a person's service, killed once after it has run a while,
/// never makes the programs wait. A round kills the service only once it has run longer than a link's three seconds
/// from its connection, with the start and the connection before them.
constexpr qint64 kGrownUpServiceMs = 5000;

/// How long the oldest service of the profile has run; 0 while none runs.
qint64 serviceAgeMs()
{
    static const double ticksPerMs = double(::sysconf(_SC_CLK_TCK)) / 1000;
    const double nowMs = test::readFile("/proc/uptime").split(' ').first().toDouble() * 1000;
    qint64 age = 0;
    for (const qint64 pid : test::processes("narvbox-service")) {
        // The fields after the program's name, from the state on: the start, counted from the boot, is the twentieth.
        const QByteArray status = test::readFile(QStringLiteral("/proc/%1/stat").arg(pid));
        const QByteArrayList fields = status.mid(status.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 19)
            age = std::max(age, qint64(nowMs - fields.at(19).toDouble() / ticksPerMs));
    }
    return age;
}

QStringList entriesOf(const QString& folder, QDir::Filters filters = {})
{
    return QDir(folder).entryList(QDir::Files | filters);
}

} // namespace

/// Syncs, uploads and exports of the real service, with the real program on its home page, while one of the three
/// processes is killed at a random moment. After each kill nothing that was stored is lost or broken, nothing of the
/// person's has changed, and everything starts again.
class KillsTest : public QObject
{
    Q_OBJECT

    std::optional<test::Cloud> m_cloud;
    std::optional<test::Ledger> m_ledger;
    std::optional<test::NarvboxWindow> m_narvbox;
    test::Chaos m_chaos{3};
    QSet<int> m_sizes;
    int m_renderersKilled = 0;
    QStringList m_syncedFiles;
    CloudItem m_uploads;
    /// Export folders with the contents that each must end up holding.
    QHash<QString, QByteArray> m_exports;

    /// Every file written has a size of its own, by which the listing shows which version it holds.
    QByteArray freshContents()
    {
        int size = 0;
        do
            size = m_chaos.between(50'000, 400'000);
        while (m_sizes.contains(size));
        m_sizes.insert(size);
        return m_chaos.noise(size);
    }

    bool startNarvbox()
    {
        m_narvbox.emplace();
        m_renderersKilled = 0;
        return m_narvbox->waitUntilShown() && test::homePageLoaded();
    }

    void startWork(int round)
    {
        const int syncs = m_chaos.between(1, 2);
        for (int i = 0; i < syncs; ++i) {
            const bool edit = !m_syncedFiles.isEmpty() && m_chaos.between(0, 1) == 1;
            const QString name = edit ? m_syncedFiles.at(m_chaos.between(0, int(m_syncedFiles.size()) - 1))
                                      : QStringLiteral("%1-%2.bin").arg(round).arg(i);
            if (!edit)
                m_syncedFiles << name;
            m_ledger->write("s/" + name, freshContents(), "s/" + name);
        }

        const int uploads = m_chaos.between(1, 2);
        for (int i = 0; i < uploads; ++i) {
            const QString name = QStringLiteral("%1-%2.bin").arg(round).arg(i);
            m_cloud->startUpload(m_ledger->write("sources/" + name, freshContents(), "uploads/" + name), m_uploads);
        }

        // An export of a file that an earlier round stored.
        const std::vector<CloudItem> stored = m_cloud->list(m_uploads);
        if (stored.empty())
            return;
        const CloudItem& file = stored.at(m_chaos.between(0, int(stored.size()) - 1));
        const QString folder = test::homePath(QStringLiteral("exports/%1").arg(round));
        QDir().mkpath(folder);
        DownloadCloudFilesExArg arg;
        arg.fileInfo.emplace_back().fileId = file.id;
        arg.fileInfo.back().downloadPath = folder.toStdString();
        QVERIFY(m_cloud->call<DownloadCloudFilesExResult>("downloadCloudFilesEx", arg).ok);
        m_exports.insert(folder + '/' + QString::fromStdString(file.name), m_cloud->download(file));
    }

    /// An export shows nothing until it has the whole file. While it runs, the part that it has is hidden.
    QStringList halfExports(QDir::Filters filters = {})
    {
        QStringList half;
        for (auto exported = m_exports.begin(); exported != m_exports.end(); ++exported) {
            const QFileInfo target(exported.key());
            for (const QString& name : entriesOf(target.path(), filters)) {
                if (name != target.fileName() || test::readFile(exported.key()) != exported.value())
                    half << QStringLiteral("%1/%2, %3 of %4 bytes")
                                .arg(target.path(), name)
                                .arg(QFileInfo(target.path() + '/' + name).size())
                                .arg(exported.value().size());
            }
        }
        return half;
    }

    bool exportsArrived()
    {
        return std::ranges::all_of(
            m_exports.keys(), [this](const QString& path) { return test::readFile(path) == m_exports.value(path); });
    }

    void kill(Victim victim)
    {
        switch (victim) {
        case Victim::Service:
            m_cloud->kill();
            break;
        case Victim::Narvbox:
            ::kill(pid_t(m_narvbox->processId()), SIGKILL);
            QVERIFY(m_narvbox->waitForFinished());
            // Its browser's processes go with it.
            QVERIFY(test::waitFor([] { return test::processes("QtWebEngineProcess").isEmpty(); }));
            break;
        case Victim::Renderer: {
            const QList<qint64> renderers = test::processes("--type=renderer");
            QCOMPARE(renderers.size(), 1);
            ::kill(pid_t(renderers.first()), SIGKILL);
            QVERIFY(test::waitFor([&] {
                const QList<qint64> now = test::processes("--type=renderer");
                return now.size() == 1 && now != renderers;
            }));
            break;
        }
        }
    }

private slots:
    void initTestCase()
    {
        m_cloud.emplace();
        m_ledger.emplace(*m_cloud);
        m_cloud->signIn();
        m_uploads = m_cloud->createFolder("uploads");
        m_ledger->write("s/first.bin", freshContents(), "s/first.bin");
        m_syncedFiles << "first.bin";
        const auto added = m_cloud->ask("addSyncFolder", {{"localPath", test::homePath("s")}, {"callFrom", "test"}});
        QVERIFY2(added.ok, added.message.c_str());
        QVERIFY(startNarvbox());
    }

    void cleanupTestCase()
    {
        m_narvbox.reset();
        test::killProcesses();
    }

    void nothingIsLostThroughKills()
    {
        for (int round = 0; round < m_chaos.rounds(); ++round) {
            auto victim = Victim(m_chaos.between(0, 2));
            // A page host reloads a crashed page only so many times in one process.
            if (victim == Victim::Renderer && ++m_renderersKilled > kReloadsAfterCrashes)
                victim = Victim::Narvbox;
            if (victim == Victim::Service)
                QVERIFY(test::waitFor([] { return serviceAgeMs() >= kGrownUpServiceMs; }, 2 * kGrownUpServiceMs));
            m_cloud->setSpeedLimit(m_chaos.between(300'000, 600'000));
            startWork(round);
            if (QTest::currentTestFailed())
                return;
            const int delayMs = m_chaos.between(0, 1500);
            qInfo("Round %d: %s is killed after %d ms", round, kVictimNames[int(victim)], delayMs);
            // The random moment of the fault is the point of the round.
            QTest::qWait(delayMs);
            kill(victim);
            if (QTest::currentTestFailed())
                return;

            // At once, with the transfers still under way.
            QCOMPARE(m_ledger->changedSources(), QStringList());
            QCOMPARE(m_ledger->brokenFiles("s"), QStringList());
            QCOMPARE(m_ledger->brokenFiles("uploads"), QStringList());
            QVERIFY2(halfExports().isEmpty(), qPrintable(halfExports().join('\n')));
            if (victim == Victim::Narvbox)
                QVERIFY(startNarvbox());
            else
                QVERIFY(test::homePageLoaded());
            QCOMPARE(m_narvbox->state(), QProcess::Running);

            // Then, let through, everything arrives.
            m_cloud->setSpeedLimit(0);
            QCOMPARE(m_ledger->missingFiles(), QStringList());
            QVERIFY(test::waitFor([this] { return exportsArrived(); }));
            QCOMPARE(halfExports(QDir::Hidden), QStringList());
            QCOMPARE(m_ledger->changedSources(), QStringList());
            QVERIFY(test::waitFor([] { return test::Ledger::staged().isEmpty(); }));
        }
    }
};

NARVBOX_X11_TEST(KillsTest)
#include "kills_test.moc"
