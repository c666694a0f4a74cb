/*
 * Runs command lines through CommandDispatch against a real main window and a scripted service,
 * then checks what shows, which tab is current, which other windows open and what reaches the
 * service. initTestCase connects the core before it builds the window, and the tests share both. A
 * login, a scripted reply or a selected tab that one test sets is therefore still there for the
 * next, and several tests build on that order. Between tests, cleanup resets only a waiting
 * shared-folder request and an open question.
 */
#include "app/command_dispatch.h"
#include "cloudclient/drel_util.h"
#include "features/folders/sharefolder/share_folder_widget.h"
#include "features/home/mine_widget.h"
#include "features/radar/desktop_sync_dlg.h"
#include "features/radar/desktop_sync_state.h"
#include "features/radar/file_radar_dlg.h"
#include "features/radar/file_radar_page.h"
#include "features/radar/radar_sources.h"
#include "features/settings/cloud_settings_widget.h"
#include "features/transfer/selector/dialog.h"
#include "mainwindow/central_area.h"
#include "mainwindow/dialogs/exit_dialog.h"
#include "mainwindow/main_window.h"
#include "platform/runtime/product.h"
#include "routers/message_router.h"
#include "support/base/files.h"
#include "support/base/runner.h"
#include "support/core/test_core.h"
#include "support/scripted/scripted_service.h"
#include "uikit/dialogs/common_msgbox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>

namespace {

// Gives the first top-level widget of the class, hidden ones included, or null. Callers that need
// it on screen check isVisible() as well, and a null result means that the widget is gone, not
// merely closed.
template <typename Window>
Window* findWindow()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* found = qobject_cast<Window*>(window))
            return found;
    }
    return nullptr;
}

KFileRadarDlg* findRadarWindow()
{
    return findWindow<KFileRadarDlg>();
}

// Keeps the order of the list, so a comparison with the result checks order as well as content.
QStringList namesOfFiles(const QList<NarvBoxRadarFileInfo>& files)
{
    QStringList names;
    for (const NarvBoxRadarFileInfo& file : files)
        names << file.name;
    return names;
}

} // namespace

/// What command lines do to the real main window: when it shows, hides and which tab it selects.
class DispatchWindowTest : public QObject
{
    Q_OBJECT

    test::ScriptedService m_service;
    // Empty until initTestCase fills it. Members are destroyed in reverse order, so the window
    // goes before the core and the core before the service.
    std::optional<test::TestCore> m_core;
    std::unique_ptr<NarvBoxMainWindow> m_window;

    // Makes a dispatcher for this one command line and runs it at once. Windows and questions that
    // come later, from the event loop, have to be waited for by the test.
    CommandDispatch::Outcome dispatch(const QString& command, bool firstStart = false)
    {
        return CommandDispatch(*m_core, command, firstStart).run();
    }

    // The login reaches KDrelUtil with a delay, so this waits until its state agrees. Only the
    // signed-in flag is compared: a change from one signed-in user to another would not be waited
    // for. A failed QVERIFY leaves just this function, and the calling test goes on, already
    // marked as failed.
    void setLogin(const KDrelIpcLoginCache& login)
    {
        m_service.setLogin(login);
        QVERIFY(test::waitFor([&] { return PyraLiteUi::KDrelUtil::instance()->isLogined() == login.loggedIn; }));
    }

    /// The question that desktop sync asks before it turns on, while it is in sight.
    static NarvBoxCommonMsgbox* desktopSyncQuestion()
    {
        // A closed box can stay among the top-level widgets until it is deleted, hence the check
        // that it is visible.
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<NarvBoxCommonMsgbox*>(window); box && box->isVisible())
                return box;
        }
        return nullptr;
    }

    /// Shown as a command of \a command's kind leaves it, or else hidden.
    bool shownAfter(const QString& command, bool firstStart = false)
    {
        // Without this, a window left open by an earlier command would pass for one that this
        // command showed. The result is read straight after the dispatch, with no waiting in
        // between.
        m_window->onLnkDialogDisappear();
        dispatch(command, firstStart);
        return m_window->isVisible();
    }

