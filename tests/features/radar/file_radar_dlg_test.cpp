#include "features/radar/file_radar_dlg.h"
#include "platform/os/known_folders.h"
#include "platform/runtime/product.h"
#include "platform/ui/lite_style.h"
#include "radar_fixture.h"
#include "routers/radar_router.h"
#include "support/desktop/fake_desktop.h"
#include "support/desktop/modal_windows.h"
#include "support/web/local_page.h"
#include "uikit/skin/narvbox_skin.h"

#include <QAbstractButton>
#include <QHelpEvent>
#include <QScopeGuard>
#include <QTest>
#include <QToolTip>

class FileRadarDlgTest : public QObject
{
    Q_OBJECT

    struct Window : test::Client
    {
        Window() { NarvBoxSkin::instance()->initSkin(); }

        QPointer<KFileRadarDlg> dialog = new KFileRadarDlg;
    };

private slots:
    void theWindowListsTheDownloadsAndFollowsNewOnes()
    {
        const QString downloads = test::emptyDownloads();
        test::writeFileAged(downloads + "/invoice.pdf", 120);
        test::FakeDesktop desktop;
        Window w;
        w.dialog->showDlg({.radarId = 3});
        test::LocalPage page(w.dialog);
        QVERIFY(page.waitFor(".list-row text=invoice.pdf"));
        QVERIFY(page.waitFor("[role=tab][aria-selected=true] text=Downloads"));

        const QString arrived = test::writeFile(downloads + "/minutes.docx");
        emit NarvBoxRadarRouter::instance()->sigRadarFileAdd({{arrived, 3}});
        QVERIFY(page.waitFor(".list-row text=minutes.docx"));

        // A burst of news reaches the page as its last word on each file.
        const QString renamed = downloads + "/minutes final.docx";
        QVERIFY(QFile::rename(arrived, renamed));
        const auto base64 = [](const QString& path) { return QString::fromLatin1(path.toUtf8().toBase64()); };
        emit NarvBoxRadarRouter::instance()->sigRadarFileModify({base64(renamed) + '|' + base64(arrived) + "|3"});
        emit NarvBoxRadarRouter::instance()->sigRadarFileDelete({"3|1|" + downloads + "/invoice.pdf"});
        QVERIFY(page.waitFor(".list-row text=minutes final.docx"));
        QVERIFY(page.waitForGone(".list-row text=minutes.docx"));
        QVERIFY(page.waitForGone(".list-row text=invoice.pdf"));
        emit NarvBoxRadarRouter::instance()->sigRadarFileAdd({{downloads + "/invoice.pdf", 3}});
        QVERIFY(page.waitFor(".list-row text=invoice.pdf"));

        QVERIFY(page.rightClick(".list-row text=invoice.pdf"));
        QVERIFY(page.click("text=Show in folder"));
        QCOMPARE(desktop.next(), downloads);

        QVERIFY(page.click("#backup"));
        QTRY_VERIFY(!w.service.calls("narvBoxAsynCommandLine").isEmpty());

        w.dialog->onCloseBtnClicked();
        QTRY_VERIFY(!w.dialog);
    }

    void aLongListShowsItsNewestRowsFirstAndThenComesWhole()
    {
        const QString downloads = test::emptyDownloads();
        // More than the first rows that the page asks for alone, and more than one page after them.
        constexpr int kFiles = 2250;
        for (int i = 0; i < kFiles; ++i)
            test::writeFileAged(QStringLiteral("%1/report-%2.pdf").arg(downloads).arg(i), 60 + i);
        Window w;
        w.dialog->showDlg({.radarId = 3});
        test::LocalPage page(w.dialog);
        QVERIFY(page.waitFor(".list-row text=report-0.pdf"));
        QVERIFY(page.waitFor("text=2,250 files"));
        QCOMPARE(page.evaluate("document.querySelector('.list-row')?.textContent.includes('report-0.pdf')").toBool(),
                 true);
    }

