/*
 * Drives the application's core through its start, skins, file opening, window handling, sign-in,
 * command-line windows and exit, against a scripted service and a fake desktop. The tests run in
 * the order of their declaration and share one application and one core: the first starts the core
 * that the later ones use, and the last ends the event loop. Much of the work finishes in that
 * loop, so results are awaited before they are compared.
 */
#include "app/application.h"
#include "app/core.h"
#include "cloudclient/drel_util.h"
#include "core/client_svr_proxy.h"
#include "core/cloud_svr.h"
#include "core/helpers/module_paths.h"
#include "core/helpers/open_local.h"
#include "core/helpers/preferences.h"
#include "core/nc_hit_test_event.h"
#include "core/settings/main_window.h"
#include "features/folders/sharefolder/share_folder_widget.h"
#include "features/radar/desktop_sync_dlg.h"
#include "features/radar/desktop_sync_state.h"
#include "features/settings/cache_locator_dialog.h"
#include "mainwindow/main_window.h"
#include "platform/runtime/logger.h"
#include "routers/message_router.h"
#include "support/base/files.h"
#include "support/base/runner.h"
#include "support/client/usage_events.h"
#include "support/desktop/fake_desktop.h"
#include "support/scripted/scripted_service.h"
#include "uikit/dialogs/common_dialog.h"
#include "uikit/dialogs/common_msgbox.h"
#include "uikit/skin/narvbox_skin.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QSignalSpy>
#include <QTextDocumentFragment>

namespace {

/// A title bar that says so when it is asked.
class Caption : public QWidget
{
public:
    using QWidget::QWidget;
    // Counts the presses that reach the widget itself; one taken for a window drag does not.
    int presses = 0;

protected:
    bool event(QEvent* event) override
    {
        // Everything else must go on to QWidget, which turns a mouse press into a call of
        // mousePressEvent(); without this the count would stay at zero.
        if (event->type() != KNarvBoxNcHitTestEvent::kType)
            return QWidget::event(event);
        // The answer travels back in the event object, and returning true marks the event as
        // handled.
        static_cast<KNarvBoxNcHitTestEvent*>(event)->result = KNarvBoxNcHitTestEvent::Caption;
        return true;
    }
    void mousePressEvent(QMouseEvent*) override { ++presses; }
};

// The counterpart to Caption: it leaves the hit-test question unanswered, so a left press on it
// has to arrive as usual.
class Area : public QWidget
{
public:
    using QWidget::QWidget;
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent*) override { ++presses; }
};

/// The sources of the main window's showings that \a usage recorded.
QStringList shownFrom(const test::UsageEvents& usage)
{
    // One entry for each showing, in the order recorded, so comparing the whole list also catches
    // a showing too many.
    QStringList sources;
    for (const QVariantMap& fields : usage.events("narvbox_mainbox_show"))
        sources << fields.value("source").toString();
    return sources;
}

// The logger's flush() yields the path of the file to read. Keeping the last 400 characters lets a
// check look at recent messages instead of the whole log.
QString lastLogLines()
{
    return QString::fromUtf8(test::readFile(KxLoggerLite::flush())).right(400);
}

} // namespace

class CoreTest : public QObject
{
    Q_OBJECT

    test::ScriptedService m_service;
    test::FakeDesktop m_desktop;

    static NarvBoxApplicationIndependentProcesses* application()
    {
        // The cast is unchecked and relies on the test runner having created an application of
        // this class.
        return static_cast<NarvBoxApplicationIndependentProcesses*>(qApp);
    }

private slots:
    void theStartWaitsForTheLoopAndThenObeysItsCommand()
    {
        // Exists before the first command, so that no showing goes unrecorded.
        const test::UsageEvents usage;
        QVERIFY(application()->run("/tab=RecentFile /from=desktop"));
        NarvBoxCore* core = NarvBoxCore::instance();
        // run() has accepted the command, but the start itself needs the event loop, which has not
        // run since.
        QVERIFY(!core->isStarted());
        // Until the start is complete there is no main window, nor anything to put the file dialog on.
        QCOMPARE(core->mainWindow(), nullptr);
        QCOMPARE(core->selectFilesByCloudFileDialog("Open", true, false, "test"), QStringList());
        // Sent while the first command is still waiting. It names another source, which shows
        // below which of the two was obeyed.
        QVERIFY(application()->run("/from=tray"));
        // Asking with an argument must yield the existing core, not a second one.
        QCOMPARE(NarvBoxCore::instance(nullptr), core);
        QCOMPARE(application()->clientSvrProxy(), core->clientSvr());
        QVERIFY(test::waitFor([&] { return core->isStarted(); }));
        // The later command took the first one's place, and the window says where its showing came from.
        QVERIFY(qobject_cast<NarvBoxMainWindow*>(core->mainWindow()));
        QVERIFY(core->mainWindow()->isVisible());
        // A single "tray" shows two things: the window was shown once, and the "desktop" of the
        // first command was dropped.
        QCOMPARE(shownFrom(usage), QStringList{"tray"});
        QVERIFY(NarvBoxCoreBase::isIndependentProcess());
    }

