/*
 * Runs whole journeys through the page's calls against the real service: a tree is uploaded,
 * exported, renamed, copied and moved in parts, a folder is uploaded twice, and single files are
 * uploaded and created. initTestCase connects, hooks the page's object into the web container and
 * waits for the account; the page calls then go through call, which adds the user id. Uploads and
 * exports may go on after their call returns, so the tests poll with waitForItem or waitFor before
 * comparing. The cloud is reset once at the end, so the tests share its contents and use names of
 * their own.
 */
#include "cloudclient/cloud_file_proxy.h"
#include "cloudclient/drel_util.h"
#include "features/folders/sharefolder/share_folder_js_api.h"
#include "platform/web/container.h"
#include "share_ops_fixture.h"
#include "support/base/files.h"
#include "support/cloud/cloud.h"

#include <QDirIterator>
#include <QMessageBox>

namespace {

/// Names that a careless program mangles: blanks, quotes, markers, markup, separators of other systems, Chinese.
const QString kTreeName = "Tree 季度 \"%1\" & <b> \\ x";
const QString kSubName = "sub 文件夹 & <b>";
const QStringList kFileNames = {"a b.txt",     "say \"hi\".txt",  "100%1.txt",   "R&D.txt",
                                "<b>bold.txt", "back\\slash.txt", "季度报告.txt"};

/// The files below \a folder with their contents, by their paths relative to it.
QMap<QString, QByteArray> treeAt(const QString& folder)
{
    // Folders as such do not appear, only the files in them, hidden ones included. Two maps are
    // equal when the paths and the bytes both match.
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(QDir(folder).relativeFilePath(path), test::readFile(path));
    }
    return files;
}

} // namespace

/// A person works in a shared folder through the page's calls and the real service: nothing of theirs is lost or
/// renamed on the way.
class ShareFolderJourneyTest : public QObject
{
    Q_OBJECT

    test::TestCore m_core;
    // Members are built in the order they are declared: the cloud needs the service of m_core, and
    // the container needs m_window.
    test::Cloud m_cloud{m_core.cloudSvr()};
    QWidget m_window;
    KxWebViewContainer m_container{&m_window, 0, "drelsharefolder"};
    ShareFolderJsApi* m_api = new ShareFolderJsApi(&m_container, nullptr);
    test::DirectPage m_page{&m_container};
    QString m_userId;

    QJsonObject call(const QString& method, QJsonObject params)
    {
        // params is a copy, so the caller's object stays as it was and can be sent again.
        params.insert("userId", m_userId);
        return m_page.call(method, params);
    }

    QJsonArray list(const QString& groupId, const QString& metaId)
    {
        return call("getInfoList", {{"groupId", groupId}, {"metaId", metaId}})["files"].toArray();
    }

    /// The record of the item of that name in the folder, once it is there.
    QJsonObject waitForItem(const QString& groupId, const QString& metaId, const QString& name)
    {
        // Lists the folder anew on each round until the name turns up. If two items had the name,
        // the later one would be kept.
        QJsonObject found;
        const bool there = test::waitFor([&] {
            for (const QJsonValue& item : list(groupId, metaId)) {
                if (item["fname"] == name)
                    found = item.toObject();
            }
            return !found.isEmpty();
        });
        // QVERIFY2 returns without a value on failure, which would not compile in a function that
        // returns an object, so it sits in a lambda. The function goes on after a failure and
        // returns an empty record.
        [&] { QVERIFY2(there, qPrintable(name)); }();
        return found;
    }

