#include "core/settings/main_window.h"
#include "platform/os/paths.h"
#include "support/base/display.h"
#include "support/base/files.h"
#include "support/base/shots.h"
#include "support/census/census.h"
#include "support/client/usage_events.h"
#include "support/cloud/cloud.h"
#include "support/desktop/fake_desktop.h"
#include "support/program/journey.h"
#include "support/program/narvbox_window.h"
#include "support/program/remote_page.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>
#include <QLocale>
#include <QProcess>
#include <QScopeGuard>
#include <QScreen>
#include <QTemporaryDir>

namespace {

/// The compact window bears the drive's name, in the program's English.
const QString kWindowTitle = "^Narvbox cloud drive$";

/// The person has chosen the compact assistant in place of the main window; \a more is the rest of the configuration.
void chooseTheAssistant(const QByteArray& more = {})
{
    QDir().mkpath(os::paths::configDir());
    QFile file(os::paths::configDir() + "/defaults.ini");
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("[Support]\nSyncAssistantSwitch=true\n" + more);
}

/// The colour of the buttons of the program's own pages, as the palette names it.
const QColor kAccent("#2563eb");

/// The middle of what the screen shows in exactly \a colour within \a area; none when it shows it nowhere there.
std::optional<QPoint> middleOfPainted(const QRect& area, const QColor& colour)
{
    const QImage picture =
        QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
    QRect covered;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (picture.pixelColor(x, y) == colour)
                covered |= QRect(x, y, 1, 1);
        }
    }
    return covered.isEmpty() ? std::nullopt : std::optional(area.topLeft() + covered.center());
}

/// A copy of the built programs and libraries, in the layout of an installation by which they find each other and
/// their pages: the copy runs its own programs and shows its own pages.
class CopiedInstallation
{
public:
    CopiedInstallation()
    {
        const QString frameworks = os::paths::frameworksDir();
        const QDir root(QDir::cleanPath(os::paths::program("narvbox") + "/../.."));
        m_frameworks = m_dir.filePath(root.relativeFilePath(frameworks));
        m_programs = m_dir.filePath(root.relativeFilePath(QFileInfo(os::paths::program("narvbox")).path()));
        m_complete = copyTree(frameworks, m_frameworks) && copyTree(root.filePath("bin"), m_programs);
    }

    bool isComplete() const { return m_complete; }
    QString program(const QString& name) const { return m_programs + '/' + name; }
    /// The folder of the copy's pages.
    QString pages() const { return m_frameworks + "/addons/narvbox/mui"; }

private:
    static bool copyTree(const QString& from, const QString& to)
    {
        QDirIterator files(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString source = files.next();
            const QString target = to + source.mid(from.size());
            if (!QDir().mkpath(QFileInfo(target).path()) || !QFile::copy(source, target))
                return false;
        }
        return true;
    }

    QTemporaryDir m_dir;
    QString m_frameworks;
    QString m_programs;
    bool m_complete = false;
};

// A search of xdotool matches any of its conditions unless it is told to match them all: without "--all", a window of
// the program would do for a window with a given title.

/// The windows in sight of the program \a narvbox but its main window.
QStringList otherWindowsOf(test::NarvboxWindow& narvbox)
{
    QStringList others =
        test::xdotool({"search", "--all", "--onlyvisible", "--pid", QString::number(narvbox.processId())})
            .split('\n', Qt::SkipEmptyParts);
    others.removeAll(narvbox.id());
    return others;
}

/// Until a window of \a narvbox whose title matches \a pattern is in sight; its id, or empty.
QString windowMatching(test::NarvboxWindow& narvbox, const QString& pattern)
{
    QString window;
    (void)test::waitFor([&] {
        window = test::xdotool({"search", "--all", "--onlyvisible", "--pid", QString::number(narvbox.processId()),
                                "--name", pattern})
                     .section('\n', 0, 0);
        return !window.isEmpty();
    });
    return window;
}

/// A fake desktop for the service too, which starts again with it, and again without it at the end.
class ServiceDesktop
{
public:
    explicit ServiceDesktop(test::Cloud& cloud)
        : m_cloud(cloud)
    {
        m_cloud.stop();
        m_desktop.emplace();
    }
    ~ServiceDesktop()
    {
        m_desktop.reset();
        m_cloud.stop();
    }

