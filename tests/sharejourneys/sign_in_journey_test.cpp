/*
 * Starts the real program with the shared-folder option while nobody is signed in, and checks that
 * its page ends up listing a folder made beforehand. A second start must then end by itself and
 * leave one window.
 */
#include "platform/os/paths.h"
#include "support/base/display.h"
#include "support/base/profile.h"
#include "support/cloud/cloud.h"
#include "support/program/narvbox_window.h"
#include "support/program/remote_page.h"

/// The shared folders asked for from outside, as a desktop shortcut or another program asks, by the real program.
class SignInJourneyTest : public QObject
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

    void signedOutTheRequestSignsInFirstAndThenOpensTheWindow()
    {
        // The folder has to exist before the program starts, yet the program must start signed
        // out, hence in and out again.
        m_cloud->signIn();
        QVERIFY(m_cloud->ask("createLinkFolder", {{"name", "Holiday 季度 & <b>"}}).ok);
        m_cloud->signOut();

        test::NarvboxWindow narvbox({"/options=sharefolder"});
        test::RemotePage page("sharefolder/index.html");
        QVERIFY(page.waitFor(".list-row text=Holiday 季度 & <b>"));
        QCOMPARE(page.count("text=You are signed out"), 0);
        QVERIFY(page.evaluate("document.title").toString().contains("Shared folders"));

        // A second request raises the same window rather than opening another.
        QProcess again;
        again.start(os::paths::program("narvbox"), {"/options=sharefolder"});
        QVERIFY(again.waitForFinished(60'000));
        QCOMPARE(again.exitCode(), 0);
        // The tool prints one window id per line. Without the trim, the last newline would add an
        // empty entry and one window would count as two.
        QCOMPARE(test::xdotool({"search", "--onlyvisible", "--name", "Share Folder"}).trimmed().split('\n').size(), 1);
        QVERIFY(page.waitFor(".list-row text=Holiday 季度 & <b>"));
        const QStringList warnings = narvbox.warnings();
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));
    }
};

NARVBOX_X11_TEST(SignInJourneyTest)
#include "sign_in_journey_test.moc"
