/*
 * Tests the dialog that works through a plan of steps, such as backup, download, cache refresh,
 * deployment and upload, to settle a conflict. A test fills in the plan and its parameters, then
 * runs the dialog modally while a callback plays the service: it answers held calls, pushes
 * transfer states and presses buttons. The result code, the recorded calls and the files on disk
 * are checked after the dialog has ended. The scripted service is shared by the whole class, so
 * its handlers and recorded calls can outlast a single test.
 */
#include "features/conflict/conflict_process_dlg.h"
#include "platform/cloud/events.h"
#include "platform/os/local_file.h"
#include "support/base/files.h"
#include "support/base/runner.h"
#include "support/cloud/cloud.h"
#include "support/core/test_core.h"
#include "support/keyboard/keyboard.h"
#include "support/scripted/scripted_service.h"
#include "uikit/skin/narvbox_skin.h"
#include "uikit/state_sheet.h"
#include "uikit/widgets/flat_button.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTest>
#include <QTimer>

using narv::drel::CloudItem;
using narv::drel::FileState;

namespace {

// The file id and name are fixed, so items made here differ only in task id, state and progress.
// That lets a test show that the dialog tells transfers apart by task id.
CloudItem transfer(const std::string& taskId, int state, int progress = 0)
{
    CloudItem item;
    item.fileId = "7";
    item.taskId = taskId;
    item.name = "a.docx";
    item.fileState = state;
    item.progress = progress;
    return item;
}

// A file that cannot be opened reads as empty, just like an empty one, so the comparisons below
// expect contents that are not empty.
QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class ProcessDialogTest : public QObject
{
    Q_OBJECT

    test::ScriptedService m_service;
    test::TestCore m_core;

    void push(const QVector<CloudItem>& items)
    {
        m_service.push(&KDrelEventObject::signal_notifyRecentFileStateChanged, items);
    }

    /// Runs \a dialog modally, doing \a act meanwhile; returns its result code. A dialog that a failed check left
    /// open is rejected in the end.
    static int run(KConflictProcessDlg& dialog, std::function<void()> act)
    {
        // A timer of zero fires only once exec() has started its event loop, so \a act meets a
        // running dialog. A QVERIFY that fails inside \a act leaves only \a act, not the test, and
        // exec() would go on without the second timer.
        QTimer::singleShot(0, &dialog, act);
        QTimer::singleShot(15000, &dialog, &QDialog::reject);
        return dialog.exec();
    }

private slots:
    void initTestCase()
    {
        NarvBoxSkin::instance()->initSkin();
        QVERIFY(m_core.waitUntilConnected());
    }

    void eachStepFillsItsBandOfTheLine()
    {
        // The plan gives the order, and a step's band follows from its place there, not from its
        // number. Three steps get 100 / 3 = 33 points each: step 2 comes first with 0 to 32, step
        // 1 has 33 to 65 and step 4 has 66 to 98. A step outside the plan, or an empty plan, gets
        // the whole line.
        const QList<int> plan{2, 1, 4};
        QCOMPARE(KConflictProcessDlg::progressBand(plan, 2), std::pair(0, 32));
        QCOMPARE(KConflictProcessDlg::progressBand(plan, 1), std::pair(33, 65));
        QCOMPARE(KConflictProcessDlg::progressBand(plan, 4), std::pair(66, 98));
        QCOMPARE(KConflictProcessDlg::progressBand(plan, 5), std::pair(0, 100));
        QCOMPARE(KConflictProcessDlg::progressBand({}, 1), std::pair(0, 100));
    }

    void theLineFillsInTheAccent()
    {
        KConflictProcessDlg dialog(nullptr, true, "other");
        dialog.show();
        auto* line = dialog.findChild<KProcessLineWidget*>();
        QVERIFY(line);
        line->setValue(50);
        // At a value of 50 the left half is filled, so a pixel at a quarter of the width lies well
        // inside the filled part and away from its edge.
        QCOMPARE(line->grab().toImage().pixelColor(line->width() / 4, line->height() / 2),
                 zoreroz::paletteColor("accent"));
        dialog.close();
    }

    void pushedNamesLeadNowhereOutsideTheCache()
    {
        // A good path is the root, "cachedata", the task id and the name. A task id or name that
        // climbs up or holds a slash, or an empty task id, yields an empty path instead of one
        // that leads elsewhere.
        QCOMPARE(KConflictProcessDlg::downloadedPath("/c", "12", "a.docx"), "/c/cachedata/12/a.docx");
        for (const auto& [taskId, name] : {std::pair{"..", "a"}, {"1/2", "a"}, {"1", "../a"}, {"1", "a/b"}, {"", "a"}})
            QVERIFY(KConflictProcessDlg::downloadedPath("/c", taskId, name).isEmpty());
    }

    void onlyTheRunningStepsOwnResultsCount()
    {
        // Holding the first step's call keeps the dialog in that step until the test replies,
        // which leaves time to push an upload result too early.
        m_service.hold("getCloudFileInfo");
        m_service.on("uploadFileToCloud", [](const cloud::Call& call) {
            UploadFileResult started;
            // The reply hands back the task id that the dialog itself asked for, here the "9" of
            // uploadParam, so the later pushes for "9" belong to this upload.
            started.taskId = call.argument<narv::drel::UploadFileArg>()->appointTadkId;
            call.reply(started);
        });
        KConflictProcessDlg dialog(nullptr, false, "other");
        dialog.plan = {KConflictProcessDlg::Step_CacheInfo, KConflictProcessDlg::Step_Upload};
        dialog.cacheInfoKey = {"7", "3"};
        dialog.uploadParam.taskId = "9";
        QList<int> seen;
        const int code = run(dialog, [&] {
            const cloud::Call info = m_service.next("getCloudFileInfo");
            // An upload that ends before it was asked for starts nothing.
            push({transfer("9", FileState::Uploaded)});
            // Nothing is expected to happen, so there is no state to wait for; the pause gives a
            // wrongly accepted result time to move the step on.
            QTest::qWait(50);
            QCOMPARE(dialog.currentStep(), int(KConflictProcessDlg::Step_CacheInfo));
            info.reply(GetCloudFileInfoResult());

            QCOMPARE(m_service.next("uploadFileToCloud").argument<narv::drel::UploadFileArg>()->appointTadkId, "9");
            // Both items come in one push: the finished upload of task 8 must not end the step,
            // while the progress of task 9 must count.
            push({transfer("8", FileState::Uploaded), transfer("9", FileState::Uploading, 50)});
            // By the pattern of the bands tested above, the second of two steps runs from 50 to
            // 99. Half of those 49 points is 24 when rounded down, and 50 + 24 = 74.
            QVERIFY(test::waitFor([&] { return dialog.progressValue() == 74; }));
            seen << dialog.currentStep();
            push({transfer("9", FileState::Uploaded)});
        });
        QCOMPARE(code, int(QDialog::Accepted));
        QCOMPARE(seen, QList<int>{KConflictProcessDlg::Step_Upload});
        QCOMPARE(dialog.progressValue(), 100);
    }

    void aRetryBacksUpUnderAFreshNameAndKeepsTheFinishedBackup()
    {
        const QString finished = test::writeFile("backups/first", "what the first try saved");
        KConflictProcessDlg dialog(nullptr, false, "other");
        dialog.plan = {KConflictProcessDlg::Step_Backup};
        dialog.backupMode = KConflictProcessDlg::Backup_Local;
        dialog.backupSourcePath = test::writeFile("edited/a.docx", "the edit");
        // The target already holds a finished backup. The dialog must leave that file alone,
        // choose another name and write the name back to backupTargetPath, where the checks below
        // read it.
        dialog.backupTargetPath = finished;
        QCOMPARE(run(dialog, [] {}), int(QDialog::Accepted));
        QCOMPARE(contentsOf(finished), "what the first try saved");
        QVERIFY(dialog.backupTargetPath != finished);
        QCOMPARE(contentsOf(dialog.backupTargetPath), "the edit");
    }

    // The backup is copied in steps that go to the disk as they are written: each byte arrives once, in its place, and
    // a file at the target is never replaced.
    void aBackupOfSeveralStepsIsWholeAndReplacesNoFile()
    {
        using KNarvBoxCloudFileOperation::MoveFileTask;
        // The length is odd, so no step of an even size divides it and the last step is a short
        // one. Noise makes a lost, doubled or misplaced step show in the comparison.
        const QByteArray edit = test::noise(20'000'003, 3);
        const QString source = test::writeFile("edited/large.bin", edit);
        const QString target = test::writeFile("stepped/large.bin", "kept");
        // Writing the file and removing it again leaves its folder in place with the name free,
        // which is what the copy needs.
        QFile::remove(target);
        QVERIFY(MoveFileTask::run(source, target).ok);
        QCOMPARE(contentsOf(target), edit);

        const QString taken = test::writeFile("stepped/taken.bin", "kept");
        const MoveFileTask::Result refused = MoveFileTask::run(source, taken);
        QVERIFY(!refused.ok);
        QCOMPARE(refused.errorType, int(MoveFileTask::CopyFailed));
        QCOMPARE(contentsOf(taken), "kept");
        // The folder holds just the copy and the untouched file, so neither the finished nor the
        // refused run left a partial file under a visible name.
        QCOMPARE(QDir(QFileInfo(target).path()).entryList(QDir::Files), (QStringList{"large.bin", "taken.bin"}));
    }

    // Whatever writes the source where it lies afterwards, as an editor saving in place does, leaves the backup as it
    // was; a source that is a symbolic link is copied from the file that it leads to.
    void aBackupIsBytesOfItsOwn()
    {
        using KNarvBoxCloudFileOperation::MoveFileTask;
        const QString source = test::writeFile("own/edited.bin", "the edit");
        const QString target = test::writeFile("own/backups/edited.bin");
        QFile::remove(target);
        QVERIFY(MoveFileTask::run(source, target).ok);
        QFile inPlace(source);
        // ReadWrite opens the file without cutting it, so the same file is changed where it lies.
        // Both texts have 8 bytes, so the new one covers the old one completely. A backup that
        // shared its data with the source would now read "an edit!" too.
        QVERIFY(inPlace.open(QIODevice::ReadWrite) && inPlace.write("an edit!") == 8);
        inPlace.close();
        QCOMPARE(contentsOf(target), "the edit");
        QVERIFY(!os::sameFile(source, target));

        const QString linked = QFileInfo(source).path() + "/linked.bin";
        QVERIFY(QFile::link(source, linked));
        const QString copied = QFileInfo(target).path() + "/copied.bin";
        QVERIFY(MoveFileTask::run(linked, copied).ok);
        QCOMPARE(contentsOf(copied), "an edit!");
        // Hidden files are listed as well, so a leftover whose name begins with a dot would also
        // fail the check.
        QCOMPARE(QDir(QFileInfo(target).path()).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{"copied.bin", "edited.bin"}));
    }

