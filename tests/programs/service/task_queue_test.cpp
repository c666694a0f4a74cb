/*
 * Drives a store and its task queue through uploads, downloads, pauses, conflicts and failures,
 * and checks both the task records and the bytes on disk. Before a test runs, a new temporary
 * folder gets a Rig: the storage, a queue on top of it and the root item that uploads go into.
 * Tests add tasks, wait for a state with reaches or progresses, act on the tasks, and compare the
 * stored bytes through contentsOf. A low speed limit keeps a copy under way long enough to
 * interrupt it, and a limit of 0 lets it run to its end.
 */
#include "programs/service/store/storage.h"
#include "programs/service/tasks/task_queue.h"
#include "support/base/files.h"
#include "support/cloud/cloud.h"

#include <QCryptographicHash>
#include <QTemporaryDir>

#include <cstdio>

using namespace service;

namespace {

// A twentieth of the 4'000'000 bytes in m_large, so a copy at this limit is still under way when a
// test pauses it or changes its source.
constexpr int kSlow = 200'000;

// The order of the members matters: the queue is built from the storage and root is read from it,
// so storage must come first. Destruction runs the other way, so the queue is gone before the
// storage it refers to.
struct Rig
{
    explicit Rig(const QString& folder)
        : storage(folder)
    {
        // Lets the queue start tasks. A test that wants its rows left alone holds the queue again.
        queue.setHeld(false);
    }

    // The last part of the path becomes the name in the store, for a folder as well as a file. A
    // path that ends in a slash would give an empty name.
    qint64 upload(const QString& path) { return queue.add(uploadTask(path, root, QFileInfo(path).fileName())); }
    // The id must belong to a task that the queue still has, since the result of find is
    // dereferenced unchecked. It does not fit a task that was cleared or cancelled.
    bool reaches(qint64 id, TaskStatus status)
    {
        // The status alone is not enough: the queue must be idle too, so that no worker still
        // touches files when the test goes on. This covers the whole queue, so with other tasks
        // still running it waits for those as well.
        return test::waitFor([&] { return queue.find(id)->status == status && !queue.isBusy(); });
    }
    // Returns once some bytes are counted, so that the next step of the test falls into the middle
    // of the copy. That holds only if a speed limit was set before the upload; otherwise the copy
    // may be over by then.
    bool progresses(qint64 id)
    {
        return test::waitFor([&] { return queue.find(id)->completeSize > 0; });
    }
    // Goes from the task to its item, from the item to the hash of its current version, and from
    // there to the content on disk. The task must have stored its item, so call it after Finished.
    QByteArray contentsOf(qint64 taskId)
    {
        return test::readFile(storage.files.contentPath(storage.files.file(queue.find(taskId)->itemId).hash));
    }

    Storage storage;
    TaskQueue queue{storage};
    const Item root = storage.files.personalRoot();
};

} // namespace

// QtTest runs init and cleanup around every test slot and every data row, so no test sees the
// files or tasks of another. The class is declared in a source file, hence the moc include at the
// end.
class TaskQueueTest : public QObject
{
    Q_OBJECT

    std::optional<QTemporaryDir> m_folder;
    // Declared after the folder, so that it is destroyed before the folder is deleted.
    std::optional<Rig> m_rig;
    // Noise rather than a repeated byte, so that a part that is missing, doubled or out of place
    // shows in a comparison.
    const QByteArray m_large = test::noise(4'000'000);

private slots:
    // Putting a new folder in place deletes that of the test before.
    void init() { m_rig.emplace(m_folder.emplace().path()); }
    // Takes down only the rig; its folder stays until the next init or the end of the test object.
    void cleanup() { m_rig.reset(); }

