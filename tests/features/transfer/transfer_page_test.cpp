/*
 * Plays a person's use of the transfer page on a running cloud service, from uploading and pausing
 * to retrying and recovering from crashes. A fixture signs in, shows the widget and reads the page
 * through text locators, while its cloud helper starts transfers, sets limits and waits for tasks
 * to end. Tests slow the service down where they must see a transfer under way and lift the limit
 * to let it finish. The service's state is reset after each test.
 */
#include "cloudclient/drel_util.h"
#include "features/transfer/file_transfer_widget.h"
#include "platform/runtime/product.h"
#include "platform/web/page_host.h"
#include "routers/file_transfer_router.h"
#include "support/base/files.h"
#include "support/base/runner.h"
#include "support/client/usage_events.h"
#include "support/cloud/cloud.h"
#include "support/core/test_core.h"
#include "support/desktop/fake_desktop.h"
#include "support/web/local_page.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QUrlQuery>

namespace {

// Slow enough for files of two or three million bytes to be still on their way while a test
// clicks; a limit of 0 lifts it.
constexpr int kSlow = 300'000;

/// The transfer tab as the main window shows it, on the real service of a signed-in person.
struct TransferTab
{
    // Signing in comes before showPage(), so the page is first shown for an account that is
    // already there. The widget is sized by hand to fill the window.
    TransferTab()
    {
        PyraLiteUi::KDrelUtil::instance()->init();
        cloud.signIn();
        window.resize(560, 640);
        widget->resize(window.size());
        window.show();
        widget->showPage();
    }

    /// The row of a task, or a locator within it.
    static QString row(const QString& name, const QString& within = {})
    {
        // For example, row("a.bin", "text=Pause") gives ".list-row text=a.bin >> text=Pause";
        // without a second argument the locator is the row itself.
        return ".list-row text=" + name + (within.isEmpty() ? QString() : " >> " + within);
    }

    test::FakeDesktop desktop;
    // Declared before the cloud helper, which is built from its service connection.
    test::TestCore core;
    test::Cloud cloud{core.cloudSvr()};
    QWidget window;
    FileTransferWidget* widget = new FileTransferWidget(&window);
    test::LocalPage page{&window};
};

} // namespace

/// The page, its object and the real service together, as a person uses them.
class TransferPageTest : public QObject
{
    Q_OBJECT

private slots:
    // QTest calls this after each test, failed ones too. The test's own fixture is gone by then,
    // hence a separate Cloud.
    void cleanup() { test::Cloud().reset(); }

    void anUploadIsFollowedControlledAndOpened()
    {
        TransferTab tab;
        // Set before the upload starts, or the row could be gone before it is paused.
        tab.cloud.setSpeedLimit(kSlow);
        const QString path = test::writeFile("report.bin", test::noise(3'000'000));
        const std::string taskId = tab.cloud.startUpload(path).taskId;

        QVERIFY(tab.page.waitFor(TransferTab::row("report.bin", "text=/s")));
        QVERIFY(tab.page.click(TransferTab::row("report.bin", "text=Pause")));
        QVERIFY(tab.page.waitFor(TransferTab::row("report.bin", "text=Paused")));
        QVERIFY(tab.page.click(TransferTab::row("report.bin", "text=Resume")));
        // Resuming is confirmed before the limit is lifted, since a finished upload also leaves
        // this list.
        QVERIFY(tab.page.waitForGone(TransferTab::row("report.bin", "text=Paused")));
        tab.cloud.setSpeedLimit(0);
        tab.cloud.waitForEnd(taskId);
        QVERIFY(tab.page.waitForGone(TransferTab::row("report.bin")));

        QVERIFY(tab.page.click("[role=tab] text=Finished"));
        QVERIFY(tab.page.click(TransferTab::row("report.bin", "text=Open")));
        QCOMPARE(tab.desktop.next(), path);
        QVERIFY(tab.page.click(TransferTab::row("report.bin", "text=Show in folder")));
        QCOMPARE(tab.desktop.next(), QFileInfo(path).path());

        // Only the local file goes: opening it now gives a message, while the copy in the cloud
        // can still be downloaded.
        QFile::remove(path);
        QVERIFY(tab.page.click(TransferTab::row("report.bin", "text=Open")));
        QTRY_COMPARE(tab.core.messages, QStringList{"The file(folder) modified or has been deleted."});
        // Relies on noise() giving the same bytes each time for the same arguments.
        QCOMPARE(tab.cloud.download(tab.cloud.find("report.bin")), test::noise(3'000'000));
    }

