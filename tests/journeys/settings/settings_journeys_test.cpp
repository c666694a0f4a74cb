/*
 * Drives the settings pages of the running program through clicks and key presses, then checks the
 * outcome on the page and, for most settings, also in the service's answers or in files on disk.
 * One journey is made before the first test and shared by the rest, so cloud state and cached
 * files carry over from test to test. Each test signs in, starts the program on a tab, attaches to
 * that tab's page and waits for its controls before touching them. Changes travel through the
 * program to the service, so results are polled rather than read once.
 */
#include "platform/os/desktop_entry.h"
#include "support/base/display.h"
#include "support/base/files.h"
#include "support/program/journey.h"
#include "support/program/narvbox_window.h"
#include "support/program/remote_page.h"
#include "support/program/screen.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

/// The "Close" button of the dialog that asks before cloud sync goes off: the last of its bottom row.
void confirmTurningSyncOff(const QString& dialog)
{
    // The offsets count from the dialog's bottom right corner, so its width and height do not
    // matter. A 400 by 200 dialog at (100, 100) has its QRect corner at (499, 299), which puts the
    // click at (454, 251).
    const QRect frame = test::windowGeometry(dialog);
    const QPoint button = frame.bottomRight() - QPoint(45, 48);
    test::xdotool({"mousemove", "--sync", QString::number(button.x()), QString::number(button.y()), "click", "1"});
}

// Reads the state once, without waiting. The element must already be on the page and settled, so
// callers wait for that first.
bool isChecked(test::RemotePage& page, const QString& id)
{
    return page.evaluate(QString("document.getElementById('%1').checked").arg(id)).toBool();
}

QString autostartEntry()
{
    return os::autostartEntryPath("narvbox");
}

} // namespace

/// What a person does on the settings tabs of the real program, with the real service.
class SettingsJourneysTest : public QObject
{
    Q_OBJECT

    std::optional<test::Journey> m_journey;

    // Asks the service afresh on each call, so it tells what is stored, whatever the page's switch
    // shows.
    QString roamingMode()
    {
        const auto answer = m_journey->cloud.ask("getRoamingMode");
        return cloud::entry(answer.resultMap, "roamingmode");
    }

private slots:
    void initTestCase() { m_journey.emplace(test::Journey::Start::SignedOut); }

    // Qt Test runs this after each test, also when a failed QVERIFY has returned before
    // narvbox.exits(), so no program stays open into the next test.
    void cleanup() { m_journey->endPrograms(); }

    void turningCloudSyncOffAsksFirst()
    {
        m_journey->cloud.signIn();
        // The mode is set before the program starts, so the switch comes up on and the first click
        // is one that turns it off.
        QVERIFY(m_journey->cloud.call("changeRoamingMode", QStringList{"auto"}).ok);
        test::NarvboxWindow narvbox({"/tab=CloudMgr"});
        QVERIFY2(narvbox.waitUntilShown(), qPrintable(narvbox.warnings().join(QChar(10))));
        test::RemotePage page("cloudsettings/dist/index.html");
        // While the element is missing, ?. yields undefined, which is not true, so the wait goes
        // on instead of raising an error.
        QVERIFY(page.waitUntil("document.getElementById('cloud-sync')?.checked === true"));

        // Kept on: the switch springs back.
        QVERIFY(page.click("#cloud-sync"));
        QString dialog = narvbox.waitForOverlay();
        QVERIFY(!dialog.isEmpty());
        // The dialog is made the active window first, because the key goes to whichever window has
        // the focus.
        test::xdotool({"windowactivate", "--sync", dialog, "key", "Escape"});
        QVERIFY(page.waitUntil("document.getElementById('cloud-sync').checked === true"));
        // The switch must be enabled again before the second click further down, as a disabled one
        // would ignore it.
        QVERIFY(page.waitUntil("!document.getElementById('cloud-sync').disabled"));
        QCOMPARE(roamingMode(), "auto");

        // Confirmed: the documents sync by hand from now on.
        QVERIFY(page.click("#cloud-sync"));
        dialog = narvbox.waitForOverlay();
        QVERIFY(!dialog.isEmpty());
        confirmTurningSyncOff(dialog);
        // The click returns before the new mode has reached the service, so the mode is polled.
        QVERIFY(test::waitFor([&] { return roamingMode() == "manual"; }));
        QVERIFY(page.waitUntil("document.getElementById('cloud-sync').checked === false"));
        QVERIFY(narvbox.exits());
    }

