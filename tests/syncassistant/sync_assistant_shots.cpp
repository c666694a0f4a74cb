/*
 * Takes pictures of the assistant's window, its account panel, its loading and error pages, its
 * settings view and its dialog for stopping a sync. Each test opens a fixture of its own, brings
 * the page or a widget into the wanted state, waits until that is visible, and only then grabs it.
 * Service answers that a picture depends on are scripted before the window opens, as the page may
 * ask as soon as it loads.
 */
#include "assistant_fixture.h"
#include "features/userpanel/user_info_menu.h"
#include "support/base/scaled_shots.h"
#include "syncassistant/cancel_sync_dialog.h"
#include "syncassistant/load_pages.h"
#include "syncassistant/sub_pages.h"

#include <QPainter>
#include <QTemporaryDir>

class SyncAssistantShots : public QObject
{
    Q_OBJECT

private slots:
    void compactWindow()
    {
        AssistantFixture f;
        f.open();
        QVERIFY(f.page.waitFor(".list-row text=Budget.xlsx"));
        QVERIFY(f.page.waitForPaint());
        test::scaledShot(f.window.grab(), "syncassistant-list");

        // The account panel over the window, at its corner under the account button.
        f.assistant->showUserPanel(true);
        QWidget* panel = f.assistant->userInfoMenu();
        QVERIFY(panel && QTest::qWaitForWindowExposed(panel));
        QTest::qWait(200);
        QPixmap withPanel = f.window.grab();
        // The panel is a window of its own, so grabbing the main window leaves it out and it is
        // painted in afterwards. Its position is on the screen and must be made relative to the
        // window: a panel at (125, 190) over a window at (100, 100) is drawn at (25, 90).
        QPainter(&withPanel).drawPixmap(panel->pos() - f.window.mapToGlobal(QPoint()), panel->grab());
        test::scaledShot(withPanel, "syncassistant-account-panel");
        panel->hide();

        // The skeleton stands in while the page loads, and the error page when it does not.
        f.assistant->pageHost()->showLoading();
        QTest::qWait(100);
        test::scaledShot(f.window.grab(), "syncassistant-loading");
        // The first failure is tried again by itself; the second one stays.
        f.assistant->pageHost()->showError();
        // The retry has to finish before the second failure is reported, or the two would not
        // count as separate failures.
        QTRY_COMPARE(f.assistant->pageHost()->state(), PageHost::State::Shown);
        f.assistant->pageHost()->showError();
        QTRY_VERIFY(f.assistant->errorPage() && f.assistant->errorPage()->isVisible());
        test::scaledShot(f.window.grab(), "syncassistant-error");
    }

    void settingsView()
    {
        AssistantFixture f;
        f.service.replyTo("getNarvBoxAutoRunStatus", {{"autoRun", "true"}});
        f.service.replyTo("getNarvBoxStartWithNarv", {{"startWithNarv", "false"}});
        // About 46.08 MB in bytes. The wait below looks for the unit alone, so it does not depend
        // on how the number is rounded.
        f.service.replyTo("getCloudFileCacheSize", {{"size", "48318382"}});
        f.open();
        QVERIFY(f.page.waitFor(".list-row text=Budget.xlsx"));
        QVERIFY(f.page.click(".tool text=Settings"));
        QVERIFY(f.page.waitFor(".cache-size text=MB"));
        QVERIFY(f.page.waitForPaint());
        test::scaledShot(f.window.grab(), "syncassistant-settings");
    }

    void dialogs()
    {
        AssistantFixture f;
        QTemporaryDir home;
        const QString folder = home.filePath("Reports");
        // The task's local path names a folder that really exists, in a temporary place that goes
        // away with the test.
        QVERIFY(QDir().mkpath(folder));
        f.tasks = {{"9", "Reports", 4}};
        // The id and the name must agree with the task above, since the list and the details come
        // from separate answers.
        const QJsonObject item{{"syncTaskId", "9"}, {"fileName", "Reports"}, {"localPath", folder}, {"type", 5},
                               {"status", 4},       {"hasChildren", true},   {"fileSize", 0}};
        f.service.replyTo("syncAssistantGetTaskInfo",
                          {{"data", QJsonDocument(QJsonObject{{"itemList", QJsonArray{item}}}).toJson()}});
        f.open();
        QVERIFY(f.page.rightClick(".list-row text=Reports"));
        QVERIFY(f.page.click("text=Stop syncing and remove"));
        // Looks the dialog up afresh at each call, so it can be polled until the dialog appears
        // and no pointer is kept after it closes. The null is cast because both returns of a
        // lambda must have the same type.
        const auto dialog = [] {
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* found = qobject_cast<narvbox::KCancleSyncFolderDlg*>(widget); found && found->isVisible())
                    return found;
            return static_cast<narvbox::KCancleSyncFolderDlg*>(nullptr);
        };
        QTRY_VERIFY(dialog());
        QVERIFY(QTest::qWaitForWindowExposed(dialog()));
        test::scaledShot(dialog()->grab(), "syncassistant-cancel-sync");
        // The dialog is dismissed before the test goes back to clicking on the page.
        dialog()->onCancelBtnClicked();

        // The tool box's pages are windows of their own.
        QVERIFY(f.page.click("text=Home page"));
        QTRY_VERIFY(f.assistant->toolPage()->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(f.assistant->toolPage()));
        QCOMPARE(f.assistant->toolPage()->size(), KLiteStyle::dpiScaledSize(780, 500));
    }
};

NARVBOX_TEST(SyncAssistantShots)
#include "sync_assistant_shots.moc"
