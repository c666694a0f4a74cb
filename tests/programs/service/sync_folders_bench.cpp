#include "platform/cloud/events.h"
#include "support/base/files.h"
#include "support/base/profile.h"
#include "support/cloud/cloud.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>

namespace {

constexpr int kFileSize = 4096;
constexpr int kLargeFiles = 100;
constexpr int kLargeFileSize = 10 * 1024 * 1024;
/// An idle service gives back what a sync made it grow, once the last batch is in.
constexpr int kSettleMs = 3000;
/// What a first sync of small files may take against a copy of them, at every size.
constexpr double kAgainstCopy = 1.5;
constexpr double kAgainstMirror = 1.1;

double millisecondsOf(const std::function<void()>& work)
{
    QElapsedTimer clock;
    clock.start();
    work();
    return clock.nsecsElapsed() / 1e6;
}

qint64 bytesReadBy(qint64 pid)
{
    const QString io = QString::fromLatin1(test::readFile(QStringLiteral("/proc/%1/io").arg(pid)));
    return io.section("rchar: ", 1).section('\n', 0, 0).toLongLong();
}

/// What the service holds alone, in MiB: its private pages.
double serviceMiB()
{
    const qint64 pid = test::processes("narvbox-service").value(0);
    const QString rollup = QString::fromLatin1(test::readFile(QStringLiteral("/proc/%1/smaps_rollup").arg(pid)));
    static const QRegularExpression field("^Private_(Clean|Dirty):\\s+(\\d+) kB", QRegularExpression::MultilineOption);
    double kib = 0;
    for (auto match = field.globalMatch(rollup); match.hasNext();)
        kib += match.next().captured(2).toDouble();
    return kib / 1024;
}

/// Processor seconds that the service's answering thread has spent: it stores every file of a sync.
double answeringThreadSeconds()
{
    return test::mainThreadSeconds(test::processes("narvbox-service").value(0));
}

/// Milliseconds that a copy of \a from takes with \a program and \a arguments, into a new folder beside it, until it is
/// on the disk.
double copyingMs(const QString& program, const QStringList& arguments, const QString& from)
{
    const QString to = from + "-" + program;
    const double ms = millisecondsOf([&] {
        QProcess::execute(program, arguments + QStringList{from + (program == "rsync" ? "/" : ""), to});
        QProcess::execute("sync", {});
    });
    QDir(to).removeRecursively();
    QProcess::execute("sync", {});
    return ms;
}

} // namespace

class SyncFoldersBench : public QObject
{
    Q_OBJECT

    test::Cloud m_cloud;
    /// The folder that syncs, and what the service last told of it.
    QString m_path;
    QJsonObject m_detail;
    /// Seconds of the answering thread for each of the first 10,000 files.
    double m_firstBusyPerFile = 0;