    void startUpAndRadarChoicesOutliveARestart()
    {
        m_journey->cloud.signIn();
        // Start-up is switched on through the service, which writes the autostart entry. The click
        // below then has something to turn off and a file to remove.
        QVERIFY(m_journey->cloud.ask("setNarvBoxAutoRunStatus", {{"autoRun", "true"}}).ok);
        QVERIFY(QFile::exists(autostartEntry()));
        {
            // This block ends the first program and its page before the second ones are made, so
            // the later checks see stored choices and not what the first run held in memory.
            test::NarvboxWindow narvbox({"/tab=AssistantSettings"});
            QVERIFY2(narvbox.waitUntilShown(), qPrintable(narvbox.warnings().join(QChar(10))));
            test::RemotePage page("narvboxsettings/dist/index.html");
            QVERIFY(page.waitUntil("document.getElementById('auto-run')?.checked === true"));
            QVERIFY(page.waitUntil("document.getElementById('radar-wechat')?.checked === true"));
            QVERIFY(page.click("#auto-run"));
            QVERIFY(page.click("#radar-wechat"));
            QVERIFY(test::waitFor([] { return !QFile::exists(autostartEntry()); }));
            QVERIFY(page.waitUntil("document.getElementById('radar-wechat').checked === false"));
            QVERIFY(narvbox.exits());
        }
        test::NarvboxWindow narvbox({"/tab=AssistantSettings"});
        QVERIFY2(narvbox.waitUntilShown(), qPrintable(narvbox.warnings().join(QChar(10))));
        test::RemotePage page("narvboxsettings/dist/index.html");
        // An unchecked box looks the same before and after its value has loaded. Waiting until the
        // switch is no longer busy keeps the check below from passing too early.
        QVERIFY(page.waitUntil("document.getElementById('auto-run')?.ariaBusy === 'false'"));
        QVERIFY(page.waitUntil("document.getElementById('radar-wechat') !== null"));
        QVERIFY(!isChecked(page, "auto-run"));
        QVERIFY(!isChecked(page, "radar-wechat"));
        QVERIFY(!QFile::exists(autostartEntry()));
        // And on again, which the radar keeps as well.
        QVERIFY(page.click("#radar-wechat"));
        QVERIFY(page.waitUntil("document.getElementById('radar-wechat').checked === true"));
        QVERIFY(narvbox.exits());
    }

    void aPersonsOwnFoldersAreUpdatedAutomaticallyWithoutAMembership()
    {
        m_journey->cloud.signIn();
        test::NarvboxWindow narvbox({"/tab=CloudMgr"});
        QVERIFY2(narvbox.waitUntilShown(), qPrintable(narvbox.warnings().join(QChar(10))));
        test::RemotePage page("cloudsettings/dist/index.html");
        // The selector uses single quotes inside, so the script further down can wrap it in double
        // quotes.
        const QString folderSwitch = "[aria-label='Keep My Cloud Documents up to date']";
        QVERIFY(page.waitFor(folderSwitch));
        QVERIFY(page.click(folderSwitch));
        // Looks the folder up in the service's own list. An answer without a "list" gives an empty
        // array, for which any_of is false, so the polling simply continues.
        const auto kept = [&] {
            const auto answer = m_journey->cloud.ask("getSpecialInfoList");
            const QJsonArray folders =
                QJsonDocument::fromJson(cloud::entry(answer.resultMap, "response").toUtf8())["list"].toArray();
            return std::any_of(folders.begin(), folders.end(), [](const QJsonValue& folder) {
                return folder["name"] == "My Cloud Documents" && folder["autoUpdateType"].toInt() == 1;
            });
        };
        QVERIFY(test::waitFor(kept));
        QVERIFY(page.waitUntil(QString("document.querySelector(\"%1\").checked").arg(folderSwitch)));
        // Checked after both the service and the page have taken the change, so a message window
        // raised on the way would be up by now.
        QCOMPARE(test::windowsNamed("Hint"), QStringList());
        QVERIFY(narvbox.exits());
    }

