/*
 * Runs a compact settings page end to end, through clicks and tray commands, and checks each
 * result where it lands: on the page, in the sync service, in the cache folder or in the autostart
 * folder. The setup writes the defaults, then starts the notification daemon and the journey,
 * which the tests share. Each test opens its own window and a remote page on it, mostly through
 * openSettings, and ends by having the program exit. What a test changes in the service or the
 * cache therefore stays for the tests after it.
 */
#include "platform/os/paths.h"
#include "support/base/display.h"
#include "support/base/files.h"
#include "support/desktop/notification_daemon.h"
#include "support/program/journey.h"
#include "support/program/narvbox_window.h"
#include "support/program/remote_page.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>

namespace {

const QString kWindowTitle = "^Narvbox cloud drive$";

// Replaces the whole defaults file, so settings already in it are lost. A failed QVERIFY here
// returns from this helper only, and its caller goes on.
void chooseTheAssistant()
{
    // Opening a file for writing does not create its folder.
    QDir().mkpath(os::paths::configDir());
    QFile file(os::paths::configDir() + "/defaults.ini");
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("[Support]\nSyncAssistantSwitch=true\n");
}

/// Where a desktop looks for what to start as the person signs in, by the freedesktop rule: the autostart folder of
/// $XDG_CONFIG_HOME, or of ~/.config when that is unset or relative.
QString autostartEntry()
{
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    // An unset variable reads as an empty string, which is not absolute, so one check covers both
    // cases. With /tmp/x set, the result is /tmp/x/autostart/narvbox.desktop.
    if (!QDir::isAbsolutePath(base))
        base = QDir::homePath() + "/.config";
    return base + "/autostart/narvbox.desktop";
}

/// What desktop-file-validate finds wrong with the entry at \a path; empty when nothing.
QString validationFaults(const QString& path)
{
    QProcess validate;
    validate.start("desktop-file-validate", {path});
    // Also false when the validator cannot be started, so a machine without it reports a fault
    // instead of passing the entry as valid.
    if (!validate.waitForFinished(10000))
        return "desktop-file-validate did not run";
    const QString said = QString::fromUtf8(validate.readAllStandardOutput() + validate.readAllStandardError());
    // Output that has no "error:" in it, such as a mere warning, counts as no fault when the exit
    // code is 0.
    return validate.exitCode() == 0 && !said.contains("error:") ? QString() : said;
}

QString sizeText(test::RemotePage& page)
{
    return page.text(".cache-size");
}

} // namespace

/// A person changes the compact sync assistant's settings in the real program, with the real service and launcher.
class AssistantSettingsJourneysTest : public QObject
{
    Q_OBJECT

    // First, so that the service and the program find the daemon's bus.
    std::optional<test::NotificationDaemon> m_daemon;
    // Members are destroyed in reverse order, so the journey goes before the daemon whose bus it
    // uses.
    std::optional<test::Journey> m_journey;

    QString cacheRoot() const { return m_journey->cloud.proxy().loginInfo().cloudFileRoot; }

    /// Opens the program in the compact window, and its settings from the tray's entry.
    bool openSettings(test::NarvboxWindow& narvbox, test::RemotePage& page)
    {
        narvbox.setWindowTitle(kWindowTitle);
        // The steps stop at the first that fails. The task list has to be there before the tray's
        // command is sent, so that the command reaches a program that is already running.
        return narvbox.waitUntilShown() && page.waitFor(".list") && narvbox.command({"/from:traymenu"})
               && page.waitFor("text=Cache of cloud files");
    }

private slots:
    void initTestCase()
    {
        chooseTheAssistant();
        m_daemon.emplace();
        // When this fails, Qt Test runs none of the tests, so they can use m_journey without
        // checking that it is set.
        QVERIFY(m_daemon->isRunning());
        m_journey.emplace();
    }

    // Runs after a failed test too, where QVERIFY has returned before the program was told to
    // exit, so the next test does not meet a program left over.
    void cleanup() { m_journey->endPrograms(); }

    void theTraysSettingsEntryOpensTheSettings()
    {
        // Here the tray's argument starts the program, while openSettings sends it to one that
        // already runs.
        test::NarvboxWindow narvbox({"/from:traymenu"});
        narvbox.setWindowTitle(kWindowTitle);
        QVERIFY(narvbox.waitUntilShown());
        test::RemotePage page("syncassistant/index.html");
        QVERIFY(page.waitFor("text=Cache of cloud files"));
        QVERIFY(page.click("[aria-label='Back to the tasks']"));
        QVERIFY(page.waitFor(".list"));
        // Once it runs, the same entry brings the settings back.
        QVERIFY(narvbox.command({"/from:traymenu"}));
        QVERIFY(page.waitFor("text=Starting"));
        QVERIFY(narvbox.exits());
    }

