/*
 * Takes a local folder through being added, changed, stopped, lost and picked up again after a
 * restart, and checks the result by listing and downloading what the cloud holds. Each test starts
 * with the two files that init() writes and mostly calls addFolder(), which keeps the fileId that
 * detail() and settles() ask with. The service works on its own time, so a change is followed by a
 * polling wait (holds, lacks or settles), and direct comparisons come once such a wait has shown
 * that it caught up. Pushes gather in m_pushes meanwhile, for the tests that look at them.
 */
#include "platform/cloud/events.h"
#include "platform/os/paths.h"
#include "schema/task_codes.h"
#include "support/base/files.h"
#include "support/base/profile.h"
#include "support/cloud/cloud.h"

#include <QJsonDocument>
#include <QProcess>

using narv::drel::CloudItem;

namespace {

// Pushes carry paths as base64 of their UTF-8 bytes, so "YQ==" stands for "a"; answers to calls
// carry them plain and need no decoding.
QString fromBase64(const QString& text)
{
    return QString::fromUtf8(QByteArray::fromBase64(text.toLatin1()));
}

/// The bytes that a process has read through system calls so far.
qint64 bytesReadBy(qint64 pid)
{
    // The kernel counts from the start of the process, so a reading taken after a restart covers
    // the new process alone.
    const QString io = QString::fromLatin1(test::readFile(QStringLiteral("/proc/%1/io").arg(pid)));
    // Takes what follows "rchar: " up to the end of that line: "rchar: 5000" before a line "wchar:
    // 70" gives 5000. The field counts reads served from the page cache too, so a file read again
    // shows even when the disk is not touched.
    return io.section("rchar: ", 1).section('\n', 0, 0).toLongLong();
}

} // namespace

/// Local folders kept in the real service, through its calls and pushes.
class SyncFoldersTest : public QObject
{
    Q_OBJECT

    using Answer = test::Answer<DrelIpcResult>;

    test::Cloud m_cloud;
    // In the order of arrival, which first() and last() below rely on. It grows while the event
    // loop runs, so a test has to look again rather than keep a copy.
    QList<QMap<QString, QString>> m_pushes;
    /// The local folder "s" and its cloud folder of the same name.
    const QString m_local = test::homePath("s");
    // The id that addSyncFolder answered. It has to be set before settles() or detail() can ask
    // about the folder.
    QString m_fileId;

    QString local(const QString& relativePath) const { return m_local + '/' + relativePath; }

    // Hands back the answer unjudged, since several tests expect a refusal.
    Answer add(const QString& path)
    {
        return m_cloud.ask("addSyncFolder", {{"localPath", path}, {"callFrom", "test"}});
    }

    // Keeps the id before it waits, because settles() asks with it. The wait ends at "synced", so
    // tests that need a folder in the midst of its sync call add() instead.
    void addFolder()
    {
        const auto added = add(m_local);
        QVERIFY2(added.ok, added.message.c_str());
        m_fileId = cloud::entry(added.resultMap, "fileId");
        QVERIFY(settles());
    }

    // Asks the service anew each time. The details come as JSON text inside a string map; an
    // answer without them gives an empty object, whose values match no state, so a wait built on
    // this goes on.
    QJsonObject detail()
    {
        const auto answer = m_cloud.ask("getSyncFolderDetailInfo", {{"fileId", m_fileId}});
        return QJsonDocument::fromJson(cloud::entry(answer.resultMap, "detailInfo").toUtf8()).object();
    }

    /// Until the folder has stored all that it holds.
    bool settles(const QString& state = "synced")
    {
        return test::waitFor([&] { return detail().value("state") == state; });
    }

    // An item with an empty id means that nothing lies at that path, which holds() and lacks()
    // both test.
    CloudItem stored(const QString& relativePath) { return m_cloud.find("s/" + relativePath); }

    /// Until the file's current version is \a contents, and has that number unless it is 0.
    bool holds(const QString& relativePath, const QByteArray& contents, int version = 0)
    {
        // The id and version are compared first, so nothing is downloaded while the file is absent
        // or still at another version. Asking for version 1 also proves that the file was not
        // stored a second time.
        return test::waitFor([&] {
            const CloudItem item = stored(relativePath);
            return !item.id.empty() && (version == 0 || item.cloudVersion == version)
                   && m_cloud.download(item) == contents;
        });
    }