    void aPausedTaskKeepsItsBytesAndItsPause()
    {
        m_rig->queue.setSpeedLimit(kSlow);
        const qint64 id = m_rig->upload(test::writeFile("paused", m_large));
        // Stays paused to the end, to show that the pause outlasts a new rig.
        const qint64 other = m_rig->upload(test::writeFile("paused-too", m_large));
        QVERIFY(m_rig->progresses(id));
        QCOMPARE(m_rig->queue.find(id)->status, TaskStatus::Running);
        // Refused actions return false: a running task can be neither resumed nor cleared.
        QVERIFY(!m_rig->queue.apply(TaskAction::Resume, id) && !m_rig->queue.apply(TaskAction::Clear, id));
        QVERIFY(m_rig->queue.apply(TaskAction::Pause, id) && m_rig->queue.apply(TaskAction::Pause, other));
        QVERIFY(m_rig->reaches(id, TaskStatus::Paused));
        QVERIFY(m_rig->queue.find(id)->completeSize > 0);

        // Also when it is resumed before it has come to rest.
        QVERIFY(m_rig->queue.apply(TaskAction::Resume, id));
        // Without this wait the pause could arrive before a worker has taken the task up, and the
        // resume would not meet one that is still stopping.
        QVERIFY(test::waitFor([&] { return m_rig->queue.isBusy(); }));
        QVERIFY(m_rig->queue.apply(TaskAction::Pause, id) && m_rig->queue.apply(TaskAction::Resume, id));
        m_rig->queue.setSpeedLimit(0);
        QVERIFY(m_rig->reaches(id, TaskStatus::Finished));
        QCOMPARE(m_rig->contentsOf(id), m_large);

        // Destroys the old rig first, then opens the same folder again, as a restart of the
        // service would.
        m_rig.emplace(m_folder->path());
        // A task that may run serves as the signal: once it has finished and the queue is idle, a
        // task that had lost its pause would have been started too.
        QVERIFY(m_rig->reaches(m_rig->upload(test::writeFile("later", "x")), TaskStatus::Finished));
        QCOMPARE(m_rig->queue.find(other)->status, TaskStatus::Paused);
    }

    void aFileThatChangesIsNotStoredHalf()
    {
        m_rig->queue.setSpeedLimit(kSlow);
        const qint64 id = m_rig->upload(test::writeFile("changing", m_large));
        QVERIFY(m_rig->progresses(id));
        // Of the same length as before, so the size does not give the change away.
        const QByteArray changed = test::noise(m_large.size(), 2);
        test::writeFile("changing", changed);
        m_rig->queue.setSpeedLimit(0);

        QVERIFY(m_rig->reaches(id, TaskStatus::Finished));
        QCOMPARE(m_rig->contentsOf(id), changed);
        // One version only: what was copied before the change must not have been stored on its
        // own.
        QCOMPARE(m_rig->storage.files.versions(m_rig->queue.find(id)->itemId).size(), 1);
    }

    void aFileSavedAnewGoesUpAgainAndADeletedOneFailsAtOnce()
    {
        m_rig->queue.setSpeedLimit(kSlow);
        const qint64 saved = m_rig->upload(test::writeFile("saved", m_large));
        QVERIFY(m_rig->progresses(saved));
        // As editors save: a new file takes the old one's place.
        const QByteArray changed = test::noise(m_large.size(), 3);
        // std::rename replaces an existing target in one step, whereas QFile::rename refuses to.
        // It takes encoded bytes, hence encodeName.
        const QByteArray from = QFile::encodeName(test::writeFile("saved.new", changed));
        QCOMPARE(std::rename(from.constData(), QFile::encodeName(test::homePath("saved")).constData()), 0);
        m_rig->queue.setSpeedLimit(0);
        QVERIFY(m_rig->reaches(saved, TaskStatus::Finished));
        QCOMPARE(m_rig->contentsOf(saved), changed);

        m_rig->queue.setSpeedLimit(kSlow);
        const qint64 deleted = m_rig->upload(test::writeFile("deleted", m_large));
        // The copy must have begun: on Unix a file that is open can still be read after its name
        // is gone, so the error shows that the queue looks at the name as well.
        QVERIFY(m_rig->progresses(deleted));
        QVERIFY(QFile::remove(test::homePath("deleted")));
        // Long before the rest of the file could have been read at this speed.
        QVERIFY(test::waitFor([&] { return m_rig->queue.find(deleted)->status == TaskStatus::Error; }, 5000));
        QCOMPARE(m_rig->queue.find(deleted)->error, ErrorCode::NotFound);
        QCOMPARE(m_rig->queue.find(deleted)->message, "“deleted” was moved or deleted.");
    }

