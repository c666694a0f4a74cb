#include "platform/os/desktop_entry.h"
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

const QString kWindowTitle = "^Narvbox cloud drive$";

void chooseTheAssistant()
{
    QDir().mkpath(os::paths::configDir());
    QFile file(os::paths::configDir() + "/defaults.ini");
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("[Support]\nSyncAssistantSwitch=true\n");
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

    std::optional<test::Cloud> m_cloud;

    QString cacheRoot() const { return m_cloud->proxy().loginInfo().cloudFileRoot; }

    /// Opens the program in the compact window, and its settings from the tray's entry.
    bool openSettings(test::NarvboxWindow& narvbox, test::RemotePage& page)
    {
        narvbox.setWindowTitle(kWindowTitle);
        return narvbox.waitUntilShown() && page.waitFor(".list") && narvbox.command({"/from:traymenu"})
               && page.waitFor("text=Cache of cloud files");
    }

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

    void theTraysSettingsEntryOpensTheSettings()
    {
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

    void clearingTheCacheKeepsAnEditThatIsNotInTheCloud()
    {
        m_cloud->open(m_cloud->upload("fetched.txt", QByteArray(256 * 1024, 'f')));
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
        QVERIFY(test::waitFor([&] { return sizeText(page) != before && !sizeText(page).contains("Measuring"); }));
        QVERIFY(sizeText(page).endsWith(" B"));
        QCOMPARE(test::readFile(edit), "only here");
        QVERIFY(!QFile::exists(cacheRoot() + "/fetched.txt"));
        QVERIFY(narvbox.exits());
    }

    void turningSyncOffAsksFirst()
    {
        QVERIFY(m_cloud->call("changeRoamingMode", QStringList{"auto", "Cloud", "false", "test"}).ok);
        test::NarvboxWindow narvbox;
        test::RemotePage page("syncassistant/index.html");
        QVERIFY(openSettings(narvbox, page));
        const QString sync = "[aria-labelledby=auto-sync]";
        QVERIFY(page.waitFor(sync + "[aria-checked=true]"));

        // Keeping it: the switch springs back, and the mode stays.
        QVERIFY(page.click(sync));
        QString dialog = narvbox.waitForOverlay();
        QVERIFY(!dialog.isEmpty());
        test::xdotool({"windowactivate", "--sync", dialog});
        test::xdotool({"key", "Escape"});
        QVERIFY(page.waitFor(sync + "[aria-checked=true]"));
        QCOMPARE(cloud::entry(m_cloud->ask("getRoamingMode").resultMap, "roamingmode"), "auto");

        // Confirming it: manual mode.
        QVERIFY(page.click(sync));
        dialog = narvbox.waitForOverlay();
        QVERIFY(!dialog.isEmpty());
        test::xdotool({"windowactivate", "--sync", dialog});
        test::xdotool({"key", "Tab", "space"});
        QVERIFY(page.waitFor(sync + "[aria-checked=false]"));
        QVERIFY(test::waitFor(
            [&] { return cloud::entry(m_cloud->ask("getRoamingMode").resultMap, "roamingmode") == "manual"; }));
        QVERIFY(narvbox.exits());
    }

    void switchesOutliveARestart()
    {
        const QString entry = os::autostartEntryPath("narvbox");
        QFile::remove(entry);
        {
            test::NarvboxWindow narvbox;
            test::RemotePage page("syncassistant/index.html");
            QVERIFY(openSettings(narvbox, page));
            // Automatic start is off at first, the tray's flashing and the question before deletes on.
            for (const auto& [id, before] :
                 {std::pair{"auto-run", false}, {"tray-flick", true}, {"folder-delete-reminder", true}}) {
                const QString row = QString("[aria-labelledby=%1]").arg(id);
                QVERIFY2(page.waitFor(row + QString("[aria-checked=%1]").arg(before ? "true" : "false")), id);
                QVERIFY(page.click(row));
                QVERIFY2(page.waitFor(row + QString("[aria-checked=%1]").arg(before ? "false" : "true")), id);
            }
            QVERIFY(test::waitFor([&] { return QFile::exists(entry); }));
            QVERIFY(narvbox.exits());
        }
        m_cloud->stop();
        test::NarvboxWindow narvbox;
        test::RemotePage page("syncassistant/index.html");
        QVERIFY(openSettings(narvbox, page));
        QVERIFY(page.waitFor("[aria-labelledby=auto-run][aria-checked=true]"));
        QVERIFY(page.waitFor("[aria-labelledby=tray-flick][aria-checked=false]"));
        QVERIFY(page.waitFor("[aria-labelledby=folder-delete-reminder][aria-checked=false]"));
        QVERIFY(test::readFile(entry).contains("Exec="));

        // Off again, and the desktop's entry goes.
        QVERIFY(page.click("[aria-labelledby=auto-run]"));
        QVERIFY(page.waitFor("[aria-labelledby=auto-run][aria-checked=false]"));
        QVERIFY(test::waitFor([&] { return !QFile::exists(entry); }));
        QVERIFY(narvbox.exits());
    }
};

NARVBOX_X11_TEST(AssistantSettingsJourneysTest)
#include "assistant_settings_journeys_test.moc"
