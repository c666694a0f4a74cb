/*
 * Interrupts and disturbs a running service and checks that no content is lost, neither the
 * cloud's versions nor the local files. Transfers of a large random file are slowed by a speed
 * limit, so that a kill, a cancellation or a forced upload meets them halfway; lifting the limit
 * lets them finish. Once the service is killed or stopped, the next request through test::Cloud
 * brings it up again, and the tests expect it to resume by itself. Other tests edit files under
 * the local paths that open returns, and wait with reachesVersion for the edit to become a new
 * cloud version.
 */
#include "platform/os/paths.h"
#include "schema/task_codes.h"
#include "support/base/files.h"
#include "support/base/profile.h"
#include "support/cloud/cloud.h"

#include <sys/resource.h>

using namespace narv::drel;

namespace {

// Low enough for a test to catch a transfer of m_large while it is still on its way.
constexpr int kSlow = 200'000;

// Hidden entries are included, so a partial file left under a hidden name would make the
// comparisons fail.
QStringList entriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// Must be empty once a transfer is over, whether it went well or failed.
QStringList staged()
{
    return entriesOf(os::paths::dataDir() + "/store/staging");
}

} // namespace

/// The real service under kills, full disks and edits on both sides.
class LosesNothingTest : public QObject
{
    Q_OBJECT

    std::string startExport(const CloudItem& file, const QString& folder)
    {
        // The target folder has to exist before the request. One file is asked for, so the first
        // task id is its own.
        QDir().mkpath(folder);
        DownloadCloudFilesExArg arg;
        arg.fileInfo.emplace_back().fileId = file.id;
        arg.fileInfo.back().downloadPath = folder.toStdString();
        return m_cloud.call<DownloadCloudFilesExResult>("downloadCloudFilesEx", arg).taskIds.at(0);
    }

    // Waits for exactly this version. A version stored once too often would go past the number and
    // let the wait run out.
    bool reachesVersion(const QString& path, int version)
    {
        return test::waitFor([&] { return m_cloud.find(path).cloudVersion == version; });
    }

    test::Cloud m_cloud;
    const QByteArray m_large = test::noise(4'000'000);

private slots:
    void cleanup() { m_cloud.reset(); }

    void transfersGoOnAfterAKill()
    {
        const CloudItem stored = m_cloud.upload("stored", m_large);
        m_cloud.upload("replaced", "old");
        m_cloud.setSpeedLimit(kSlow);
        const QString out = test::homePath("after-kill");
        // The added "!" makes these bytes differ from those of "stored". Waiting for progress on
        // both transfers makes sure that the kill comes in the middle of them.
        m_cloud.waitForProgress(m_cloud.startUpload(test::writeFile("replaced", m_large + "!")).taskId);
        m_cloud.waitForProgress(startExport(stored, out));

        m_cloud.kill();
        // An unfinished export must not show under its final name, and the cloud still has the 3
        // bytes of "old".
        QVERIFY(!QFile::exists(out + "/stored"));
        QCOMPARE(m_cloud.find("replaced").size, 3);
        m_cloud.setSpeedLimit(0);
        // Nothing is asked for again after the kill: both the upload and the export have to go on
        // by themselves.
        QVERIFY(reachesVersion("replaced", 2));
        QVERIFY(test::waitFor([&] { return entriesOf(out) == QStringList{"stored"}; }));
        QCOMPARE(test::readFile(out + "/stored"), m_large);
        QCOMPARE(m_cloud.download(m_cloud.find("replaced")), m_large + "!");
        QCOMPARE(m_cloud.download(m_cloud.find("replaced"), 1), "old");
        QCOMPARE(staged(), QStringList());
    }