    void aFolderOverQuotaIsRetried()
    {
        // Each file is filled with its own letter. Equal bytes would share one content, and the
        // count of two contents below would not hold.
        for (const char* name : {"a", "b", "c"})
            test::writeFile(QStringLiteral("quota/") + name, QByteArray(10, *name));
        // The folder needs 3 × 10 = 30 bytes. Two files fit and use 20; the third needs 10 where 5
        // are left, so the message asks for 5 B.
        m_rig->storage.files.setQuota(25);
        const qint64 id = m_rig->upload(test::homePath("quota"));
        QVERIFY(m_rig->reaches(id, TaskStatus::Error));
        const QJsonObject record = toRecord(*m_rig->queue.find(id), m_rig->storage.files);
        QCOMPARE(record["errorCode"], static_cast<int>(ErrorCode::QuotaExceeded));
        QCOMPARE(record["errorMessage"], "There is not enough cloud space. Free 5 B and try again.");
        // The files that did fit stay stored and counted although the folder as a whole failed.
        QVERIFY(record["fileCount"] == 3 && record["completeCount"] == 2 && record["completeSize"] == 20);
        QCOMPARE(QDir(m_rig->storage.files.contentsFolder()).entryList(QDir::Files).size(), 2);

        // Exactly the size of the folder: a store filled to the last byte is still within its
        // quota.
        m_rig->storage.files.setQuota(30);
        QVERIFY(m_rig->queue.apply(TaskAction::Retry, id));
        QVERIFY(m_rig->reaches(id, TaskStatus::Finished));
        // A finished task can no longer be cancelled, only cleared.
        QVERIFY(!m_rig->queue.apply(TaskAction::Cancel, id) && m_rig->queue.apply(TaskAction::Clear, id));
        // The totals of 0 are those of the top level, the totals of the id those of the files in
        // the folder. Clearing empties both, while the stored files keep their 30 bytes.
        QCOMPARE(m_rig->queue.totals(0).count() + m_rig->queue.totals(id).count(), 0);
        QCOMPARE(m_rig->storage.files.usedBytes(), 30);
    }

    void aFolderIsPausedAndCancelledAsAWhole()
    {
        for (const char* name : {"a", "b", "c", "d"})
            test::writeFile(QStringLiteral("whole/") + name, m_large);
        m_rig->queue.setSpeedLimit(kSlow);
        const qint64 id = m_rig->upload(test::homePath("whole"));
        QVERIFY(m_rig->progresses(id));
        QVERIFY(m_rig->queue.apply(TaskAction::Pause, id));
        QVERIFY(m_rig->reaches(id, TaskStatus::Paused));
        // All four files count as paused, also those that no worker had started on.
        QCOMPARE(m_rig->queue.totals(id).counts[TaskStatus::Paused], 4);

        QVERIFY(m_rig->queue.apply(TaskAction::Cancel, id));
        // Checked without a wait: by the time apply returns, the partial copies must be gone.
        // Hidden files are included so that none is overlooked.
        QVERIFY(QDir(m_rig->storage.stagingFolder).isEmpty(QDir::Files | QDir::Hidden));
        QCOMPARE(m_rig->storage.files.usedBytes(), 0);
    }

    // A worker places what it copied among the contents before the commit that stores its version. A removal meanwhile,
    // even of the last version of the same bytes, must leave them; a start after a kill removes what was never stored.
    void contentsLastWhileClaimedOrKept()
    {
        FileStore& files = m_rig->storage.files;
        const qint64 first = m_rig->upload(test::writeFile("first", "same"));
        QVERIFY(m_rig->reaches(first, TaskStatus::Finished));
        const Item stored = files.file(m_rig->queue.find(first)->itemId);
        const QString content = files.contentPath(stored.hash);
        {
            // Stands in for a worker between placing a content and committing its version. The
            // claim alone keeps the file once its only version is removed; at the end of this
            // block nothing does, and the file goes.
            ContentClaim placing(files, stored.hash);
            files.removeCompletely(stored);
            QVERIFY(QFile::exists(content));
        }
        QVERIFY(!QFile::exists(content));

        // The same bytes are stored again under the same hash, and this time must survive the
        // clearing at the start below.
        const qint64 second = m_rig->upload(test::writeFile("second", "same"));
        QVERIFY(m_rig->reaches(second, TaskStatus::Finished));
        // A name of 64 hex digits, the form that real contents have, but with no version that
        // refers to it.
        const QString stray = test::writeFile(files.contentPath(QString(64, 'f')), "never stored");
        // The store of this rig still runs, so to another one this is a start after a kill.
        Storage{m_folder->path()};
        QVERIFY(!QFile::exists(stray));
        QCOMPARE(m_rig->contentsOf(second), "same");
        QCOMPARE(QDir(files.contentsFolder()).entryList(QDir::Files).size(), 1);
    }

