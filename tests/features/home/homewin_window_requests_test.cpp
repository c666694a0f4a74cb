/*
 * Follows requests for the home tab's windows from where they start, be it the message router, a
 * direct call or a click on the page, to the window that opens or the call that reaches the
 * service. Each test builds its own home tab over a scripted service, triggers a request, waits
 * for the window and then compares the recorded calls. Where a test checks that something happened
 * once or not at all, it first lets pending work settle.
 */
#include "cloudclient/drel_util.h"
#include "core/helpers/tabs.h"
#include "features/folders/sync_folder_dialog.h"
#include "features/home/mine_widget.h"
#include "features/home/notes/note_file_dlg.h"
#include "features/home/notes/note_file_web_view_widget.h"
#include "platform/runtime/product.h"
#include "platform/web/page_host.h"
#include "routers/message_router.h"
#include "support/client/client.h"
#include "support/desktop/fake_desktop.h"
#include "support/web/direct_page.h"
#include "support/web/local_page.h"
#include "uikit/skin/narvbox_skin.h"

#include <QApplication>
#include <QSignalSpy>

namespace {

/// The one shown top-level window of that class, or null.
template <typename Window>
Window* shownWindow()
{
    // Windows that are closed but not yet deleted remain in this list, so visibility is checked as
    // well as the class.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<Window*>(widget); window && window->isVisible())
            return window;
    return nullptr;
}

template <typename Window>
bool opens()
{
    // The windows open from the event loop, so this polls for one. It returns false if none has
    // shown up in time.
    return test::waitFor([] { return shownWindow<Window>() != nullptr; });
}

/// The home tab over a scripted service, which counts \a folders sync folders.
struct Home : test::Client
{
    explicit Home(const QString& folders = "2")
    {
        NarvBoxSkin::instance()->initSkin();
        service.replyTo("getSyncFolderList");
        service.replyTo("getSyncFolderBaseInfo", {{"data", "[]"}});
        service.replyTo("getOnlieDevicesInfo");
        // The caller named in the question is sent back with the answer, which is how it can reach
        // the dialog. The count is captured by value, because the handler is called after the
        // constructor has returned.
        service.on("getSyncFolderCount", [folders](const cloud::Call& call) {
            call.reply({{"callFrom", call.entries().value("callFrom")}, {"localSyncFolderCount", folders}});
        });
        // Opening the notes asks for this address first. The refusal is enough here, since the
        // tests look only at the request and the window.
        service.on("redirect", [](const cloud::Call& call) { call.fail("No notes here."); });
        qzr::configs::overrideValue("Domains/note", "http://127.0.0.1:1/notes");
        QVERIFY(core.waitUntilConnected());
        widget.resize(900, 600);
    }

    // The sync folder dialogs are top-level windows of their own, and one left open would be taken
    // by the next test for its own. The address of the notes is a global setting and is cleared
    // for the same reason.
    ~Home()
    {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (qobject_cast<SyncFolderDlg*>(window))
                window->close();
        qzr::configs::overrideValue("Domains/note", {});
    }

    static QString base64Json(const QByteArray& json) { return QString::fromLatin1(json.toBase64()); }

    // Stands before the widget, so it is in place when the widget is built and until it is
    // destroyed. It records the programs that would be started.
    test::FakeLauncher launcher;
    KNewMineWidget widget;
};

} // namespace

