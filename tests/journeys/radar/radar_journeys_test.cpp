#include "platform/os/known_folders.h"
#include "platform/os/paths.h"
#include "support/base/display.h"
#include "support/base/files.h"
#include "support/base/profile.h"
#include "support/cloud/cloud.h"
#include "support/program/narvbox_window.h"
#include "support/program/remote_page.h"

#include <QDir>
#include <QFile>

namespace {

/// Answers the radar's folder dialog as a person would: types the path and confirms.
bool chooseFolder(const QString& path)
{
    const auto dialogs = [] { return test::xdotool({"search", "--onlyvisible", "--name", "Select Location"}); };
    if (!test::waitFor([&] { return !dialogs().isEmpty(); }))
        return false;
    test::xdotool({"windowactivate", "--sync", dialogs().section('\n', 0, 0)});
    test::xdotool({"type", "--delay", "20", path});
    test::xdotool({"key", "Return"});
    return test::waitFor([&] { return dialogs().isEmpty(); });
}

} // namespace

/// A person follows what arrives in the downloads folder in the file radar of the real program, with the real service.
class RadarJourneysTest : public QObject
{
    Q_OBJECT

    std::optional<test::Cloud> m_cloud;

private slots:
    void initTestCase() { m_cloud.emplace(); }

    void cleanup()
    {
        test::killProcesses("bin/narvbox ");
        test::killProcesses("QtWebEngineProcess");
    }

    void theRadarFollowsTheDownloadsAsFilesArriveAndGo()
    {
        m_cloud->signIn();
        const QString downloads = os::downloadsFolder();
        test::writeFile(downloads + "/invoice.pdf", "bill");
        test::writeFile(downloads + "/holiday.jpg", "picture");
        test::writeFile(downloads + "/setup.run", "program");

        test::NarvboxWindow narvbox({"/tab=FileRadar", "/radarid=3"});
        test::RemotePage radar("fileradar/dist/index.html?type=download");
        QVERIFY(radar.waitFor(".list-row text=invoice.pdf"));
        QVERIFY(radar.waitFor(".list-row text=holiday.jpg"));
        QCOMPARE(radar.count(".list-row text=setup.run"), 0);

        // Saved while the window is open: it appears, newest first.
        test::writeFile(downloads + "/minutes.docx", "minutes");
        QVERIFY(radar.waitFor(".list-row text=minutes.docx"));
        QVERIFY(QFile::remove(downloads + "/invoice.pdf"));
        QVERIFY(radar.waitForGone(".list-row text=invoice.pdf"));

        QVERIFY(radar.click("[role=tab] text=Documents"));
        QVERIFY(radar.waitFor("text=Nothing has arrived yet"));
        QVERIFY(narvbox.exits());
    }

    void backingTheDownloadsUpSendsThemToTheCloudAndCountsThem()
    {
        m_cloud->signIn();
        // The service watches the folder, which therefore stays.
        const QString downloads = os::downloadsFolder();
        test::writeFile(downloads + "/offer.pdf", "offer");
        test::writeFile(downloads + "/plan.docx", "plan");

        test::NarvboxWindow narvbox({"/tab=FileRadar", "/radarid=3"});
        test::RemotePage radar("fileradar/dist/index.html?type=download");
        QVERIFY(radar.waitFor(".list-row text=offer.pdf"));
        QVERIFY(radar.waitFor(".list-row text=plan.docx"));
        const int listed = radar.count(".list-row");
        QVERIFY(radar.click("#backup"));
        // Every listed file reaches the cloud, and only those.
        QVERIFY(
            radar.waitUntil(QStringLiteral("(() => { const m = document.body.innerText.match("
                                           "/(\\d+) files? of %1 backed up/); return m && Number(m[1]) === %1; })()")
                                .arg(listed)));
        QVERIFY(radar.waitFor("#backup text=Stop backup"));
        QVERIFY(narvbox.exits());
    }

    void aMovedQQFolderIsWatchedAndListed()
    {
        m_cloud->signIn();
        const QString root = test::homePath("Chats/QQ");
        test::writeFile(root + "/12345/FileRecv/contract.pdf", "contract");

        test::NarvboxWindow narvbox({"/tab=FileRadar", "/radarid=1", "/page=modifydir"});
        test::RemotePage change("fileradar/dist/index.html?type=qq&page=modifydir");
        QVERIFY(change.click("#choose-folder"));
        QVERIFY(chooseFolder(root));
        QVERIFY(change.waitFor("#target-folder text=" + root));
        QVERIFY(change.click("#watch-folder"));
        // The small window has done its work, and goes.
        QVERIFY(test::waitFor([] {
            return test::xdotool({"search", "--onlyvisible", "--name", "File radar"}).isEmpty();
        }));

        QVERIFY(narvbox.command({"/tab=FileRadar", "/radarid=1"}));
        test::RemotePage radar("fileradar/dist/index.html?type=qq");
        QVERIFY(radar.waitFor(".list-row text=contract.pdf"));
        QVERIFY(radar.waitFor("#source-folder text=" + root));
        QVERIFY(narvbox.exits());
    }
};

NARVBOX_X11_TEST(RadarJourneysTest)
#include "radar_journeys_test.moc"