    void aFolderChangeOpensASmallWindowOfItsOwn()
    {
        Window w;
        w.dialog->showDlg({.radarId = 1, .page = "ModifyDir"});
        QCOMPARE(w.dialog->size(), KLiteStyle::dpiScaledSize(470, 290));
        test::LocalPage page(w.dialog);
        QVERIFY(page.waitFor("#choose-folder"));
        QVERIFY(page.waitFor("#watch-folder[disabled]"));

        // Asked for the whole radar, the same window grows again.
        w.dialog->showDlg({.radarId = 3});
        QVERIFY(w.dialog->maximumSize() != w.dialog->minimumSize());
        QVERIFY(page.waitFor("[role=tab] text=Downloads"));
    }

    void theSpeechBubbleLeadsToTheFeedbackSiteAndIsNotOfferedWithoutOne()
    {
        const auto bubble = [](QWidget* window) -> QAbstractButton* {
            for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
                if (button->isVisible() && button->accessibleName() == "Feedback")
                    return button;
            }
            return nullptr;
        };
        {
            Window w;
            w.dialog->showDlg({.radarId = 3});
            QVERIFY(QTest::qWaitForWindowExposed(w.dialog));
            QVERIFY(!bubble(w.dialog));
        }

        qzr::configs::overrideValue("Domains/get", "https://get.test");
        const auto unset = qScopeGuard([] { qzr::configs::overrideValue("Domains/get", {}); });
        test::FakeLauncher launcher;
        Window w;
        w.dialog->showDlg({.radarId = 3});
        QVERIFY(QTest::qWaitForWindowExposed(w.dialog));
        QAbstractButton* button = bubble(w.dialog);
        QVERIFY(button);
        QHelpEvent hover(QEvent::ToolTip, button->rect().center(), button->mapToGlobal(button->rect().center()));
        QApplication::sendEvent(button, &hover);
        QTRY_COMPARE(QToolTip::text(), "Feedback");
        button->click();
        const QString url = launcher.nextBrowserPage();
        QVERIFY2(url.startsWith("https://get.test/feedback/pc?app_type=client&app_name=application&product_id=1000117"),
                 qPrintable(url));

        // The small window of a folder change has no room for it.
        w.dialog->showDlg({.radarId = 1, .page = "modifydir"});
        QTRY_VERIFY(!bubble(w.dialog));
    }

    void aMessengerWithoutAFolderHereSaysSoAndListsOnlyItsOwnFolder()
    {
        const QString documents = os::documentsFolder();
        const QString data = os::applicationDataFolder();
        for (const QString& folder : {documents + "/xwechat_files", data + "/Tencent", documents + "/WeChat Files"})
            QDir(folder).removeRecursively();
        test::writeFileAged(documents + "/letter.pdf", 60);
        {
            Window w;
            w.dialog->showDlg({.radarId = 2});
            test::LocalPage page(w.dialog);
            QVERIFY(page.waitFor("text=WeChat has no folder on this computer"));
            QCOMPARE(page.count("#source-folder"), 0);
            QCOMPARE(page.count("text=" + documents), 0);
            // Its own folder is elsewhere, and the person may say where.
            QVERIFY(page.waitFor("#change-folder"));
        }

        // Once WeChat keeps its files here, the tab lists them, and not the documents beside them.
        test::writeFileAged(documents + "/xwechat_files/wxid_ada/msg/file/2026-12/plan.pdf", 30);
        Window w;
        w.dialog->showDlg({.radarId = 2});
        test::LocalPage page(w.dialog);
        QVERIFY(page.waitFor(".list-row text=plan.pdf"));
        QVERIFY(page.waitFor("text=from WeChat"));
        QCOMPARE(page.count(".list-row text=letter.pdf"), 0);
        QDir(documents + "/xwechat_files").removeRecursively();
        QFile::remove(documents + "/letter.pdf");
    }

    void usageEventsNameTheWindowAfterItsSource()
    {
        Window w;
        for (const auto& [radarId, name] : {std::pair{1, "qq_backup"}, {2, "wechat_backup"}, {3, "wechat_backup"}}) {
            w.dialog->showDlg({.radarId = radarId});
            QCOMPARE(w.usage.last("narvbox_app_show").value("appname"), name);
        }
        w.dialog->onCloseBtnClicked();
        QCOMPARE(w.usage.last("narvbox_app_click").value("appname"), "wechat_backup");
    }
};

NARVBOX_TEST(FileRadarDlgTest)
#include "file_radar_dlg_test.moc"