    void aFolderArrivesWholeThroughManyKills()
    {
        constexpr int kFiles = 120;
        // The index is the seed, so every file has bytes of its own that can be worked out again
        // from its name at the end.
        for (int i = 0; i < kFiles; ++i)
            test::writeFile(QStringLiteral("many/%1").arg(i), test::noise(5000, i));
        m_cloud.setSpeedLimit(kSlow);
        m_cloud.startUpload(test::homePath("many"));

        // Counts 0 while the folder itself is not yet in the cloud.
        const auto stored = [this] {
            const CloudItem folder = m_cloud.find("many");
            return folder.id.empty() ? 0 : m_cloud.names(folder).size();
        };
        int acknowledged = 0;
        for (int round = 0; round < 3; ++round) {
            // What was seen as stored before a kill must still be there after it.
            QVERIFY(stored() >= acknowledged);
            // The kill comes once more than 0, 30 and 60 files are stored, so each round gets
            // further and files remain to be sent after the last. The count is kept for the next
            // round's check.
            QVERIFY(test::waitFor([&] { return (acknowledged = stored()) > round * 30; }));
            m_cloud.kill();
        }
        m_cloud.setSpeedLimit(0);
        QVERIFY(test::waitFor([&] { return stored() == kFiles; }));
        for (const CloudItem& file : m_cloud.list(m_cloud.find("many"))) {
            // A file that was sent again after a kill must not have become a second version.
            QCOMPARE(file.cloudVersion, 1);
            QCOMPARE(m_cloud.download(file), test::noise(5000, std::stoi(file.name)));
        }
    }

    void anExportNeverCostsAFileOfThePersons()
    {
        const CloudItem file = m_cloud.upload("a.bin", m_large);
        // The person already has a file of this name in the target folder; its "mine" must outlast
        // every export below.
        const QString out = QFileInfo(test::writeFile("export/a.bin", "mine")).path();
        m_cloud.setSpeedLimit(kSlow);
        const std::string cancelled = startExport(file, out);
        m_cloud.waitForProgress(cancelled);
        QVERIFY(m_cloud.call("cancelTask", QStringList{QString::fromStdString(cancelled)}).ok);
        QCOMPARE(m_cloud.waitForEnd(cancelled).fileState, FileState::DownloadAborted);
        // Polled, because the partial file may be cleared away slightly after the task reports its
        // end.
        QVERIFY(test::waitFor([&] { return entriesOf(out) == QStringList{"a.bin"}; }));

        m_cloud.setSpeedLimit(0);
        m_cloud.waitForEnd(startExport(file, out));
        // The name is taken, so the export picks a free one next to it.
        QCOMPARE(test::readFile(out + "/a (2).bin"), m_large);

        const QDir contents(os::paths::dataDir() + "/store/contents");
        // One file was uploaded, so the store holds one content, and this overwrites its bytes.
        // The export has to notice and fail without leaving a "a (3).bin" behind.
        test::writeFile(contents.filePath(entriesOf(contents.path()).first()), "rotten");
        QCOMPARE(m_cloud.waitForEnd(startExport(file, out)).fileState, FileState::DownloadFailed);
        QCOMPARE(entriesOf(out), (QStringList{"a (2).bin", "a.bin"}));
        QCOMPARE(test::readFile(out + "/a.bin"), "mine");
    }

    void aFullDiskFailsTheTaskOnly()
    {
        const CloudItem file = m_cloud.upload("big", "small");
        // A limit on file size stands in for a full disk: writing the 4,000,000 bytes fails at
        // 2,000,000, while the service's small files are not affected.
        const rlimit limit{2'000'000, RLIM_INFINITY};
        QCOMPARE(::prlimit(test::processes("narvbox-service").value(0), RLIMIT_FSIZE, &limit, nullptr), 0);

        const CloudItem failed = m_cloud.waitForEnd(m_cloud.startUpload(test::writeFile("big", m_large)).taskId);
        QCOMPARE(failed.fileState, FileState::UploadFailed);
        QVERIFY(QString::fromStdString(failed.tipDescribe).contains("disk"));
        QCOMPARE(staged(), QStringList());
        // The service still answers after the failure, and the earlier version is intact.
        QCOMPARE(m_cloud.download(file), "small");
    }

    void editsOfCachedFilesGoUp()
    {
        const CloudItem folder = m_cloud.createFolder("Old");
        const CloudItem file = m_cloud.upload("a.txt", "1", folder);
        // Writing to the path that open returned is the whole edit; no upload is asked for.
        test::writeFile(m_cloud.open(file), "2");
        QVERIFY(reachesVersion("Old/a.txt", 2));

        // An edit that is not yet stored moves along with its folder.
        test::writeFile(m_cloud.open(file), "three");
        RenameArg arg;
        arg.id = folder.id;
        arg.newName = "New";
        // The rename follows the edit at once, so the third version has to turn up under the new
        // folder name.
        QVERIFY(m_cloud.call("rename", arg).ok);
        QVERIFY(reachesVersion("New/a.txt", 3));

        // Asked for again, because the local path may have changed with the folder's name.
        const QString path = m_cloud.open(file);
        m_cloud.stop();
        test::writeFile(path, "while it slept");
        // The file was changed while no service was running, so the one started by this wait has
        // to find the change itself.
        QVERIFY(reachesVersion("New/a.txt", 4));
        QCOMPARE(m_cloud.download(file, 2), "2");
        QCOMPARE(m_cloud.download(file, 3), "three");
    }