    QStringList opened() const { return m_desktop->opened(); }
    void refuseEverything() { m_desktop->refuseEverything(); }

private:
    test::Cloud& m_cloud;
    std::optional<test::FakeDesktop> m_desktop;
};

/// How long a plan of the conflict dialog may take from the press that chose it, on a loaded machine.
constexpr int kPlanPatienceMs = 90000;

} // namespace

/// A person uses the compact sync assistant of the real program, with the real service and launcher.
class AssistantJourneysTest : public QObject
{
    Q_OBJECT

    std::optional<test::Journey> m_journey;
    const QString m_home = test::homePath("assistant");

    /// The task of the conflict between the opened copy \a local of \a file and its cloud version, or empty.
    std::string conflictTask(const narv::drel::CloudItem& file, const QString& local)
    {
        narv::drel::GetConflictFileInfoArg arg;
        arg.fileId = file.id;
        arg.groupId = file.groupId;
        arg.localFilePath = local.toStdString();
        return m_journey->cloud.call<GetConflictFileInfoResult>("getConflictFileInfo", arg).taskId;
    }

    /// The signed-in account becomes the company's that \a account describes, and personal again as the returned
    /// guard goes.
    [[nodiscard]] auto becomeACompanys(const QByteArray& account)
    {
        m_journey->cloud.signIn();
        test::writeFile(os::paths::configDir() + "/account.json", account);
        // The service ended with the program before, and the test's own client hears of the account once it meets the
        // service again.
        m_journey->cloud.usedBytes();
        return qScopeGuard([] { QFile::remove(os::paths::configDir() + "/account.json"); });
    }

private slots:
    void initTestCase()
    {
        chooseTheAssistant();
        m_journey.emplace();
    }

    void cleanup() { m_journey->endPrograms(); }

    void theAssistantListsATransferThatThePersonPausesAndResumes()
    {
        // Slow enough for the person to see it run.
        m_journey->cloud.setSpeedLimit(64 * 1024);
        const auto task =
            m_journey->cloud.startUpload(test::writeFile(m_home + "/Holiday.mov", QByteArray(4 << 20, 'x')));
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
        m_journey->cloud.setSpeedLimit(0);
        QVERIFY(!m_journey->cloud.waitForEnd(task.taskId).taskId.empty());
        QVERIFY(page.waitFor(".list-row text=Done"));
        QVERIFY(narvbox.exits());
    }

    void aFoundFileIsOpenedAndShownInItsFolderUnlessItHasGone()
    {
        ServiceDesktop desktop(m_journey->cloud);
        const QString notes = test::writeFile(m_home + "/Budget notes.txt", "figures");
        const QString other = test::writeFile(m_home + "/Shopping.txt", "bread");
        QVERIFY(!m_journey->cloud.waitForEnd(m_journey->cloud.startUpload(notes).taskId).taskId.empty());
        QVERIFY(!m_journey->cloud.waitForEnd(m_journey->cloud.startUpload(other).taskId).taskId.empty());
        test::NarvboxWindow narvbox;
        narvbox.setWindowTitle(kWindowTitle);
        QVERIFY(narvbox.waitUntilShown());
        test::RemotePage page("syncassistant/index.html");
        QVERIFY(page.waitFor(".list-row text=Shopping.txt"));
        QVERIFY(page.type("input.search", "budget"));
        QVERIFY(page.waitForGone(".list-row text=Shopping.txt"));

        const QString row = ".list-row text=Budget notes.txt";
        const int opened = desktop.opened().size();
        QVERIFY(page.click(row + " >> text=Open"));
        QVERIFY(test::waitFor([&] { return desktop.opened().size() > opened; }));
        QCOMPARE(desktop.opened().value(opened), notes);
        QVERIFY(page.click(row + " >> text=Show in folder"));
        QVERIFY(test::waitFor([&] { return desktop.opened().size() > opened + 1; }));
        QCOMPARE(desktop.opened().value(opened + 1), m_home);

        // The file goes behind the program's back: the "Operation tips" box tells the person so, and nothing opens.
        QVERIFY(QFile::remove(notes));
        QVERIFY(page.click(row + " >> text=Show in folder"));
        QString tips;
        QVERIFY(test::waitFor([&] {
            for (const QString& id : otherWindowsOf(narvbox)) {
                if (test::xdotool({"getwindowgeometry", id}).contains("Geometry: 380x174"))
                    tips = id;
            }
            return !tips.isEmpty();
        }));
        test::xdotool({"windowactivate", "--sync", tips, "key", "Return"});
        QVERIFY(test::waitFor([&] { return !otherWindowsOf(narvbox).contains(tips); }));
        QCOMPARE(desktop.opened().size(), opened + 2);

        // Where the desktop has no program to show the folder or open the file, the page says so, as the transfers
        // do, and offers the path to copy. Not a document of the suite, which its launcher would open and tell of.
        const QString plan = test::writeFile(m_home + "/Plan.md", "steps");
        QVERIFY(!m_journey->cloud.waitForEnd(m_journey->cloud.startUpload(plan).taskId).taskId.empty());
        QVERIFY(page.type("input.search", "plan"));
        const QString planRow = ".list-row text=Plan.md";
        QVERIFY(page.waitFor(planRow));
        desktop.refuseEverything();
        QVERIFY(page.click(planRow + " >> text=Show in folder"));
        QVERIFY(page.waitFor(".toast text=No file manager could open this folder. Copy its path"));
        QVERIFY(page.click(planRow + " >> text=Open"));
        QVERIFY(page.waitFor(".toast text=No program could open this file. Copy its path"));
        QVERIFY(narvbox.exits());
    }

