/*
 * Checks what the real service stores and answers when items are shared, listed, stopped and shown
 * in the cloud drive, with no page involved. A test uploads or creates an item in the test cloud,
 * sends requests built by shareOf() and cancelOf() or by hand, and mostly reads the outcome back
 * through shares(), which asks the service anew each time. cleanup() resets the cloud after a
 * test, so the counts in the next one start from nothing shared.
 */
#include "support/base/files.h"
#include "support/base/runner.h"
#include "support/cloud/cloud.h"
#include "support/desktop/fake_desktop.h"

#include <QFileInfo>

#include <QJsonArray>
#include <QJsonDocument>

namespace {

narv::drel::ShowFileShareDlgArg shareOf(const test::Cloud::Item& item)
{
    narv::drel::ShowFileShareDlgArg share;
    share.fileId = item.id;
    share.fileName = item.name;
    share.appName = "narvbox";
    return share;
}

// The user id is sent empty, which the service takes as the signed-in account. The group is a
// separate argument so that a test can name one the item does not belong to.
narv::drel::CancelFileShareArg cancelOf(const test::Cloud::Item& item, const std::string& groupId)
{
    narv::drel::CancelFileShareArg cancel;
    cancel.userId = "";
    cancel.fileId = item.id;
    cancel.groupId = groupId;
    return cancel;
}

} // namespace

/// The real service keeps what the person shares.
class ShareServiceTest : public QObject
{
    Q_OBJECT

    test::Cloud m_cloud;

    QJsonArray shares()
    {
        const auto answer = m_cloud.ask("getFileShareList");
        // QVERIFY returns without a value on failure, which this function cannot do; inside the
        // void lambda it records the failure and the function goes on.
        [&] { QVERIFY(answer.ok); }();
        return QJsonDocument::fromJson(cloud::entry(answer.resultMap, "data").toUtf8()).array();
    }

    // Returns the outcome instead of checking it, since some tests expect a refusal.
    bool share(const test::Cloud::Item& item) { return m_cloud.call("showFileShareDlg", shareOf(item)).ok; }

private slots:
    void cleanup() { m_cloud.reset(); }

    void aSharedItemIsListedOnceWithItsPlaceAndLink()
    {
        const test::Cloud::Item folder = m_cloud.createFolder("Q3 季度");
        const test::Cloud::Item file = m_cloud.upload("Plan \"B\" & 50%.docx", "draft", folder);
        QVERIFY(share(file));
        const double sharedAt = shares().first().toObject().value("sharedTime").toDouble();
        // More than a second passes, so a second sharing that renewed the time would show even in
        // whole seconds. The time has to stay that of the first sharing.
        QTest::qWait(1100);
        QVERIFY(share(file));
        QVERIFY(share(folder));

        const QJsonArray listed = shares();
        QCOMPARE(listed.size(), 2);
        // The file was shared before the folder and is listed after it, at index 1.
        const QJsonObject first = listed.at(1).toObject();
        QCOMPARE(first.value("fileName"), "Plan \"B\" & 50%.docx");
        QCOMPARE(first.value("fileId"), QString::fromStdString(file.id));
        QCOMPARE(first.value("groupId"), QString::fromStdString(file.groupId));
        QVERIFY(first.value("location").toString().endsWith("Q3 季度"));
        QCOMPARE(first.value("isFolder"), false);
        QCOMPARE(first.value("sharedTime").toDouble(), sharedAt);
        QCOMPARE(first.value("url"), QString("zykdrel:////type=open&fileid=%1&groupid=%2&from=narvbox_share/")
                                         .arg(QString::fromStdString(file.id), QString::fromStdString(file.groupId)));
        QCOMPARE(listed.at(0).toObject().value("isFolder"), true);

        // What lies in the recycle bin is not listed.
        m_cloud.remove(file);
        QCOMPARE(shares().size(), 1);
    }

    void stoppingAShareNeedsTheItemsOwnGroup()
    {
        const test::Cloud::Item file = m_cloud.upload("a.txt", "a");
        QVERIFY(share(file));
        const auto elsewhere = m_cloud.call<CancelFileShareResult>("cancelFileShare", cancelOf(file, "999999"));
        QVERIFY(!elsewhere.ok);
        QCOMPARE(shares().size(), 1);

        QVERIFY(m_cloud.call<CancelFileShareResult>("cancelFileShare", cancelOf(file, file.groupId)).ok);
        QCOMPARE(shares().size(), 0);
        // Nothing is left to stop, so the service answers with state 4 and not with success.
        const auto again = m_cloud.call<CancelFileShareResult>("cancelFileShare", cancelOf(file, file.groupId));
        QVERIFY(!again.ok);
        QCOMPARE(again.state, 4);
    }

