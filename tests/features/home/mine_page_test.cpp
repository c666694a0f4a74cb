#include "cloudclient/drel_util.h"
#include "features/home/mine_state_pages.h"
#include "features/home/mine_widget.h"
#include "platform/web/page_host.h"
#include "support/base/profile.h"
#include "support/base/runner.h"
#include "support/core/test_core.h"
#include "support/desktop/fake_desktop.h"
#include "support/scripted/scripted_service.h"
#include "support/web/local_page.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>

namespace {

/// The home tab as the main window shows it, with its page loaded.
struct Home
{
    Home()
    {
        PyraLiteUi::KDrelUtil::instance()->init();
        widget.resize(900, 600);
        widget.show();
    }

    [[nodiscard]] bool isShowingPage() const { return widget.pageHost()->state() == PageHost::State::Shown; }

    KNewMineWidget widget;
    test::LocalPage page{&widget};
};

} // namespace

class MinePageTest : public QObject
{
    Q_OBJECT

private slots:
    // The scripted service must come first: it cannot take the place of a real one that runs.
    void syncFolderCountsFollowTheService()
    {
        test::ScriptedService service;
        QString cloudFolders = "1";
        service.on("getSyncFolderCount", [&](const cloud::Call& call) {
            call.reply({{"localSyncFolderCount", "2"}, {"cloudSyncFolderCount", cloudFolders}});
        });
        service.replyTo("getSyncFolderBaseInfo",
                        {{"data", R"([{"fileName":"Reports","syncStatus":0},{"fileName":"Photos","syncStatus":1}])"}});
        service.replyTo(
            "getOnlieDevicesInfo",
            {{"response", R"({"info":"ok","devices":[{"client-type":"ios","account-devicename":"Ada phone"}]})"}});
        test::TestCore core;
        QVERIFY(core.waitUntilConnected());
        Home home;
        QVERIFY(home.page.waitFor("#sync text=Reports >> text=Up to date"));
        QVERIFY(home.page.waitFor("#sync text=Photos >> text=Syncing"));
        QVERIFY(home.page.waitFor("#devices text=Ada phone"));
        QCOMPARE(home.page.texts("#sync .figures strong"), QStringList({"2", "1"}));

        cloudFolders = "4";
        service.push(&KDrelEventObject::signal_notifyActionsMapDefault,
                     QMap<QString, QString>{{"type", "notifySyncFolderChanged"}, {"sizeSyncFolder", "6"}});
        QTRY_COMPARE(home.page.texts("#sync .figures strong"), QStringList({"2", "4"}));
    }

    void aFailedCountIsNotTakenForNoFoldersAndCanBeRetried()
    {
        test::ScriptedService service;
        bool fails = true;
        service.on("getSyncFolderCount", [&](const cloud::Call& call) {
            fails ? call.fail("busy", 5) : call.reply({{"localSyncFolderCount", "1"}});
        });
        service.replyTo("getSyncFolderBaseInfo", {{"data", "[]"}});
        service.replyTo("getOnlieDevicesInfo");
        test::TestCore core;
        QVERIFY(core.waitUntilConnected());
        Home home;
        QVERIFY(home.page.waitFor("#sync text=could not be read"));
        QCOMPARE(home.page.count("text=No sync folders yet"), 0);
        fails = false;
        QVERIFY(home.page.click("#retry-sync"));
        QTRY_COMPARE(home.page.texts("#sync .figures strong"), QStringList({"1"}));
    }

    void theFirstRoundAsksForEachOnceAndThePageShowsWhole()
    {
        test::ScriptedService service;
        QHash<QString, int> asked;
        const auto count = [&](const QString& method, const cloud::TextMap& reply) {
            service.on(method, [&asked, method, reply](const cloud::Call& call) {
                ++asked[method];
                call.reply(reply);
            });
        };
        count("getSyncFolderCount", {{"localSyncFolderCount", "1"}});
        count("getSyncFolderBaseInfo", {{"data", R"([{"fileName":"Reports","syncStatus":0}])"}});
        count("getOnlieDevicesInfo", {{"response", R"({"info":"ok","devices":[]})"}});
        test::TestCore core;
        QVERIFY(core.waitUntilConnected());
        Home home;
        // A change of sign-in that the page hears of only once it has loaded, as at a start.
        emit PyraLiteUi::KDrelUtil::instance()->userLoginStatusChange(true);
        QVERIFY(test::waitFor([&] { return home.isShowingPage(); }));
        QCOMPARE(home.page.count("#sync text=Reports"), 1);
        QVERIFY(home.page.waitFor("#devices text=This computer"));
        // Showing the window again asks once more, and only once, for what may have changed meanwhile.
        home.widget.hide();
        home.widget.show();
        emit home.widget.sigNotifyUpdateDeviceList();
        QTest::qWait(300);
        QCOMPARE(asked, (QHash<QString, int>{
                            {"getSyncFolderCount", 1}, {"getSyncFolderBaseInfo", 1}, {"getOnlieDevicesInfo", 2}}));
    }