    void aPageWhoseFilesAreGoneIsTriedAgainOnceThenLeavesOnlyFeedback()
    {
        test::FakeDesktop desktop;
        // The feedback page lies on the suite's site, whose address the configuration gives.
        chooseTheAssistant("[Domains]\nget=https://get.test\n");
        const auto configured = qScopeGuard([] { chooseTheAssistant(); });
        const CopiedInstallation installed;
        QVERIFY(installed.isComplete());
        QVERIFY(QDir(installed.pages() + "/default/html/syncassistant").removeRecursively());
        test::UsageEvents usage;
        test::NarvboxWindow narvbox({"/tab=RecentFile"}, installed.program("narvbox"));
        narvbox.setWindowTitle(kWindowTitle);
        QVERIFY(narvbox.waitUntilShown());
        const auto loads = [&] { return usage.events("narvbox_syncassist_loadresult"); };
        // The button of the error page, once it is in sight, with the pointer away from it.
        const auto button = [&] {
            std::optional<QPoint> found;
            test::xdotool({"mousemove", "0", "0"});
            (void)test::waitFor([&] { return (found = middleOfPainted(narvbox.geometry(), kAccent)).has_value(); });
            return found;
        };
        const auto press = [](const QPoint& point) {
            test::xdotool(
                {"mousemove", "--sync", QString::number(point.x()), QString::number(point.y()), "click", "1"});
        };

        // The page is tried at both of its addresses, the second time without a word; then the error page.
        QVERIFY(test::waitFor([&] { return !loads().isEmpty(); }));
        const QVariantMap first = loads().first();
        QCOMPARE(first.value("load_status"), "Load_Failed");
        QCOMPARE(first.value("load_scene"), "Load_AutoRetry");
        QCOMPARE(first.value("load_url_count"), "2");
        QCOMPARE(first.value("index_exists"), "0");
        QVERIFY(first.value("use_local_file") != first.value("last_use_local_file"));

        // "try again", twice, loads it again each time, and fails again.
        for (int retry = 1; retry <= 2; ++retry) {
            const std::optional<QPoint> tryAgain = button();
            QVERIFY(tryAgain);
            press(*tryAgain);
            QVERIFY(test::waitFor([&] { return loads().size() == retry + 1; }));
            QCOMPARE(loads().last().value("load_scene"), "Load_RetryButtonClick");
            QCOMPARE(loads().last().value("load_status"), "Load_Failed");
            QCOMPARE(loads().last().value("err_reload_cnt"), QString::number(retry));
        }
        // Only "feedback" is left: the button opens the feedback page, and the page is not loaded again.
        const std::optional<QPoint> feedback = button();
        QVERIFY(feedback);
        press(*feedback);
        QVERIFY(desktop.next().startsWith("https://get.test/feedback/pc?"));
        QTest::qWait(1000);
        QCOMPARE(loads().size(), 3);
        QVERIFY(narvbox.exits());
    }

