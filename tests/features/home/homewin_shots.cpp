/*
 * Pictures the home page in two states, with two sync folders and with none, from answers scripted
 * before the core and the widget exist. The number of folders decides both the scripted list and
 * the button to wait for.
 */
#include "cloudclient/drel_util.h"
#include "features/home/mine_widget.h"
#include "platform/runtime/product.h"
#include "support/base/runner.h"
#include "support/base/scaled_shots.h"
#include "support/core/test_core.h"
#include "support/scripted/scripted_service.h"
#include "support/web/local_page.h"

/// The home page where a notes site is configured, with and without sync folders.
class HomeWinShots : public QObject
{
    Q_OBJECT

private slots:
    void withNotes_data()
    {
        QTest::addColumn<QString>("folders");
        // The name of each row is also the name of its picture, so it must stay unique.
        QTest::newRow("home-notes-sync-folders") << QString("2");
        QTest::newRow("home-notes-no-sync-folders") << QString("0");
    }

    void withNotes()
    {
        QFETCH(QString, folders);
        // Set before the widget is built, and only has to be present: the test waits for the notes
        // button but does not open the notes.
        qzr::configs::overrideValue("Domains/note", "http://127.0.0.1:1/notes");
        test::ScriptedService service;
        service.replyTo("getSyncFolderCount", {{"localSyncFolderCount", folders}});
        // Has to agree with the count above: "0" goes with an empty list, "2" with two folders,
        // one synced and one still syncing.
        service.replyTo("getSyncFolderBaseInfo", {{"data", folders == "0" ? "[]" : R"([
            {"name":"Quarterly reports","localPath":"/home/ada/Reports","state":"synced"},
            {"name":"Photos 2026","state":"syncing"}])"}});
        service.replyTo("getOnlieDevicesInfo");
        test::TestCore core;
        QVERIFY(core.waitUntilConnected());
        PyraLiteUi::KDrelUtil::instance()->init();
        KNewMineWidget widget;
        widget.resize(px(960, 620));
        widget.show();
        test::LocalPage page(&widget);
        QVERIFY(page.waitFor("#open-notes"));
        QVERIFY(page.waitFor(folders == "0" ? "#add-sync-folder" : "#open-sync-folders"));
        QVERIFY(page.waitForPaint());
        test::scaledShot(widget.grab(), QTest::currentDataTag());
        // The setting outlives the widget, so it is cleared again for whatever runs next in this
        // process.
        qzr::configs::overrideValue("Domains/note", {});
    }

    void atScaleTwo() { QVERIFY(test::shootAtScaleTwo("homewin_shots")); }
};

NARVBOX_TEST(HomeWinShots)
#include "homewin_shots.moc"