    // Files of the same bytes share one content, which stays while any of them holds it, among the contents of many
    // others.
    void aSharedContentStaysUntilItsLastFileGoes()
    {
        FileStore& files = m_rig->storage.files;
        QVector<qint64> others;
        // The seed differs from file to file, so these are 50 separate contents, which can be
        // generated again for the comparison at the end.
        for (int i = 0; i < 50; ++i)
            others << m_rig->upload(test::writeFile(QStringLiteral("other-%1").arg(i), test::noise(100, quint32(i))));
        const qint64 first = m_rig->upload(test::writeFile("first", "same"));
        const qint64 second = m_rig->upload(test::writeFile("second", "same"));
        QVERIFY(m_rig->reaches(second, TaskStatus::Finished) && m_rig->reaches(first, TaskStatus::Finished));
        const Item one = files.file(m_rig->queue.find(first)->itemId);
        const Item two = files.file(m_rig->queue.find(second)->itemId);
        // The rest of the test means something only if both files really share one content.
        QCOMPARE(one.hash, two.hash);

        files.removeCompletely(one);
        QCOMPARE(m_rig->contentsOf(second), "same");
        files.removeCompletely(two);
        QVERIFY(!QFile::exists(files.contentPath(two.hash)));
        for (int i = 0; i < others.size(); ++i)
            QCOMPARE(m_rig->contentsOf(others[i]), test::noise(100, quint32(i)));
    }

    // A large content that nothing keeps any more leaves its name at once, and the disk by the store's end at the
    // latest.
    void aLargeContentThatGoesLeavesNothingBehind()
    {
        FileStore& files = m_rig->storage.files;
        const qint64 upload = m_rig->upload(test::writeFile("large", test::noise(64 * 1024 * 1024, 9)));
        QVERIFY(m_rig->reaches(upload, TaskStatus::Finished));
        const Item stored = files.file(m_rig->queue.find(upload)->itemId);
        // Copied out because the reference to the file store dangles once the rig is reset.
        const QString contents = files.contentsFolder();
        files.removeCompletely(stored);
        QVERIFY(!QFile::exists(files.contentPath(stored.hash)));
        // The end of the store is the latest point for the bytes to go. The folder itself is still
        // there to look into, as m_folder outlives the rig.
        m_rig.reset();
        QVERIFY(QDir(contents).isEmpty(QDir::Files | QDir::Hidden));
    }

    // A download reads its content on a worker, which opens it again after a pause; the item may be removed meanwhile.
    void aDownloadOutlastsTheRemovalOfItsFile()
    {
        FileStore& files = m_rig->storage.files;
        const qint64 upload = m_rig->upload(test::writeFile("kept", m_large));
        QVERIFY(m_rig->reaches(upload, TaskStatus::Finished));
        const Item stored = files.file(m_rig->queue.find(upload)->itemId);
        m_rig->queue.setSpeedLimit(kSlow);
        const QString target = test::homePath("kept copy");
        const qint64 download = m_rig->queue.add(downloadTask(stored, target));
        QVERIFY(m_rig->progresses(download));
        QVERIFY(m_rig->queue.apply(TaskAction::Pause, download));
        // At rest the worker has let go of the content, so the resumed download has to find it
        // again after the item was removed.
        QVERIFY(m_rig->reaches(download, TaskStatus::Paused));
        files.removeCompletely(stored);
        m_rig->queue.setSpeedLimit(0);
        QVERIFY(m_rig->queue.apply(TaskAction::Resume, download));

        QVERIFY(m_rig->reaches(download, TaskStatus::Finished));
        QCOMPARE(test::readFile(target), m_large);
        // The content was kept for the download alone, so it goes when the download is done.
        QVERIFY(QDir(files.contentsFolder()).isEmpty(QDir::Files | QDir::Hidden));
    }