    void aConflictIsSettledFromItsRow()
    {
        // Settling it opens the folder of the backup.
        ServiceDesktop desktop(m_journey->cloud);
        const narv::drel::CloudItem file = m_journey->cloud.upload("report.txt", "first");
        const QString local = m_journey->cloud.open(file);
        m_journey->cloud.upload("report.txt", "theirs, from another computer");
        const QByteArray mine = "mine, which is the later and the longer one";
        QFile edit(local);
        QVERIFY(edit.open(QIODevice::WriteOnly | QIODevice::Truncate) && edit.write(mine) == mine.size());
        edit.close();
        QVERIFY(test::waitFor([&] { return !conflictTask(file, local).empty(); }));

        test::NarvboxWindow narvbox;
        narvbox.setWindowTitle(kWindowTitle);
        QVERIFY(narvbox.waitUntilShown());
        test::RemotePage page("syncassistant/index.html");
        const QString row = ".list-row text=report.txt";
        const test::UsageEvents usage;
        QVERIFY(page.click(row + " >> text=Settle the conflict"));
        const QString dialog = windowMatching(narvbox, "^Conflicting files$");
        QVERIFY(!dialog.isEmpty());
        // The dialog first shows that it loads, and takes no key: it tells once it shows both versions.
        QVERIFY(test::waitFor([&] { return !usage.events("zyk_cooperationarea_sync_conflict_popupshow").isEmpty(); }));
        // The later version, the person's edit, is chosen, and its OK has the focus.
        test::xdotool({"windowactivate", "--sync", dialog});
        test::xdotool({"key", "--clearmodifiers", "--delay", "50", "space"});
        QVERIFY(test::waitFor([&] { return conflictTask(file, local).empty(); }, kPlanPatienceMs));
        QVERIFY(page.waitForGone(row + " >> text=Settle the conflict"));
        QCOMPARE(test::readFile(local), mine);
        QVERIFY(narvbox.exits());
    }