    void theCacheSizeFollowsTheCacheWhileThePageIsOpen()
    {
        m_journey->cloud.signIn();
        test::NarvboxWindow narvbox({"/tab=AssistantSettings"});
        QVERIFY2(narvbox.waitUntilShown(), qPrintable(narvbox.warnings().join(QChar(10))));
        test::RemotePage page("narvboxsettings/dist/index.html");
        // Relies on an empty cache. Tests run in the order they are declared, and none before this
        // one opens a cloud file.
        QVERIFY(page.waitFor("#cache-size-detail text=0 B"));
        QVERIFY(page.waitUntil("document.getElementById('clear-cache').disabled"));

        // A file that is opened comes into the cache, and the page says so.
        m_journey->cloud.open(m_journey->cloud.upload("opened.txt", QByteArray(300'000, 'o')));
        // 300,000 bytes / 1024 = 292.97, shown rounded as 293 KB.
        QVERIFY(page.waitFor("#cache-size-detail text=293 KB"));
        QVERIFY(page.waitUntil("!document.getElementById('clear-cache').disabled"));

        QVERIFY(page.click("#clear-cache"));
        QVERIFY(page.click("#dialog-confirm"));
        QVERIFY(page.waitFor("text=The cache is cleared."));
        // The size is awaited on its own, since the message and the new figure need not appear
        // together.
        QVERIFY(page.waitFor("#cache-size-detail text=0 B"));
        QCOMPARE(page.text("#clear-cache"), "Clear cache");
        QVERIFY(narvbox.exits());
    }

    void clearingTheCacheLeavesEditsAndBackups()
    {
        m_journey->cloud.signIn();
        // The root is read after signing in, and the files below are written straight into it,
        // past the service.
        const QString root = m_journey->cloud.proxy().loginInfo().cloudFileRoot;
        const QString fetched = m_journey->cloud.open(m_journey->cloud.upload("fetched.txt", QByteArray(300'000, 'f')));
        test::writeFile(root + "/added.txt", "an edit that is not stored yet");
        test::writeFile(root + "/cachebackup/fetched.CONFLICTBK1.txt", "a backup");

        test::NarvboxWindow narvbox({"/tab=AssistantSettings"});
        QVERIFY2(narvbox.waitUntilShown(), qPrintable(narvbox.warnings().join(QChar(10))));
        test::RemotePage page("narvboxsettings/dist/index.html");
        QVERIFY(page.waitFor("#cache-size-detail text=KB"));
        const QString before = page.text("#cache-size-detail");
        // The two small files add 30 and 8 bytes: 300,038 / 1024 = 293.005, still 293 KB.
        QVERIFY2(before.startsWith("293 KB"), qPrintable(before));

        QVERIFY(page.click("#clear-cache"));
        QVERIFY(page.click("#dialog-confirm"));
        QVERIFY(page.waitFor("text=The cache is cleared."));
        // Waits for the old figure to go, because the next line reads the text just once.
        QVERIFY(page.waitUntil("!document.getElementById('cache-size-detail').textContent.startsWith('293 KB')"));
        // What remains is the unsaved edit and the backup, 30 + 8 = 38 bytes. Changing either text
        // above changes this figure.
        QVERIFY2(page.text("#cache-size-detail").startsWith("38 B"), qPrintable(page.text("#cache-size-detail")));
        QVERIFY(!QFile::exists(fetched));
        QCOMPARE(test::readFile(root + "/added.txt"), "an edit that is not stored yet");
        QCOMPARE(test::readFile(root + "/cachebackup/fetched.CONFLICTBK1.txt"), "a backup");
        QVERIFY(narvbox.exits());
    }
};

NARVBOX_X11_TEST(SettingsJourneysTest)
#include "settings_journeys_test.moc"