    void aSharedFolderIsListedAndSharedByItsLinkOnce()
    {
        const auto made = m_cloud.ask("createLinkFolder", {{"name", "Family photos"}});
        QVERIFY(made.ok);
        const std::string groupId = made.resultMap.at("groupid");
        QJsonArray listed = shares();
        QCOMPARE(listed.size(), 1);
        QCOMPARE(listed.at(0).toObject().value("fileName"), "Family photos");
        QCOMPARE(listed.at(0).toObject().value("isSharedFolder"), true);

        // Its root, as the shared folders' list names it, is shared by its link: it is listed once, as a link.
        test::Cloud::Item root;
        root.id = "0";
        narv::drel::ShowFileShareDlgArg byLink = shareOf(root);
        byLink.__set_groupId(groupId);
        QVERIFY(m_cloud.call("showFileShareDlg", byLink).ok);
        listed = shares();
        QCOMPARE(listed.size(), 1);
        // toBool() also takes a missing field as false, so the service may leave it out for a
        // link.
        QCOMPARE(listed.at(0).toObject().value("isSharedFolder").toBool(), false);
        QVERIFY(m_cloud.call<CancelFileShareResult>("cancelFileShare", cancelOf(root, groupId)).ok);
        // Stopping the link does not remove the folder: it is listed as a shared folder again.
        QCOMPARE(shares().at(0).toObject().value("isSharedFolder"), true);

        // The person's documents as a whole are not shared.
        QVERIFY(!share(root));
    }

    void aFileOfThisComputerIsSharedByItsPathOnceItIsStored()
    {
        const QString folder = test::homePath("Synced");
        test::writeFile(folder + "/notes/plan.txt", "plan");
        const QString outside = test::writeFile(test::homePath("Loose/alone.txt"), "alone");
        QVERIFY(m_cloud.ask("addSyncFolder", {{"localPath", folder}, {"callFrom", "test"}}).ok);
        // Files of a sync folder are stored in the background; sharing by path works only once the
        // file has an id in the cloud.
        QVERIFY(test::waitFor([&] { return !m_cloud.find("Synced/notes/plan.txt").id.empty(); }));

        narv::drel::ShowFileShareDlgArg byPath;
        byPath.appName = "narvbox";
        byPath.filePath = (folder + "/notes/plan.txt").toStdString();
        QVERIFY(m_cloud.call("showFileShareDlg", byPath).ok);
        // The request carried a path and no id; the list shows the id the service found for it.
        QCOMPARE(shares().at(0).toObject().value("fileId"),
                 QString::fromStdString(m_cloud.find("Synced/notes/plan.txt").id));

        byPath.filePath = outside.toStdString();
        const auto refused = m_cloud.call("showFileShareDlg", byPath);
        QVERIFY(!refused.ok);
        QVERIFY(QString::fromStdString(refused.message).contains("“alone.txt” is not in the cloud"));
        QCOMPARE(shares().size(), 1);
    }

    void theCloudDriveOpensWhereAnItemLies()
    {
        test::FakeDesktop desktop;
        m_cloud.stop();
        const test::Cloud::Item file = m_cloud.upload("a.txt", "a", m_cloud.createFolder("Work 季度"));
        narv::drel::OpenCloudDiskArg place;
        place.fileId = file.id;
        place.groupId = file.groupId;
        QVERIFY(m_cloud.call("openCloudDisk", place).ok);
        // Not fetched yet: its folder is made to show it in.
        const QString folder = desktop.next();
        QVERIFY(folder.endsWith("/Work 季度"));
        QVERIFY(QFileInfo(folder).isDir());

        // Opening the file makes a local copy, so the same request now shows the folder of that
        // copy.
        const QString cached = m_cloud.open(file);
        QVERIFY(m_cloud.call("openCloudDisk", place).ok);
        QCOMPARE(desktop.next(), QFileInfo(cached).absolutePath());
    }

    void nothingIsSharedForAnUnknownItemOrAnotherAccount()
    {
        test::Cloud::Item missing;
        missing.id = "424242";
        QVERIFY(!share(missing));
        const test::Cloud::Item file = m_cloud.upload("a.txt", "a");
        // Built with the item's right id and group, so the foreign user id alone causes the
        // refusal, state 14.
        narv::drel::CancelFileShareArg other = cancelOf(file, file.groupId);
        other.userId = "somebody-else";
        QVERIFY(share(file));
        QCOMPARE(m_cloud.call<CancelFileShareResult>("cancelFileShare", other).state, 14);
        QCOMPARE(shares().size(), 1);
    }
};

NARVBOX_TEST(ShareServiceTest)
#include "share_service_test.moc"