    void theToolBoxOpensTheHomePageAndTheMessagesWhoseUnreadCountIsReadAndCleared()
    {
        // A folder shared from another program is told of in the messages: one unread.
        QVERIFY(m_journey->cloud.ask("createLinkFolder", {{"name", "Team"}}).ok);
        test::NarvboxWindow narvbox;
        narvbox.setWindowTitle(kWindowTitle);
        QVERIFY(narvbox.waitUntilShown());
        test::RemotePage page("syncassistant/index.html");
        // With what the journeys before told of, such as a conflict.
        const QString badge = ".tool text=Messages >> .badge";
        QVERIFY(page.waitFor(badge));
        const int unread = page.text(badge).toInt();
        QVERIFY(unread >= 1);

        QVERIFY(page.click(".tool text=Home page"));
        const QString tools = windowMatching(narvbox, "Tools$");
        QVERIFY(!tools.isEmpty());
        // Waited for: the window can be found before its size is applied.
        QVERIFY(test::waitFor([&] { return test::xdotool({"getwindowgeometry", tools}).contains("780x500"); }));
        test::RemotePage home("mine/index.html");
        QVERIFY(home.waitFor(".home-head h1"));
        // What the person sees of it, below its head: the home page, whole.
        QStringList faults = test::census::nothingToSee(tools, 40, home);
        faults += test::census::headFaults(tools, test::census::Head::Drawn);
        faults += test::census::cutTexts(home);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));

        QVERIFY(page.click(".tool text=Messages"));
        const QString messages = windowMatching(narvbox, "Messages$");
        QVERIFY(!messages.isEmpty());
        test::RemotePage channel("msgchannel/dist/index.html");
        faults = test::census::nothingToSee(messages, 40, channel);
        faults += test::census::headFaults(messages, test::census::Head::Drawn);
        faults += test::census::cutTexts(channel);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
        // Read, the message leaves the count on the assistant's entry.
        QVERIFY(channel.click("[role=tab] text=Shares"));
        QVERIFY(channel.waitFor("text=Team"));
        QVERIFY(channel.click("text=Mark all read"));
        QVERIFY(page.waitUntil(
            QString("Number(document.querySelector('.tool .badge')?.textContent ?? 0) < %1").arg(unread)));

        // Closed as a person closes it, through the window manager.
        test::xdotool({"windowactivate", "--sync", messages, "key", "--clearmodifiers", "alt+F4"});
        QVERIFY(test::waitFor([&] { return !otherWindowsOf(narvbox).contains(messages); }));
        // The command line of the tray's message entry opens the same window.
        QVERIFY(narvbox.command({"/tab:MsgChannel"}));
        QVERIFY(!windowMatching(narvbox, "Messages$").isEmpty());
        QVERIFY(narvbox.exits());
    }

    void hoveringTheAccountButtonShowsTheCompanysPanelAlone()
    {
        const auto personal = becomeACompanys(R"({"companyId": 77, "companyName": "Acme", "companyPackage": "Team"})");
        QVERIFY(test::waitFor([&] { return m_journey->cloud.proxy().loginInfo().companyAccount; }));
        test::NarvboxWindow narvbox;
        narvbox.setWindowTitle(kWindowTitle);
        QVERIFY(narvbox.waitUntilShown());
        test::RemotePage page("syncassistant/index.html");
        QVERIFY(page.waitFor("[aria-label=Account]"));
        const QStringList centre =
            page.evaluate("(() => { const box = document.querySelector('[aria-label=Account]')"
                          ".getBoundingClientRect(); return `${Math.round(box.x + box.width / 2)},"
                          "${Math.round(box.y + box.height / 2)}`; })()")
                .toString()
                .split(',');
        QCOMPARE(centre.size(), 2);
        const QRect window = narvbox.geometry();
        const QStringList before = otherWindowsOf(narvbox);

        // The pointer on the account button: the panel stands under it, at the window's corner.
        test::xdotool({"mousemove", QString::number(window.x() + centre[0].toInt()),
                       QString::number(window.y() + centre[1].toInt())});
        const QString where = QString("Position: %1,%2").arg(window.x() + 25).arg(window.y() + 90);
        // Among the new windows, as a tooltip may come too.
        QString panel;
        QStringList seen;
        QVERIFY2(test::waitFor([&] {
                     seen.clear();
                     for (const QString& other : otherWindowsOf(narvbox)) {
                         if (before.contains(other))
                             continue;
                         const QString geometry = test::xdotool({"getwindowgeometry", other});
                         seen << geometry.simplified();
                         if (geometry.contains(where))
                             panel = other;
                     }
                     return !panel.isEmpty();
                 }),
                 qPrintable(seen.join(" | ") + " rather than " + where));
        // It stays while the pointer rests there, alone: no tooltip of the button comes over it.
        QTest::qWait(1500);
        QStringList more = otherWindowsOf(narvbox);
        for (const QString& known : before + QStringList{panel})
            more.removeAll(known);
        QVERIFY2(more.isEmpty(), qPrintable("Over the panel: " + more.join(' ')));
        QVERIFY(otherWindowsOf(narvbox).contains(panel));
        const QStringList faults = test::census::placementFaults(panel);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
        // It goes once the pointer has left both.
        test::xdotool({"mousemove", QString::number(window.x() - 200), QString::number(window.y() - 200)});
        QVERIFY(test::waitFor([&] { return !otherWindowsOf(narvbox).contains(panel); }));
        QVERIFY(narvbox.exits());
    }

    void aSyncFolderIsTurnedOffAndItsRecordGoesWithIt()
    {
        const QString folder = m_home + "/Trip notes";
        test::writeFile(folder + "/day one.txt", "sun");
        QVERIFY(m_journey->cloud.ask("addSyncFolder", {{"localPath", folder}, {"callFrom", "test"}}).ok);
        const auto syncs = [&] {
            return cloud::entry(m_journey->cloud.ask("getSyncFolderList").resultMap, "localSyncFolderList")
                .contains("Trip notes");
        };
        QVERIFY(syncs());
        const QString row = ".list-row text=Trip notes";
        {
            test::NarvboxWindow narvbox;
            narvbox.setWindowTitle(kWindowTitle);
            QVERIFY(narvbox.waitUntilShown());
            test::RemotePage page("syncassistant/index.html");
            // Once it has synced, as a person finds it.
            QVERIFY(page.waitFor(row + " >> text=Done"));
            // The dialog that asks, 420 pixels wide, beside the compact window; "disable sync" comes before "keep
            // in sync". It names the product as the other windows do, and tells what is true here.
            const auto ask = [&] {
                QString dialog;
                if (!page.rightClick(row) || !page.click("text=Stop syncing and remove"))
                    return dialog;
                std::ignore = test::waitFor([&] {
                    for (const QString& id : otherWindowsOf(narvbox)) {
                        if (test::xdotool({"getwindowgeometry", id}).contains("Geometry: 420x"))
                            dialog = id;
                    }
                    return !dialog.isEmpty();
                });
                return dialog;
            };
            QString dialog = ask();
            QVERIFY(!dialog.isEmpty());
            QStringList faults = test::census::headFaults(dialog, test::census::Head::Drawn);
            faults += test::census::nothingToSee(dialog, 48);
            // It stands over the compact window, as its question, inside the screen's work area.
            faults += test::census::placementFaults(dialog);
            // The keyboard answers it too: Esc, last, closes it, and the sync stays.
            faults += test::census::keyFaults(dialog, true);
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
            QVERIFY(syncs());
            dialog = ask();
            QVERIFY(!dialog.isEmpty());
            test::xdotool({"windowactivate", "--sync", dialog});
            test::xdotool({"key", "shift+Tab", "space"});
            QVERIFY(test::waitFor([&] { return !syncs(); }));
            // The record goes with the sync: from the list, and with it its menu that offered to stop it.
            QVERIFY(page.waitForGone(row));
            QVERIFY(narvbox.exits());
        }
        // Nor does it come back after a restart.
        m_journey->cloud.stop();
        test::NarvboxWindow narvbox;
        narvbox.setWindowTitle(kWindowTitle);
        QVERIFY(narvbox.waitUntilShown());
        test::RemotePage page("syncassistant/index.html");
        QVERIFY(page.waitFor(".list"));
        QVERIFY(page.waitUntil("!document.body.innerText.includes('Listing your tasks')"));
        QCOMPARE(page.count(row), 0);
        QVERIFY(narvbox.exits());
    }

    void eachLoadIsToldWithItsOwnCodeAndAReleasedPageIsNoCrash()
    {
        // The window lets its page go after a second out of sight.
        narvbox::settings::pagesKeptHiddenSeconds.set(1);
        const auto restored = qScopeGuard([] { narvbox::settings::pagesKeptHiddenSeconds.remove(); });
        test::UsageEvents usage;
        test::NarvboxWindow narvbox;
        narvbox.setWindowTitle(kWindowTitle);
        QVERIFY(narvbox.waitUntilShown());
        const auto loads = [&] { return usage.events("narvbox_syncassist_loadresult"); };
        QVERIFY(test::waitFor([&] { return !loads().isEmpty(); }));
        const QVariantMap first = loads().first();
        QCOMPARE(first.value("load_status"), "Load_Finished");
        QCOMPARE(first.value("load_code"), "200");
        QVERIFY2(first.value("load_with_code").toString().contains("code:200"),
                 qPrintable(first.value("load_with_code").toString()));
        QVERIFY2(first.value("load_finished").toString().startsWith("ok:1"),
                 qPrintable(first.value("load_finished").toString()));

        // Out of sight, to the tray, and back: the page loads again, as the first time, and says so.
        test::xdotool({"windowactivate", "--sync", narvbox.id(), "key", "--clearmodifiers", "alt+F4"});
        // The first close offers a desktop shortcut, which the person declines: "Cancel" holds the focus.
        if (const QString offer = narvbox.waitForOverlay(); !offer.isEmpty())
            test::xdotool({"windowactivate", "--sync", offer, "key", "--clearmodifiers", "space"});
        QVERIFY(narvbox.waitUntilHidden());
        QTest::qWait(3000);
        QVERIFY(narvbox.command({"/from=tray"}));
        QVERIFY(narvbox.waitUntilShown());
        QVERIFY(test::waitFor([&] { return loads().size() >= 2; }));
        const QVariantMap again = loads().at(1);
        QCOMPARE(again.value("load_scene"), "Load_Default");
        QCOMPARE(again.value("load_status"), "Load_Finished");
        QCOMPARE(again.value("load_code"), "200");
        QVERIFY(again.value("load_with_code").toString().contains("code:200"));
        test::RemotePage page("syncassistant/index.html");
        QVERIFY(page.waitFor(".list"));
        QVERIFY(narvbox.exits());
    }

    void theAccountCornerAndAFilesHistoryAreOnThePage()
    {
        m_journey->cloud.upload("minutes.txt", "first draft");
        m_journey->cloud.upload("minutes.txt", "second draft, longer");
        test::NarvboxWindow narvbox;
        narvbox.setWindowTitle(kWindowTitle);
        QVERIFY(narvbox.waitUntilShown());
        test::RemotePage page("syncassistant/index.html");
        // The membership, the cloud's space and the way to more.
        QVERIFY(page.waitFor(".user-frame .membership text=Member"));
        // Without a quota, the space is that of this computer's disk, and said so.
        QVERIFY(page.waitFor(".user-frame .space-bar text=free on this computer"));
        // The file's rows alone, which all have room.
        QVERIFY(page.type("input.search", "minutes"));
        QVERIFY(test::waitFor([&] { return page.count(".list-row") == 2; }));
        const QStringList faults = test::census::cutTexts(page);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
        test::shot(test::screenPicture(narvbox.id()), "assistant-account-corner");
        // More is the online cloud's, which the local account is told of.
        const QStringList before = otherWindowsOf(narvbox);
        QVERIFY(page.click(".user-frame >> button text=Upgrade"));
        QString notice;
        QVERIFY(test::waitFor([&] {
            for (const QString& id : otherWindowsOf(narvbox)) {
                if (!before.contains(id))
                    notice = id;
            }
            return !notice.isEmpty();
        }));
        // Named for what was asked for, as every notice of what this installation does not offer.
        QCOMPARE(test::xdotool({"getwindowname", notice}).trimmed(), "Memberships");
        test::xdotool({"windowactivate", "--sync", notice, "key", "--clearmodifiers", "Return"});

        // The file's history, newest first.
        const QString row = ".list-row text=minutes.txt";
        QVERIFY(page.waitFor(row));
        QVERIFY(page.rightClick(row));
        QVERIFY(page.click("[role=menuitem] text=History"));
        QVERIFY(page.waitFor(".history-row text=version 2"));
        QCOMPARE(page.texts(".history-row").size(), 2);
        QVERIFY(page.texts(".history-row").last().contains("Created"));
        test::shot(test::screenPicture(narvbox.id()), "assistant-file-history");
        QVERIFY(page.click("[aria-label='Back to the tasks']"));
        QVERIFY(page.waitFor(row));
        QVERIFY(narvbox.exits());
    }

    void aFilesHistoryIsOfferedOnceThePersonSignsInWhileThePageIsOpen()
    {
        m_journey->cloud.upload("agenda.txt", "first draft");
        m_journey->cloud.upload("agenda.txt", "second draft");
        m_journey->cloud.signOut();
        test::NarvboxWindow narvbox;
        narvbox.setWindowTitle(kWindowTitle);
        QVERIFY(narvbox.waitUntilShown());
        test::RemotePage page("syncassistant/index.html");
        QVERIFY(page.waitFor(".list"));
        QVERIFY(test::waitFor([&] { return page.count(".list-row") == 0; }));

        m_journey->cloud.signIn();
        const QString row = ".list-row text=agenda.txt";
        QVERIFY(page.waitFor(row));
        QVERIFY(page.rightClick(row));
        QVERIFY2(page.waitFor("[role=menuitem] text=History"), qPrintable(page.texts("[role=menuitem]").join('|')));
        test::shot(test::screenPicture(narvbox.id()), "assistant-history-after-sign-in");
        QVERIFY(page.click("[role=menuitem] text=History"));
        QVERIFY(page.waitFor(".history-row text=version 2"));
        QVERIFY(narvbox.exits());
    }

    void aCompanyAccountsCornerShowsItsPackageUntilItEnds()
    {
        const QDateTime end = QDateTime::currentDateTimeUtc().addDays(40);
        const auto personal = becomeACompanys(QString(R"({"companyId": 77, "companyName": "Acme",)"
                                                      R"( "companyPackage": "Team plus", "companyPackageExpiry": %1})")
                                                  .arg(end.toSecsSinceEpoch())
                                                  .toUtf8());
        QVERIFY(test::waitFor([&] { return m_journey->cloud.proxy().loginInfo().companyAccount; }));
        test::NarvboxWindow narvbox;
        narvbox.setWindowTitle(kWindowTitle);
        QVERIFY(narvbox.waitUntilShown());
        test::RemotePage page("syncassistant/index.html");
        // The company's package in place of the person's membership, with the day that it ends.
        QVERIFY(page.waitFor(".user-frame .membership text=Team plus"));
        const QString until = "Until " + QLocale(QLocale::English).toString(end.toLocalTime().date(), "MMM d, yyyy");
        QVERIFY2(page.waitFor(".user-frame text=" + until), qPrintable(page.texts(".user-frame").join('|')));
        QVERIFY(page.waitFor(".user-frame .space-bar"));
        const QStringList faults = test::census::cutTexts(page);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
        test::shot(test::screenPicture(narvbox.id()), "assistant-company-corner");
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