    void changesOnBothSidesAreAConflict()
    {
        const CloudItem file = m_cloud.upload("a.txt", "base");
        const QString path = m_cloud.open(file);
        // The order makes the conflict: the local copy is from version 1, the cloud moves on to
        // version 2, and then the old copy is edited.
        m_cloud.upload("a.txt", "theirs");
        test::writeFile(path, "mine");

        const auto refused = m_cloud.ask("resolveCloudFile", {{"fileId", QString::fromStdString(file.id)}});
        QCOMPARE(service::ErrorCode(refused.state), service::ErrorCode::Conflict);
        UploadFileArg arg;
        arg.filePath = path.toStdString();
        // Without force the upload must fail and change neither side.
        const std::string taskId = m_cloud.call<UploadFileResult>("uploadFileToCloud", arg).taskId;
        QCOMPARE(m_cloud.waitForEnd(taskId).fileState, FileState::UploadFailed);
        QCOMPARE(test::readFile(path), "mine");
        QCOMPARE(m_cloud.find("a.txt").cloudVersion, 2);

        // Forcing puts the local bytes on top as version 3; "theirs" stays available as version 2.
        arg.force = true;
        QVERIFY(m_cloud.call("uploadFileToCloud", arg).ok);
        QVERIFY(reachesVersion("a.txt", 3));
        QCOMPARE(m_cloud.download(file), "mine");
        QCOMPARE(m_cloud.download(file, 2), "theirs");
    }

    // Keeping the local version, asked while the file's upload is on its way, is not lost in that upload.
    void aForcedUploadTakesOverTheOneOnItsWay()
    {
        const CloudItem file = m_cloud.upload("a.txt", "base");
        const QString path = m_cloud.open(file);
        m_cloud.upload("a.txt", "theirs");
        m_cloud.setSpeedLimit(kSlow);
        test::writeFile(path, m_large);
        UploadFileArg arg;
        arg.filePath = path.toStdString();
        const std::string taskId = m_cloud.call<UploadFileResult>("uploadFileToCloud", arg).taskId;
        m_cloud.waitForProgress(taskId);

        arg.force = true;
        // The same task id comes back: the request joins the upload under way instead of starting
        // a second one. Without the force that upload would end in a conflict, as in the test
        // above.
        QCOMPARE(m_cloud.call<UploadFileResult>("uploadFileToCloud", arg).taskId, taskId);
        m_cloud.setSpeedLimit(0);
        QCOMPARE(m_cloud.waitForEnd(taskId).fileState, FileState::Uploaded);
        QCOMPARE(m_cloud.find("a.txt").cloudVersion, 3);
        QCOMPARE(m_cloud.download(file), m_large);
        QCOMPARE(m_cloud.download(file, 2), "theirs");
    }

    void removingAFileSparesItsUnstoredEdit()
    {
        const CloudItem file = m_cloud.upload("a.txt", "base");
        const QString path = m_cloud.open(file);
        // "base" fills the quota of 4 completely, so the 12 bytes written next cannot go up and
        // exist only in the local file.
        m_cloud.setQuota(4);
        test::writeFile(path, "does not fit");
        m_cloud.remove(file, true);
        QCOMPARE(test::readFile(path), "does not fit");

        // The new file has the name of the removed one, so it would be cached at the same path.
        // Its 3 bytes fit the quota, but fetching it must be refused, since that would overwrite
        // the unstored edit.
        const CloudItem successor = m_cloud.upload("a.txt", "new");
        QVERIFY(!m_cloud.ask("resolveCloudFile", {{"fileId", QString::fromStdString(successor.id)}}).ok);
        QCOMPARE(test::readFile(path), "does not fit");
    }
};

NARVBOX_TEST(LosesNothingTest)
#include "loses_nothing_test.moc"