    void aFailedStepOffersRetryAndCancelTellsOfTheFailure()
    {
        KConflictProcessDlg dialog(nullptr, true, "other");
        dialog.plan = {KConflictProcessDlg::Step_Backup};
        dialog.backupMode = KConflictProcessDlg::Backup_Local;
        dialog.backupSourcePath = "/nonexistent/a.docx";
        QString tip;
        // This text stays if no button bears the retry label, so a missing button fails the last
        // check with its own message. An empty string from the button's check means that no fault
        // was found.
        QString retryFault = "no retry";
        const int code = run(dialog, [&] {
            QVERIFY(test::waitFor([&] { return dialog.isShowingError(); }));
            tip = dialog.tipText();
            for (auto* button : dialog.findChildren<NarvBoxFlatButton*>()) {
                if (button->text() == KConflictProcessDlg::tr("RetryUpdate"))
                    retryFault = test::accentFaceFault(button);
            }
            // Escape stands for the cancel here. The dialog is already showing its error, so
            // leaving it must give Rejected and still report the failure with the type "backup".
            QTest::keyClick(&dialog, Qt::Key_Escape);
        });
        QCOMPARE(code, int(QDialog::Rejected));
        QVERIFY2(tip.endsWith("The local version could not be backed up. Try again."), qPrintable(tip));
        QVERIFY(dialog.reportFailure());
        QCOMPARE(dialog.failureType(), "backup");
        QVERIFY2(retryFault.isEmpty(), qPrintable(retryFault));
    }

