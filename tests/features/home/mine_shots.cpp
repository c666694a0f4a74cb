/*
 * Takes pictures of the home tab in several states: with sync folders and devices, with the
 * desktop organiser, at a first start, signed out, and of the bare loading and error views. A test
 * of a full page sets up its replies or settings, connects a core, builds a Home, waits for
 * content that belongs to the state, and shoots. These objects are locals, so the widget goes
 * before the core, and the core before the scripted service.
 */
#include "cloudclient/drel_util.h"
#include "core/settings/desktop_plugin.h"
#include "features/home/mine_state_pages.h"
#include "features/home/mine_widget.h"
#include "support/base/runner.h"
#include "support/base/scaled_shots.h"
#include "support/core/test_core.h"
#include "support/scripted/scripted_service.h"
#include "support/web/local_page.h"

namespace {

struct Home
{
    Home()
    {
        PyraLiteUi::KDrelUtil::instance()->init();
        widget.resize(px(960, 620));
        widget.show();
    }

    // Waiting for a paint keeps the picture from showing a page whose content is there but not yet
    // drawn. A failed wait leaves this helper without a picture; the calling test runs on, marked
    // as failed.
    void shot(const QString& name)
    {
        QVERIFY(page.waitForPaint());
        test::scaledShot(widget.grab(), "home-" + name);
    }

    KNewMineWidget widget;
    // Members are built in the order they are declared, so this one gets a pointer to a finished
    // widget.
    test::LocalPage page{&widget};
};

} // namespace

class MineShots : public QObject
{
    Q_OBJECT

private slots:
    // The scripted service comes first: it cannot take the place of a real one that runs.
    void withSyncFolders()
    {
        test::ScriptedService service;
        service.replyTo(
            "getSyncFolderCount",
            {{"localSyncFolderCount", "3"}, {"cloudSyncFolderCount", "2"}, {"localSyncFolderDeletedCount", "1"}});
        // A reply is a flat map of texts, so the list travels as JSON text under one key. Its
        // three entries match the local count of 3 above.
        service.replyTo("getSyncFolderBaseInfo",
                        {{"data", R"([{"fileName":"Quarterly reports","localPath":"/home/ada/Reports","syncStatus":0},
                                     {"fileName":"Photos 2026","localPath":"/home/ada/Photos 2026","syncStatus":1},
                                     {"fileName":"Thesis","localPath":"/home/ada/Thesis","syncStatus":3}])"}});
        service.replyTo("getOnlieDevicesInfo", {{"response", R"({"info":"ok","devices":[
                                                   {"client-type":"ios","account-devicename":"iPhone of Ada"},
                                                   {"client-type":"android","account-devicename":"Tablet"}]})"}});
        test::TestCore core;
        QVERIFY(core.waitUntilConnected());
        Home home;
        QVERIFY(home.page.waitFor("text=Quarterly reports"));
        QVERIFY(home.page.waitFor("text=iPhone of Ada"));
        home.shot("sync-folders");
    }

    void withTheDesktopOrganiserOffered()
    {
        test::ScriptedService service;
        service.replyTo("getSyncFolderCount", {{"localSyncFolderCount", "1"}, {"cloudSyncFolderCount", "0"}});
        service.replyTo(
            "getSyncFolderBaseInfo",
            {{"data", R"([{"fileName":"Quarterly reports","localPath":"/home/ada/Reports","syncStatus":0}])"}});
        narvbox::settings::desktopPluginAddress.set("https://plugins.example/kdesktop");
        narvbox::settings::desktopPluginChecksum.set(QString(64, 'a'));
        test::TestCore core;
        QVERIFY(core.waitUntilConnected());
        Home home;
        QVERIFY(home.page.waitFor("#organiser text=Desktop organiser"));
        home.shot("desktop-organiser");
        // Qt Test runs the slots in the order they are declared, so without this the first-start
        // and signed-out pages would be built with the organiser's settings in place.
        narvbox::settings::desktopPluginAddress.remove();
        narvbox::settings::desktopPluginChecksum.remove();
    }

    void loadingAndError()
    {
        // The views by themselves, as the tab shows them while its page is on its way or has failed.
        KNewMineLoadingWidget loading;
        loading.resize(px(960, 620));
        loading.show();
        QVERIFY(QTest::qWaitForWindowExposed(&loading));
        QTest::qWait(300);
        test::scaledShot(loading.grab(), "home-loading");

        KNewMineErrorWidget error;
        error.resize(px(960, 620));
        error.show();
        QVERIFY(QTest::qWaitForWindowExposed(&error));
        test::scaledShot(error.grab(), "home-error");
    }

    void firstStart()
    {
        test::TestCore core;
        QVERIFY(core.waitUntilConnected());
        Home home;
        QVERIFY(home.page.waitFor("text=Get your first files in"));
        QVERIFY(home.page.waitFor("#devices text=This computer"));
        home.shot("first-start");
    }

    // From a fresh start, so that nothing of the signed-in page stays in it.
    void signedOut()
    {
        test::TestCore core;
        QVERIFY(core.waitUntilConnected());
        PyraLiteUi::KDrelUtil::instance()->logout();
        {
            Home home;
            QVERIFY(home.page.waitFor("#sign-in"));
            home.shot("signed-out");
        }
        // The Home is gone at the end of the block, so its page is not there to react when the
        // sign-in is put back.
        PyraLiteUi::KDrelUtil::instance()->login();
    }

    void atScaleTwo() { QVERIFY(test::shootAtScaleTwo("mine_shots")); }
};

NARVBOX_TEST(MineShots)
#include "mine_shots.moc"
