/*
 * Follows a download by feeding the operation a list of task statuses, one for each time it asks,
 * and recording each progress signal it sends. The service names the task once for the whole
 * class, while each data row installs its own answers about that task. The last signal tells how
 * the download ended and those before it count as running, so a row fixes both the outcome and how
 * many times the operation kept waiting.
 */
#include "features/conflict/cloud_file_operation.h"
#include "support/base/files.h"
#include "support/base/runner.h"
#include "support/core/test_core.h"
#include "support/scripted/scripted_service.h"

using KNarvBoxCloudFileOperation::NarvboxCloudFileOperation;
using narv::drel::CloudItem;
using narv::drel::FileState;

/// A download to a path of its own, which the operation follows by asking the service for the state of its task.
class CloudFileOperationTest : public QObject
{
    Q_OBJECT

    test::ScriptedService m_service;
    // Declared after the service, so it is built once the service exists and is destroyed before
    // it.
    test::TestCore m_core;

private slots:
    void initTestCase()
    {
        QVERIFY(m_core.waitUntilConnected());
        m_service.on("downloadCloudFilesEx", [](const cloud::Call& call) {
            DownloadCloudFilesExResult started;
            started.taskIds = {"5"};
            call.reply(started);
        });
    }

    void aPolledDownloadReadsTheStatusesOfItsTask_data()
    {
        QTest::addColumn<QStringList>("statuses");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("running");
        // "+" is a status after which the file lies at its path.
        QTest::newRow("ended, its file on its way four times")
            << QStringList{"0", "0", "0", "0", "0+"} << true << int(FileState::Downloaded) << 4;
        // Status 0 says the task ended, but the file may still be on its way. Four such answers
        // without the file count as running, and the fifth fails the download.
        QTest::newRow("ended a fifth time without its file")
            << QStringList{"0", "0", "0", "0", "0"} << false << int(FileState::DownloadFailed) << 4;
        // 3 and 9 each give one running report. Text that is no number, with the file in place,
        // counts as ended.
        QTest::newRow("what it does not know runs on")
            << QStringList{"3", "9", "no number+"} << true << int(FileState::Downloaded) << 2;
        QTest::newRow("done without its file") << QStringList{"1"} << false << int(FileState::DownloadFailed) << 0;
        QTest::newRow("failed") << QStringList{"2"} << false << int(FileState::DownloadFailed) << 0;
        QTest::newRow("gone") << QStringList{"6"} << false << int(FileState::DownloadAborted) << 0;
    }

    void aPolledDownloadReadsTheStatusesOfItsTask()
    {
        QFETCH(QStringList, statuses);
        QFETCH(bool, ok);
        QFETCH(int, state);
        QFETCH(int, running);
        const QString path = test::homePath("backups/a.docx");
        // A file left by an earlier row would make the first status 0 look like a finished
        // download.
        QFile::remove(path);
        m_service.on("getTaskState", [&statuses, path](const cloud::Call& call) {
            QString status = statuses.isEmpty() ? "0" : statuses.takeFirst();
            // The file is written before the reply goes out, so it is there when the operation
            // reads the status.
            if (status.endsWith('+')) {
                status.chop(1);
                test::writeFile(path, "the cloud version");
            }
            call.reply(cloud::TextMap{{"status", status}, {"progress", "40"}});
        });

        NarvboxCloudFileOperation operation;
        QList<std::pair<bool, CloudItem>> told;
        connect(&operation, &NarvboxCloudFileOperation::downloadFileFromCloudProgress, this,
                [&told](bool ok, const CloudItem& item) {
                    told.append({ok, item});
                });
        operation.downloadFileNoCache({.fileId = "7", .groupId = "3", .noCache = true, .downloadPath = path});
        const auto ended = [&] { return !told.isEmpty() && told.last().second.fileState != FileState::Downloading; };
        QVERIFY(test::waitFor(ended, 15000));
        QCOMPARE(told.last().first, ok);
        QCOMPARE(told.last().second.fileState, state);
        // The closing signal is not counted: five answers of 0 give five signals, of which four
        // are running.
        QCOMPARE(told.size() - 1, running);
        if (running > 0)
            QCOMPARE(told.first().second.progress, 40);
    }
};

NARVBOX_TEST(CloudFileOperationTest)
#include "cloud_file_operation_test.moc"