    void aCountThatDoesNotComeKeepsThePageWaitingOnlyAMoment()
    {
        test::ScriptedService service;
        service.hold("getSyncFolderCount");
        service.replyTo("getSyncFolderBaseInfo", {{"data", "[]"}});
        service.replyTo("getOnlieDevicesInfo");
        test::TestCore core;
        QVERIFY(core.waitUntilConnected());
        Home home;
        QVERIFY(test::waitFor([&] { return home.isShowingPage(); }));
        QVERIFY(home.page.waitFor("#drive"));
        const cloud::Call count = service.next("getSyncFolderCount");
        count.reply({{"localSyncFolderCount", "3"}});
        QTRY_COMPARE(home.page.texts("#sync .figures strong").value(0), "3");
    }

    void theCloudDriveOpensFromThePageByMouseAndByKeyboard()
    {
        test::FakeDesktop desktop;
        test::TestCore core;
        QVERIFY(core.waitUntilConnected());
        Home home;
        QVERIFY(home.page.waitFor("#drive"));
        QTRY_VERIFY(home.isShowingPage());
        QVERIFY(home.page.waitFor("#sync text=No sync folders yet"));
        QVERIFY(home.page.waitFor("#devices text=no other device can join it"));
        const QString root = home.page.text("#drive .path");
        QVERIFY(root.startsWith('/'));

        home.page.press(Qt::Key_Tab);
        QTRY_COMPARE(home.page.evaluate("document.activeElement.id").toString(), "open-drive");
        home.page.press(Qt::Key_Return);
        QCOMPARE(desktop.next(), root);

        // The tile tells of the last press, also when the file manager answers an earlier one after it: where no file
        // manager can open the folder, it says so and offers the path to copy.
        desktop.holdNextOpening();
        QVERIFY(home.page.click("#open-drive"));
        QCOMPARE(desktop.next(), root);
        desktop.refuseEverything();
        QVERIFY(home.page.click("#open-drive"));
        QCOMPARE(desktop.next(), root);
        QVERIFY(home.page.waitFor("#drive text=No file manager could open this folder"));
        desktop.letGo();
        QVERIFY(test::waitFor([] { return test::processes("xdg-open").isEmpty(); }));
        QTest::qWait(300);
        QVERIFY(home.page.waitFor("#drive text=No file manager could open this folder"));
        QVERIFY(home.page.click("#copy-drive-path"));
        QVERIFY(home.page.waitFor(".toast text=The path is copied."));
        QCOMPARE(QGuiApplication::clipboard()->text(), root);
    }

    void signingOutOffersSignInAndThePageFollows()
    {
        test::TestCore core;
        QVERIFY(core.waitUntilConnected());
        Home home;
        QVERIFY(home.page.waitFor("#drive"));

        PyraLiteUi::KDrelUtil::instance()->logout();
        QVERIFY(home.page.waitFor("text=Sign in to your cloud"));
        QVERIFY(home.page.waitForGone("#drive"));
        QVERIFY(home.page.click("#sign-in"));
        QVERIFY(home.page.waitFor("#drive"));
        QVERIFY(home.page.waitForGone("#sign-in"));
    }

    void afterTooManyCrashesRetryLoadsThePageAgain()
    {
        test::TestCore core;
        QVERIFY(core.waitUntilConnected());
        Home home;
        // Four crashes are mended by themselves.
        for (int crash = 0; crash < 4; ++crash) {
            QVERIFY(home.page.waitFor("#drive"));
            QVERIFY(home.page.crash());
        }
        QVERIFY(home.page.waitFor("#drive"));
        QVERIFY(home.page.crash());

        auto* error = home.widget.findChild<KNewMineErrorWidget*>();
        QVERIFY(error);
        QTRY_VERIFY(error->isVisible());
        auto* retry = error->findChild<QPushButton*>();
        QCOMPARE(retry->text(), "Retry");
        retry->click();
        QVERIFY(home.page.waitFor("#drive"));
        QTRY_VERIFY(home.isShowingPage());
    }

    void selectingTheTabAgainDoesNotReload()
    {
        test::TestCore core;
        QVERIFY(core.waitUntilConnected());
        Home home;
        QVERIFY(home.page.waitFor("#drive"));
        // The page shows once its whole first round has been answered, which may be after its tiles are there.
        QVERIFY(test::waitFor([&] { return home.isShowingPage(); }));
        QVERIFY(home.page.evaluate("window.marked = true").toBool());
        home.widget.hide();
        home.widget.show();
        home.widget.loadOnShow();
        QVERIFY(home.isShowingPage());
        QVERIFY(home.page.evaluate("window.marked === true").toBool());
    }
};

NARVBOX_TEST(MinePageTest)
#include "mine_page_test.moc"
