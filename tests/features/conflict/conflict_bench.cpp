#include "features/conflict/conflict_process_dlg.h"
#include "features/conflict/conflict_result_handler.h"
#include "support/base/files.h"
#include "support/base/profile.h"
#include "support/base/runner.h"
#include "support/base/stall_watch.h"
#include "support/cloud/cloud.h"
#include "support/desktop/fake_desktop.h"
#include "uikit/skin/narvbox_skin.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTimer>

namespace {

constexpr qint64 kSize = 1LL << 30;

/// Writes \a size bytes of a block of noise over and over.
bool writeLarge(const QString& path, quint32 seed)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray block = test::noise(1 << 20, seed);
    for (qint64 written = 0; written < kSize; written += block.size()) {
        if (file.write(block) != block.size())
            return false;
    }
    return true;
}

double millisecondsOf(const std::function<void()>& work)
{
    QElapsedTimer clock;
    clock.start();
    work();
    return clock.nsecsElapsed() / 1e6;
}

} // namespace

/// Settling a conflict of a large file costs about what copying it does, and never holds up the event loop for long.
class ConflictBench : public QObject
{
    Q_OBJECT

    test::Cloud m_cloud;
    test::FakeDesktop m_desktop;

    QString backupFolder() const { return m_cloud.proxy().loginInfo().cloudFileRoot + "/cachebackup"; }

private slots:
    void initTestCase() { NarvBoxSkin::instance()->initSkin(); }

    void settlingALargeConflictCostsAboutTwoCopies_data()
    {
        QTest::addColumn<QString>("openWay");
        QTest::newRow("keeping the cloud version") << "OpenWay_UseCloudDuplicate";
        QTest::newRow("keeping the local version") << "OpenWay_UseLocal";
    }

    void settlingALargeConflictCostsAboutTwoCopies()
    {
        QFETCH(QString, openWay);
        // A local copy of a small first version, edited into a large file while a large version came to the cloud.
        test::Cloud::Item file = m_cloud.upload("large.bin", "first");
        const QString local = m_cloud.open(file);
        // From another computer, as it were: the same name, uploaded from elsewhere.
        const QString theirs = test::homePath("elsewhere/large.bin");
        QDir().mkpath(QFileInfo(theirs).path());
        QVERIFY(writeLarge(theirs, 1));
        m_cloud.waitForEnd(m_cloud.startUpload(theirs).taskId);
        QCOMPARE(m_cloud.find("large.bin").size, kSize);
        QVERIFY(writeLarge(local, 2));
        narv::drel::GetConflictFileInfoArg arg;
        arg.fileId = file.id;
        arg.groupId = file.groupId;
        arg.localFilePath = local.toStdString();
        std::string taskId;
        QVERIFY(test::waitFor(
            [&] {
                return !(taskId = m_cloud.call<GetConflictFileInfoResult>("getConflictFileInfo", arg).taskId).empty();
            },
            120000));
        QProcess::execute("sync", {});

        const double copying = millisecondsOf([&] {
            QProcess::execute("cp", {theirs, test::homePath("copy.bin")});
            QProcess::execute("sync", {});
        });
        QFile::remove(test::homePath("copy.bin"));

        auto* handler = new KFileConflictResultHandler(nullptr,
                                                       {{"result_fileId", QString::fromStdString(file.id)},
                                                        {"result_groupId", QString::fromStdString(file.groupId)},
                                                        {"result_filePath", local},
                                                        {"result_openWay", openWay},
                                                        {"result_checkedReserveBackup", "true"}},
                                                       {{"taskId", QString::fromStdString(taskId)}});
        // Settled is when the outcome is stored, once the plan's last step is done: for the local version its
        // upload, for the cloud's the deployment that put it in the local file's place, after the backup was whole
        // and on the disk. The dialog closes half a second after its last step; resolving ends when the handler is
        // done.
        QElapsedTimer clock;
        double settled = 0;
        bool finished = false;
        bool accepted = false;
        connect(handler, &KFileConflictResultHandler::finished, this, [&] { finished = true; });
        handler->runDialog = [&](KConflictProcessDlg& dialog) {
            QTimer lastStep;
            connect(&lastStep, &QTimer::timeout, &dialog, [&] {
                if (settled == 0 && dialog.currentStep() == KConflictProcessDlg::Step_Done)
                    settled = clock.nsecsElapsed() / 1e6;
            });
            lastStep.start(1);
            const int code = dialog.exec();
            accepted = code == QDialog::Accepted;
            return code;
        };
        const test::StallWatch watch;
        clock.start();
        handler->start();
        QVERIFY(test::waitFor([&] { return finished; }, 600000));
        // What the plan committed is on the disk.
        QProcess::execute("sync", {});
        const double resolving = clock.nsecsElapsed() / 1e6;
        QVERIFY(accepted);
        QVERIFY(QFileInfo(local).size() == kSize && QDir(backupFolder()).entryList(QDir::Files).size() == 1);

        const QString tag = QTest::currentDataTag();
        test::reportFigure("resolving a conflict of 1 GiB, " + tag, resolving, "ms");
        test::reportFigure("the same, against cp and sync", resolving / copying, "x", 2);
        test::reportFigure("settled, " + tag, settled, "ms");
        test::reportFigure("the same, against cp and sync", settled / copying, "x", 2);
        test::reportFigure("the longest stall of the event loop meanwhile", double(watch.longestMs()), "ms", 50);

        QDir(backupFolder()).removeRecursively();
        QFile::remove(theirs);
        m_cloud.reset();
    }
};

NARVBOX_TEST(ConflictBench)
#include "conflict_bench.moc"