    void theKeyboardReachesNamesAndPressesTheControlsOfAFailure()
    {
        KConflictProcessDlg dialog(nullptr, true, "other");
        dialog.plan = {KConflictProcessDlg::Step_Backup};
        dialog.backupMode = KConflictProcessDlg::Backup_Local;
        dialog.backupSourcePath = "/nonexistent/a.docx";
        QStringList faults;
        run(dialog, [&] {
            QVERIFY(test::waitFor([&] { return dialog.isShowingError(); }));
            QApplication::setActiveWindow(&dialog);
            // The faults are only collected here and judged after run(). A failing check in this
            // place would return before reject() and leave the dialog open until the timer ends
            // it.
            faults = test::keyboardFaults(&dialog);
            dialog.reject();
        });
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }

    // Qt Test calls the function with the _data suffix first and then runs the test of the same
    // name once for each row.
    void aCancelWaitsForTheDownloadToCancelAndStartsNothingMore_data()
    {
        QTest::addColumn<bool>("besideAFailedBackup");
        QTest::newRow("in its own step") << false;
        // Begun beside a backup that failed, it goes with the dialog as well.
        QTest::newRow("beside a backup that failed") << true;
    }

    void aCancelWaitsForTheDownloadToCancelAndStartsNothingMore()
    {
        QFETCH(bool, besideAFailedBackup);
        m_service.hold("downloadFileFromCloud");
        m_service.replyTo("cancelTask");
        m_service.replyTo("deployFileCache");
        KConflictProcessDlg dialog(nullptr, false, "other");
        dialog.plan = {KConflictProcessDlg::Step_Download, KConflictProcessDlg::Step_RefreshCache};
        if (besideAFailedBackup) {
            // With the backup put first, the download is begun while the backup step is the
            // current one, and the missing source then makes that backup fail.
            dialog.plan.prepend(KConflictProcessDlg::Step_Backup);
            dialog.backupMode = KConflictProcessDlg::Backup_Local;
            dialog.backupSourcePath = "/nonexistent/a.docx";
            dialog.backupTargetPath = test::homePath("cancelled/backups/a.docx");
        }
        dialog.downloadParam.fileId = "7";
        dialog.refreshParam = {"7", "a.docx", {}, true};
        const int code = run(dialog, [&] {
            const cloud::Call download = m_service.next("downloadFileFromCloud");
            if (besideAFailedBackup) {
                QVERIFY(test::waitFor([&] { return dialog.isShowingError(); }));
                dialog.onCancelBtnClicked();
            } else {
                dialog.onCloseBtnClicked();
            }
            QTest::qWait(50);
            // The download call has no reply yet, so the dialog has no task id to cancel. It must
            // stay open until the reply names task 15, which is then the one given to cancelTask.
            QVERIFY(dialog.isVisible());
            DownloadCloudFileResult started;
            started.fileId = "7";
            started.taskId = "15";
            download.reply(started);
            // The download reports its end after the cancel. That must not lead on to the cache
            // refresh, the next step of the plan.
            push({transfer("15", FileState::Downloaded, 100)});
        });
        QCOMPARE(code, int(QDialog::Rejected));
        QCOMPARE(m_service.next("cancelTask").texts(), QStringList{"15"});
        // This expects no such call at all instead of comparing with an earlier count, so a test
        // that refreshes the cache has to stand after this one.
        QVERIFY(m_service.calls("updateCloudItemByCacheTask").isEmpty());
        // Leaving a run in which nothing has failed is no failure to report; leaving after the
        // failed backup is one.
        QCOMPARE(dialog.reportFailure(), besideAFailedBackup);
    }