    void skinsThatNarvboxLacksFallBackToItsOwn()
    {
        NarvBoxCore* core = NarvBoxCore::instance();
        core->notifySkinChanged("2019zezudev");
        // The requested name is kept although its folder is missing; the log is where the missing
        // folder shows. The folder name is the skin name with "_narvbox" added.
        QCOMPARE(NarvBoxSkin::instance()->skinName(), "2019zezudev");
        QVERIFY(lastLogLines().contains("skinName[2019zezudev_narvbox] is not exists"));

        // A name from another process must not lead out of the skin folder.
        QDir().mkpath(test::homePath("elsewhere_narvbox"));
        // A path relative to the skin folder, of the form "../../elsewhere". With "_narvbox" added
        // it leads to the folder just created.
        const QString outside =
            QDir(narvbox::NarvBoxHelper::skinFilePath("res")).relativeFilePath(test::homePath("elsewhere"));
        // Makes sure the path really reaches an existing folder. Otherwise the refusal below might
        // come from the folder being absent, and the test would prove nothing.
        QVERIFY(QFileInfo::exists(narvbox::NarvBoxHelper::skinFilePath("res/" + outside + "_narvbox")));
        // In this message the skin name is encoded as Base64, unlike in the direct call above.
        core->onNotifyActionsMapDefault(
            {{"commandline", "NOTIFYSKINCHANGED"}, {"curSkinName", outside.toUtf8().toBase64()}});
        // The name from outside was not taken over; the one set before still stands.
        QCOMPARE(NarvBoxSkin::instance()->skinName(), "2019zezudev");
        QVERIFY(lastLogLines().contains("is not exists"));

        // The action is looked up under "commandline", so a map without that key ends in a log
        // line.
        core->onNotifyActionsMapDefault({{"type", "notifySkinChanged"}});
        QVERIFY(lastLogLines().endsWith("no commandline param\n"));
    }

    void filesOpenInTheDesktopsProgramAndAMissingOneIsSaidSo()
    {
        const QString sheet = test::writeFile("sums.xlsx", "1,2");
        QVERIFY(narvbox::NarvBoxHelper::openLocalFile(sheet));
        // The fake desktop hands back what it was asked to open, which must be the unchanged path.
        QCOMPARE(m_desktop.next(), sheet);

        QString told;
        // The message box is modal and holds up openLocalFile(), so whatever reads and closes it
        // has to be queued before the call.
        QTimer::singleShot(0, [&] {
            QVERIFY(
                test::waitFor([] { return qobject_cast<NarvBoxCommonMsgbox*>(QApplication::activeModalWidget()); }));
            auto* box = qobject_cast<NarvBoxCommonMsgbox*>(QApplication::activeModalWidget());
            for (const QLabel* label : box->findChildren<QLabel*>()) {
                // The message is in the rich-text label. Turning it into plain text keeps the
                // comparison independent of the markup.
                if (label->textFormat() == Qt::RichText)
                    told = QTextDocumentFragment::fromHtml(label->text()).toPlainText();
            }
            // Ends the modal box, after which openLocalFile() can return its false.
            box->accept();
        });
        QVERIFY(!narvbox::NarvBoxHelper::openLocalFile(test::homePath("gone.docx")));
        QCOMPARE(told, "The file does not exist or has been deleted.");
    }

