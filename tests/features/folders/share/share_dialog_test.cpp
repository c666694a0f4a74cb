/*
 * Drives the share dialog with its page against a signed-in test cloud, and reads the results from
 * the page, the clipboard, the launcher, the usage events and the service. One core, main window
 * and connection serve the whole run; before a test init() signs in and waits for the login, and
 * cleanup() resets the cloud afterwards, so a test starts with nothing shared. A test shows the
 * dialog first and then attaches a LocalPage to it to click and wait in the page. The last test
 * replaces the configured site and puts it back at its end.
 */
#include "cloudclient/drel_util.h"
#include "core/helpers/module_paths.h"
#include "core/helpers/tabs.h"
#include "features/folders/share/share_channel_dialog.h"
#include "features/folders/share/share_content_widget.h"
#include "features/home/mine_widget.h"
#include "platform/runtime/product.h"
#include "platform/web/error_view.h"
#include "support/base/files.h"
#include "support/client/usage_events.h"
#include "support/cloud/cloud.h"
#include "support/core/test_core.h"
#include "support/desktop/fake_desktop.h"
#include "support/keyboard/keyboard.h"
#include "support/web/local_page.h"
#include "uikit/dialogs/common_dialog_head.h"
#include "uikit/dialogs/window_geometry.h"
#include "uikit/skin/narvbox_skin.h"
#include "web/hosts/web_view.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

namespace {

narv::drel::ShowFileShareDlgArg shareOf(const test::Cloud::Item& item)
{
    narv::drel::ShowFileShareDlgArg share;
    share.fileId = item.id;
    share.fileName = item.name;
    return share;
}

/// Copies the files of the shipped share page into the site \a site.
void copyPage(const QString& shippedFolder, const QString& site)
{
    const QString into = site + "/cloud_static_pages/narv_share_mgr/share-manager/";
    QVERIFY(QDir().mkpath(into));
    // QFile::copy never overwrites, so the copy fails when the site already holds a file of that
    // name. Only files directly in the folder are taken, not subfolders.
    for (const QString& name : QDir(shippedFolder).entryList(QDir::Files))
        QVERIFY(QFile::copy(shippedFolder + '/' + name, into + name));
}

// Hidden windows are top-level widgets too, so a dialog that was closed but not destroyed is still
// in the list. That lets a test tell one reused dialog from a second one.
QList<KShareChannelDlg*> shareDialogs()
{
    QList<KShareChannelDlg*> dialogs;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<KShareChannelDlg*>(window))
            dialogs << dialog;
    }
    return dialogs;
}

} // namespace

/// The share dialog with its shipped page, over the real service.
class ShareDialogTest : public QObject
{
    Q_OBJECT

    test::TestCore m_core;
    // Takes the service proxy from m_core, so m_core has to be declared before it: members are
    // initialised in declaration order.
    test::Cloud m_cloud{m_core.cloudSvr()};
    NarvBoxMainWindowBase* m_mainWindow = nullptr;

    void share(const test::Cloud::Item& item) { QVERIFY(m_cloud.call("showFileShareDlg", shareOf(item)).ok); }

    // Asks the service itself, not the page. The list arrives as JSON text under "data"; text that
    // is no JSON array counts as 0.
    int shareCount()
    {
        const auto answer = m_cloud.ask("getFileShareList");
        return QJsonDocument::fromJson(cloud::entry(answer.resultMap, "data").toUtf8()).array().size();
    }

private slots:
    void initTestCase()
    {
        NarvBoxSkin::instance()->initSkin();
        PyraLiteUi::KDrelUtil::instance()->init();
        m_mainWindow = m_core.makeMainWindow();
        QVERIFY(m_core.waitUntilConnected());
    }

    void init()
    {
        m_cloud.signIn();
        QVERIFY(test::waitFor([&] { return PyraLiteUi::KDrelUtil::instance()->isLogined(); }));
    }

    void cleanup() { m_cloud.reset(); }