    // A large file is hashed beside its copy: the hash must still be that of every byte, in order, also when the copy
    // stops in between; a download checks its copy against that hash.
    void aLargeFileIsStoredUnderTheHashOfItsBytesAlsoAfterAPause()
    {
        // An odd length, so that the last block read is a partial one whatever even block size is
        // used.
        const QByteArray large = test::noise(13'000'003, 5);
        // 4'000'000, a little under a third of the file: fast enough to get well into it, slow
        // enough to pause it on the way.
        m_rig->queue.setSpeedLimit(kSlow * 20);
        const qint64 upload = m_rig->upload(test::writeFile("large", large));
        QVERIFY(m_rig->progresses(upload));
        QVERIFY(m_rig->queue.apply(TaskAction::Pause, upload));
        QVERIFY(m_rig->reaches(upload, TaskStatus::Paused));
        m_rig->queue.setSpeedLimit(0);
        QVERIFY(m_rig->queue.apply(TaskAction::Resume, upload));
        QVERIFY(m_rig->reaches(upload, TaskStatus::Finished));

        const Item stored = m_rig->storage.files.file(m_rig->queue.find(upload)->itemId);
        // Computed here from the bytes in memory, independently of the store. A hash that skipped
        // or repeated a block around the pause would differ.
        QCOMPARE(stored.hash, QString(QCryptographicHash::hash(large, QCryptographicHash::Sha256).toHex()));
        QCOMPARE(m_rig->contentsOf(upload), large);
        const QString target = test::homePath("large copy");
        const qint64 download = m_rig->queue.add(downloadTask(stored, target));
        QVERIFY(m_rig->reaches(download, TaskStatus::Finished));
        QCOMPARE(test::readFile(target), large);
    }

    // A stored copy is copied by the kernel and hashed where it lies: a download that paused on the way is whole, and
    // one from a copy that was damaged fails rather than deliver it.
    void aLargeDownloadChecksEveryByteOfTheStoredCopy()
    {
        const QByteArray large = test::noise(13'000'003, 6);
        const qint64 upload = m_rig->upload(test::writeFile("large", large));
        QVERIFY(m_rig->reaches(upload, TaskStatus::Finished));
        const Item stored = m_rig->storage.files.file(m_rig->queue.find(upload)->itemId);
        m_rig->queue.setSpeedLimit(kSlow * 20);
        const QString whole = test::homePath("whole copy");
        const qint64 paused = m_rig->queue.add(downloadTask(stored, whole));
        QVERIFY(m_rig->progresses(paused));
        QVERIFY(m_rig->queue.apply(TaskAction::Pause, paused));
        QVERIFY(m_rig->reaches(paused, TaskStatus::Paused));
        m_rig->queue.setSpeedLimit(0);
        QVERIFY(m_rig->queue.apply(TaskAction::Resume, paused));
        QVERIFY(m_rig->reaches(paused, TaskStatus::Finished));
        QCOMPARE(test::readFile(whole), large);

        QFile content(m_rig->storage.files.contentPath(stored.hash));
        // Opening for writing fails on a file that its owner may only read, so the permission is
        // added first.
        QVERIFY(content.setPermissions(content.permissions() | QFile::WriteOwner));
        QVERIFY(content.open(QIODevice::ReadWrite) && content.seek(9'000'000));
        // XOR with a value other than zero always changes the byte. The length stays as it was, so
        // only a check of the bytes can find the damage.
        QVERIFY(content.putChar(char(large.at(9'000'000) ^ 0x5a)));
        content.close();
        const QString damaged = test::homePath("damaged copy");
        const qint64 download = m_rig->queue.add(downloadTask(stored, damaged));
        QVERIFY(m_rig->reaches(download, TaskStatus::Error));
        QCOMPARE(m_rig->queue.find(download)->error, ErrorCode::Damaged);
        // The copy that failed its check must not be left under the target name.
        QVERIFY(!QFile::exists(damaged));
    }

    void aFileDoesNotTakeTheNameOfAFolder()
    {
        m_rig->storage.files.createFolder(m_rig->root, "taken");
        const qint64 id = m_rig->queue.add(uploadTask(test::writeFile("file", "x"), m_rig->root, "taken"));
        QVERIFY(m_rig->reaches(id, TaskStatus::Error));
        QCOMPARE(m_rig->queue.find(id)->error, ErrorCode::NameTaken);
        // The refused upload leaves no content behind either.
        QCOMPARE(QDir(m_rig->storage.files.contentsFolder()).entryList(QDir::Files), QStringList());
    }

