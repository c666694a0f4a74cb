#include "support/base/display.h"
#include "support/base/runner.h"
#include "support/cloud/cloud.h"
#include "support/program/browser_pages.h"
#include "support/program/journey.h"
#include "support/program/narvbox_window.h"
#include "support/program/remote_page.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

QString row(const QString& name)
{
    return ".list-row text=" + name;
}

} // namespace

/// A person shares what lies in the shared folders and finds it in My shares, through the real program and service.
class SharingJourneyTest : public QObject
{
    Q_OBJECT

    std::optional<test::Journey> m_journey;

    QStringList sharedNames()
    {
        const auto answer = m_journey->cloud.ask("getFileShareList");
        QStringList names;
        for (const QJsonValue& share : QJsonDocument::fromJson(cloud::entry(answer.resultMap, "data").toUtf8()).array())
            names << share.toObject().value("fileName").toString();
        return names;
    }

private slots:
    void initTestCase() { m_journey.emplace(); }

    void cleanupTestCase() { m_journey->end(); }

    void aPersonSharesFromTheSharedFoldersAndStopsInMyShares()
    {
        const auto made = m_journey->cloud.ask("createLinkFolder", {{"name", "Family photos"}});
        QVERIFY(made.ok);
        test::Cloud::Item family;
        family.id = "0";
        family.groupId = made.resultMap.at("groupid");
        // Uploaded from this computer, never fetched into the cache.
        m_journey->cloud.upload("photo “beach” & <b>.png", "png bytes", family);
        const test::Cloud::Item copies = m_journey->cloud.createFolder("Copies", family);
        m_journey->cloud.createFolder("Empty", family);

        test::NarvboxWindow narvbox;
        QVERIFY(narvbox.waitUntilShown());
        QVERIFY(test::homePageLoaded());
        QVERIFY(narvbox.command({"/options=sharefolder"}));
        test::RemotePage page("sharefolder/index.html");

        // In the root, a shared folder's menu shares it by its link.
        QVERIFY(page.rightClick(row("Family photos")));
        QVERIFY(page.click("[role=menuitem] text=Share"));
        QVERIFY(page.waitFor(".toast text=“Family photos” is shared"));

        // Inside it, a file's menu does the same.
        QVERIFY(page.doubleClick(row("Family photos")));
        QVERIFY(page.rightClick(row("photo “beach” & <b>.png")));
        QVERIFY(page.click("[role=menuitem] text=Share"));
        QVERIFY(page.waitFor(".toast text=“photo “beach” & <b>.png” is shared"));
        QTRY_COMPARE_WITH_TIMEOUT(sharedNames(), (QStringList{"photo “beach” & <b>.png", "Family photos"}), 10'000);

        // A copy within the cloud needs no copy on this computer; the picker's empty folder says what to choose.
        QVERIFY(page.rightClick(row("photo “beach” & <b>.png")));
        QVERIFY(page.click("[role=menuitem] text=Copy to"));
        QVERIFY(page.doubleClick(".folder-picker .list-row text=Copies"));
        QVERIFY(page.waitFor(".folder-picker text=Open another folder, or choose “Copy here”."));
        QCOMPARE(page.count(".folder-picker text=here here"), 0);
        QVERIFY(page.click("#picker-confirm"));
        QVERIFY(page.waitFor(".toast text=Copied “photo “beach” & <b>.png” to “Copies”"));
        QTRY_COMPARE_WITH_TIMEOUT(m_journey->cloud.names(copies), QStringList{"photo “beach” & <b>.png"}, 10'000);

        // The export asks for its folder in the program's words.
        QVERIFY(page.rightClick(row("photo “beach” & <b>.png")));
        QVERIFY(page.click("[role=menuitem] text=Export to"));
        const QString exportDialog = test::theWindowNamed("Choose a Folder to Export To");
        QVERIFY(!exportDialog.isEmpty());
        test::pressIn(exportDialog, {"Escape"});
        QVERIFY(test::waitFor([] { return test::windowsNamed("Choose a Folder to Export To").isEmpty(); }));

        // An empty folder promises no other people.
        QVERIFY(page.doubleClick(row("Empty")));
        QVERIFY(page.waitFor("text=This folder is empty"));
        QCOMPARE(page.count("text=Everyone in this shared folder"), 0);

        // My shares, from the home page, lists both, and stops the file's share.
        test::RemotePage home("mine/index.html");
        QVERIFY(home.click("#open-shares"));
        test::RemotePage shares("share-manager.html");
        QVERIFY(shares.waitFor(row("photo “beach” & <b>.png")));
        QVERIFY(shares.waitFor(row("Family photos")));
        QCOMPARE(shares.count("text=Nothing shared yet"), 0);
        QVERIFY(shares.rightClick(row("photo “beach” & <b>.png")));
        QVERIFY(shares.click("[role=menuitem] text=Stop sharing"));
        QVERIFY(shares.click("#dialog-confirm"));
        QVERIFY(shares.waitForGone(row("photo “beach” & <b>.png")));
        QCOMPARE(sharedNames(), QStringList{"Family photos"});
    }
};

NARVBOX_X11_TEST(SharingJourneyTest)
#include "sharing_journey_test.moc"