    void listsWhatIsSharedAndStopsSharingIt()
    {
        const test::Cloud::Item folder = m_cloud.createFolder("Finance");
        share(m_cloud.upload("Budget 2026.xlsx", "1,2,3", folder));
        // The name holds markup and an entity: a page that inserted it as HTML would show "Notes &
        // 50%.txt", and the row looked for below would not be found.
        const test::Cloud::Item notes = m_cloud.upload("Notes <b>&amp; 50%.txt", "text");
        share(notes);

        test::FakeLauncher launcher;
        KShareChannelDlg dialog;
        dialog.showDlg();
        QCOMPARE(dialog.windowTitle(), "Narvbox – My shares");
        QCOMPARE(dialog.headWidget()->title(), "Narvbox – My shares");
        test::LocalPage page(&dialog);
        QVERIFY(page.waitFor(".list-row text=Budget 2026.xlsx"));
        QVERIFY(page.waitFor(".list-row text=Budget 2026.xlsx >> text=Spreadsheet"));
        QVERIFY(page.waitFor(".list-row text=Budget 2026.xlsx >> text=Finance"));
        QVERIFY(page.waitFor(".list-row text=Notes <b>&amp; 50%.txt"));

        QVERIFY(page.click(".list-row text=Notes <b>&amp; 50%.txt >> [aria-label='Copy link']"));
        QTRY_VERIFY(QGuiApplication::clipboard()->text().contains("fileid=" + QString::fromStdString(notes.id)));
        QVERIFY(page.doubleClick(".list-row text=Notes <b>&amp; 50%.txt"));
        QVERIFY(launcher.next().join(' ').contains("fileid=" + QString::fromStdString(notes.id)));

        // The filter stays on while the spreadsheet's sharing is stopped. The filtered list is
        // then empty, although the service still counts one share, and showing all brings the
        // notes back.
        QVERIFY(page.click("[data-kind=spreadsheet]"));
        QTRY_COMPARE(page.count(".list-row"), 1);

        QVERIFY(page.click(".list-row text=Budget 2026.xlsx >> [aria-label='Stop sharing']"));
        QVERIFY(page.click("#dialog-confirm"));
        QVERIFY(page.waitFor("text=is no longer shared"));
        QVERIFY(page.waitFor("text=No spreadsheets shared"));
        QCOMPARE(shareCount(), 1);
        QVERIFY(page.click("#show-all"));
        QVERIFY(page.waitFor(".list-row text=Notes <b>&amp; 50%.txt"));

        // Keyboard focus in Qt goes to the active window, so the dialog is made active before its
        // keyboard use is checked.
        QApplication::setActiveWindow(&dialog);
        const QStringList faults = test::keyboardFaults(&dialog);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }

    void showingAgainRefreshesThePageAndASignInLoadsItAnew()
    {
        const test::UsageEvents usage;
        KShareChannelDlg dialog;
        dialog.showDlg();
        test::LocalPage page(&dialog);
        QVERIFY(page.waitFor("text=Nothing shared yet"));
        // Attached after the first load, so it counts only later ones: 0 after closing and showing
        // again, 1 after the new sign-in.
        QSignalSpy loads(dialog.content()->webView(), &NarvboxWebView::sigLoadStart);

        share(m_cloud.upload("a.txt", "a"));
        dialog.onCloseBtnClicked();
        QVERIFY(!dialog.isVisible());
        dialog.showDlg();
        QVERIFY(page.waitFor(".list-row text=a.txt"));
        QCOMPARE(loads.count(), 0);

        m_cloud.signOut();
        QTRY_VERIFY(!dialog.isVisible());
        // By now the dialog has been hidden twice, by its close button and by the sign-out, and
        // two click events are expected.
        const QList<QVariantMap> closes = usage.events("narvbox_app_click");
        QCOMPARE(closes.size(), 2);
        QCOMPARE(closes.last().value("appname"), "share");
        QCOMPARE(closes.last().value("target"), "close");

        m_cloud.signIn();
        QVERIFY(test::waitFor([&] { return PyraLiteUi::KDrelUtil::instance()->isLogined(); }));
        dialog.showDlg();
        QTRY_COMPARE(loads.count(), 1);
        QVERIFY(page.waitFor(".list-row text=a.txt"));

        // The check follows without waiting: the dialog has to hide within the emit itself, and
        // its geometry has to be stored by then.
        emit m_mainWindow->sigSwitchSceneModel();
        QVERIFY(!dialog.isVisible());
        QVERIFY(narvbox::loadWindowGeometry("File Share", {}));
    }