    // The download begins beside the backup, so that the disk writes both at once, and what it tells waits for its own
    // step: the local file is replaced only once the backup is whole. A retry after the backup failed takes the same
    // download.
    void theDownloadGoesBesideTheBackupAndTheDeploymentWaitsForTheBackup()
    {
        const QString source = test::homePath("beside/a.docx");
        const QString target = test::homePath("beside/backups/a.docx");
        // Only the target's folder is made. The source is left out on purpose, so that the first
        // backup fails and the retry can succeed once the file is written.
        QDir().mkpath(QFileInfo(target).path());
        m_service.on("downloadFileFromCloud", [](const cloud::Call& call) {
            DownloadCloudFileResult started;
            started.fileId = "7";
            started.taskId = "21";
            call.reply(started);
        });
        m_service.on("updateCloudItemByCacheTask",
                     [](const cloud::Call& call) { call.reply(UpdateCloudItemByCacheTaskResult()); });
        QByteArray backedUp;
        m_service.on("deployFileCache", [&](const cloud::Call& call) {
            // The target is read at the moment the deployment is asked for, so the later
            // comparison proves that the backup was whole by then and not just at the end.
            backedUp = contentsOf(target);
            call.reply(cloud::TextMap());
        });
        // Earlier tests use the same service and may have made these calls already, so the checks
        // below count from here.
        const qsizetype downloads = m_service.calls("downloadFileFromCloud").size();
        const qsizetype deployments = m_service.calls("deployFileCache").size();
        KConflictProcessDlg dialog(nullptr, false, "other");
        dialog.plan = {KConflictProcessDlg::Step_Backup, KConflictProcessDlg::Step_Download,
                       KConflictProcessDlg::Step_RefreshCache, KConflictProcessDlg::Step_Deploy};
        dialog.backupMode = KConflictProcessDlg::Backup_Local;
        dialog.backupSourcePath = source;
        dialog.backupTargetPath = target;
        dialog.downloadParam.fileId = "7";
        dialog.refreshParam = {"7", "a.docx", {}, true};
        dialog.deployPath = source;
        QString failure;
        const int code = run(dialog, [&] {
            // The edit is not there yet: the backup fails while the download goes on and ends.
            QVERIFY(test::waitFor([&] { return dialog.isShowingError(); }));
            failure = dialog.failureType();
            m_service.next("downloadFileFromCloud");
            push({transfer("21", FileState::Downloading, 60)});
            push({transfer("21", FileState::Downloaded, 100)});
            QTest::qWait(50);
            // The download has ended, but the dialog still stands at its failed backup, so no
            // deployment may have been asked for.
            QCOMPARE(m_service.calls("deployFileCache").size(), deployments);
            test::writeFile("beside/a.docx", "the edit");
            dialog.onRetryUpdateClicked();
        });
        QCOMPARE(code, int(QDialog::Accepted));
        QCOMPARE(failure, "backup");
        // One more download over both tries: the retry takes up task 21, which the deployment then
        // names, instead of asking for a second one.
        QCOMPARE(m_service.calls("downloadFileFromCloud").size(), downloads + 1);
        QCOMPARE(backedUp, "the edit");
        QCOMPARE(m_service.calls("deployFileCache").size(), deployments + 1);
        QCOMPARE(m_service.calls("deployFileCache").last().entries().value("taskId"), "21");
    }