    bool lacks(const QString& relativePath)
    {
        // Works for folders as well as files, as with "sub" after its rename.
        return test::waitFor([&] { return stored(relativePath).id.empty(); });
    }

private slots:
    // Qt Test runs this before each test function, so each one starts with two files, which is why
    // file counts below are the test's own files plus 2.
    void init()
    {
        m_pushes.clear();
        connect(m_cloud.events(), &KDrelEventObject::signal_notifyActionsMapDefault, this,
                [this](const QMap<QString, QString>& push) { m_pushes << push; });
        test::writeFile(local("a.txt"), "a");
        test::writeFile(local("sub/b.txt"), "b");
    }

    void cleanup()
    {
        // Without this, the handler of each earlier test would stay connected and one push would
        // be recorded several times.
        disconnect(m_cloud.events(), nullptr, this, nullptr);
        m_cloud.reset();
        QDir(m_local).removeRecursively();
        QDir(test::homePath("elsewhere")).removeRecursively();
    }

    void followsAddsEditsRenamesAndRemovals()
    {
        addFolder();
        QVERIFY(holds("a.txt", "a"));
        QVERIFY(holds("sub/b.txt", "b"));
        // Kept to tell a rename from a removal with a new upload: the file must have the same
        // fileId under its new name.
        const std::string fileId = stored("a.txt").fileId;

        test::writeFile(local("a.txt"), "a2");
        QVERIFY(holds("a.txt", "a2", 2));
        // The edit adds a version and leaves the first one readable.
        QCOMPARE(m_cloud.download(stored("a.txt"), 1), "a");

        // Two renames without a wait between them: a.txt becomes sub/c.txt and then renamed/c.txt.
        // Version 2 and the old fileId must survive both, whether or not the service sees the step
        // between.
        QVERIFY(QDir().rename(local("a.txt"), local("sub/c.txt")));
        QVERIFY(QDir().rename(local("sub"), local("renamed")));
        QVERIFY(holds("renamed/c.txt", "a2", 2));
        QCOMPARE(stored("renamed/c.txt").fileId, fileId);
        QVERIFY(lacks("sub"));

        // The file is written right after its folders are made, so it may be there before the
        // service watches them, and must be stored all the same.
        QVERIFY(QDir().mkpath(local("new/deeper")));
        test::writeFile(local("new/deeper/d.txt"), "d");
        QVERIFY(holds("new/deeper/d.txt", "d"));

        QVERIFY(QFile::remove(local("renamed/c.txt")));
        QVERIFY(lacks("renamed/c.txt"));
        QVERIFY(QDir(local("new")).removeRecursively());
        QVERIFY(lacks("new"));
        // A folder that is made again in the same place is watched again.
        test::writeFile(local("new/e.txt"), "e");
        QVERIFY(holds("new/e.txt", "e"));
        // The first write may be found when the new folder is looked at; this second one shows
        // that changes in it are noticed too.
        test::writeFile(local("new/e.txt"), "e2");
        QVERIFY(holds("new/e.txt", "e2", 2));
        QVERIFY(settles());
        QCOMPARE(m_cloud.names(stored("renamed")), QStringList{"b.txt"});
        // Removed files wait in the recycle bin with their versions.
        const auto bin = m_cloud.call<GetInfoListResult>("getRecycleBinList", narv::drel::GetRecycleBinListArg());
        QStringList recycled;
        for (const CloudItem& item : bin.items)
            recycled << QString::fromStdString(item.name);
        QVERIFY(recycled.contains("c.txt") && recycled.contains("new"));
    }