    void overQuotaTheErrorListShowsAndRetryWorksOnceThereIsSpace()
    {
        TransferTab tab;
        // The file of 200'000 is far over this quota, so the task ends in failure; waitForEnd()
        // returns for that end too.
        tab.cloud.setQuota(1000);
        const std::string taskId = tab.cloud.startUpload(test::writeFile("big.bin", test::noise(200'000))).taskId;
        tab.cloud.waitForEnd(taskId);

        // What "/tab=FileTransfer /trayState=error" asks of the transfer page.
        NarvBoxFileTransferRouter::instance()->showTransferError();
        QVERIFY(tab.page.waitFor("[role=tab][aria-selected=true] text=Failed"));
        QVERIFY(tab.page.waitFor(TransferTab::row("big.bin")));
        QVERIFY(tab.page.waitFor("text=Your cloud space is full"));

        // Space is made before Retry is clicked, so the same task can now succeed.
        tab.cloud.setQuota(10'000'000);
        QVERIFY(tab.page.click(TransferTab::row("big.bin", "text=Retry")));
        // Asks the cloud itself for the full size, before the page is checked for the row's
        // removal.
        QVERIFY(test::waitFor([&] { return tab.cloud.find("big.bin").size == 200'000; }));
        QVERIFY(tab.page.waitForGone(TransferTab::row("big.bin")));
        QVERIFY(tab.page.waitFor("text=No transfer has failed"));
    }

    void anExportIsNamedAsSuchWithWhereItWrites()
    {
        TransferTab tab;
        const auto file = tab.cloud.upload("minutes.txt", "Agreed.");
        const QString folder = test::homePath("Exports");
        QVERIFY(QDir().mkpath(folder));
        narv::drel::DownloadCloudFilesExArg arg;
        // One entry in all: emplace_back() creates it and back() below goes on filling the same
        // one.
        arg.fileInfo.emplace_back().fileId = file.id;
        arg.fileInfo.back().downloadPath = folder.toStdString();
        tab.cloud.waitForEnd(tab.cloud.call<DownloadCloudFilesExResult>("downloadCloudFilesEx", arg).taskIds.at(0));

        QVERIFY(tab.page.click("[role=tab] text=Finished"));
        QVERIFY(tab.page.waitFor(TransferTab::row("minutes.txt", "text=Export to " + folder)));
        QCOMPARE(test::readFile(folder + "/minutes.txt"), "Agreed.");
    }

    void aKilledServiceIsToldAndTheFileStillArrivesWhole()
    {
        TransferTab tab;
        tab.cloud.setSpeedLimit(kSlow);
        const QByteArray contents = test::noise(2'000'000, 7);
        const std::string taskId = tab.cloud.startUpload(test::writeFile("whole.bin", contents)).taskId;
        QVERIFY(tab.page.waitFor(TransferTab::row("whole.bin", "text=/s")));
        // The service is killed only after some progress, so the upload is cut off in the middle.
        tab.cloud.waitForProgress(taskId);

        tab.cloud.kill();
        // The message must be seen first; waiting only for its absence would succeed at once,
        // before the page had noticed anything.
        QVERIFY(tab.page.waitFor("text=The cloud service is not answering"));
        QVERIFY(tab.page.waitForGone("text=The cloud service is not answering"));
        tab.cloud.setSpeedLimit(0);
        QVERIFY(test::waitFor([&] { return tab.cloud.find("whole.bin").size == contents.size(); }, 120'000));
        // The size alone would not show a part that was lost or written twice, so the contents are
        // compared as well.
        QCOMPARE(tab.cloud.download(tab.cloud.find("whole.bin")), contents);
        QVERIFY(tab.page.click("[role=tab] text=Finished"));
        QVERIFY(tab.page.waitFor(TransferTab::row("whole.bin")));
    }

    void thePageComesBackAfterACrash()
    {
        qzr::configs::overrideValue("Domains/get", "https://get.test");
        const test::UsageEvents usage;
        TransferTab tab;
        QVERIFY(tab.page.waitFor("text=Nothing is being transferred"));
        // Each of these crashes is followed by an automatic reload. The next one is beyond the
        // allowance and leaves the host in the Failed state.
        for (int crash = 0; crash < FileTransferWidget::kCrashReloads; ++crash) {
            QVERIFY(tab.page.crash());
            QVERIFY(tab.page.waitFor("text=Nothing is being transferred"));
        }
        // Counted just before the last crash, so that only its own report is compared below.
        const qsizetype failures = usage.events("narvbox_mainbox_transmission_error").size();
        QVERIFY(tab.page.crash());
        QTRY_COMPARE(tab.widget->pageHost()->state(), PageHost::State::Failed);
        const QList<QVariantMap> reported = usage.events("narvbox_mainbox_transmission_error").mid(failures);
        QCOMPARE(reported.size(), 1);
        QCOMPARE(reported.first().value("show"), "false");

        // The error view tells where to report it, and tries again on request.
        auto* feedback = tab.widget->findChild<QPushButton*>("feedback");
        QVERIFY(feedback && feedback->isVisible());
        // Has to exist before the click, to receive the page that the button opens.
        test::FakeLauncher launcher;
        feedback->click();
        const QUrlQuery query(QUrl(launcher.nextBrowserPage()));
        QCOMPARE(query.queryItemValue("product_id"), "1000060");
        // Fully decoded, so that the name is compared as plain text and not in its encoded form.
        QCOMPARE(query.queryItemValue("app_name", QUrl::FullyDecoded), "transmission details loading error");
        QCOMPARE(query.queryItemValue("tofeedback"), "true");

        const auto buttons = tab.widget->findChildren<QPushButton*>();
        // This button is found by its text; the iterator is checked against the end before it is
        // followed.
        const auto retry = std::ranges::find(buttons, QString("Try again"), &QPushButton::text);
        QVERIFY(retry != buttons.end());
        (*retry)->click();
        // The automatic reloads are used up, yet a reload asked for by hand brings the page back.
        QVERIFY(tab.page.waitFor("text=Nothing is being transferred"));
    }
};

NARVBOX_TEST(TransferPageTest)
#include "transfer_page_test.moc"