    void aPressOnACaptionDragsItsWindow()
    {
        QWidget window;
        auto* caption = new Caption(&window);
        auto* area = new Area(&window);
        area->move(0, 50);
        window.show();
        // The left press on the caption is taken for a drag and must not arrive, while the right
        // press does: one in all. The area gets its left press, since it does not claim to be a
        // caption.
        QTest::mousePress(caption, Qt::LeftButton);
        QTest::mousePress(caption, Qt::RightButton);
        QTest::mousePress(area, Qt::LeftButton);
        QCOMPARE(caption->presses, 1);
        QCOMPARE(area->presses, 1);
    }

    void everyApplicationWindowsActivationReachesTheMessageRouter()
    {
        // The spy has to be in place before the dialog is shown, or the activation would be
        // missed.
        QSignalSpy relayed(NarvBoxMessageRouter::instance(), &NarvBoxMessageRouter::sigDlgShowToFront);
        NarvBoxCommonDialog window(nullptr, true, false);
        window.setAppType(NarvBoxCommonDialog::NoteFile);
        window.showDialog(true, true);
        QVERIFY(!relayed.isEmpty());
        // Looks at the last signal because showing a window may activate it more than once.
        QCOMPARE(relayed.last().value(0).toInt(), int(NarvBoxCommonDialog::NoteFile));
    }

    void aDraggedWindowThatFollowsItsParentMovesThatParent()
    {
        QWidget parent;
        parent.move(100, 100);
        QWidget follower(&parent, Qt::Tool);
        // Marks the window as one that follows its parent, so the offset is applied to the parent:
        // 100 + 10 and 100 + 20 give (110, 120).
        follower.setProperty(KClientSvrProxy::subOwnedWindowFlagPropName, true);
        NarvBoxCore::instance()->clientSvr()->moveWindow(&follower, {10, 20});
        QCOMPARE(parent.pos(), QPoint(110, 120));
        // A null window has to be tolerated; with no result to compare, getting past the call is
        // the test.
        NarvBoxCore::instance()->clientSvr()->moveWindow(nullptr, {10, 20});
    }

    void theSharedFoldersOpenOnceThePersonHasSignedIn()
    {
        // Searches anew on each call and gives null when there is no such window, so no pointer is
        // kept across the deletions below.
        const auto shareWindow = [] {
            const QWidgetList windows = QApplication::topLevelWidgets();
            const auto found = std::find_if(windows.begin(), windows.end(),
                                            [](QWidget* widget) { return qobject_cast<ShareFolderWidget*>(widget); });
            return found == windows.end() ? nullptr : qobject_cast<ShareFolderWidget*>(*found);
        };
        // Presses of the earlier tests may have hit the Share tab. The sign-in of the start must have arrived, or it
        // would come after the sign-out.
        delete shareWindow();
        QVERIFY(test::waitFor([] { return PyraLiteUi::KDrelUtil::instance()->isLogined(); }));
        // An empty login stands for nobody signed in. The client learns of it later, hence the
        // wait before the command is sent.
        m_service.setLogin({});
        QVERIFY(test::waitFor([] { return !PyraLiteUi::KDrelUtil::instance()->isLogined(); }));
        NarvBoxCore::instance()->handleCommandLine("/options=sharefolder|groupid=7 /from=desktop", false);
        // The command has asked for a sign-in instead of opening the window.
        QVERIFY(test::waitFor([&] { return !m_service.calls("login").isEmpty(); }));
        QVERIFY(!shareWindow());

        m_service.setLogin(test::ScriptedService::signedInUser());
        // No second command is sent: the request kept from before must open the window once the
        // sign-in arrives.
        QVERIFY(test::waitFor([&] { return shareWindow() && shareWindow()->isVisible(); }));
        // The kept request is used up by opening the window.
        QVERIFY(!NarvBoxCore::instance()->isShareFolderPending());
        delete shareWindow();
    }