    void answersThePagesAndPushes()
    {
        QCOMPARE(cloud::entry(m_cloud.ask("getSyncFolderCount", {{"callFrom", "narvbox_mainbox"}}).resultMap,
                              "localSyncFolderCount"),
                 "0");
        addFolder();
        const auto count = m_cloud.ask("getSyncFolderCount", {{"callFrom", "narvbox_mainbox"}}).resultMap;
        QCOMPARE(cloud::entry(count, "callFrom"), "narvbox_mainbox");
        QCOMPARE(cloud::entry(count, "localSyncFolderCount"), "1");

        const auto list = m_cloud.ask("getSyncFolderList").resultMap;
        const QJsonArray folders = QJsonDocument::fromJson(cloud::entry(list, "localSyncFolderList").toUtf8()).array();
        QCOMPARE(folders.size(), 1);
        QCOMPARE(folders[0]["localPath"].toString(), m_local);
        QCOMPARE(folders[0]["fileCount"].toInt(), 2);
        QCOMPARE(cloud::entry(list, "dissociateSyncFolderList"), "[]");
        const QJsonArray base =
            QJsonDocument::fromJson(cloud::entry(m_cloud.ask("getSyncFolderBaseInfo").resultMap, "data").toUtf8())
                .array();
        QCOMPARE(base.size(), 1);
        QCOMPARE(base[0]["fileId"].toString(), m_fileId);
        QCOMPARE(detail()["localPath"].toString(), m_local);
        QCOMPARE(cloud::entry(m_cloud.ask("getLastChangeFolderInfo").resultMap, "localPath"), m_local);

        // Collects anew on each call, so that a wait around it sees pushes that came since.
        const auto pushed = [&](const QString& type) {
            QList<QMap<QString, QString>> found;
            for (const auto& push : std::as_const(m_pushes)) {
                if (push.value("type") == type)
                    found << push;
            }
            return found;
        };
        QVERIFY(test::waitFor([&] { return !pushed("notifyAddSyncFolder").isEmpty(); }));
        QCOMPARE(fromBase64(pushed("notifyAddSyncFolder").first().value("localPath")), m_local);
        QCOMPARE(pushed("notifyAddSyncFolder").first().value("fileId"), m_fileId);
        // Looks at the last push only, as earlier ones may tell of states on the way to "synced".
        QVERIFY(test::waitFor([&] {
            const auto details = pushed("notifySyncFolderDetailChange");
            const QJsonObject last =
                details.isEmpty() ? QJsonObject()
                                  : QJsonDocument::fromJson(details.last().value("detailInfo").toUtf8()).object();
            return last["state"] == "synced" && fromBase64(last["localPath"].toString()) == m_local;
        }));
        QVERIFY(test::waitFor([&] { return !pushed("notifySyncFolderItemChange").isEmpty(); }));

        // Action 1 is refused with a state other than 0, while action 4 is accepted. Other tests
        // send 4 to have a folder in error looked at again.
        const auto refused = m_cloud.ask("doSyncFolderAction", {{"fileId", m_fileId}, {"action", "1"}});
        QVERIFY(!refused.ok && refused.state != 0);
        const auto retried = m_cloud.ask("doSyncFolderAction", {{"fileId", m_fileId}, {"action", "4"}});
        QVERIFY(retried.ok);
        QCOMPARE(cloud::entry(retried.resultMap, "code"), "0");
        // An id that belongs to no synced folder is an error, not an empty answer.
        QVERIFY(!m_cloud.ask("getSyncFolderDetailInfo", {{"fileId", "123456"}}).ok);
    }

    void stoppingDeletesNothing()
    {
        addFolder();
        // The slash at the end must not matter: the push below names the folder without it.
        const auto stopped = m_cloud.ask("cancelSyncFolder", {{"localPath", m_local + '/'}});
        QVERIFY(stopped.ok);
        QVERIFY(test::waitFor([&] {
            return std::any_of(m_pushes.cbegin(), m_pushes.cend(), [&](const auto& push) {
                return push.value("type") == "notifyCancelFolderSync"
                       && fromBase64(push.value("cancelPath")) == m_local;
            });
        }));
        QCOMPARE(test::readFile(local("a.txt")), "a");
        QCOMPARE(test::readFile(local("sub/b.txt")), "b");
        QVERIFY(holds("a.txt", "a", 1));
        QCOMPARE(cloud::entry(m_cloud.ask("getSyncFolderCount").resultMap, "localSyncFolderCount"), "0");

        // Nothing follows the folder any more.
        QFile::remove(local("a.txt"));
        test::writeFile(local("sub/b.txt"), "b2");
        // Gives the service another upload to carry out before the versions are read. Had it still
        // followed the folder, a.txt would be gone and sub/b.txt would be at version 2.
        m_cloud.upload("marker", "m");
        QCOMPARE(stored("a.txt").cloudVersion, 1);
        QCOMPARE(stored("sub/b.txt").cloudVersion, 1);
        QVERIFY(!m_cloud.ask("cancelSyncFolder", {{"localPath", m_local}}).ok);
    }