    // A download begun beside a backup that failed, and that failed as well, as on a full disk, is begun anew by the
    // retry.
    void aRetryBeginsAnewTheDownloadThatFailedBesideTheBackup()
    {
        const QString source = test::homePath("anew/a.docx");
        QDir().mkpath(test::homePath("anew/backups"));
        int started = 0;
        m_service.on("downloadFileFromCloud", [&](const cloud::Call& call) {
            DownloadCloudFileResult result;
            result.fileId = "7";
            // The counter is raised before it is added, so the first download is task 31 and one
            // begun by the retry is task 32.
            result.taskId = std::to_string(30 + ++started);
            call.reply(result);
        });
        m_service.replyTo("deployFileCache");
        KConflictProcessDlg dialog(nullptr, false, "other");
        dialog.plan = {KConflictProcessDlg::Step_Backup, KConflictProcessDlg::Step_Download};
        dialog.backupMode = KConflictProcessDlg::Backup_Local;
        dialog.backupSourcePath = source;
        dialog.backupTargetPath = test::homePath("anew/backups/a.docx");
        dialog.downloadParam.fileId = "7";
        const int code = run(dialog, [&] {
            m_service.next("downloadFileFromCloud");
            QVERIFY(test::waitFor([&] { return dialog.isShowingError(); }));
            // The download fails while the dialog is already showing the backup's error. The retry
            // must remember this, or it would wait for task 31, which has nothing more to tell.
            push({transfer("31", FileState::DownloadFailed)});
            QTest::qWait(50);
            test::writeFile("anew/a.docx", "the edit");
            dialog.onRetryUpdateClicked();
            // The second request is awaited first, so that the end of task 32 is not pushed before
            // that task was asked for.
            m_service.next("downloadFileFromCloud");
            push({transfer("32", FileState::Downloaded, 100)});
        });
        QCOMPARE(code, int(QDialog::Accepted));
        QCOMPARE(dialog.cacheTaskId(), "32");
    }