    void theHomePageOpensOneDialogForItsEntries()
    {
        KNewMineWidget home;
        home.resize(960, 640);
        home.show();
        test::LocalPage homePage(&home);
        QVERIFY(homePage.click("#open-shares"));
        const auto shown = [] {
            const QList<KShareChannelDlg*> dialogs = shareDialogs();
            return dialogs.size() == 1 && dialogs.first()->isVisible();
        };
        QTRY_VERIFY(shown());
        // A QPointer turns null when its object is destroyed, so the last comparison also fails if
        // the dialog was deleted and made anew.
        QPointer<KShareChannelDlg> dialog = shareDialogs().first();
        dialog->onCloseBtnClicked();

        home.onDelayShowAppDlg(Tab::TeamFile, {}, {});
        QTRY_VERIFY(shown());
        dialog->onCloseBtnClicked();
        // This entry has to show the dialog before it returns, while the delayed one above is
        // given time.
        home.onJsNotifyShowDlg(Tab::DocMsg, 0);
        QVERIFY(shown());
        QCOMPARE(shareDialogs().first(), dialog.data());
    }

    void triesAFailedLoadAgainUntilThePageIsThere()
    {
        // Both are read before the override, while the configured domain still leads to the
        // shipped page.
        const QString shippedSite = narvbox::NarvBoxHelper::domainUrl("razoridov");
        const QString shipped = QFileInfo(KShareContentWidget::pageAddress()).absolutePath();
        const QString site = test::homePath("share-site");
        qzr::configs::overrideValue("Domains/razoridov", {});
        KShareChannelDlg dialog;
        dialog.showDlg();
        KShareContentWidget* content = dialog.content();
        // Without a site the error page comes at once, not after the time-out.
        QTRY_VERIFY(content->errorPage() && content->currentView() == content->errorPage());
        QSignalSpy loads(content->webView(), &NarvboxWebView::sigLoadStart);
        QSignalSpy ends(content->webView(), &NarvboxWebView::sigLoadFinished);

        // The site folder is named but has no page yet, so the retry starts one real load, and
        // that load ends with false.
        qzr::configs::overrideValue("Domains/razoridov", site);
        auto* error = qobject_cast<KxWebErrorView*>(content->errorPage());
        QVERIFY(error);
        QStringList texts;
        for (const QLabel* label : error->findChildren<QLabel*>())
            texts << label->text();
        QVERIFY2(texts.contains("Your shares could not be listed"), qPrintable(texts.join('|')));
        auto* retry = error->findChild<QPushButton*>("retry");
        QCOMPARE(retry->text(), "Try again");
        retry->click();
        QTRY_COMPARE(ends.count(), 1);
        QCOMPARE(loads.count(), 1);
        QCOMPARE(ends.first().first(), false);
        QCOMPARE(content->currentView(), content->errorPage());

        // Showing the window again over its error page tries once more.
        copyPage(shipped, site);
        dialog.onCloseBtnClicked();
        dialog.showDlg();
        test::LocalPage page(&dialog);
        QVERIFY(page.waitFor("text=Nothing shared yet"));
        QCOMPARE(content->currentView(), content->webView());
        // The configuration outlives the dialog, so the shipped site is put back for pages opened
        // later.
        qzr::configs::overrideValue("Domains/razoridov", shippedSite);
    }
};

NARVBOX_TEST(ShareDialogTest)
#include "share_dialog_test.moc"
