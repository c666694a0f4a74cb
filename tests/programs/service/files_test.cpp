/*
 * Exercises the service's file operations from a client's side: uploading and exporting trees,
 * paged listings, names, versions, copying and moving, removal, and the events that other clients
 * receive. The tests act through test::Cloud; rename, send and query wrap the requests that it is
 * not used for directly. Results are checked by reading the contents back, by listing names and by
 * comparing the used space to the exact byte. Those exact figures hold because cleanup resets the
 * account after each test.
 */
#include "platform/os/paths.h"
#include "schema/task_codes.h"
#include "support/base/files.h"
#include "support/cloud/cloud.h"
#include "support/store/stored_files.h"

#include <QJsonArray>
#include <QJsonDocument>

using namespace narv::drel;
using service::ErrorCode;

namespace {

QString text(const std::string& utf8)
{
    return QString::fromStdString(utf8);
}

} // namespace

/// The real service's files and folders.
class FilesTest : public QObject
{
    Q_OBJECT

    test::Answer<RenameResult> rename(const CloudItem& item, const QString& name)
    {
        RenameArg arg;
        arg.id = item.id;
        arg.newName = name.toStdString();
        return m_cloud.call<RenameResult>("rename", arg);
    }

    // Arg and method must belong together: CopyArg with "copyTo", MoveArg with "moveTo". Both
    // answers are read as a CopyResult. The source is named by its local path and the target by
    // ids, so a default-constructed target with empty ids means the top level.
    template <typename Arg>
    test::Answer<CopyResult> send(const char* method, const CloudItem& item, const CloudItem& target)
    {
        Arg arg;
        arg.sourceItemLocalPath = item.cache;
        arg.targetGroupId = target.groupId;
        arg.targetParentId = target.id;
        return m_cloud.call<CopyResult>(method, arg);
    }

    // The listing comes as JSON text in the "data" entry. A failed request yields an empty object,
    // so the comparison in the caller fails rather than the parsing.
    QJsonObject query(const QString& method, const cloud::TextMap& entries)
    {
        return QJsonDocument::fromJson(cloud::entry(m_cloud.ask(method, entries).resultMap, "data").toUtf8()).object();
    }

    test::Cloud m_cloud;

private slots:
    void cleanup() { m_cloud.reset(); }

