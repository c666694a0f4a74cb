#include "features/conflict/conflict_process_dlg.h"
#include "features/conflict/conflict_result_handler.h"
#include "support/base/files.h"
#include "support/base/profile.h"
#include "support/cloud/cloud.h"
#include "support/desktop/fake_desktop.h"
#include "uikit/skin/narvbox_skin.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QTimer>

#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

/// Conflicts that come from real edits, settled through the real service.
class ConflictJourneysTest : public QObject
{
    Q_OBJECT

    test::Cloud m_cloud;
    test::FakeDesktop m_desktop;
    test::Cloud::Item m_file;
    QString m_localPath;

    /// The person edits the copy that was opened, while the cloud version moves on elsewhere.
    void makeConflict()
    {
        m_file = m_cloud.upload("report.txt", "first");
        m_localPath = m_cloud.open(m_file);
        m_cloud.upload("report.txt", "theirs, which is longer");
        QVERIFY(test::writeFile(m_localPath, "mine") == m_localPath);
        QVERIFY(test::waitFor([&] { return !conflictInfo().taskId.empty(); }));
    }

    test::Answer<GetConflictFileInfoResult> conflictInfo()
    {
        narv::drel::GetConflictFileInfoArg arg;
        arg.fileId = m_file.fileId;
        arg.groupId = m_file.groupId;
        arg.localFilePath = m_localPath.toStdString();
        return m_cloud.call<GetConflictFileInfoResult>("getConflictFileInfo", arg);
    }

    QJsonArray versions()
    {
        const auto answer = m_cloud.ask("listVersions", {{"fileId", QString::fromStdString(m_file.fileId)}});
        return QJsonDocument::fromJson(cloud::entry(answer.resultMap, "data").toUtf8())["versions"].toArray();
    }

    /// Runs the handler for a choice to its end, the progress dialog as a person would leave it, or as \a meanwhile
    /// does.
    void resolve(const QString& openWay, bool backup, const QString& taskId,
                 const std::function<void(KConflictProcessDlg&)>& meanwhile = {})
    {
        auto* handler = new KFileConflictResultHandler(nullptr,
                                                       {{"result_fileId", QString::fromStdString(m_file.fileId)},
                                                        {"result_groupId", QString::fromStdString(m_file.groupId)},
                                                        {"result_filePath", m_localPath},
                                                        {"result_openWay", openWay},
                                                        {"result_checkedReserveBackup", backup ? "true" : "false"}},
                                                       {{"taskId", taskId}});
        bool finished = false;
        connect(handler, &KFileConflictResultHandler::finished, this, [&] { finished = true; });
        handler->runDialog = [this, meanwhile](KConflictProcessDlg& dialog) {
            if (meanwhile)
                QTimer::singleShot(0, &dialog, [&dialog, meanwhile] { meanwhile(dialog); });
            const int code = dialog.exec();
            m_lastTip = dialog.tipText();
            return code;
        };
        handler->start();
        QVERIFY2(test::waitFor([&] { return finished; }, 20000), qPrintable(m_lastTip));
    }

    QString m_lastTip;

    /// Files in the trash that hold the person's edit.
    static qsizetype trashedEdits()
    {
        const QString trash = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Trash/files";
        qsizetype count = 0;
        for (const QString& name : QDir(trash).entryList({"report*"}, QDir::Files))
            count += contentsOf(trash + '/' + name) == "mine";
        return count;
    }

    QStringList backups() const
    {
        return QDir(m_cloud.proxy().loginInfo().cloudFileRoot + "/cachebackup").entryList(QDir::Files);
    }

    /// A disk of its own beside the service's, mounted before the service starts; empty when none could be.
    QString m_otherDisk;
    QString m_noOtherDisk;