    void theCacheSizeFollowsTheCache()
    {
        test::NarvboxWindow narvbox;
        test::RemotePage page("syncassistant/index.html");
        QVERIFY(openSettings(narvbox, page));
        // Otherwise the placeholder could be taken as the size before, and the end of the
        // measuring would pass for a change of the cache.
        QVERIFY(page.waitUntil("!document.querySelector('.cache-size').textContent.startsWith('Measuring')"));
        const QString before = page.text(".cache-size");
        m_journey->cloud.open(m_journey->cloud.upload("opened.txt", QByteArray(300'000, 'o')));
        // Nothing reloads the page here, so the new size has to reach it while it stays open.
        QVERIFY2(page.waitUntil(QString("document.querySelector('.cache-size').textContent !== '%1'").arg(before)),
                 qPrintable(before));
        QVERIFY(narvbox.exits());
    }

    void theTraysTransfersEntryShowsTheTasks()
    {
        test::NarvboxWindow narvbox;
        test::RemotePage page("syncassistant/index.html");
        QVERIFY(openSettings(narvbox, page));
        // What the tray's "Transfers" asks for.
        QVERIFY(narvbox.command({"/tab=FileTransfer", "/from=tray"}));
        QVERIFY(page.waitFor(".list"));
        QVERIFY(page.waitFor("[aria-selected=true] text=All"));
        QVERIFY(page.waitForGone("text=Cache of cloud files"));
        QVERIFY(narvbox.exits());
    }

    void choosingTheMainWindowClosesTheAssistantAndTellsWhatComesNext()
    {
        // Declared first and so destroyed last, after the windows below, and on an early return as
        // well. The tests that follow need the compact window again.
        const auto restored = qScopeGuard([] { chooseTheAssistant(); });
        {
            test::NarvboxWindow narvbox;
            test::RemotePage page("syncassistant/index.html");
            QVERIFY(openSettings(narvbox, page));
            // The assistant's tools are open too.
            QVERIFY(page.click("[aria-label='Back to the tasks']"));
            QVERIFY(page.click(".tool text=Home page"));
            QString tools;
            QVERIFY(test::waitFor([&] {
                // The search prints one window id per line, and the first is kept: "12\n34\n"
                // gives "12". Empty output means that no such window is visible yet.
                tools = test::xdotool({"search", "--all", "--onlyvisible", "--pid",
                                       QString::number(narvbox.processId()), "--name", "Tools$"})
                            .section('\n', 0, 0);
                return !tools.isEmpty();
            }));
            QVERIFY(narvbox.command({"/from:traymenu"}));
            QVERIFY(page.click("text=Use the main window"));

            // The windows of the compact mode close, and the desktop tells what comes, while Narvbox goes on in
            // the tray.
            QVERIFY(narvbox.waitUntilHidden());
            QVERIFY(test::waitFor([&] { return test::windowsNamed("Tools$").isEmpty(); }));
            const auto notice = m_daemon->waitForNotice("The main window comes at the next start");
            QVERIFY(notice);
            QVERIFY(narvbox.state() == QProcess::Running);
            QVERIFY(narvbox.exits());
        }
        // The next start comes in the main window.
        test::NarvboxWindow narvbox;
        QVERIFY(narvbox.waitUntilShown());
        test::RemotePage home("mine/index.html");
        QVERIFY(home.waitFor(".home-head h1"));
        QVERIFY(narvbox.exits());
    }

    void clearingTheCacheKeepsAnEditThatIsNotInTheCloud()
    {
        // 256 KB, enough for the size to read in KB before the clearing.
        m_journey->cloud.open(m_journey->cloud.upload("fetched.txt", QByteArray(256 * 1024, 'f')));
        // Written straight into the cache folder and never uploaded, so this is the only copy.
        const QString edit = test::writeFile(cacheRoot() + "/my notes.txt", "only here");
        test::NarvboxWindow narvbox;
        test::RemotePage page("syncassistant/index.html");
        QVERIFY(openSettings(narvbox, page));
        QVERIFY(page.waitFor(".cache-path text=" + cacheRoot()));
        QVERIFY(page.waitFor(".cache-size text=KB"));
        const QString before = sizeText(page);
        QVERIFY(page.click("text=Clear"));
        QVERIFY(page.waitFor(".cache-size text=B"));
        QVERIFY(page.waitFor("button text=Clear"));
        // The wait for "B" above is also met by "KB", so the clearing counts as done only once the
        // text differs from before and is no longer the placeholder.
        QVERIFY(test::waitFor([&] { return sizeText(page) != before && !sizeText(page).contains("Measuring"); }));
        // The space matters: "9 B" passes, "256 KB" does not.
        QVERIFY(sizeText(page).endsWith(" B"));
        QCOMPARE(test::readFile(edit), "only here");
        QVERIFY(!QFile::exists(cacheRoot() + "/fetched.txt"));
        QVERIFY(narvbox.exits());
    }

    void turningSyncOffAsksFirst()
    {
        // Sets the starting mode, so that the switch is on whatever ran before.
        QVERIFY(m_journey->cloud.call("changeRoamingMode", QStringList{"auto", "Cloud", "false", "test"}).ok);
        test::NarvboxWindow narvbox;
        test::RemotePage page("syncassistant/index.html");
        QVERIFY(openSettings(narvbox, page));
        const QString sync = "[aria-labelledby=auto-sync]";
        QVERIFY(page.waitFor(sync + "[aria-checked=true]"));

        // Keeping it: the switch springs back, and the mode stays.
        QVERIFY(page.click(sync));
        QString dialog = narvbox.waitForOverlay();
        QVERIFY(!dialog.isEmpty());
        // The dialog is a window of its own, so the keys go through the display and not the page,
        // and it must be active before they are sent.
        test::xdotool({"windowactivate", "--sync", dialog});
        test::xdotool({"key", "Escape"});
        QVERIFY(page.waitFor(sync + "[aria-checked=true]"));
        // Asks the service itself, as the switch alone would not show that the mode was kept.
        QCOMPARE(cloud::entry(m_journey->cloud.ask("getRoamingMode").resultMap, "roamingmode"), "auto");

        // Confirming it: manual mode.
        QVERIFY(page.click(sync));
        dialog = narvbox.waitForOverlay();
        QVERIFY(!dialog.isEmpty());
        test::xdotool({"windowactivate", "--sync", dialog});
        // Tab moves on from the control that has the focus at first, and space presses the next
        // one.
        test::xdotool({"key", "Tab", "space"});
        QVERIFY(page.waitFor(sync + "[aria-checked=false]"));
        QVERIFY(test::waitFor(
            [&] { return cloud::entry(m_journey->cloud.ask("getRoamingMode").resultMap, "roamingmode") == "manual"; }));
        QVERIFY(narvbox.exits());
    }

    void switchesOutliveARestart()
    {
        const QString entry = autostartEntry();
        // An entry left from earlier would satisfy the wait for the file below.
        QFile::remove(entry);
        {
            test::NarvboxWindow narvbox;
            test::RemotePage page("syncassistant/index.html");
            QVERIFY(openSettings(narvbox, page));
            // Automatic start is off at first, the tray's flashing and the question before deletes on.
            for (const auto& [id, before] :
                 {std::pair{"auto-run", false}, {"tray-flick", true}, {"folder-delete-reminder", true}}) {
                // Each switch must show its first state, then the opposite after one click:
                // auto-run goes from false to true, the other two from true to false.
                const QString row = QString("[aria-labelledby=%1]").arg(id);
                QVERIFY2(page.waitFor(row + QString("[aria-checked=%1]").arg(before ? "true" : "false")), id);
                QVERIFY(page.click(row));
                QVERIFY2(page.waitFor(row + QString("[aria-checked=%1]").arg(before ? "false" : "true")), id);
            }
            QVERIFY(test::waitFor([&] { return QFile::exists(entry); }));
            QVERIFY(narvbox.exits());
        }
        // With the service stopped as well as the program, the states checked below cannot come
        // from the memory of either.
        m_journey->cloud.stop();
        test::NarvboxWindow narvbox;
        test::RemotePage page("syncassistant/index.html");
        QVERIFY(openSettings(narvbox, page));
        QVERIFY(page.waitFor("[aria-labelledby=auto-run][aria-checked=true]"));
        QVERIFY(page.waitFor("[aria-labelledby=tray-flick][aria-checked=false]"));
        QVERIFY(page.waitFor("[aria-labelledby=folder-delete-reminder][aria-checked=false]"));
        // The entry starts this program, as the desktop reads it.
        const QString faults = validationFaults(entry);
        QVERIFY2(faults.isEmpty(), qPrintable(faults));
        QVERIFY(test::readFile(entry).contains("Exec=" + os::paths::program("narvbox").toUtf8()));

        // Off again, and the desktop's entry goes.
        QVERIFY(page.click("[aria-labelledby=auto-run]"));
        QVERIFY(page.waitFor("[aria-labelledby=auto-run][aria-checked=false]"));
        QVERIFY(test::waitFor([&] { return !QFile::exists(entry); }));
        QVERIFY(narvbox.exits());
    }
};

// The class with Q_OBJECT is declared in this source file, so its moc output has to be included
// here.
NARVBOX_X11_TEST(AssistantSettingsJourneysTest)
#include "assistant_settings_journeys_test.moc"