    // A batch reads the group of each folder that its files go into once: a folder that moves meanwhile takes its
    // later files into its new group, and one that is removed takes none.
    void aBatchFollowsTheGroupOfAFolderThatMoves()
    {
        FileStore& files = m_rig->storage.files;
        const Item folder = files.createFolder(m_rig->root, "moving");
        const Item shared = files.createGroup("shared", FileStore::kSharedGroup);
        // No bytes lie behind this hash: the test looks only at the rows of the files.
        const Content content{1, QString(64, 'a')};
        m_rig->storage.database.transaction([&] {
            // Must live for the whole batch, since it is during its lifetime that the groups of
            // folders are remembered.
            const FileStore::FolderGroups groups(files);
            QCOMPARE(files.createFileIn(folder.id, "before", content).groupId, m_rig->root.groupId);
            // The folder is read anew here and below, because the item from createFolder still
            // describes it as it was before the move.
            files.move(files.folder(folder.id), shared);
            QCOMPARE(files.createFileIn(folder.id, "after", content).groupId, shared.groupId);
            files.remove(files.folder(folder.id));
            QVERIFY_EXCEPTION_THROWN(files.createFileIn(folder.id, "removed", content), Failure);
        });
    }

    void aMissingFolderIsAnError()
    {
        // The parent folder of the file just written, in the form without a slash at the end that
        // upload needs.
        const QString folder = QFileInfo(test::writeFile("vanishing/a")).path();
        const qint64 id = m_rig->upload(folder);
        QDir(folder).removeRecursively();
        QVERIFY(m_rig->reaches(id, TaskStatus::Error));
        QCOMPARE(m_rig->queue.find(id)->error, ErrorCode::NotFound);
    }

    void aConflictIsSettledForTheLocalFile()
    {
        const qint64 stored = m_rig->upload(test::writeFile("conflict", "theirs"));
        QVERIFY(m_rig->reaches(stored, TaskStatus::Finished));
        const Item file = m_rig->storage.files.file(m_rig->queue.find(stored)->itemId);
        // Puts other bytes where the tracked download wants to write, so the download must stop
        // rather than overwrite them.
        const QString path = test::writeFile(m_rig->storage.cache.pathOf(file), "mine");
        const qint64 id = m_rig->queue.add(tracked(downloadTask(file, path)));
        QVERIFY(m_rig->reaches(id, TaskStatus::Error));
        // Adding the same tracked download again yields the task that is already there, not a
        // second one.
        QCOMPARE(m_rig->queue.add(tracked(downloadTask(file, path))), id);
        QVERIFY(m_rig->reaches(id, TaskStatus::Error));

        // Settles the download the other way round: the local bytes go up as a new version, so the
        // file has two, “theirs” and then “mine”.
        QVERIFY(m_rig->queue.apply(TaskAction::KeepLocal, id));
        QVERIFY(m_rig->reaches(id, TaskStatus::Finished));
        QCOMPARE(m_rig->contentsOf(id), "mine");
        QCOMPARE(m_rig->storage.files.versions(file.id).size(), 2);
    }

    // Supplies the rows for the test of the same name without the suffix; each runs with its own
    // init and cleanup.
    void keepingTheLocalVersionCopiesOnlyWhatChanged_data()
    {
        QTest::addColumn<bool>("editedAgain");
        QTest::newRow("as it was at the conflict") << false;
        QTest::newRow("edited since") << true;
    }

