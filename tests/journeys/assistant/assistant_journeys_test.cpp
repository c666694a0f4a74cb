#include "platform/os/paths.h"
#include "support/base/display.h"
#include "support/base/files.h"
#include "support/base/profile.h"
#include "support/cloud/cloud.h"
#include "support/program/narvbox_window.h"
#include "support/program/remote_page.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>

namespace {

/// The compact window bears the drive's name, in the program's English.
const QString kWindowTitle = "^Narvbox cloud drive$";

/// The person has chosen the compact assistant in place of the main window.
void chooseTheAssistant()
{
    QDir().mkpath(os::paths::configDir());
    QFile file(os::paths::configDir() + "/defaults.ini");
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("[Support]\nSyncAssistantSwitch=true\n");
}

} // namespace

/// A person uses the compact sync assistant of the real program, with the real service and launcher.
class AssistantJourneysTest : public QObject
{
    Q_OBJECT

    std::optional<test::Cloud> m_cloud;
    const QString m_home = test::homePath("assistant");

private slots:
    void initTestCase()
    {
        chooseTheAssistant();
        m_cloud.emplace();
        m_cloud->signIn();
    }

    void cleanup()
    {
        test::killProcesses("bin/narvbox ");
        test::killProcesses("QtWebEngineProcess");
    }

    void theAssistantListsATransferThatThePersonPausesAndResumes()
    {
        // Slow enough for the person to see it run.
        m_cloud->setSpeedLimit(64 * 1024);
        const auto task = m_cloud->startUpload(test::writeFile(m_home + "/Holiday.mov", QByteArray(4 << 20, 'x')));
        test::NarvboxWindow narvbox;
        narvbox.setWindowTitle(kWindowTitle);
        QVERIFY(narvbox.waitUntilShown());
        // The compact window stands at the bottom right of the work area, at its own size.
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        const QRect window = narvbox.geometry();
        QCOMPARE(window.size(), QSize(420, 650));
        QVERIFY(area.right() - window.right() < 100 && area.bottom() - window.bottom() < 100);

        test::RemotePage page("syncassistant/index.html");
        QVERIFY(page.waitFor(".list-row text=Holiday.mov"));
        QVERIFY(page.waitFor("text=1 task syncing"));
        QVERIFY(page.click(".list-row text=Holiday.mov >> [aria-label=Pause]"));
        QVERIFY(page.waitFor(".list-row text=Paused"));
        QVERIFY(page.waitFor(".summary text=Syncing paused"));
        QVERIFY(page.click(".list-row text=Holiday.mov >> [aria-label=Resume]"));
        QVERIFY(page.waitForGone(".list-row text=Paused"));
        QVERIFY(page.waitFor(".summary text=1 task syncing"));
        m_cloud->setSpeedLimit(0);
        QVERIFY(!m_cloud->waitForEnd(task.taskId).taskId.empty());
        QVERIFY(page.waitFor(".list-row text=Done"));
        QVERIFY(narvbox.exits());
    }

    void theToolBoxOpensTheHomePageAndTheMessages()
    {
        test::NarvboxWindow narvbox;
        narvbox.setWindowTitle(kWindowTitle);
        QVERIFY(narvbox.waitUntilShown());
        test::RemotePage page("syncassistant/index.html");
        const auto windowOf = [&](const QString& title) {
            QString id;
            (void)test::waitFor([&] {
                id = test::xdotool(
                         {"search", "--onlyvisible", "--pid", QString::number(narvbox.processId()), "--name", title})
                         .section('\n', 0, 0);
                return !id.isEmpty();
            });
            return id;
        };
        QVERIFY(page.click(".tool text=Home page"));
        const QString tools = windowOf("Tools$");
        QVERIFY(!tools.isEmpty());
        // Waited for: the window can be found before its size is applied.
        QVERIFY(test::waitFor([&] { return test::xdotool({"getwindowgeometry", tools}).contains("780x500"); }));
        test::RemotePage home("mine/index.html");
        QVERIFY(home.waitFor(".home-head h1"));

        QVERIFY(page.click(".tool text=Messages"));
        QVERIFY(!windowOf("Messages$").isEmpty());
        test::xdotool({"windowclose", windowOf("Messages$")});
        // The command line of the tray's message entry opens the same window.
        QVERIFY(narvbox.command({"/tab:MsgChannel"}));
        QVERIFY(!windowOf("Messages$").isEmpty());
        QVERIFY(narvbox.exits());
    }

    void aSyncFolderIsTurnedOffBeforeItsRecordGoes()
    {
        const QString folder = m_home + "/Trip notes";
        test::writeFile(folder + "/day one.txt", "sun");
        QVERIFY(m_cloud->ask("addSyncFolder", {{"localPath", folder}, {"callFrom", "test"}}).ok);
        const auto syncs = [&] {
            return cloud::entry(m_cloud->ask("getSyncFolderList").resultMap, "localSyncFolderList")
                .contains("Trip notes");
        };
        QVERIFY(syncs());
        test::NarvboxWindow narvbox;
        narvbox.setWindowTitle(kWindowTitle);
        QVERIFY(narvbox.waitUntilShown());
        test::RemotePage page("syncassistant/index.html");
        QVERIFY(page.rightClick(".list-row text=Trip notes"));
        QVERIFY(page.click("text=Stop syncing and remove"));

        // The dialog that asks, 420 pixels wide, beside the compact window; "disable sync" comes before "keep in sync".
        QString dialog;
        QVERIFY(test::waitFor([&] {
            const QString all =
                test::xdotool({"search", "--onlyvisible", "--pid", QString::number(narvbox.processId()), "--name", ""});
            for (const QString& id : all.split('\n', Qt::SkipEmptyParts)) {
                if (id != narvbox.id() && test::xdotool({"getwindowgeometry", id}).contains("Geometry: 420x"))
                    dialog = id;
            }
            return !dialog.isEmpty();
        }));
        test::xdotool({"windowactivate", "--sync", dialog});
        test::xdotool({"key", "shift+Tab", "space"});
        QVERIFY(test::waitFor([&] { return !syncs(); }));
        QVERIFY(narvbox.exits());
    }

    void theCommandLineShowsTheFailedTasks()
    {
        test::NarvboxWindow narvbox;
        narvbox.setWindowTitle(kWindowTitle);
        QVERIFY(narvbox.waitUntilShown());
        test::RemotePage page("syncassistant/index.html");
        QVERIFY(page.waitFor("[aria-selected=true] text=All"));
        QVERIFY(narvbox.command({"/tab=FileTransfer", "/trayState=error"}));
        QVERIFY(page.waitFor("[aria-selected=true] text=Failed"));
        QVERIFY(narvbox.exits());
    }
};

NARVBOX_X11_TEST(AssistantJourneysTest)
#include "assistant_journeys_test.moc"