    QJsonObject exportInto(const QString& target, const QJsonObject& items)
    {
        // The answer to the folder dialog has to be in place first, because the dialog belongs to
        // the export call that follows.
        chooseFolder(target);
        return call("batchExportFiles", items);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_core.waitUntilConnected());
        PyraLiteUi::KDrelUtil::instance()->init();
        KCloudFileProxy::instance()->init();
        m_container.setJavaScriptObject("clientAPI", m_api);
        m_cloud.names();
        QVERIFY(test::waitFor([&] { return m_core.cloudSvr()->isLogined(); }));
        m_userId = m_core.cloudSvr()->loginInfo().userId;
        // Exporting folders is for members, so the tests wait until the account's flags have
        // arrived.
        QVERIFY(test::waitFor([&] { return m_core.cloudSvr()->vipFlags() > 0; }));
    }

    void cleanupTestCase() { m_cloud.reset(); }

    void aTreeGoesUpAndComesBackAsItWas()
    {
        // The paths in this map are relative and written like those of treeAt, so it serves both
        // as the source of the upload and as the expected result of the export.
        QMap<QString, QByteArray> tree;
        for (int i = 0; i < kFileNames.size(); ++i)
            tree.insert(kFileNames[i], test::noise(1000 * i + 1, i));
        tree.insert(kSubName + "/x %1 \"q\".bin", test::noise(300'000, 99));
        // A file without bytes, not an empty folder.
        tree.insert(kSubName + "/empty", {});
        for (auto it = tree.begin(); it != tree.end(); ++it)
            test::writeFile("up/" + kTreeName + '/' + it.key(), it.value());

        const QJsonObject made =
            call("createLinkFolder", {{"name", "Team \"A\" & <b> 共享"}, {"targetParentMetaId", ""}});
        QCOMPARE(made["result"], true);
        const QJsonObject params = made["params"].toObject();
        QCOMPARE(params["name"], "Team \"A\" & <b> 共享");
        const QString groupId = params["groupid"].toString();
        const QString rootId = params["folderid"].toString();
        const QJsonObject root = call("createFolderShareFinished", {{"groupid", groupId}, {"folderid", rootId}});
        QCOMPARE(root["result"], true);

        // The files are copied into the shared folder's local place, which is why its record had
        // to be fetched first. The answer is not looked at; the items' arrival is the proof.
        call("uploadLocalFolder", {{"targetGroupId", groupId},
                                   {"targetParentId", rootId},
                                   {"localPath", test::homePath("up/" + kTreeName)},
                                   {"cache", root["file"]["cache"]}});
        // One listing shows one level, so the folder must appear before its files can be looked
        // for by its metaid.
        const QJsonObject folder = waitForItem(groupId, rootId, kTreeName);
        const QString folderId = folder["metaid"].toString();
        for (const QString& name : kFileNames)
            waitForItem(groupId, folderId, name);

        // Writing a file makes the folder that the export goes into. The comparison looks below
        // kTreeName, so keep does not count.
        const QString exported = QFileInfo(test::writeFile("exported/keep")).path();
        exportInto(exported, {{"folderIdList", QJsonArray{folder["id"]}}, {"groupId", groupId}});
        QVERIFY(test::waitFor([&] { return treeAt(exported + '/' + kTreeName) == tree; }, 60'000));

        // Renamed, copied and moved into a folder made on the page, still by the same names and with the same bytes.
        const QJsonObject first = waitForItem(groupId, folderId, "a b.txt");
        const QString renamedName = "a b \"改\" %1 & <i>.txt";
        QCOMPARE(call("renameCloudFile", {{"groupId", groupId},
                                          {"metaId", first["metaid"]},
                                          {"fileId", first["id"]},
                                          {"newName", renamedName}})["result"],
                 true);
        QCOMPARE(
            call("createFolder", {{"groupId", groupId}, {"targetParentMetaId", rootId}, {"name", "Archive \\ %1"}}),
            QJsonObject({{"result", true}, {"errormsg", ""}}));
        const QString archiveId = waitForItem(groupId, rootId, "Archive \\ %1")["metaid"].toString();

        // copyTo finds its source by the cache path, while moveTo below also gives the metaid and
        // the group.
        const QJsonObject copied =
            call("copyTo", {{"targetGroupId", groupId},
                            {"targetParentId", archiveId},
                            {"sourceItemLocalPath", waitForItem(groupId, folderId, "R&D.txt")["cache"]}});
        QCOMPARE(copied["result"], true);
        QCOMPARE(copied["file"]["fname"], "R&D.txt");
        const QJsonObject chinese = waitForItem(groupId, folderId, "季度报告.txt");
        const QJsonObject moved = call("moveTo", {{"targetGroupId", groupId},
                                                  {"targetParentId", archiveId},
                                                  {"metaId", chinese["metaid"]},
                                                  {"groupId", groupId},
                                                  {"cache", chinese["cache"]}});
        QCOMPARE(moved["result"], true);

        QStringList left;
        // Read once without polling: the rename and the move have to show in the listing by now.
        for (const QJsonValue& item : list(groupId, folderId))
            left << item["fname"].toString();
        left.sort();
        // R&D.txt was copied and stays, 季度报告.txt was moved and goes. The pattern is anchored so
        // that it matches the whole name a b.txt and no longer one.
        QStringList expected = kFileNames;
        expected.removeOne("季度报告.txt");
        expected.replaceInStrings(QRegularExpression("^a b\\.txt$"), renamedName);
        expected << kSubName;
        expected.sort();
        QCOMPARE(left, expected);

        const QString archive = QFileInfo(test::writeFile("archive/keep")).path();
        const QJsonObject archived = waitForItem(groupId, rootId, "Archive \\ %1");
        exportInto(archive, {{"folderIdList", QJsonArray{archived["id"]}},
                             {"fileIdList", QJsonArray{waitForItem(groupId, folderId, renamedName)["id"]}},
                             {"groupId", groupId}});
        // The whole target is compared this time, so keep is listed too. The renamed file must
        // hold the bytes it had as a b.txt.
        const QMap<QString, QByteArray> archivedTree = {{"Archive \\ %1/R&D.txt", tree["R&D.txt"]},
                                                        {"Archive \\ %1/季度报告.txt", tree["季度报告.txt"]},
                                                        {renamedName, tree["a b.txt"]},
                                                        {"keep", {}}};
        QVERIFY(test::waitFor([&] { return treeAt(archive) == archivedTree; }, 60'000));
    }

    void aFolderUploadedAgainReplacesWhatChanged()
    {
        const QString local = test::homePath("again/Book");
        test::writeFile("again/Book/a.txt", "one");
        test::writeFile("again/Book/b.txt", "two");
        const QJsonObject made = call("createLinkFolder", {{"name", "Again"}, {"targetParentMetaId", ""}});
        const QString groupId = made["params"]["groupid"].toString();
        const QString rootId = made["params"]["folderid"].toString();
        const QJsonObject root = call("createFolderShareFinished", {{"groupid", groupId}, {"folderid", rootId}});
        const QJsonObject upload{{"targetGroupId", groupId},
                                 {"targetParentId", rootId},
                                 {"localPath", local},
                                 {"cache", root["file"]["cache"]}};
        call("uploadLocalFolder", upload);
        const QString folderId = waitForItem(groupId, rootId, "Book")["metaid"].toString();
        waitForItem(groupId, folderId, "b.txt");

        // Only a.txt changes, from 3 bytes to 12, so its size tells whether the second upload
        // replaced it; b.txt stays at 3.
        test::writeFile("again/Book/a.txt", "one, changed");
        int questions = 0;
        // Set up before the upload, since the question comes up while that call is running. The
        // ampersand that marks a button's shortcut is removed before the text is compared.
        test::whenOpen<QMessageBox>([&](QMessageBox& box) {
            ++questions;
            for (QAbstractButton* button : box.buttons()) {
                if (button->text().remove('&') == "Replace all")
                    button->click();
            }
        });
        call("uploadLocalFolder", upload);
        QCOMPARE(questions, 1);
        const auto sizes = [&] {
            QStringList found;
            for (const QJsonValue& item : list(groupId, folderId))
                found << item["fname"].toString() + ' ' + QString::number(item["fsize"].toDouble());
            found.sort();
            return found;
        };
        QVERIFY(test::waitFor([&] { return sizes() == QStringList({"a.txt 12", "b.txt 3"}); }));
        // Nor does the edit of the copy in the cache go up again as a conflict, once the editor would have settled.
        QTest::qWait(1000);
        QCOMPARE(sizes(), QStringList({"a.txt 12", "b.txt 3"}));
        // Book was merged into the folder already there; a second one beside it would make this 2.
        QCOMPARE(list(groupId, rootId).size(), 1);
    }

    void singleFilesKeepTheirNames()
    {
        const QString source = test::writeFile("single/季度 \"报告\" %1 & <b> \\.txt", test::noise(5000, 7));
        const QJsonObject uploaded =
            call("uploadLocalFile", {{"targetGroupId", ""}, {"targetParentId", ""}, {"localPath", source}});
        QCOMPARE(uploaded["result"], true);
        QCOMPARE(uploaded["file"]["fname"], "季度 \"报告\" %1 & <b> \\.txt");
        test::Cloud::Item stored;
        // stored keeps the result of the last lookup, so once the wait ends it holds the item that
        // is downloaded next.
        QVERIFY(test::waitFor([&] { return !(stored = m_cloud.find("季度 \"报告\" %1 & <b> \\.txt")).id.empty(); }));
        QCOMPARE(m_cloud.download(stored), test::readFile(source));

        const QJsonObject created = call("createNewFile", {{"fileName", "新建 \"x\" %1 & <b> \\.docx"}});
        QCOMPARE(created["result"], true);
        QCOMPARE(created["file"]["fname"], "新建 \"x\" %1 & <b> \\.docx");
        QVERIFY(m_cloud.names().contains("新建 \"x\" %1 & <b> \\.docx"));
    }
};

NARVBOX_TEST(ShareFolderJourneyTest)
#include "share_folder_journey_test.moc"