private slots:
    void initTestCase()
    {
        // Both replies are set before the core is made, so they are there whenever it first asks.
        m_service.replyTo("login");
        m_service.replyTo("getStorageInfo");
        m_core.emplace();
        QVERIFY(m_core->waitUntilConnected());
        PyraLiteUi::KDrelUtil::instance()->init();
        m_window = std::make_unique<NarvBoxMainWindow>();
        // The core gets a bare pointer, and m_window keeps the ownership.
        m_core->setMainWindow(m_window.get());
        m_window->setupWindow();
    }

    // Qt Test calls this after each test function and after each data row. A request left waiting
    // would keep the main window hidden in whatever runs next.
    void cleanup()
    {
        m_core->setShareFolderPending(false);
        if (NarvBoxCommonMsgbox* question = desktopSyncQuestion())
            question->close();
    }

    void theWindowShowsUnlessTheCommandKeepsItAway_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("shown");
        QTest::newRow("home") << "/tab=RecentFile" << true;
        QTest::newRow("no tab") << "/from=tray" << true;
        // The name of the option is matched without regard to case: showNarvBox is spelt
        // differently in other rows.
        QTest::newRow("allowed by the options") << "/tab=RecentFile /options=settings|SHOWNARVBOX" << true;
        QTest::newRow("options without the window") << "/tab=RecentFile /options=settings" << false;
        // Two separators with nothing between them name no option, so this counts as a command
        // without options and the window shows.
        QTest::newRow("empty options") << "/options=||" << true;
        QTest::newRow("kept hidden") << "/tab=RecentFile /hidemain" << false;
        QTest::newRow("desktop scan") << "/hidemain=opendesktopsync /source=x" << false;
        QTest::newRow("a tab of its own window") << "/tab=DesktopSync" << false;
        QTest::newRow("the radar from its navigation") << "/tab=FileRadar /radarid=3 /from=x_public_navgation" << false;
        QTest::newRow("scene switch") << "/action=switchSceneModel /tab=RecentFile" << false;
        // The exit wins over the option that asks for the window.
        QTest::newRow("exit") << "/action=exit /options=showNarvBox" << false;
        QTest::newRow("shared folders") << "/tab=RecentFile /options=sharefolder" << false;
    }

    void theWindowShowsUnlessTheCommandKeepsItAway()
    {
        QFETCH(QString, command);
        QFETCH(bool, shown);
        setLogin(test::ScriptedService::signedInUser());
        QCOMPARE(shownAfter(command), shown);
        // The start makes ready ahead what the window will show, by the same switches.
        QCOMPARE(CommandDispatch::mayShowMainWindow(command), shown);
        // The rows that show the window either name RecentFile or name no tab, so one expectation
        // serves them all.
        if (shown)
            QCOMPARE(m_window->centralArea()->currentTab(), Tab::RecentFile);
        // The desktop scan's question comes instead of the window, and goes unanswered.
        if (command.contains("opendesktopsync")) {
            // The question comes from the event loop some time after the dispatch. The wait also
            // gives the main window time to appear wrongly, which the next check would catch.
            QVERIFY(test::waitFor([] { return desktopSyncQuestion(); }));
            QVERIFY(!m_window->isVisible());
        }
    }

    void aSceneSwitchSendsTheOtherWindowsAwayAndHidesTheMainOne()
    {
        // The window has to be in sight beforehand, or its being hidden afterwards would prove
        // nothing.
        m_window->showWindow(false);
        QSignalSpy scene(m_window.get(), &NarvBoxMainWindowBase::sigSwitchSceneModel);
        dispatch("/action=switchSceneModel");
        QCOMPARE(scene.size(), 1);
        QVERIFY(!m_window->isVisible());
    }

    void tabsOfTheirOwnWindowGoToTheRouterWithTheirParameters()
    {
        QSignalSpy requests(NarvBoxMessageRouter::instance(), &NarvBoxMessageRouter::sigDelayShowAppDlg);
        // Of this command's parameters the router gets the source as an argument of its own and
        // showsetting in the map, while radarid and from are left out. For DesktopSync the map
        // stays empty even though showsetting is given, and the source is an empty string.
        dispatch("/tab=FileRadar /source=menu /showsetting=1 /radarid=2 /from=public_navgation");
        dispatch("/tab=DesktopSync /showsetting=1");
        QCOMPARE(requests.size(), 2);
        QCOMPARE(requests.at(0),
                 (QVariantList{QVariant::fromValue(Tab::FileRadar), "menu", QVariantMap{{"showsetting", "1"}}}));
        QCOMPARE(requests.at(1), (QVariantList{QVariant::fromValue(Tab::DesktopSync), "", QVariantMap()}));
    }

    void anExitHidesTheWindowFirstWhereTheProductSaysSo()
    {
        // An exit is only reported in the outcome, so the test program goes on running and can
        // look at the window afterwards.
        m_window->showWindow(false);
        QVERIFY(dispatch("/action=exit").exitRequested);
        QVERIFY(m_window->isVisible());

        // With the setting on, the origin of the command decides: an exit from
        // drel_syncAssistant_setting_exit still leaves the window in sight, while one without an
        // origin hides it. The capital letter in the last command shows that the action is matched
        // without regard to case.
        qzr::configs::overrideValue("Support/NarvBoxHideMainWindowBeforeExit", true);
        QVERIFY(dispatch("/action=exit /from=drel_syncAssistant_setting_exit").exitRequested);
        QVERIFY(m_window->isVisible());
        QVERIFY(dispatch("/action=Exit").exitRequested);
        QVERIFY(!m_window->isVisible());
        qzr::configs::overrideValue("Support/NarvBoxHideMainWindowBeforeExit", {});
    }

    void aSharedFolderRequestKeepsTheWindowAwayOnlyWhileItWaits()
    {
        // With nobody signed in, the request cannot be served and stays waiting. It outweighs
        // showNarvBox in its own command and also hides the window for later commands that do not
        // mention shared folders.
        setLogin({});
        QVERIFY(!shownAfter("/options=showNarvBox|sharefolder"));
        QVERIFY(m_core->isShareFolderPending());
        QVERIFY(!shownAfter("/from=tray"));

        // The first start opens on the shared folders, not on the main window.
        m_window->showWindow(false);
        dispatch("/tab=RecentFile", true);
        QVERIFY(!m_window->isVisible());

        // Signing in does not release the window by itself. The first command afterwards uses up
        // the waiting request and still keeps the window away, and only the second command shows
        // it.
        setLogin(test::ScriptedService::signedInUser());
        QVERIFY(!shownAfter("/from=tray"));
        QVERIFY(!m_core->isShareFolderPending());
        QVERIFY(shownAfter("/from=tray"));
    }

    void aSharedFolderRequestOpensItsWindowForSomebodySignedIn()
    {
        setLogin(test::ScriptedService::signedInUser());
        dispatch("/options=sharefolder|groupid=7");
        // A QPointer turns null when its widget is deleted, which is how the last check sees that
        // the window is really gone and not just hidden.
        QPointer<ShareFolderWidget> window;
        QVERIFY(test::waitFor([&] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (auto* found = qobject_cast<ShareFolderWidget*>(widget))
                    window = found;
            }
            return window && window->isVisible();
        }));
        QVERIFY(!m_core->isShareFolderPending());
        // A second request finds the same window.
        dispatch("/options=sharefolder");
        const QWidgetList windows = QApplication::topLevelWidgets();
        // Hidden windows count here too, so a second instance would be noticed even before it is
        // shown.
        QCOMPARE(std::count_if(windows.begin(), windows.end(),
                               [](QWidget* widget) { return qobject_cast<ShareFolderWidget*>(widget); }),
                 1);
        m_window->openShareFolder(false);
        QTRY_VERIFY(!window);
    }

    void optionsAndActionsOpenTheirWindows()
    {
        // The argument is a null pointer that serves only to name the class, from which Window is
        // deduced. The result is null if no visible window of that class turns up in time.
        const auto shown = []<typename Window>(Window*) {
            Window* found = nullptr;
            (void)test::waitFor([&] {
                for (QWidget* widget : QApplication::topLevelWidgets()) {
                    if (auto* window = qobject_cast<Window*>(widget); window && window->isVisible())
                        found = window;
                }
                return found != nullptr;
            });
            return found;
        };

        dispatch("/action=exitdlg");
        NarvBoxExitDialog* exit = shown(static_cast<NarvBoxExitDialog*>(nullptr));
        QVERIFY(exit);
        exit->close();

        // Parameters travel as Base64 of compact JSON, which has no spaces or quotes that could
        // break up the command line. Here {"operation":7} becomes eyJvcGVyYXRpb24iOjd9.
        const QByteArray request = QJsonDocument(QJsonObject{{"operation", 7}}).toJson(QJsonDocument::Compact);
        dispatch("/options=folderselector /param=" + QString::fromLatin1(request.toBase64()));
        NarvboxFolderSelectorDialog* selector = shown(static_cast<NarvboxFolderSelectorDialog*>(nullptr));
        QVERIFY(selector);
        selector->close();

        // The reply hands callFrom back as it came, with a count of one folder.
        m_service.on("getSyncFolderCount", [](const cloud::Call& call) {
            call.reply({{"callFrom", call.entries().value("callFrom")}, {"localSyncFolderCount", "1"}});
        });
        const QByteArray caller = QByteArray(R"({"callFrom":"tray"})").toBase64();
        dispatch("/options=showsyncfolderlist /param=" + QString::fromLatin1(caller));
        // The caller named in the encoded parameter has to arrive at the service decoded.
        QCOMPARE(m_service.next("getSyncFolderCount").entries().value("callFrom"), "tray");
        // A shared-folder request holds back the other windows, not the list.
        dispatch("/options=sharefolder|showsyncfolderlist /param=" + QString::fromLatin1(caller));
        QCOMPARE(m_service.next("getSyncFolderCount").entries().value("callFrom"), "tray");
        // Closes the shared-folder window that the last command asked for, so that it does not
        // stay open for the tests below.
        m_window->openShareFolder(false);
    }

    void theSettingsOpenOnTheModuleThatTheCommandNames()
    {
        QStringList opened;
        // Puts a recorder in the place of what opens the settings, so the test sees the parameter
        // that would be handed over.
        m_core->windows().add(CoreWindow::CloudSettings, [&](const QVariant& param) { opened << param.toString(); });
        const QString module = QJsonDocument(QJsonObject{{"page", "setting"}, {"module", "cloudFileCache"}})
                                   .toJson(QJsonDocument::Compact)
                                   .toBase64();
        dispatch("/options=settings /settings_param=" + module);
        // The settings window is given the parameter still encoded, exactly as it stood in the
        // command.
        QCOMPARE(opened, QStringList{module});

        auto* cloudManager = m_window->centralArea()->page<KNarvBoxCloudSettingsWidget>(Tab::CloudMgr);
        QVERIFY(cloudManager);
        QSignalSpy scrolls(cloudManager, &KNarvBoxCloudSettingsWidget::sigScrollToModule);
        // For the tab inside the main window the same parameter is decoded first, and page and
        // module arrive as two separate arguments of the signal.
        dispatch("/tab=CloudMgr /settings_param=" + module);
        QCOMPARE(scrolls.size(), 1);
        QCOMPARE(scrolls.first(), (QVariantList{"setting", "cloudFileCache"}));
        m_core->windows().add(CoreWindow::CloudSettings, {});
        // The next test expects the home page to be in sight without selecting a tab itself.
        m_window->setCurrentTab(Tab::RecentFile);
    }

    void theHomePageInSightBringsItsDevicesUpToDateOnce()
    {
        m_window->showWindow(false);
        KNewMineWidget* home = m_window->centralArea()->homePage();
        QVERIFY(home->isVisible());
        // The spy starts only after the window is shown, so an update caused by the showing is not
        // counted. The tab is already current, yet the command still has to bring exactly one.
        QSignalSpy updates(home, &KNewMineWidget::sigNotifyUpdateDeviceList);
        dispatch("/tab=RecentFile");
        QCOMPARE(updates.size(), 1);
    }

    /// Any program may start Narvbox with this command line, so desktop sync waits for the person's word.
    void theDesktopScanAsksThePersonAndThenReportsTheDesktopsFiles()
    {
        const QString desktop = QDir::homePath() + "/Desktop";
        // The whole folder is deleted first, so the home directory has to be one that belongs to
        // the test. Leftover files would also change the count and the size checked below.
        QDir(desktop).removeRecursively();
        test::writeFile(desktop + "/plan.docx", QByteArray(1000, 'x'));
        test::writeFile(desktop + "/photo.png", QByteArray(500, 'x'));
        test::writeFile(desktop + "/download.part", QByteArray(800, 'x'));
        const auto sent = [&] { return m_service.calls("turnOnDesktopSync").size(); };
        // Calls are counted from here on, as the service keeps those of earlier tests.
        const qsizetype before = sent();
        // Sends the scan command, checks that nothing is sent while the question is open, and
        // presses the button with the given object name. A failed check returns only from this
        // lambda, which is why the test asks currentTestFailed() after the first answer.
        const auto answer = [&](const char* button) {
            dispatch("/hidemain=opendesktopsync /source=tessary");
            NarvBoxCommonMsgbox* question = nullptr;
            QVERIFY(test::waitFor([&] { return (question = desktopSyncQuestion()); }));
            // Gives a request that did not wait for the answer time to show up.
            QTest::qWait(200);
            QCOMPARE(sent(), before);
            question->findChild<QAbstractButton*>(button)->click();
            QTRY_VERIFY(!desktopSyncQuestion());
        };

        answer("cancel");
        if (QTest::currentTestFailed())
            return;
        QTest::qWait(300);
        QCOMPARE(sent(), before);
        answer("ok");
        QVERIFY(test::waitFor([&] { return sent() == before + 1; }));
        const auto sync = m_service.calls("turnOnDesktopSync").last().argument<narv::drel::TurnOnDesktopSyncArg>();
        // The unfinished download.part is left out: plan.docx and photo.png make 2 files and 1000
        // + 500 = 1500 bytes.
        QCOMPARE(sync->fileCount, 2);
        QCOMPARE(sync->fileTotalSize, 1500);
        QCOMPARE(sync->extraParam.at("source"), "tessary");

        // Once it is on, there is nothing to ask.
        m_service.on("queryDesktopSyncSwitchState", [](const cloud::Call& call) {
            QueryDesktopSyncSwitchStateResult on;
            on.switchOn = true;
            call.reply(on);
        });
        dispatch("/hidemain=opendesktopsync /source=tessary");
        QVERIFY(test::waitFor([&] { return sent() == before + 2; }));
        QVERIFY(!desktopSyncQuestion());
        // Any other value of hidemain starts no scan, so the count stays at the two calls made so
        // far.
        dispatch("/hidemain=other /source=tessary");
        QTest::qWait(200);
        QCOMPARE(sent(), before + 2);
    }

    void theRadarOpensOnTheSourceThatTheCommandNames()
    {
        // The radar that the navigation's command above opened, after the home page's delay, is not this one's.
        if (KFileRadarDlg* earlier = findRadarWindow(); earlier && earlier->isVisible()) {
            earlier->onCloseBtnClicked();
            // Waits for the old dialog to be deleted, since findRadarWindow() would also return a
            // hidden one and the test would then look at the wrong dialog.
            QTRY_VERIFY(!findRadarWindow());
        }
        // The file is there before the radar opens, so the listing has something to find.
        test::writeFile(radar::downloadFolder() + "/invoice.pdf");
        dispatch("/tab=FileRadar /radarid=3 /showsetting=1");
        KFileRadarDlg* dialog = nullptr;
        QVERIFY(test::waitFor([&] { return (dialog = findRadarWindow()) && dialog->isVisible(); }));
        // Radar id 3 stands for the download source: it turns into type=download in the page's
        // path, and showsetting is carried along.
        QVERIFY(dialog->radarPage()->pagePath("3").endsWith("?type=download&showsetting=1"));
        // The list fills after the dialog is shown, so the comparison is repeated until it holds.
        QTRY_COMPARE(namesOfFiles(dialog->radarPage()->listForSource(3)), QStringList({"invoice.pdf"}));
        dialog->onCloseBtnClicked();
        QTRY_VERIFY(!findRadarWindow());
    }

    void theDesktopSyncTabOpensItsWindow()
    {
        dispatch("/tab=DesktopSync");
        KDesktopSyncDlg* dialog = nullptr;
        QVERIFY(test::waitFor([&] { return (dialog = findWindow<KDesktopSyncDlg>()) && dialog->isVisible(); }));
        // The command names no source, and the window then reports this one.
        QCOMPARE(dialog->content()->titleWidget()->stateWidget()->source(), "cloudedupage");
        dialog->onCloseBtnClicked();
    }
};

NARVBOX_TEST(DispatchWindowTest)
#include "dispatch_window_test.moc"