    void addedAgainAfterItsStopItGoesOnInItsCloudFolder()
    {
        test::writeFile(local("d.txt"), "d");
        addFolder();
        QVERIFY(m_cloud.ask("cancelSyncFolder", {{"localPath", m_local}}).ok);
        // Meanwhile one file is edited, one made and one removed; the rest stays as it was.
        test::writeFile(local("sub/b.txt"), "b2");
        test::writeFile(local("c.txt"), "c");
        QFile::remove(local("d.txt"));
        // Taken before the folder is added again, to show that the edit becomes version 2 of the
        // same item and not a new file.
        const std::string edited = stored("sub/b.txt").id;

        const auto again = add(m_local);
        QVERIFY2(again.ok, again.message.c_str());
        QCOMPARE(cloud::entry(again.resultMap, "fileId"), m_fileId);
        QVERIFY(settles());
        QVERIFY(holds("sub/b.txt", "b2", 2));
        QCOMPARE(stored("sub/b.txt").id, edited);
        QVERIFY(holds("c.txt", "c", 1));
        // A file that did not change while the folder was stopped is not stored again.
        QCOMPARE(stored("a.txt").cloudVersion, 1);
        // The removal made while nothing followed the folder is caught up with as well.
        QVERIFY(test::waitFor([&] { return stored("d.txt").id.empty(); }));
        QCOMPARE(m_cloud.names(), QStringList{"s"});

        // Another folder that took the path has a cloud folder of its own, even where it takes the same inode.
        QVERIFY(m_cloud.ask("cancelSyncFolder", {{"localPath", m_local}}).ok);
        QVERIFY(QDir(m_local).removeRecursively());
        test::writeFile(local("other.txt"), "o");
        const auto other = add(m_local);
        QVERIFY(other.ok);
        QVERIFY(cloud::entry(other.resultMap, "fileId") != m_fileId);
        QCOMPARE(m_cloud.names(), (QStringList{"s", "s (2)"}));
    }

    void aMissingFolderIsAnErrorAndNoRemoval()
    {
        addFolder();
        const QString away = test::homePath("elsewhere");
        QVERIFY(QDir().rename(m_local, away));
        // The wait is for "error" here: a folder that is gone must not be taken for one whose
        // files were all removed.
        QVERIFY(settles("error"));
        QVERIFY(!detail()["errorMessage"].toString().isEmpty());
        const auto list = m_cloud.ask("getSyncFolderList").resultMap;
        QCOMPARE(QJsonDocument::fromJson(cloud::entry(list, "dissociateSyncFolderList").toUtf8()).array().size(), 1);
        QCOMPARE(cloud::entry(m_cloud.ask("getSyncFolderCount").resultMap, "localSyncFolderDeletedCount"), "1");
        QVERIFY(holds("a.txt", "a"));

        // A file in its place is no folder either.
        test::writeFile(m_local, "not a folder");
        m_cloud.ask("doSyncFolderAction", {{"fileId", m_fileId}, {"action", "4"}});
        QVERIFY(settles("error"));
        QFile::remove(m_local);

        // Nor is an empty folder in its place, such as the mount point of a drive that is not mounted, the folder.
        QVERIFY(QDir().mkdir(m_local));
        m_cloud.ask("doSyncFolderAction", {{"fileId", m_fileId}, {"action", "4"}});
        // Waits for the message, since the state was "error" before this step and would say
        // nothing of the new look.
        QVERIFY(test::waitFor(
            [&] { return detail()["errorMessage"].toString().contains("not the folder that was synced"); }));
        m_cloud.upload("marker", "m");
        QVERIFY(!stored("a.txt").id.empty());
        // The folder has to go before the copy: cp -a into an existing folder would make
        // "elsewhere" inside it rather than put the files in its place.
        QVERIFY(QDir().rmdir(m_local));

        // The folder back, numbered anew as some file systems do at each mount, is the folder with what it holds.
        QCOMPARE(QProcess::execute("cp", {"-a", away, m_local}), 0);
        // No action is sent this time; the service has to find the returned folder by itself.
        // Version 1 of both files then shows that they were recognised and not stored again.
        QVERIFY(settles());
        QVERIFY(holds("a.txt", "a", 1));
        QVERIFY(holds("sub/b.txt", "b", 1));
    }