class HomeWindowRequestsTest : public QObject
{
    Q_OBJECT

private slots:
    void twoDelayedRequestsWithinASecondEachOpenTheirOwnWindowOnce()
    {
        Home home;
        NarvBoxMessageRouter::instance()->delayShowAppDlg(Tab::NoteFile, "tray", {});
        NarvBoxMessageRouter::instance()->delayShowAppDlg(Tab::SyncFolder, "tray", {});
        // Both requests are delayed, so nothing may be open directly after them.
        QVERIFY(!shownWindow<KNoteFileDlg>());

        QVERIFY(opens<KNoteFileDlg>());
        QVERIFY(opens<SyncFolderDlg>());
        // Gives a repeated request the time to arrive, as the two counts of one would otherwise
        // prove little.
        home.settle();
        QCOMPARE(home.service.calls("getSyncFolderCount").size(), 1);
        QCOMPARE(home.service.calls("redirect").size(), 1);

        // The service is asked to show the folders that do not sync.
        const cloud::TextMap list = home.service.next("getSyncFolderList").entries();
        QCOMPARE(list.value("checkAndShowUnsyncFolders"), "true");
        QCOMPARE(list.value("userID"), test::ScriptedService::signedInUser().userId);
    }

    // The parameter is Base64 of a JSON object. Only the well-formed row names a caller; the other
    // three must still open the dialog, with an empty caller.
    void theCallerOfTheSyncFoldersReachesTheirDialog_data()
    {
        QTest::addColumn<QString>("param");
        QTest::addColumn<QString>("callFrom");
        QTest::newRow("named") << Home::base64Json(R"({"callFrom":"cloudSettingsDlg"})") << QString("cloudSettingsDlg");
        QTest::newRow("not JSON") << Home::base64Json("callFrom") << QString();
        QTest::newRow("not Base64") << QString(R"({"callFrom":"x"})") << QString();
        QTest::newRow("empty") << QString() << QString();
    }

    void theCallerOfTheSyncFoldersReachesTheirDialog()
    {
        QFETCH(QString, param);
        QFETCH(QString, callFrom);
        Home home;
        home.widget.checkUnsyncFolders(param);
        QVERIFY(opens<SyncFolderDlg>());
        // The caller is checked twice: in what the service was asked, and in the dialog after the
        // answer has brought it back.
        QCOMPARE(home.service.next("getSyncFolderCount").entries().value("callFrom"), callFrom);
        QCOMPARE(shownWindow<SyncFolderDlg>()->pageFlag(), callFrom);
    }

    void thePageOpensTheNotesAndTheSyncFolders()
    {
        Home home;
        home.widget.show();
        test::LocalPage page(&home.widget);
        QVERIFY(page.click("#open-notes"));
        QVERIFY(opens<KNoteFileDlg>());
        // The address set up for the notes, with the path and the channel added to it.
        QCOMPARE(home.service.next("redirect").texts(), QStringList("http://127.0.0.1:1/notes/?ch=narvbox"));

        // Closed so that only the window of the next click is open.
        shownWindow<KNoteFileDlg>()->close();
        QVERIFY(page.click("#open-sync-folders"));
        QVERIFY(opens<SyncFolderDlg>());
        // Both windows belong to this process, so no other program may have been started.
        QCOMPARE(home.launcher.starts().size(), 0);
    }

    void theSharedFoldersAreLeftToTheMainWindow()
    {
        Home home;
        QSignalSpy asked(&home.widget, &KNewMineWidget::sigShowFolderShareTab);
        NarvBoxMessageRouter::instance()->delayShowAppDlg(Tab::Share, "tray", {});
        // Returns at the first signal, so the count stands at one here and the click below makes
        // it two.
        QVERIFY(asked.wait(3000));

        // The page asks for them only for somebody signed in; anybody else is asked to sign in first.
        test::DirectPage page(home.widget.pageHost()->container());
        home.widget.show();
        test::LocalPage shown(&home.widget);
        QVERIFY(shown.click("#open-shared-folders"));
        QTRY_COMPARE(asked.size(), 2);
        home.service.replyTo("login");
        home.service.setLogin({});
        // The sign-out reaches the client through the event loop. Without this wait the next call
        // could still be made as the signed-in person.
        QVERIFY(test::waitFor([] { return !PyraLiteUi::KDrelUtil::instance()->isLogined(); }));
        QCOMPARE(page.call("openShareFolder"), QJsonObject());
        QCOMPARE(home.service.next("login").texts().size(), 3);
        // Still two: the call without a login led to the sign-in request and did not ask for the
        // shared folders.
        QCOMPARE(asked.size(), 2);
    }