    void aTreeComesBackAsItWent()
    {
        // The names hold characters that quoting, formatting, markup, path handling or SQL could
        // damage. A backslash is an ordinary character in a Linux file name, so "back\slash" is
        // one folder. The sizes add up to 4 + 700,000 + 0 + 1 = 700,005 bytes, the used space
        // expected below.
        const QMap<QString, QByteArray> files{{"a \"b\" %1 & <b>.txt", "text"},
                                              {"back\\slash/报告.bin", test::noise(700'000)},
                                              {"back\\slash/deep/.hidden", ""},
                                              {"'; DROP TABLE items; --", "x"}};
        for (const QString& path : files.keys())
            test::writeFile("tree/" + path, files[path]);
        // No file's path would create this folder, so it is made by hand; the export must bring it
        // back too.
        QDir().mkpath(test::homePath("tree/empty"));
        test::writeFile("tree/kdcsdkbak.ini", "never listed");
        // The link points at the folder that contains it. Following it would never end, so it must
        // be skipped, and "loop" is absent from the expected names.
        QVERIFY(QFile::link(test::homePath("tree"), test::homePath("tree/loop")));

        const CloudItem tree = m_cloud.waitForEnd(m_cloud.startUpload(test::homePath("tree")).taskId);
        QCOMPARE(tree.fileState, FileState::Uploaded);
        QCOMPARE(m_cloud.names(tree),
                 (QStringList{"'; DROP TABLE items; --", "a \"b\" %1 & <b>.txt", "back\\slash", "empty"}));
        // The text in kdcsdkbak.ini is not part of this sum, so the file was left out of the
        // upload and not merely hidden from the list.
        QCOMPARE(m_cloud.usedBytes(), 700'005);

        DownloadDirArg arg;
        arg.fileIdList = {tree.id};
        // Writing a file into "out" creates the folder, whose path is then the export's target.
        arg.downloadPath = QFileInfo(test::writeFile("out/other")).path().toStdString();
        QVERIFY(m_cloud.call("downloadDir", arg).ok);
        for (const QString& path : files.keys()) {
            const QString exported = test::homePath("out/tree/" + path);
            // The contents are compared as soon as the file exists, so an export may show a file
            // under its final name only once it is whole.
            QVERIFY(test::waitFor([&] { return QFile::exists(exported); }));
            QCOMPARE(test::readFile(exported), files[path]);
            QCOMPARE(m_cloud.download(m_cloud.find("tree/" + path)), files[path]);
        }
        QVERIFY(QFileInfo(test::homePath("out/tree/empty")).isDir());
    }

    /// Pages of a folder follow each other by name: every item that stays is listed once, in order, whatever comes
    /// and goes meanwhile, and a page is never longer than the service gives.
    void aLongFolderIsListedAPageAtATime()
    {
        constexpr int kItems = 6000;
        test::storeManyFiles(kItems);
        m_cloud.signIn();
        GetInfoListArg arg;
        // Asks for everything at once; each page must still be shorter than this, which proves
        // that the service sets a limit of its own.
        arg.count = kItems;
        QStringList listed;
        int pages = 0;
        do {
            const auto page = m_cloud.call<GetInfoListResult>("getInfoList", arg);
            QVERIFY(page.ok);
            QVERIFY(page.items.size() < size_t(kItems));
            for (const CloudItem& item : page.items)
                listed << text(item.name);
            // Done once, between the first page and the second. "0 and a half" sorts right after
            // "0", in the part already listed, so it must not appear. "999" is the very last name
            // in text order, so it is still ahead and must be missing from the end.
            if (++pages == 1) {
                // One that comes before where the next page begins, and one that goes after it.
                m_cloud.upload("0 and a half", "behind");
                m_cloud.remove(m_cloud.find("999"));
            }
            // The position is the name to go on after, not an offset, so items added or removed
            // earlier in the order shift nothing. An empty name ends the loop.
            arg.after = page.continueAfter;
        } while (!arg.after.empty());

        QStringList expected;
        for (int i = 0; i < kItems; ++i) {
            if (i != 999)
                expected << QString::number(i);
        }
        // Names sort as text, not as numbers: "0", "1", "10", "100", "1000", "1001" and so on.
        std::sort(expected.begin(), expected.end());
        QVERIFY(pages > 1);
        QCOMPARE(listed.size(), expected.size());
        QCOMPARE(listed, expected);

        // The pages' own listing pages alike.
        const QJsonObject page = query("listFolder", {{"count", "3"}, {"after", expected[1]}});
        const QJsonArray items = page["items"].toArray();
        QCOMPARE(items.size(), 3);
        QCOMPARE(items[0]["name"], expected[2]);
        QCOMPARE(page["continueAfter"], expected[4]);

        arg.count = -1;
        QCOMPARE(m_cloud.call<GetInfoListResult>("getInfoList", arg).state, int(ErrorCode::InvalidArgument));
    }

    void refusesUnsafeNames()
    {
        const CloudItem folder = m_cloud.createFolder("Folder");
        // The last name has 86 characters of three UTF-8 bytes each, 258 bytes in all, more than
        // the 255 that common Linux file systems allow; 85 characters would just fit. The one with
        // a null character keeps it through toStdString, which copies by length.
        const QStringList names{"",
                                " ",
                                ".",
                                "..",
                                "../up",
                                "a/b",
                                "a\nb",
                                QString("a") + QChar::Null,
                                "kdcsdkbak.ini",
                                QString(86, u'文')};
        // Creating and renaming must refuse the same names, so each name goes through both.
        for (const QString& name : names) {
            CreateFileArg file;
            file.fileName = name.toStdString();
            QCOMPARE(ErrorCode(m_cloud.call("createFile", file).state), ErrorCode::InvalidName);
            QCOMPARE(ErrorCode(rename(folder, name).state), ErrorCode::InvalidName);
        }
        // No refused file was left behind, and the folder still has its first name.
        QCOMPARE(m_cloud.names(), QStringList{"Folder"});
    }

    void keepsEveryVersion()
    {
        const CloudItem file = m_cloud.upload("a.txt", "one");
        QCOMPARE(m_cloud.download(file), "one");
        // Uploading to a name in use keeps the item and its id, and adds a version to it.
        QCOMPARE(m_cloud.upload("a.txt", "second").id, file.id);
        // The same bytes once more add nothing: the version stays at 2.
        QCOMPARE(m_cloud.upload("a.txt", "second").cloudVersion, 2);

        QCOMPARE(m_cloud.download(file), "second");
        QCOMPARE(m_cloud.download(file, 1), "one");
        const QJsonArray versions = query("listVersions", {{"fileId", text(file.id)}})["versions"].toArray();
        QCOMPARE(versions.size(), 2);
        // Versions are listed newest first, so the second entry is "one" with its 3 bytes.
        QCOMPARE(versions[1].toObject()["size"], 3);
        // Just two versions exist, so the third cannot be had.
        QVERIFY(!m_cloud.ask("resolveCloudFile", {{"fileId", text(file.id)}, {"historyId", "3"}}).ok);
    }

    void renamesCopiesAndMoves()
    {
        const CloudItem a = m_cloud.createFolder("A");
        const CloudItem b = m_cloud.createFolder("B");
        const CloudItem inner = m_cloud.createFolder("inner", a);
        m_cloud.upload("f.txt", "bytes", inner);

        QCOMPARE(ErrorCode(rename(a, "B").state), ErrorCode::NameTaken);
        // "inner" lies inside "A", so either request would put a folder into itself.
        QVERIFY(!send<MoveArg>("moveTo", a, inner).ok);
        QVERIFY(!send<CopyArg>("copyTo", a, inner).ok);
        QCOMPARE(text(send<CopyArg>("copyTo", inner, b).item.name), "inner");
        // A copy to a taken name gets a number, while a move to it is refused below with
        // NameTaken.
        QCOMPARE(text(send<CopyArg>("copyTo", inner, b).item.name), "inner (2)");
        QCOMPARE(ErrorCode(send<MoveArg>("moveTo", inner, b).state), ErrorCode::NameTaken);
        QCOMPARE(m_cloud.download(m_cloud.find("B/inner (2)/f.txt")), "bytes");
        // The 5 bytes of f.txt count three times, for the original and two copies. The refused
        // requests added nothing.
        QCOMPARE(m_cloud.usedBytes(), 15);

        const QJsonObject listing = query("listFolder", {{"folderId", text(inner.id)}});
        QCOMPARE(listing["trail"].toArray()[1].toObject()["name"], "A");
        // With a group id and no item id, this stands for the top level of the listing's second
        // group.
        CloudItem backup;
        backup.groupId = listing["groups"].toArray()[1].toObject()["id"].toString().toStdString();
        QVERIFY(send<MoveArg>("moveTo", a, backup).ok);
        QCOMPARE(m_cloud.names(), QStringList{"B"});
        // The contents move along: "inner" is listed by its old id and its file already reports
        // the new group.
        QCOMPARE(m_cloud.list(inner).at(0).groupId, backup.groupId);

        // An item with just a local path, lying outside the store. Copying it is an upload, so the
        // answer is Pending and names a task to wait for.
        CloudItem outside;
        outside.cache = test::writeFile("outside.txt", "local").toStdString();
        auto pending = send<CopyArg>("copyTo", outside, b);
        QCOMPARE(pending.state, ResultState::Pending);
        QCOMPARE(m_cloud.download(m_cloud.waitForEnd(pending.extraParam["taskId"])), "local");
    }

    void removingSparesWhatOthersNeed()
    {
        const CloudItem folder = m_cloud.createFolder("Folder");
        // The file is opened so that it has a local copy, whose removal is checked below.
        const QString cached = m_cloud.open(m_cloud.upload("a", "shared", folder));
        m_cloud.upload("b", "its own", folder);
        // Has the same bytes as "a" under another item, so removing the folder must not take the
        // content that both use.
        const CloudItem twin = m_cloud.upload("twin", "shared");
        const CloudItem binned = m_cloud.upload("binned", "in the bin");
        // A file that the service never stored, placed in the folder's local directory; the
        // removal has to leave it alone.
        const QString stranger = test::writeFile(text(folder.cache) + "/not stored", "mine");

        // With true the folder is gone for good, while the call without it puts the item into the
        // recycle bin.
        m_cloud.remove(folder, true);
        m_cloud.remove(binned);
        QCOMPARE(m_cloud.download(twin), "shared");
        // The 6 bytes are those of "twin". What lies in the bin does not count towards the used
        // space.
        QCOMPARE(m_cloud.usedBytes(), 6);
        QVERIFY(!QFile::exists(cached) && QFile::exists(stranger));
        // The store keeps the bytes of "twin" and those of the binned file; "its own" had no other
        // user and is gone.
        QCOMPARE(QDir(os::paths::dataDir() + "/store/contents").entryList(QDir::Files).size(), 2);
        const auto bin = m_cloud.call<GetInfoListResult>("getRecycleBinList", GetRecycleBinListArg()).items;
        QVERIFY(bin.size() == 1 && bin[0].id == binned.id);
    }

    void tellsEveryClient()
    {
        test::Cloud other;
        // The names are not used; the call brings the second client in touch with the service
        // before anything happens.
        other.names();
        QStringList heard;
        const auto* events = other.events();
        connect(events, &KDrelEventObject::signal_notifyFileCreation, [&](const NotifyFileCreationArg& arg) {
            for (const CloudItem& item : arg.items)
                heard << text("created " + item.name + " in " + item.parentId);
        });
        connect(events, &KDrelEventObject::signal_notifyFilePropertyChanged,
                [&](const NotifyFilePropertyArg& arg) { heard << text("changed " + arg.items.at(0).name); });
        connect(events, &KDrelEventObject::signal_notifyFileAction, [&](const NotifyFileActionArg& arg) {
            for (const FileActionArgEntry& entry : arg.changedEntries)
                heard << text("list " + entry.parentId);
            if (arg.action == FileAction::Removed)
                heard << text("removed " + arg.fileId);
        });
        connect(events, &KDrelEventObject::signal_notifyRecycleBinChanged, [&](const NotifyRecycleBinArg& arg) {
            for (const CloudItem& item : arg.addedItems)
                heard << text("binned " + item.name + (item.deleted ? "" : " as if it were not"));
        });
        // Other figures for the used space may be pushed as well, so just the value that the
        // upload of "four" leads to is noted.
        connect(events, &KDrelEventObject::signal_notifyActionsMapDefault, [&](const cloud::TextMap& map) {
            if (map["type"] == "CloudSpaceStorageInfoUpdated" && map["usedSize"] == "4")
                heard << "used 4";
        });

        const CloudItem folder = m_cloud.createFolder("F");
        const CloudItem file = m_cloud.upload("a", "four", folder);
        QVERIFY(test::waitFor([&] { return heard.contains("used 4"); }));
        // Gives one "changed" event for the rename, then a "list" event for each of the two
        // folders that the move touches. The empty target is the top level, whose id is "0".
        send<MoveArg>("moveTo", rename(file, "b").item, {});
        // The item was fetched before its rename and move, but its id is unchanged, so it still
        // names the file.
        m_cloud.remove(file);
        m_cloud.remove(folder, true);
        // The folder's removal is the last action, so once its event is in, the earlier ones
        // should be there to compare.
        QVERIFY(test::waitFor([&] { return heard.contains(text("removed " + folder.id)); }));
        // How often this is pushed and when is not fixed, so it is taken out before the exact
        // order is compared.
        heard.removeAll("used 4");
        QCOMPARE(heard, (QStringList{"created F in 0", text("created a in " + folder.id), "changed b", "list 0",
                                     text("list " + folder.id), text("removed " + file.id), "binned b",
                                     text("removed " + folder.id)}));
    }
};

NARVBOX_TEST(FilesTest)
#include "files_test.moc"