    /// Until the newest folder holds all its \a files. Mostly the pushes tell; asking often would keep the service
    /// busy.
    bool settles(int files)
    {
        QElapsedTimer sinceAsked;
        sinceAsked.start();
        return test::waitFor(
            [&] {
                if (sinceAsked.elapsed() > 1000) {
                    const auto list = m_cloud.ask("getSyncFolderList").resultMap;
                    const QJsonArray folders =
                        QJsonDocument::fromJson(cloud::entry(list, "localSyncFolderList").toUtf8()).array();
                    for (const QJsonValue& folder : folders) {
                        if (folder["localPath"] == m_path)
                            m_detail = folder.toObject();
                    }
                    sinceAsked.restart();
                }
                return m_detail["state"] == "synced" && m_detail["fileCount"].toInt() == files;
            },
            600'000);
    }

    /// Writes the files, measures cp and rsync on them and then their first sync, and returns that sync's time.
    double firstSync(const QString& name, int files, int size, double& copying, double& mirroring)
    {
        for (int i = 0; i < files; ++i) {
            test::writeFile(QStringLiteral("%1/%2/%3").arg(name).arg(i % 100).arg(i), test::noise(size, i));
            // The service drops a client that stays silent for long, and the link gives its sign of life from the
            // event loop.
            if (i % 1000 == 0)
                QCoreApplication::processEvents();
        }
        const QString folder = test::homePath(name);
        m_path = folder;
        QProcess::execute("sync", {});
        copying = copyingMs("cp", {"-r"}, folder);
        QCoreApplication::processEvents();
        mirroring = copyingMs("rsync", {"-a"}, folder);
        QCoreApplication::processEvents();
        m_detail = {};
        return millisecondsOf([&] {
            if (!m_cloud.ask("addSyncFolder", {{"localPath", folder}}).ok || !settles(files))
                QTest::qFail("The folder did not sync", __FILE__, __LINE__);
        });
    }

    void report(const QString& what, double syncing, double copying, double mirroring)
    {
        test::reportFigure("first sync of " + what, syncing, "ms");
        test::reportFigure("the same, against cp -r and sync", syncing / copying, "x", kAgainstCopy);
        test::reportFigure("the same, against rsync -a and sync", syncing / mirroring, "x", kAgainstMirror);
    }

private slots:
    void initTestCase()
    {
        m_cloud.signIn();
        connect(m_cloud.events(), &KDrelEventObject::signal_notifyActionsMapDefault, this,
                [this](const QMap<QString, QString>& push) {
                    if (push.value("type") != "notifySyncFolderDetailChange")
                        return;
                    const QJsonObject detail = QJsonDocument::fromJson(push.value("detailInfo").toUtf8()).object();
                    if (QByteArray::fromBase64(detail["localPath"].toString().toLatin1()) == m_path.toUtf8())
                        m_detail = detail;
                });
    }

    void firstSyncAndRestart()
    {
        constexpr int kFiles = 10'000;
        double copying = 0;
        double mirroring = 0;
        const double busyBefore = answeringThreadSeconds();
        const double syncing = firstSync("small", kFiles, kFileSize, copying, mirroring);
        m_firstBusyPerFile = (answeringThreadSeconds() - busyBefore) / kFiles;
        QCOMPARE(m_cloud.usedBytes(), qint64(kFiles) * kFileSize);
        report("10,000 small files", syncing, copying, mirroring);
        test::reportFigure("the service's answering thread busy meanwhile, a file", m_firstBusyPerFile * 1e6, "us");

        m_cloud.stop();
        m_detail = {};
        const double restarting = millisecondsOf([&] {
            m_cloud.ask("getSyncFolderCount");
            QVERIFY(settles(kFiles));
        });
        const qint64 read = bytesReadBy(test::processes("narvbox-service").value(0));
        test::reportFigure("start with the 10,000 files unchanged, until synced", restarting, "ms");
        test::reportFigure("bytes that the service read meanwhile, against the files' 41 MB", read / 1e6, "MB");
        QVERIFY(read < qint64(kFiles) * kFileSize / 10);
    }

    void manySmallFilesAndTheMemoryAfterThem()
    {
        constexpr int kFiles = 50'000;
        QTest::qWait(kSettleMs);
        const double before = serviceMiB();
        const double busyBefore = answeringThreadSeconds();
        double copying = 0;
        double mirroring = 0;
        const double syncing = firstSync("many", kFiles, kFileSize, copying, mirroring);
        report("50,000 small files", syncing, copying, mirroring);
        test::reportFigure("the service's answering thread busy meanwhile", answeringThreadSeconds() - busyBefore, "s");
        QTest::qWait(kSettleMs);
        const double after = serviceMiB();
        test::reportFigure("the service's own memory before the 50,000 files", before, "MiB");
        test::reportFigure("the same, after them", after, "MiB");
        test::reportFigure("what the service kept of what they made it grow", after - before, "MiB", 10);
    }

    void aHundredThousandSmallFiles()
    {
        constexpr int kFiles = 100'000;
        const double busyBefore = answeringThreadSeconds();
        double copying = 0;
        double mirroring = 0;
        const double syncing = firstSync("most", kFiles, kFileSize, copying, mirroring);
        report("100,000 small files", syncing, copying, mirroring);
        const double busyPerFile = (answeringThreadSeconds() - busyBefore) / kFiles;
        test::reportFigure("the service's answering thread busy meanwhile, a file", busyPerFile * 1e6, "us");
        test::reportFigure("the same, against a file of the first 10,000", busyPerFile / m_firstBusyPerFile, "x");
    }

    void largeFiles()
    {
        double copying = 0;
        double mirroring = 0;
        const double syncing = firstSync("large", kLargeFiles, kLargeFileSize, copying, mirroring);
        test::reportFigure("first sync of 100 files of 10 MiB", syncing, "ms");
        test::reportFigure("the same, against cp -r and sync", syncing / copying, "x", 1.4);
        test::reportFigure("the same, against rsync -a and sync", syncing / mirroring, "x");
    }
};

NARVBOX_TEST(SyncFoldersBench)
#include "sync_folders_bench.moc"