    void keepingTheLocalVersionCopiesOnlyWhatChanged()
    {
        QFETCH(bool, editedAgain);
        const qint64 stored = m_rig->upload(test::writeFile("conflict", "first"));
        QVERIFY(m_rig->reaches(stored, TaskStatus::Finished));
        const Item file = m_rig->storage.files.file(m_rig->queue.find(stored)->itemId);
        const QString path = m_rig->storage.cache.pathOf(file);
        // Brings the first version into the cache, so that what follows is an edit of a tracked
        // copy.
        QVERIFY(m_rig->reaches(m_rig->queue.add(tracked(downloadTask(file, path))), TaskStatus::Finished));
        // Uploaded under the name of the existing file, which gives that file a second version
        // behind the back of the local copy.
        QVERIFY(m_rig->reaches(m_rig->queue.add(uploadTask(test::writeFile("newer", "theirs"), m_rig->root, file.name)),
                               TaskStatus::Finished));
        QVERIFY(test::writeFile(path, m_large) == path);
        // The item still describes the first version, while the store has moved on to “theirs”:
        // that is the conflict.
        const qint64 id = m_rig->queue.add(tracked(updateTask(path, file)));
        QVERIFY(m_rig->reaches(id, TaskStatus::Error));
        QCOMPARE(m_rig->queue.find(id)->error, ErrorCode::Conflict);
        // Nothing counts as uploaded while the conflict is open, even if a copy was already made.
        QCOMPARE(m_rig->queue.find(id)->completeSize, 0);

        // At this speed a copy would take longer than the wait.
        const QByteArray edited = test::noise(m_large.size(), 7);
        // After another edit a new copy is due, so that row sets no limit. The other row gets
        // 50'000, an eightieth of the file, and can finish in time only by using the copy it has.
        if (editedAgain)
            QVERIFY(test::writeFile(path, edited) == path);
        else
            m_rig->queue.setSpeedLimit(kSlow / 4);
        QVERIFY(m_rig->queue.apply(TaskAction::KeepLocal, id));
        QVERIFY(m_rig->reaches(id, TaskStatus::Finished));
        QCOMPARE(m_rig->contentsOf(id), editedAgain ? edited : m_large);
        // “first”, “theirs” and the local file: the version that lost the conflict is kept.
        QCOMPARE(m_rig->storage.files.versions(file.id).size(), 3);
    }

    void aFileThatSomebodyWaitsForGoesFirst()
    {
        m_rig->queue.setSpeedLimit(kSlow);
        // Six large uploads are queued first, so in plain order the urgent one would have to wait
        // for them.
        const QVector<qint64> ahead =
            m_rig->queue.add(QVector(6, uploadTask(test::writeFile("ahead", m_large), m_rig->root, "a")));
        std::optional<Task> ended;
        // The callback receives the task as it ended; it is copied out, as the reference is good
        // only during the call.
        m_rig->queue.runNow(m_rig->upload(test::writeFile("urgent", "x")), [&](const auto& task) { ended = task; });
        QVERIFY(test::waitFor([&] { return ended.has_value(); }));
        QCOMPARE(ended->status, TaskStatus::Finished);
        // None of the six was finished, failed or dropped to let the urgent one through.
        QCOMPARE(m_rig->queue.totals(0).count(TaskFilter::Active), ahead.size());
    }

    void pagesTotalsAndReports()
    {
        // Started before the signal is connected, so that it covers every report counted.
        QElapsedTimer clock;
        clock.start();
        int reports = 0;
        QSet<qint64> reported;
        // Context of the connection. Declared after the counters that the lambda writes to, it is
        // destroyed first, which cuts the connection while they still exist.
        QObject receiver;
        connect(&m_rig->queue, &TaskQueue::changed, &receiver, [&](const TaskChanges& changes) {
            ++reports;
            reported += changes.changed;
        });
        QVector<Task> tasks;
        for (int i = 0; i < 1200; ++i)
            tasks << uploadTask(test::writeFile("paged/" + QString::number(i), "xy"), m_rig->root, QString::number(i));
        // Changed after the task was made, so the task names a file that does not exist and is the
        // only one to fail.
        tasks[700].localPath += ".gone";
        const QVector<qint64> ids = m_rig->queue.add(tasks);
        // Two tasks from offset 1000 are ids[1000] and ids[1001]. offsetOf is the way back from an
        // id to its place.
        QCOMPARE(m_rig->queue.page(0, TaskFilter::Active, 1000, 2).last().id, ids[1001]);
        QCOMPARE(m_rig->queue.offsetOf(ids[1001]), 1001);

        QVERIFY(test::waitFor([&] { return reported.size() == ids.size() && !m_rig->queue.isBusy(); }));
        // At most one report in 100 ms, plus the first: after 950 ms that allows 950 / 100 + 1 =
        // 10, for 1200 tasks.
        QVERIFY(reports <= clock.elapsed() / 100 + 1);
        const TaskTotals totals = m_rig->queue.totals(0);
        QVERIFY(totals.count(TaskFilter::Finished) == 1199 && totals.count(TaskFilter::Active) == 0);
        // 1200 tasks of 2 bytes each, so the one that failed is counted with its size as well.
        QCOMPARE(totals.size(), 2400);
        // value(0) gives an empty task for an empty page, so a missing failure shows as a failed
        // comparison and not as a crash.
        QCOMPARE(m_rig->queue.page(0, TaskFilter::Failed, 0, 10).value(0).id, ids[700]);
        QCOMPARE(m_rig->queue.offsetOf(m_rig->queue.page(0, TaskFilter::Finished, 345, 1).first().id), 345);
    }