    void aFolderThatStopsSyncingMarksTheTabUntilItIsLookedAtOrRemoved()
    {
        const auto marked = [&] {
            return m_cloud.call<KRpcResponse>("getTabNotifyingState", QStringList{"SyncFolder"}).value("state")
                   == "true";
        };
        addFolder();
        QVERIFY(!marked());
        QVERIFY(QDir().rename(m_local, test::homePath("elsewhere")));
        QVERIFY(settles("error"));
        QVERIFY(marked());
        // Clearing takes the mark away though the folder is still in error.
        QVERIFY(m_cloud.call("clearTabNotifyingState", QStringList{"SyncFolder"}).ok);
        QVERIFY(!marked());

        // The page removes a folder that is gone from the list; what it stored stays.
        const QString groupId = detail()["groupId"].toString();
        QVERIFY(m_cloud.call("removeCloudFolder", QStringList{m_fileId, groupId}).ok);
        QCOMPARE(cloud::entry(m_cloud.ask("getSyncFolderCount").resultMap, "localSyncFolderCount"), "0");
        QVERIFY(holds("a.txt", "a", 1));
    }

    void refusesFoldersThatOverlap()
    {
        addFolder();
        const QString file = test::writeFile("file.txt");
        // A folder inside the synced one, the one around it, the service's data folder and a
        // folder in it, a plain file, a missing path, a relative path and the synced folder
        // itself.
        const QStringList refused = {
            local("sub"), test::homePath(""),       os::paths::dataDir(), os::paths::dataDir() + "/files",
            file,         test::homePath("absent"), "relative/path",      m_local,
        };
        for (const QString& path : refused) {
            const Answer answer = add(path);
            QVERIFY2(!answer.ok && answer.state != 0, qPrintable(path));
        }
        // The same folder under another name is the same folder.
        QVERIFY(QFile::link(m_local, test::homePath("alias")));
        const Answer again = add(test::homePath("alias"));
        QVERIFY(!again.ok);
        // The message names the real path, not the alias, so the link was resolved before the
        // comparison.
        QCOMPARE(again.message, "“" + m_local.toStdString() + "” is synced already.");
        // Removes the link alone. cleanup() deletes only the synced folder and "elsewhere", so the
        // alias has to go here.
        QFile::remove(test::homePath("alias"));
        QCOMPARE(cloud::entry(m_cloud.ask("getSyncFolderCount").resultMap, "localSyncFolderCount"), "1");
    }

    void linksAreNotFollowed()
    {
        // The targets lie outside the synced folder, so anything of them in the cloud could have
        // come only through a link.
        test::writeFile(test::homePath("elsewhere/secret.txt"), "secret");
        QVERIFY(QFile::link(test::homePath("elsewhere"), local("folder-link")));
        QVERIFY(QFile::link(test::homePath("elsewhere/secret.txt"), local("file-link")));
        addFolder();
        QCOMPARE(m_cloud.names(m_cloud.find("s")), (QStringList{"a.txt", "sub"}));
    }