    // The mark is cleared only if the service answered with code "0" and the state is "true". Each
    // of the other rows breaks one of these two conditions.
    void openingTheSyncFoldersFromThePageClearsTheirTabsMark_data()
    {
        QTest::addColumn<QString>("resultCode");
        QTest::addColumn<QString>("state");
        QTest::addColumn<int>("cleared");
        QTest::newRow("marked") << "0"
                                << "true" << 1;
        QTest::newRow("not marked") << "0"
                                    << "false" << 0;
        QTest::newRow("refused") << "1"
                                 << "true" << 0;
    }

    void openingTheSyncFoldersFromThePageClearsTheirTabsMark()
    {
        QFETCH(QString, resultCode);
        QFETCH(QString, state);
        QFETCH(int, cleared);
        Home home;
        home.service.replyTo("getTabNotifyingState", {{"ResultCode", resultCode}, {"state", state}});
        home.service.replyTo("clearTabNotifyingState");
        home.widget.onJsNotifyShowDlg(Tab::SyncFolder, 0);
        QCOMPARE(home.service.next("getTabNotifyingState").texts(), QStringList("SyncFolder"));
        // The first settling brings the answer to the widget, the second what the widget sent on it to the service.
        home.settle();
        home.settle();
        QCOMPARE(home.service.calls("clearTabNotifyingState").size(), cleared);
        if (cleared)
            QCOMPARE(home.service.calls("clearTabNotifyingState").first().texts(), QStringList("SyncFolder"));
    }

    // The two tabs with tray marks send a command line that names the tab. For the notes the
    // expected text is empty, which means that no call is made at all.
    void theShareChannelClearsTheTraysMarksOfItsTab_data()
    {
        QTest::addColumn<Tab>("tab");
        QTest::addColumn<QString>("sent");
        QTest::newRow("team files") << Tab::TeamFile << "/ClearAllTrayUnread=TeamFile /MessageType=";
        QTest::newRow("document messages") << Tab::DocMsg << "/ClearAllTrayUnread=DocMsg /MessageType=";
        QTest::newRow("notes") << Tab::NoteFile << QString();
    }

    void theShareChannelClearsTheTraysMarksOfItsTab()
    {
        QFETCH(Tab, tab);
        QFETCH(QString, sent);
        Home home;
        home.widget.onJsNotifyShowDlg(tab, 0);
        home.settle();
        const QList<cloud::Call> calls = home.service.calls("narvBoxAsynCommandLine");
        // The number is compared first, so that the first call is read only if there is one.
        QCOMPARE(calls.size(), sent.isEmpty() ? 0 : 1);
        if (!sent.isEmpty())
            QCOMPARE(calls.first().argument<narv::drel::NarvBoxAsynCommandLineArg>()->commandline, sent.toStdString());
    }

    void withoutSyncFoldersThePageLetsThePersonAddOne()
    {
        Home home("0");
        // Overrides the address that the constructor has just set, and does so before the widget
        // is shown and its page asks for it.
        qzr::configs::overrideValue("Domains/note", {});
        home.widget.show();
        test::LocalPage page(&home.widget);
        QVERIFY(page.waitFor("#drive"));
        // Without a notes site, the page offers no notes.
        QCOMPARE(page.count("#notes"), 0);
        QVERIFY(page.click("#add-sync-folder"));
        // Adding a folder is handed to another program with these arguments, so no dialog of this
        // process may open.
        QCOMPARE(home.launcher.next(), QStringList({"/tessary", "/addsyncfolderfromnarvbox", "narvbox_mainbox"}));
        QVERIFY(!shownWindow<SyncFolderDlg>());
    }
};

NARVBOX_TEST(HomeWindowRequestsTest)
#include "homewin_window_requests_test.moc"