    // A transaction gathers the totals of its tasks and writes them before it commits: they must follow the rows
    // through steps that are undone, transactions that fail and parents that go, as the stored totals are all that
    // the pages read.
    void theTotalsAreThoseOfTheRowsAfterEveryCommit()
    {
        // The rows below belong to no real files, so the queue must not pick them up and change
        // them.
        m_rig->queue.setHeld(true);
        Database& database = m_rig->storage.database;
        TaskTable table(database);
        // Compares the stored totals with a fresh count over the rows. Stored rows with a count of
        // 0 are left out, because grouping yields no row for an empty group; both sides are sorted
        // alike.
        const auto totalsAreCounted = [&] {
            const auto read = [](const Database::Row& row) {
                return QVector{row.value(0).toLongLong(), row.value(1).toLongLong(), row.value(2).toLongLong(),
                               row.value(3).toLongLong()};
            };
            return database.rows("SELECT * FROM task_totals WHERE count <> 0 ORDER BY 1, 2", {}, read)
                   == database.rows(
                       "SELECT parent_id, status, count(*), sum(size) FROM tasks GROUP BY 1, 2 ORDER BY 1, 2", {},
                       read);
        };
        qint64 parentId = 0;
        QVector<Task> children;
        database.transaction([&] {
            parentId = table.insert({.type = TaskType::SyncFolder, .expanded = true});
            for (int i = 1; i <= 4; ++i) {
                children << Task{.parentId = parentId, .name = QString::number(i), .size = 10 * i};
                children.last().id = table.insert(children.last());
            }
        });
        // Starts from the child as it was inserted, since children is not updated: the size saved
        // is the first one plus 1, however often it is called. The stored row may have another
        // status by then, and the totals must follow the row.
        const auto saved = [&](int child, TaskStatus status) {
            Task task = children[child];
            task.setStatus(status);
            task.size += 1;
            table.save(task);
        };

        database.transaction([&] {
            saved(0, TaskStatus::Finished);
            // The step fails, but the transaction around it goes on and commits child 0.
            QVERIFY(database.attempt([&] {
                saved(1, TaskStatus::Finished);
                // A read in the middle writes what was gathered, which the undone step takes back with its rows.
                QCOMPARE(table.totals(parentId).counts.value(TaskStatus::Finished), 2);
                // Saved after the read, so when the step fails some of its changes are already
                // written to the totals and others only gathered. Both kinds must be undone.
                saved(2, TaskStatus::Error);
                table.insert({.parentId = parentId, .name = "undone", .size = 1000});
                throw Failure{ErrorCode::Failed, "undone"};
            }));
            QCOMPARE(table.totals(parentId).counts.value(TaskStatus::Finished), 1);
        });
        QVERIFY(totalsAreCounted());
        // Only child 0 is left as finished: 10 bytes plus the 1 that saved adds.
        QCOMPARE(table.totals(parentId).bytes.value(TaskStatus::Finished), 11);

        QVERIFY_EXCEPTION_THROWN(database.transaction([&] {
            saved(3, TaskStatus::Paused);
            throw Failure{ErrorCode::Failed, "undone"};
        }),
                                 Failure);
        QVERIFY(totalsAreCounted());
        // Outside a transaction, a task and its count are stored at once.
        children << Task{.parentId = parentId, .name = "5", .size = 50};
        children.last().id = table.insert(children.last());
        QVERIFY(totalsAreCounted());
        // Four are waiting: children 1, 2 and 3, whose changes were all undone, and the fifth one
        // just added. Child 0 is finished and stays so.
        QCOMPARE(table.changeChildren(parentId, TaskStatus::Waiting, TaskStatus::Paused), 4);
        QVERIFY(totalsAreCounted());
        QCOMPARE(table.totals(parentId).counts.value(TaskStatus::Paused), 4);

        // A change gathered for a child must not bring back totals for a parent that is removed
        // before the commit.
        database.transaction([&] {
            saved(3, TaskStatus::Finished);
            table.remove(parentId);
        });
        QVERIFY(totalsAreCounted());
        QCOMPARE(table.totals(parentId).count(), 0);
    }
};

NARVBOX_TEST(TaskQueueTest)
#include "task_queue_test.moc"