    void aFileThatCannotBeStoredIsToldAndNotHidden()
    {
        test::writeFile(local("tab\there.txt"), "t");
        addFolder();
        // addFolder() has already seen "synced", so a file that fails does not hold the folder
        // back from that state; the count and the message are what tell of it.
        QCOMPARE(detail()["failedCount"].toInt(), 1);
        QVERIFY(detail()["errorMessage"].toString().contains("“tab\there.txt” cannot be synced"));

        QVERIFY(QDir().rename(local("tab\there.txt"), local("tab here.txt")));
        QVERIFY(holds("tab here.txt", "t"));
        QVERIFY(test::waitFor([&] { return detail()["failedCount"].toInt() == 0; }));
        QCOMPARE(detail()["errorMessage"].toString(), "");
    }

    /// A file whose bytes lie in the cloud folder under its name already takes them, in a full cloud too.
    void aFileThatIsInTheCloudAlreadyNeedsNoRoom()
    {
        addFolder();
        // Puts the file straight into the cloud folder, before the local one exists.
        const CloudItem theirs = m_cloud.upload("c.txt", "c", m_cloud.find("s"));
        // Sets the quota to just what is used, so that not one more byte fits.
        m_cloud.setQuota(m_cloud.usedBytes());
        test::writeFile(local("c.txt"), "c");
        // Ends on either outcome, three files or a failure, so that a failure shows in the next
        // comparison and not as a wait that ran out.
        QVERIFY(test::waitFor([&] { return detail()["fileCount"] == 3 || detail()["failedCount"] != 0; }));
        QCOMPARE(detail()["failedCount"].toInt(), 0);
        QCOMPARE(stored("c.txt").id, theirs.id);
        QCOMPARE(stored("c.txt").cloudVersion, 1);
    }

    void aFileBeingWrittenIsNotStoredHalf()
    {
        addFolder();
        QFile growing(local("growing.bin"));
        QVERIFY(growing.open(QIODevice::WriteOnly));
        growing.write("first half ");
        // Puts the first half into the file itself, where the service could read it, while the
        // file stays open for writing.
        growing.flush();
        // Written after the half file, it serves as a probe: once it is stored, the service has
        // had its chance to take growing.bin too.
        test::writeFile(local("other.txt"), "o");
        QVERIFY(holds("other.txt", "o"));
        QVERIFY(settles());
        QVERIFY(stored("growing.bin").id.empty());

        growing.write("and second half");
        growing.close();
        // Version 1 with the whole contents proves that no half was stored before.
        QVERIFY(holds("growing.bin", "first half and second half", 1));

        // Nor when it was opened before the folder was looked at, as at a start of the service.
        m_cloud.stop();
        QFile early(local("early.bin"));
        QVERIFY(early.open(QIODevice::WriteOnly));
        early.write("first half ");
        early.flush();
        test::writeFile(local("other.txt"), "o2");
        QVERIFY(holds("other.txt", "o2", 2));
        QVERIFY(settles());
        // other.txt may be found by the look at the start; this one is made while the service
        // runs, so changes noticed later must not bring in the half file either.
        test::writeFile(local("third.txt"), "3");
        QVERIFY(holds("third.txt", "3"));
        QVERIFY(settles());
        QVERIFY(stored("early.bin").id.empty());
        early.write("and second half");
        early.close();
        QVERIFY(holds("early.bin", "first half and second half", 1));
    }

    void catchesUpAfterARestartWithoutReadingWhatIsUnchanged()
    {
        // The limit below is the size of one file: reading a single untouched one in full would
        // already exceed it.
        constexpr int kFiles = 20;
        constexpr int kSize = 1'000'000;
        for (int i = 0; i < kFiles; ++i)
            test::writeFile(local(QStringLiteral("big/%1").arg(i)), test::noise(kSize, i));
        addFolder();
        m_cloud.stop();

        // All of these happen while the service is stopped, so it has to find them by comparing
        // the folder with its records. No line starts it again; the calls that follow do.
        test::writeFile(local("a.txt"), "edited");
        QVERIFY(QDir().rename(local("sub"), local("moved")));
        test::writeFile(local("moved/new.txt"), "new");
        QVERIFY(QFile::remove(local("big/0")));

        QVERIFY(holds("a.txt", "edited", 2));
        QVERIFY(holds("moved/new.txt", "new"));
        // Still at version 1 after its folder was renamed: the move was recognised, not stored as
        // a new file.
        QVERIFY(holds("moved/b.txt", "b", 1));
        QVERIFY(lacks("big/0"));
        QVERIFY(settles());
        // Of the untouched 19 MB, nothing was read: only the service's own records and the three small files.
        QVERIFY(bytesReadBy(test::processes("narvbox-service").value(0)) < kSize);
        QCOMPARE(m_cloud.names(stored("big")).size(), kFiles - 1);
    }