    // A retry after a later step failed keeps the backup of the first try while the source holds the same, and backs up
    // anew once the source has changed.
    void aRetryKeepsTheEarlierBackupWhileTheSourceIsTheSame()
    {
        const QString source = test::writeFile("retried/a.docx", "the edit");
        const QString first = test::homePath("retried/backups/a.docx");
        QDir().mkpath(QFileInfo(first).path());
        int refreshes = 0;
        m_service.on("updateCloudItemByCacheTask", [&](const cloud::Call& call) {
            UpdateCloudItemByCacheTaskResult result;
            // The first and second refresh get state 1, which the dialog shows as an error, and
            // the third gets 0. So the first run and the first retry fail after the backup, and
            // the second retry goes through.
            result.state = ++refreshes < 3 ? 1 : 0;
            call.reply(result);
        });
        KConflictProcessDlg dialog(nullptr, false, "other");
        dialog.plan = {KConflictProcessDlg::Step_Backup, KConflictProcessDlg::Step_RefreshCache};
        dialog.backupMode = KConflictProcessDlg::Backup_Local;
        dialog.backupSourcePath = source;
        dialog.backupTargetPath = first;
        dialog.refreshParam = {"7", "a.docx", {}, true};
        QStringList kept;
        const int code = run(dialog, [&] {
            QVERIFY(test::waitFor([&] { return dialog.isShowingError(); }));
            dialog.onRetryUpdateClicked();
            QVERIFY(test::waitFor([&] { return dialog.isShowingError(); }));
            // Listed after the first retry and before the source changes: a single file here means
            // that the retry made no second backup of the same contents.
            kept = QDir(QFileInfo(first).path()).entryList(QDir::Files);
            test::writeFile(source, "the edit, later");
            // The changed source calls for a new backup, so a free name is offered for it. The
            // first backup must keep "the edit" while the new file takes the later text.
            dialog.backupTargetPath = QFileInfo(first).path() + "/a later.docx";
            dialog.onRetryUpdateClicked();
        });
        QCOMPARE(code, int(QDialog::Accepted));
        QCOMPARE(kept, QStringList{"a.docx"});
        QCOMPARE(contentsOf(first), "the edit");
        QCOMPARE(dialog.backupTargetPath, QFileInfo(first).path() + "/a later.docx");
        QCOMPARE(contentsOf(dialog.backupTargetPath), "the edit, later");
    }
};

NARVBOX_TEST(ProcessDialogTest)
#include "process_dialog_test.moc"