    void theCacheWindowsOpenFromTheCommandLine()
    {
        // Packs the parameters as compact JSON in Base64, which leaves no spaces or quotes within
        // the command line.
        const auto encoded = [](const QJsonObject& object) {
            return QString::fromLatin1(QJsonDocument(object).toJson(QJsonDocument::Compact).toBase64());
        };
        NarvBoxCore* core = NarvBoxCore::instance();
        // Nothing to tell the state of a switch to.
        core->handleCommandLine("/options=switchcachefinished /param=" + encoded({{"currentState", 1}}), false);
        QVERIFY(!core->cacheLocatorDialog());

        core->handleCommandLine("/options=cachelocator", false);
        // A guarded pointer turns null when the dialog is destroyed, which the wait after close()
        // relies on.
        const QPointer<NarvboxCacheLocatorDialog> locator =
            qobject_cast<NarvboxCacheLocatorDialog*>(core->cacheLocatorDialog());
        QVERIFY(locator);
        // The option is matched in any case, and a second request finds the dialog already open
        // instead of making another.
        core->handleCommandLine("/options=CacheLocator", false);
        QCOMPARE(core->cacheLocatorDialog(), locator.data());
        QVERIFY(test::waitFor([&] { return locator->isVisible(); }));
        // State 1 keeps the dialog from being closed and state 2 releases it, so the close() below
        // has to come after the second message.
        core->handleCommandLine("/options=switchcachefinished /param=" + encoded({{"currentState", 1}}), false);
        QVERIFY(!locator->isClosable());
        core->handleCommandLine("/options=switchcachefinished /param=" + encoded({{"currentState", 2}}), false);
        QVERIFY(locator->isClosable());
        locator->close();
        QVERIFY(test::waitFor([&] { return !locator; }));

        core->handleCommandLine("/options=cachemigrate /param=" + encoded({{"source", "tray"}}), false);
        QPointer<QWidget> migrate = core->cacheMigrateDialog();
        QVERIFY(migrate);
        QVERIFY(test::waitFor([&] { return migrate->isVisible(); }));
        // Unlike the cache locator, this window outlives its closing: the next command must show
        // the same object again.
        migrate->close();
        core->handleCommandLine("/options=cachemigrate /param=" + encoded({{"source", "tray"}}), false);
        QCOMPARE(core->cacheMigrateDialog(), migrate.data());
        QVERIFY(migrate->isVisible());
        migrate->close();

        // The company's window takes its parameters from "privilege", and its option is matched with its case.
        const QString privilege = encoded({{"type", 1}, {"params", QJsonObject{{"comp_id", "7"}}}});
        core->handleCommandLine("/options=CompanyPrivilege /privilege=" + privilege, false);
        QVERIFY(!core->companyPrivilegeDlg());
        core->handleCommandLine("/options=companyprivilege /privilege=" + privilege, false);
        const QPointer<QWidget> company = core->companyPrivilegeDlg();
        QVERIFY(company && company->isVisible());
        // A repeated command replaces this window. The old one is destroyed once the event loop
        // has run, and a new one is visible in its place.
        core->handleCommandLine("/options=companyprivilege /privilege=" + privilege, false);
        QVERIFY(test::waitFor([&] { return !company; }));
        QVERIFY(core->companyPrivilegeDlg()->isVisible());
        delete core->companyPrivilegeDlg();
    }

    void theDesktopSyncWindowOpensWithOneCall()
    {
        NarvBoxCore* core = NarvBoxCore::instance();
        core->showDesktopSyncDlg("syncAssistant");
        auto* window = qobject_cast<KDesktopSyncDlg*>(core->windows().find(CoreWindow::DesktopSync));
        QVERIFY(window && window->isVisible());
        // The name given to the call must get through to the state widget inside the window's
        // title.
        QCOMPARE(window->content()->titleWidget()->stateWidget()->source(), "syncAssistant");
        // A repeated call finds the registered window and makes no second one.
        core->showDesktopSyncDlg("syncAssistant");
        QCOMPARE(core->windows().find(CoreWindow::DesktopSync), window);
        // Closing hides the window.
        window->onCloseBtnClicked();
        QVERIFY(!window->isVisible());
    }

    // Has to stay the last test, since the others need a core that has not been told to exit.
    void anExitIsAnnouncedAndEndsTheLoop()
    {
        QSignalSpy exits(NarvBoxCore::instance(), &NarvBoxCore::sig_exitAction);
        NarvBoxCore::instance()->handleCommandLine("/action=exit /from=desktop", false);
        QCOMPARE(exits.size(), 1);
        // An exit command still records where it came from, and "desktop" is stored as
        // "shortcuticon".
        QCOMPARE(narvbox::settings::showSrc.value(), "shortcuticon");
        QEventLoop loop;
        // A guard against hanging: if no exit arrives within 30 seconds the loop ends with 1 and
        // the comparison fails, whereas the announced exit ends it with 0.
        QTimer::singleShot(30000, &loop, [&] { loop.exit(1); });
        QCOMPARE(loop.exec(), 0);
    }
};

NARVBOX_TEST(CoreTest)
#include "core_test.moc"