    /// A first sync of more files than are recorded at once: they go up while the rest are recorded, each once, in the
    /// one group of the folder.
    void aFirstSyncOfManyFilesStoresEachOnceInOneGroup()
    {
        constexpr int kFiles = 6000;
        for (int i = 0; i < kFiles; ++i)
            test::writeFile(local(QStringLiteral("many/%1/%2").arg(i % 10).arg(i)), QByteArray::number(i));
        addFolder();

        QCOMPARE(detail().value("fileCount").toInt(), kFiles + 2);
        QCOMPARE(detail().value("waitingCount").toInt(), 0);
        // Counts what the cloud really lists in the ten folders, 600 in each, so a file stored
        // twice under another name would show even where the folder's own count is right.
        int listed = 0;
        for (int folder = 0; folder < 10; ++folder)
            listed += int(m_cloud.list(stored("many/" + QString::number(folder))).size());
        QCOMPARE(listed, kFiles);

        // Asked with "0" it gives the top level, and with the id of a task there what that task
        // holds.
        const auto listOf = [&](const QString& taskId) {
            const auto list =
                m_cloud.ask("getTransFileListInfo", {{"taskID", taskId}, {"filter", "2"}, {"count", "9"}});
            return QJsonDocument::fromJson(cloud::entry(list.resultMap, "data").toUtf8()).object();
        };
        const QJsonObject top = listOf("0");
        QCOMPARE(top["total"].toInt(), 1);
        const QJsonObject group = listOf(top["tasks"].toArray().first()["taskId"].toString());
        // Compares text, which works because QJsonObject keeps its keys sorted. All 6002 files
        // must stand under "2", with none under the other two.
        QCOMPARE(QJsonDocument(group["counts"].toObject()).toJson(QJsonDocument::Compact),
                 QStringLiteral(R"({"1":0,"2":%1,"3":0})").arg(kFiles + 2).toUtf8());
        // File 5997 lies in folder 7, as 5997 % 10 is 7, and holds its own number.
        QCOMPARE(m_cloud.download(stored("many/7/5997")), QByteArray("5997"));
    }

    void aKillDuringTheFirstSyncLosesNothing()
    {
        constexpr int kFiles = 150;
        for (int i = 0; i < kFiles; ++i)
            test::writeFile(local(QStringLiteral("many/%1").arg(i)), test::noise(5000, i));
        m_cloud.signIn();
        // Set before the folder is added, so that the sync is slow from its first file and the
        // kill finds it unfinished.
        m_cloud.setSpeedLimit(200'000);
        const auto added = add(m_local);
        QVERIFY(added.ok);
        m_fileId = cloud::entry(added.resultMap, "fileId");
        // Some files must be stored and most still waiting when the service dies: more than 20 of
        // 152.
        QVERIFY(test::waitFor([&] { return detail().value("fileCount").toInt() > 20; }));
        m_cloud.kill();
        m_cloud.setSpeedLimit(0);

        QVERIFY(settles());
        QCOMPARE(detail().value("fileCount").toInt(), kFiles + 2);
        const auto files = m_cloud.list(stored("many"));
        QCOMPARE(int(files.size()), kFiles);
        for (const CloudItem& file : files) {
            // Files stored before the kill must not go up again, or they would be at version 2.
            QCOMPARE(file.cloudVersion, 1);
            // The name of each file is the seed it was written with, so the expected bytes can be
            // made again from it: "17" holds noise(5000, 17).
            QCOMPARE(m_cloud.download(file), test::noise(5000, std::stoi(file.name)));
        }
    }
};

// The class with Q_OBJECT is defined in this source file and not in a header, so the moc output
// has to be included after it.
NARVBOX_TEST(SyncFoldersTest)
#include "sync_folders_test.moc"