    /// The conflict made anew with the cache on the other disk, while the service keeps what it fetched on its own.
    void makeConflictOnTheOtherDisk()
    {
        if (m_otherDisk.isEmpty())
            QSKIP(qPrintable(m_noOtherDisk));
        m_cloud.reset();
        const QDir disk(m_otherDisk);
        for (const QString& entry : disk.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
            QVERIFY(QFileInfo(disk.filePath(entry)).isDir() ? QDir(disk.filePath(entry)).removeRecursively()
                                                            : QFile::remove(disk.filePath(entry)));
        const QString cache = m_otherDisk + "/Cache";
        QVERIFY(m_cloud.ask("switchCloudCacheLocation", {{"cachePath", cache}}).ok);
        QVERIFY(test::waitFor([&] { return m_cloud.proxy().loginInfo().cloudFileRoot == cache; }));
        makeConflict();
        QVERIFY(m_localPath.startsWith(cache + '/'));
    }

    /// Files in the other disk's trash that hold the person's edit.
    qsizetype editsInTheOtherTrash() const
    {
        const QString trash = QStringLiteral("%1/.Trash-%2/files").arg(m_otherDisk).arg(::getuid());
        qsizetype count = 0;
        for (const QString& name : QDir(trash).entryList(QDir::Files))
            count += contentsOf(trash + '/' + name) == "mine";
        return count;
    }

    /// What lies beside the local file, hidden names included.
    QStringList besideTheLocalFile() const
    {
        return QFileInfo(m_localPath).dir().entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

private slots:
    void initTestCase()
    {
        NarvBoxSkin::instance()->initSkin();
        const QString folder = test::homePath("other disk");
        m_noOtherDisk = test::mountSmallDisk(folder, 64 * 1024 * 1024);
        if (m_noOtherDisk.isEmpty())
            m_otherDisk = folder;
    }
    void init() { makeConflict(); }
    void cleanup()
    {
        QDir(m_cloud.proxy().loginInfo().cloudFileRoot + "/cachebackup").removeRecursively();
        m_cloud.reset();
    }

    void theServiceTellsBothSidesOfARealConflict()
    {
        const auto info = conflictInfo();
        QVERIFY(info.ok);
        QCOMPARE(info.fileId, m_file.fileId);
        QCOMPARE(info.localVersionSize, 4);
        QCOMPARE(info.cloudVersionSize, qint64(strlen("theirs, which is longer")));
        QCOMPARE(info.localModifyTime, QFileInfo(m_localPath).lastModified().toSecsSinceEpoch());
        QVERIFY(info.cloudVersionTime > 0);
        QCOMPARE(QString::fromStdString(info.filePath), m_localPath);
        QVERIFY(!info.lastCloudModifer.empty());

        // Its transfer stopped at the conflict.
        const auto state = m_cloud.ask("getTaskState", {{"taskId", QString::fromStdString(info.taskId)}});
        QCOMPARE(cloud::entry(state.resultMap, "status"), "2");
        QCOMPARE(cloud::entry(m_cloud.ask("getTaskState", {{"taskId", "999999"}}).resultMap, "status"), "6");
        QVERIFY(!m_cloud.ask("getTaskState", {{"taskId", "x"}}).ok);
    }

    void keepingTheLocalVersionKeepsTheCloudOneInTheHistory()
    {
        resolve("OpenWay_UseLocal", false, QString::fromStdString(conflictInfo().taskId));
        QCOMPARE(m_cloud.download(m_cloud.find("report.txt")), "mine");
        const QJsonArray kept = versions();
        QCOMPARE(kept.size(), 3);
        QCOMPARE(m_cloud.download(m_cloud.find("report.txt"), kept.at(1)["version"].toInt()),
                 "theirs, which is longer");
        QCOMPARE(contentsOf(m_localPath), "mine");
        QVERIFY(conflictInfo().taskId.empty());
    }

    void keepingTheLocalVersionWithABackupFetchesTheCloudOneBesideIt()
    {
        resolve("OpenWay_UseLocal", true, QString::fromStdString(conflictInfo().taskId));
        QCOMPARE(m_cloud.download(m_cloud.find("report.txt")), "mine");
        QCOMPARE(backups().size(), 1);
        const QString backup = m_cloud.proxy().loginInfo().cloudFileRoot + "/cachebackup/" + backups().first();
        QCOMPARE(contentsOf(backup), "theirs, which is longer");
        QCOMPARE(m_desktop.next(), QFileInfo(backup).path());
    }

    // On the disk of the backups, the backup is the edited file itself, moved aside as the cloud version takes its
    // name: no copy, and no second name of it anywhere, the trash included.
    void keepingTheCloudVersionBacksUpTheEditFirst()
    {
        const qsizetype trashedBefore = trashedEdits();
        struct stat edited
        {
        };
        QCOMPARE(::stat(QFile::encodeName(m_localPath), &edited), 0);
        resolve("OpenWay_UseCloudDuplicate", true, QString::fromStdString(conflictInfo().taskId));
        QCOMPARE(contentsOf(m_localPath), "theirs, which is longer");
        QCOMPARE(backups().size(), 1);
        const QString backup = m_cloud.proxy().loginInfo().cloudFileRoot + "/cachebackup/" + backups().first();
        QVERIFY(backups().first().startsWith("report.txt.CONFLICTBK0000000000000000000000."));
        QCOMPARE(contentsOf(backup), "mine");
        struct stat kept
        {
        };
        QCOMPARE(::stat(QFile::encodeName(backup), &kept), 0);
        QCOMPARE(kept.st_ino, edited.st_ino);
        QCOMPARE(kept.st_nlink, nlink_t(1));
        QCOMPARE(trashedEdits(), trashedBefore);
        QCOMPARE(m_desktop.next(), QFileInfo(backup).path());
        QCOMPARE(versions().size(), 2);
        QVERIFY(conflictInfo().taskId.empty());

        // The edit's bytes went nowhere: the local file was replaced, so a later save into it leaves the backup be.
        QFile local(m_localPath);
        QVERIFY(local.open(QIODevice::WriteOnly | QIODevice::Truncate) && local.write("later") == 5);
        local.close();
        QCOMPARE(contentsOf(backup), "mine");
    }

    // The service keeps a replaced file only under a new name in the folder of backups: another place, asked for by a
    // client, is refused before anything is replaced.
    void aBackupElsewhereIsRefused_data()
    {
        QTest::addColumn<QString>("place");
        QTest::newRow("in the home folder") << test::homePath("report.txt");
        QTest::newRow("out of the backups by a parent") << "/cachebackup/../report copy.txt";
    }
    void aBackupElsewhereIsRefused()
    {
        QFETCH(QString, place);
        if (place.startsWith("/cachebackup"))
            place.prepend(m_cloud.proxy().loginInfo().cloudFileRoot);
        QString told;
        resolve("OpenWay_UseCloudDuplicate", true, QString::fromStdString(conflictInfo().taskId),
                [&](KConflictProcessDlg& dialog) {
                    dialog.deployBackupPath = place;
                    QVERIFY(test::waitFor([&] { return dialog.isShowingError(); }));
                    told = dialog.tipText();
                    dialog.onCancelBtnClicked();
                });
        QVERIFY2(told.contains("cannot be a new backup"), qPrintable(told));
        QCOMPARE(contentsOf(m_localPath), "mine");
        QVERIFY(!QFileInfo::exists(place));
        QVERIFY(backups().isEmpty());
        QVERIFY(!conflictInfo().taskId.empty());
    }

    // An editor that saves the local file in place while the cloud version is fetched saves into the edit, which
    // becomes the backup only as the version takes its place: the backup holds that last save.
    void aSaveInPlaceDuringThePlanGoesIntoTheBackup()
    {
        m_cloud.setSpeedLimit(10);
        resolve("OpenWay_UseCloudDuplicate", true, QString::fromStdString(conflictInfo().taskId),
                [this](KConflictProcessDlg& dialog) {
                    QVERIFY(test::waitFor([&] { return dialog.currentStep() == KConflictProcessDlg::Step_Download; }));
                    QFile local(m_localPath);
                    QVERIFY(local.open(QIODevice::ReadWrite) && local.write("MINE") == 4);
                    local.close();
                    m_cloud.setSpeedLimit(0);
                });
        QCOMPARE(contentsOf(m_localPath), "theirs, which is longer");
        QCOMPARE(backups().size(), 1);
        QCOMPARE(contentsOf(m_cloud.proxy().loginInfo().cloudFileRoot + "/cachebackup/" + backups().first()), "MINE");
    }

    // "Cancel update" while the kept edit goes up stops the upload that runs under the id that the service gave it,
    // here because the dialog was given the id of a transfer that has ended: the cloud keeps the versions that it had,
    // and the edit stays where it is. At once, the service may not have told that id yet.
    void cancellingTheUploadStopsTheUploadThatRuns_data()
    {
        QTest::addColumn<bool>("atOnce");
        QTest::newRow("as it goes up") << false;
        QTest::newRow("as it starts") << true;
    }
    void cancellingTheUploadStopsTheUploadThatRuns()
    {
        QFETCH(bool, atOnce);
        const QByteArray edit = test::noise(6000, 5);
        QVERIFY(test::writeFile(m_localPath, edit) == m_localPath);
        const QString ended = QString::fromStdString(m_file.taskId);
        QVERIFY(!ended.isEmpty() && ended != QString::fromStdString(conflictInfo().taskId));
        m_cloud.setSpeedLimit(1000);
        resolve("OpenWay_UseLocal", false, ended, [atOnce](KConflictProcessDlg& dialog) {
            // The upload's band of the line begins halfway.
            QVERIFY(test::waitFor([&] {
                return dialog.currentStep() == KConflictProcessDlg::Step_Upload
                       && (atOnce || dialog.progressValue() > 55);
            }));
            dialog.onCancelUpdateBtnClicked();
        });
        m_cloud.setSpeedLimit(0);
        // An upload that went on would be stored well within this.
        QTest::qWait(3000);
        QCOMPARE(versions().size(), 2);
        QCOMPARE(contentsOf(m_localPath), edit);
    }

    // Once the cancel has left the edit where it was, it keeps it there alone, without a backup that later saves into
    // the file would change too.
    void cancellingDuringTheFetchLeavesTheEditAsItWas()
    {
        m_cloud.setSpeedLimit(10);
        resolve("OpenWay_UseCloudDuplicate", true, QString::fromStdString(conflictInfo().taskId),
                [](KConflictProcessDlg& dialog) {
                    QVERIFY(test::waitFor([&] { return dialog.currentStep() == KConflictProcessDlg::Step_Download; }));
                    dialog.onCancelUpdateBtnClicked();
                });
        m_cloud.setSpeedLimit(0);
        QCOMPARE(contentsOf(m_localPath), "mine");
        QVERIFY(backups().isEmpty());
        QVERIFY(!conflictInfo().taskId.empty());
    }

    void keepingTheCloudVersionWithoutABackupSendsTheEditToTheTrash()
    {
        const qsizetype trashedBefore = trashedEdits();
        resolve("OpenWay_UseCloudDuplicate", false, QString::fromStdString(conflictInfo().taskId));
        QCOMPARE(contentsOf(m_localPath), "theirs, which is longer");
        QVERIFY(backups().isEmpty());
        QCOMPARE(trashedEdits(), trashedBefore + 1);
    }

    // Whatever wrote over the local copy, the service learns what it holds: only the cloud version's bytes settle the
    // conflict, and other bytes stay an edit.
    void aLocalFileWrittenOverIsRecordedAsWhatItHolds()
    {
        const auto tell = [&](const QStringList& arguments) {
            return m_cloud.call<KRpcResponse>("updateRoamingTable", arguments).ok;
        };
        QVERIFY(tell({m_localPath, QString()}));
        QVERIFY(test::writeFile(m_localPath, "mine, again") == m_localPath);
        QVERIFY(tell({m_localPath, QString()}));
        QVERIFY(!conflictInfo().taskId.empty());
        QVERIFY(!tell({test::homePath("elsewhere.txt")}));
        QVERIFY(!tell({}));

        QVERIFY(test::writeFile(m_localPath, "theirs, which is longer") == m_localPath);
        QVERIFY(tell({m_localPath, QString()}));
        QVERIFY(conflictInfo().taskId.empty());
        QCOMPARE(versions().size(), 2);

        // The local file is the cloud version again, so the next edit simply goes up.
        QVERIFY(test::writeFile(m_localPath, "mine, later") == m_localPath);
        QVERIFY(test::waitFor([&] { return versions().size() == 3; }));
        QCOMPARE(m_cloud.download(m_cloud.find("report.txt")), "mine, later");
        QVERIFY(conflictInfo().taskId.empty());
    }

    // The version is fetched onto the service's disk, so it is copied beside the local file before one rename puts it
    // in its place; the edit is kept in the trash of the local file's disk without leaving its name first, and goes
    // from there to the backup when one is asked for.
    void keepingTheCloudVersionOnAnotherDiskReplacesTheLocalFile_data()
    {
        QTest::addColumn<bool>("backup");
        QTest::newRow("with a backup") << true;
        QTest::newRow("without") << false;
    }
    void keepingTheCloudVersionOnAnotherDiskReplacesTheLocalFile()
    {
        QFETCH(bool, backup);
        makeConflictOnTheOtherDisk();
        resolve("OpenWay_UseCloudDuplicate", backup, QString::fromStdString(conflictInfo().taskId));
        QCOMPARE(contentsOf(m_localPath), "theirs, which is longer");
        QCOMPARE(editsInTheOtherTrash(), backup ? 0 : 1);
        QCOMPARE(backups().size(), backup ? 1 : 0);
        if (backup)
            QCOMPARE(contentsOf(m_cloud.proxy().loginInfo().cloudFileRoot + "/cachebackup/" + backups().first()),
                     "mine");
        QVERIFY(conflictInfo().taskId.empty());
        QCOMPARE(besideTheLocalFile(), QStringList{"report.txt"});
    }

    // No room on the local file's disk for the copy: the deploy fails before anything is replaced, and the edit stays
    // in its place alone until a retry with room settles the conflict.
    void aDeployThatCannotCopyLeavesTheLocalFileAsItWas()
    {
        makeConflictOnTheOtherDisk();
        const QString filler = m_otherDisk + "/filler";
        QFile fill(filler);
        QVERIFY(fill.open(QIODevice::WriteOnly));
        const QByteArray block(1 << 20, 'x');
        while (QStorageInfo(m_otherDisk).bytesAvailable() > 4 * block.size())
            QCOMPARE(fill.write(block), block.size());
        fill.close();

        // The failure is told, with the local file as it was, and a retry once there is room settles the conflict.
        QString told;
        QStringList beside;
        QByteArray meanwhile;
        resolve("OpenWay_UseCloudDuplicate", false, QString::fromStdString(conflictInfo().taskId),
                [&](KConflictProcessDlg& dialog) {
                    QVERIFY(test::waitFor([&] { return dialog.isShowingError(); }, 20000));
                    told = dialog.tipText();
                    meanwhile = contentsOf(m_localPath);
                    beside = besideTheLocalFile();
                    QVERIFY(QFile::remove(filler));
                    dialog.onRetryUpdateClicked();
                });
        QVERIFY2(told.contains("The disk is full"), qPrintable(told));
        QCOMPARE(meanwhile, "mine");
        QCOMPARE(beside, QStringList{"report.txt"});
        QCOMPARE(contentsOf(m_localPath), "theirs, which is longer");
        QCOMPARE(editsInTheOtherTrash(), 1);
        QVERIFY(conflictInfo().taskId.empty());
    }

    // A sync folder's file changed in the cloud, by a new version uploaded elsewhere, while it was edited here:
    // either road of the dialog settles it from the file, its failure leaves Transfers, and its next edit goes up.
    void aConflictInASyncFolderIsSettledEitherWayAndTheFileSyncsAgain_data()
    {
        QTest::addColumn<QString>("openWay");
        QTest::newRow("keeping the local version") << "OpenWay_UseLocal";
        QTest::newRow("keeping the cloud version") << "OpenWay_UseCloudDuplicate";
        // The folder's row in Transfers' "Failed" list, whose menu keeps the local version of its file.
        QTest::newRow("keeping this version in Transfers") << "";
    }
    void aConflictInASyncFolderIsSettledEitherWayAndTheFileSyncsAgain()
    {
        QFETCH(QString, openWay);
        const QString folder = test::homePath("Projects");
        QDir(folder).removeRecursively();
        const QString notes = test::writeFile(folder + "/notes.txt", "first");
        QVERIFY(m_cloud.ask("addSyncFolder", {{"localPath", folder}, {"callFrom", "test"}}).ok);
        QVERIFY(test::waitFor([&] { return !m_cloud.find("Projects/notes.txt").id.empty(); }));
        m_cloud.upload("notes.txt", "theirs, which is longer", m_cloud.find("Projects"));
        QVERIFY(test::writeFile(notes, "mine") == notes);
        m_file = m_cloud.find("Projects/notes.txt");
        m_localPath = notes;
        QVERIFY(test::waitFor([&] { return !conflictInfo().taskId.empty(); }));
        const auto failedRows = [&] {
            const auto failed = m_cloud.ask("getTransFileListInfo",
                                            {{"taskID", "0"}, {"filter", "3"}, {"offset", "0"}, {"count", "50"}});
            // The rows that speak of the file, by its name, its path or its failure, however many times each does.
            const QJsonArray rows =
                QJsonDocument::fromJson(cloud::entry(failed.resultMap, "data").toUtf8())["tasks"].toArray();
            return int(std::ranges::count_if(rows, [](const QJsonValue& row) {
                return QJsonDocument(row.toObject()).toJson().contains("notes.txt");
            }));
        };
        QCOMPARE(failedRows(), 1);
        // Trying the folder again, as its page offers, tries its file again: it stays one file that failed.
        const auto detail = [&] {
            const auto answer = m_cloud.ask("getSyncFolderDetailInfo", {{"localPath", folder}});
            return QJsonDocument::fromJson(cloud::entry(answer.resultMap, "detailInfo").toUtf8()).object();
        };
        // Once the retried file has been tried again and nothing more is waiting, which takes its time on a busy
        // machine.
        const auto settled = [&] {
            const QJsonObject shown = detail();
            return shown["syncStatus"].toInt() == 0 && shown["waitingCount"].toInt() == 0;
        };
        for (int retry = 0; retry < 3; ++retry) {
            QVERIFY(m_cloud.ask("doSyncFolderAction", {{"action", "4"}, {"localPath", folder}}).ok);
            QTest::qWait(1000);
            QVERIFY(test::waitFor(settled, 20000));
            QCOMPARE(detail()["failedCount"].toInt(), 1);
        }

        if (openWay.isEmpty()) {
            const auto failed = m_cloud.ask("getTransFileListInfo",
                                            {{"taskID", "0"}, {"filter", "3"}, {"offset", "0"}, {"count", "50"}});
            QString row;
            for (const QJsonValue task :
                 QJsonDocument::fromJson(cloud::entry(failed.resultMap, "data").toUtf8())["tasks"].toArray()) {
                if (task["errorMessage"].toString().contains("notes.txt"))
                    row = task["taskId"].toString();
            }
            const auto kept = m_cloud.ask("doTransFileAction", {{"action", "6"}, {"taskIDs", row}});
            QVERIFY2(kept.ok, kept.message.c_str());
            QVERIFY(test::waitFor([&] { return conflictInfo().taskId.empty(); }));
        } else {
            resolve(openWay, false, QString::fromStdString(conflictInfo().taskId));
        }
        const bool keptLocal = openWay != "OpenWay_UseCloudDuplicate";
        QCOMPARE(contentsOf(notes), keptLocal ? "mine" : "theirs, which is longer");
        QVERIFY(
            test::waitFor([&] { return m_cloud.download(m_cloud.find("Projects/notes.txt")) == contentsOf(notes); }));
        QVERIFY(conflictInfo().taskId.empty());
        QCOMPARE(failedRows(), 0);
        QCOMPARE(detail()["failedCount"].toInt(), 0);

        QVERIFY(test::writeFile(notes, "mine, later") == notes);
        QVERIFY(test::waitFor([&] { return m_cloud.download(m_cloud.find("Projects/notes.txt")) == "mine, later"; }));
        QCOMPARE(failedRows(), 0);
        QDir(folder).removeRecursively();
    }
};

NARVBOX_TEST(ConflictJourneysTest)
#include "conflict_journeys_test.moc"
