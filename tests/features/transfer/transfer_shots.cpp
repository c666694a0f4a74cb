/*
 * Takes pictures of the transfer tab in each state that its page can show. Each test puts a
 * service or a test cloud into a known state, opens the tab in a window of its own, waits for a
 * text or an element that proves the state, and then grabs the window. The waits matter more than
 * the grabs, since the page fills in asynchronously and an early picture would show the state
 * before.
 */
#include "cloudclient/drel_util.h"
#include "features/transfer/file_transfer_widget.h"
#include "platform/runtime/product.h"
#include "platform/web/page_host.h"
#include "support/base/files.h"
#include "support/base/runner.h"
#include "support/base/scaled_shots.h"
#include "support/cloud/cloud.h"
#include "support/core/test_core.h"
#include "support/scripted/scripted_service.h"
#include "support/web/local_page.h"

namespace {

/// The transfer tab in a window of the main window's size for it.
struct TransferTab
{
    TransferTab()
    {
        PyraLiteUi::KDrelUtil::instance()->init();
        window.resize(KLiteStyle::dpiScaledSize(640, 520));
        widget->resize(window.size());
        window.show();
        widget->showPage();
    }

    void shoot(const QString& name)
    {
        QVERIFY(page.waitForPaint());
        test::scaledShot(window.grab(), "transfer-" + name);
    }

    QWidget window;
    // Owned by the window as its child, so it needs no delete. The window is declared first
    // because both the widget and the page are built on it.
    FileTransferWidget* widget = new FileTransferWidget(&window);
    test::LocalPage page{&window};
};

} // namespace

class TransferShots : public QObject
{
    Q_OBJECT

private slots:
    // The states that only a service which stalls or fails shows.
    void loadingAndError()
    {
        test::ScriptedService service;
        // Held before the tab exists, so its first list request stays unanswered and the loading
        // state lasts as long as the picture needs.
        service.hold("getTransFileListInfo");
        test::TestCore core;
        {
            TransferTab tab;
            QVERIFY(tab.page.waitFor("text=Loading the transfers"));
            // The text is in the document before the state is fully opaque; a picture taken on the
            // text alone could be faint.
            QVERIFY(tab.page.waitUntil("getComputedStyle(document.querySelector('.state.loading')).opacity == 1"));
            tab.shoot("loading");
        }
        service.on("getTransFileListInfo", [](const cloud::Call& call) { call.fail("No answer", 1); });
        TransferTab tab;
        QVERIFY(tab.page.waitFor("#retry"));
        tab.shoot("error");

        // A page that cannot be shown at all, where reports have a site.
        qzr::configs::overrideValue("Domains/get", "https://get.test");
        TransferTab lost;
        // Runs one time more than the constant: with a value of 2 the crashes are 0, 1 and 2.
        // Waiting for the button before each crash proves that the page has come back.
        for (int crash = 0; crash <= FileTransferWidget::kCrashReloads; ++crash) {
            QVERIFY(lost.page.waitFor("#retry"));
            QVERIFY(lost.page.crash());
        }
        QTRY_COMPARE(lost.widget->pageHost()->state(), PageHost::State::Failed);
        // Grabbed directly, since shoot() first waits for a paint of the page, and this page is
        // gone.
        test::scaledShot(lost.window.grab(), "transfer-page-lost");
    }

    void lists()
    {
        test::TestCore core;
        test::Cloud cloud(core.cloudSvr());
        cloud.signIn();
        {
            TransferTab tab;
            QVERIFY(tab.page.waitFor("text=Nothing is being transferred"));
            tab.shoot("empty");
        }

        cloud.upload("Quarterly report.docx", test::noise(180'000, 1));
        cloud.upload("Team photo.jpg", test::noise(420'000, 2));
        // Set after the two small uploads and before the four large ones, which must still be
        // running when the pictures are taken.
        cloud.setSpeedLimit(100'000);
        const QStringList running{"Budget 2027.xlsx", "Launch video.mp4", "Slides.pptx", "Notes.txt"};
        std::vector<std::string> ids;
        for (int i = 0; i < running.size(); ++i)
            ids.push_back(cloud.startUpload(test::writeFile(running[i], test::noise(4'000'000, 10 + i))).taskId);
        cloud.waitForProgress(ids.front());
        // Acts on Launch video.mp4, the second id, so that the list has a paused row beside the
        // running ones.
        QVERIFY(cloud.ask("doTransFileAction", {{"taskIDs", QString::fromStdString(ids[1])}, {"action", "1"}}).ok);

        shootLists(cloud, ids);
        cloud.reset();
    }

    void atScaleTwo() { QVERIFY(test::shootAtScaleTwo("transfer_shots")); }

private:
    // A function of its own, because a failing QVERIFY returns only from the function it stands
    // in: lists() still goes on to reset the cloud.
    static void shootLists(test::Cloud& cloud, const std::vector<std::string>& ids)
    {
        TransferTab tab;
        QVERIFY(tab.page.waitFor(".list-row text=Paused"));
        QVERIFY(tab.page.waitFor(".list-row text=/s"));
        tab.shoot("running");

        QVERIFY(tab.page.click("[role=tab] text=Finished"));
        QVERIFY(tab.page.waitFor(".list-row text=Team photo.jpg"));
        tab.shoot("finished");

        for (const std::string& id : ids)
            cloud.ask("doTransFileAction", {{"taskIDs", QString::fromStdString(id)}, {"action", "3"}});
        cloud.setSpeedLimit(0);
        // Leaves room for 1000 bytes, so neither the 300'000 nor the 200'000 byte file fits and
        // both end in the failed list.
        cloud.setQuota(cloud.usedBytes() + 1000);
        cloud.waitForEnd(cloud.startUpload(test::writeFile("Holiday video.mp4", test::noise(300'000, 3))).taskId);
        cloud.waitForEnd(cloud.startUpload(test::writeFile("Archive.zip", test::noise(200'000, 4))).taskId);
        QVERIFY(tab.page.click("[role=tab] text=Failed"));
        QVERIFY(tab.page.waitFor(".list-row text=Archive.zip"));
        QVERIFY(tab.page.waitFor("text=Your cloud space is full"));
        tab.shoot("over-quota");
    }
};

NARVBOX_TEST(TransferShots)
#include "transfer_shots.moc"
