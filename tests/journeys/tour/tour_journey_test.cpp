#include "platform/os/paths.h"
#include "support/base/display.h"
#include "support/base/documents.h"
#include "support/base/files.h"
#include "support/base/profile.h"
#include "support/base/shots.h"
#include "support/desktop/fake_desktop.h"
#include "support/program/conflict_dialog.h"
#include "support/program/journey.h"
#include "support/program/narvbox_window.h"
#include "support/program/remote_page.h"
#include "support/program/screen.h"
#include "support/program/search_window.h"
#include "support/program/sibling.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using narv::drel::CloudItem;

namespace {

/// The compact window bears the drive's name, in the program's English.
const QString kAssistantTitle = "^Narvbox cloud drive$";
/// How long a plan of the conflict dialog may take from the press that chose it, on a loaded machine.
constexpr int kPlanPatienceMs = 90000;
/// The search window's edge that its shadow takes, which shows what lies behind where no compositor draws the shadow.
constexpr int kSearchShadow = 6;

bool isChecked(test::RemotePage& page, const QString& id)
{
    return page.evaluate(QString("document.getElementById('%1').checked").arg(id)).toBool();
}

} // namespace

/// One person's first hour with Narvbox, through the real program, service, pages and launcher, in the order that the
/// README's tour follows: every road of it leads on from the one before.
class TourJourneyTest : public QObject
{
    Q_OBJECT

    std::optional<test::FakeDesktop> m_desktop;
    std::optional<test::Journey> m_journey;
    const QString m_folder = test::homePath("Trip notes");

    /// Until the cloud holds \a contents as the current version of the file at \a path.
    bool stores(const QString& path, const QByteArray& contents)
    {
        return test::waitFor([&] {
            const CloudItem file = m_journey->cloud.find(path);
            return !file.id.empty() && m_journey->cloud.download(file) == contents;
        });
    }

    /// With a folder for pictures in NARVBOX_SHOTS, as ./dev tour gives, saves what the screen shows of the window
    /// \a id, or of the window in front, under \a name, less \a edge around it. It only looks: without the folder, the
    /// journey is the same.
    static void picture(const QString& name, const QString& id = {}, int edge = 0)
    {
        if (qEnvironmentVariableIsEmpty("NARVBOX_SHOTS"))
            return;
        test::shot(test::screenPicture(id.isEmpty() ? test::xdotool({"getactivewindow"}) : id, -edge), name);
    }

    std::string conflictTask(const CloudItem& file, const QString& local)
    {
        narv::drel::GetConflictFileInfoArg arg;
        arg.fileId = file.id;
        arg.groupId = file.groupId;
        arg.localFilePath = local.toStdString();
        return m_journey->cloud.call<GetConflictFileInfoResult>("getConflictFileInfo", arg).taskId;
    }

private slots:
    void initTestCase()
    {
        // The service starts from this process, and opens folders on the same fake desktop as the program.
        m_desktop.emplace();
        m_journey.emplace(test::Journey::Start::SignedOut);
        test::writeFile(m_folder + "/day one.txt", "We left early.");
        test::writeFile(m_folder + "/maps/route.txt", "North, then east.");
    }

    void cleanupTestCase() { m_journey->end(); }

    void aPersonFollowsTheTour()
    {
        // The first start, as the menu entry makes it: signed in, on the messages.
        auto narvbox = std::make_unique<test::NarvboxWindow>(QStringList{});
        QVERIFY(narvbox->waitUntilShown());
        test::RemotePage firstMessages("msgchannel/dist/index.html");
        QVERIFY(firstMessages.waitUntil(
            "document.visibilityState === 'visible' && !!document.querySelector('[role=tab]')"));
        test::RemotePage home("mine/index.html");
        QVERIFY(!home.evaluate("document.visibilityState === 'visible'").toBool());
        QVERIFY(narvbox->avatar().has_value());

        // The home page, whose texts promise nothing that this installation lacks; then out and in again.
        QVERIFY(narvbox->command({"/tab=RecentFile"}));
        QVERIFY(home.waitFor("#devices text=This computer"));
        QVERIFY(home.waitUntil("(document.querySelector('#desktop-sync .tile-body')?.innerText ?? 'Checking')"
                               "  .indexOf('Checking') < 0"));
        const QString tiles = home.texts(".tile").join('\n');
        for (const QString promise : {"other devices", "your phone", "anywhere"})
            QVERIFY2(!tiles.contains(promise, Qt::CaseInsensitive), qPrintable(tiles));
        const QString menu = narvbox->openUserMenu();
        QVERIFY(!menu.isEmpty());
        // Its last row, "Logout", stands above three spacers of 4 pixels.
        const QRect rows = test::windowGeometry(menu);
        test::clickAt({rows.left() + 40, rows.bottom() - 26});
        QVERIFY(home.click("#sign-in"));
        QVERIFY(home.waitForGone("#sign-in"));
        QVERIFY(home.waitFor("#devices text=This computer"));
        QVERIFY(test::waitFor([&] { return narvbox->avatar().has_value(); }));
        test::xdotool({"mousemove", "0", "0"});
        picture("home", narvbox->id());

        // Adds a sync folder, and watches its files go in Transfers.
        QVERIFY(home.click("#add-sync-folder"));
        QVERIFY(test::answerFileDialog("Choose a Folder to Sync", m_folder));
        QVERIFY(home.waitFor("#sync text=Trip notes >> text=Up to date"));
        QVERIFY(narvbox->command({"/tab=FileTransfer"}));
        test::RemotePage transfers("filetransfer/index.html");
        QVERIFY(transfers.click("text=Finished"));
        QVERIFY(transfers.waitFor(".list-row text=Trip notes"));
        picture("transfers", narvbox->id());
        // Read back only now, since each reading is a download that Transfers lists.
        QVERIFY(stores("Trip notes/day one.txt", "We left early."));
        QVERIFY(stores("Trip notes/maps/route.txt", "North, then east."));
        // An edit goes again, as a new version.
        test::writeFile(m_folder + "/day one.txt", "We left early, in the rain.");
        QVERIFY(stores("Trip notes/day one.txt", "We left early, in the rain."));

        // Shares a folder, and hears of it in the messages, whose card leads to the folder in the file manager.
        QVERIFY(narvbox->command({"/options=sharefolder"}));
        test::RemotePage shares("sharefolder/index.html");
        QVERIFY(shares.click(".page-header #new-shared-folder"));
        QVERIFY(shares.type("#dialog-name", "Family photos"));
        QVERIFY(shares.click("#dialog-confirm"));
        QVERIFY(shares.waitFor("[aria-current] text=Family photos"));
        picture("shared-folders");
        QVERIFY(narvbox->command({"/tab=MsgChannel"}));
        test::RemotePage messages("msgchannel/dist/index.html");
        QVERIFY(messages.click("[role=tab] text=Shares"));
        const QString card = ".card text=You shared the folder “Family photos”.";
        QVERIFY(messages.waitFor(card));
        picture("messages", narvbox->id());
        QVERIFY(messages.click(card + " >> text=Locate"));
        QVERIFY(m_desktop->next().endsWith("Family photos"));

        // A document of the suite: its history restores an older version, through a module of the suite.
        CloudItem report = m_journey->cloud.upload("report.txt", "first draft");
        report = m_journey->cloud.upload("report.txt", "second draft");
        {
            test::Sibling sibling;
            QVERIFY(sibling.show("HistoryDlg path=report.txt entrance=tour"));
            test::RemotePage history("entrance=tour");
            QVERIFY(history.waitFor("[role=row] text=Version 2 >> text=Current"));
            QVERIFY(history.click("[role=row] text=Version 1"));
            QVERIFY(history.click("[role=row] text=Version 1 >> [aria-label=Restore]"));
            QVERIFY(history.waitFor("text=Version restored"));
            QVERIFY(history.waitFor("[role=row] text=Version 3 >> text=Current"));
            picture("history");
        }
        QVERIFY(stores("report.txt", "first draft"));

        // Its copy on this computer is edited while another computer uploads a version of its own: the conflict is
        // settled from Transfers, keeping the later edit, with the other version in the history and backed up.
        const QString local = m_journey->cloud.open(report);
        m_journey->cloud.upload("report.txt", "theirs, from another computer");
        // Versions are told apart by their times in seconds, and the person's edit comes a moment later.
        QTest::qWait(1100);
        test::writeFile(local, "mine, edited on the train");
        QVERIFY(test::waitFor([&] { return !conflictTask(report, local).empty(); }));
        QVERIFY(narvbox->command({"/tab=FileTransfer"}));
        const QString dialog = test::openTheConflictFromTheTransfers(transfers, "report.txt");
        QVERIFY(!dialog.isEmpty());
        picture("conflict", dialog);
        test::pressIn(dialog, {"space"});
        QVERIFY(test::waitFor([&] { return conflictTask(report, local).empty(); }, kPlanPatienceMs));
        QVERIFY(stores("report.txt", "mine, edited on the train"));
        QVERIFY(m_desktop->next().endsWith("/cachebackup"));

        // Finds the document by its name from the header's box, and the minutes by a word inside them, once content
        // search is on.
        const QString minutes = test::homePath("Documents/minutes.docx");
        test::writeFile(minutes, test::docx("The lighthouse budget was approved"));
        QCOMPARE(m_journey->cloud.waitForEnd(m_journey->cloud.startUpload(minutes).taskId).fileState,
                 narv::drel::FileState::Uploaded);
        {
            const QString search = test::searchFromTheHeader(*narvbox, "report");
            QVERIFY(!search.isEmpty());
            const std::optional<QPoint> hit = test::settledLowestHit(search);
            QVERIFY(hit);
            picture("search-by-name", search, kSearchShadow);
            test::clickAt(*hit, 2);
            QVERIFY(m_desktop->next().endsWith("report.txt"));
            test::pressIn(search, {"Escape"});
            QVERIFY(test::waitFor([&] { return !test::windowsBesides(*narvbox, {}).contains(search); }));
        }
        {
            const QString search = test::searchFromTheHeader(*narvbox, "lighthouse");
            QVERIFY(!search.isEmpty());
            // No name holds the word: the empty tab offers to look inside the documents, and its offer turns that on.
            std::optional<QPoint> tryContent;
            QVERIFY(test::waitFor([&] {
                tryContent = test::lowestHit(search);
                const QRect window = test::windowGeometry(search);
                return tryContent && tryContent->y() - window.y() > window.height() / 2;
            }));
            // The share window and the history are still open from before: the offer is the one window that is new.
            const QStringList open = test::windowsBesides(*narvbox, {});
            test::clickAt(*tryContent);
            QStringList offer;
            QVERIFY(test::waitFor([&] { return !(offer = test::windowsBesides(*narvbox, open)).isEmpty(); }));
            QList<QPoint> turnOn;
            QVERIFY(test::waitFor([&] {
                return !(turnOn = test::painted(test::windowGeometry(offer.first()), test::searchHitColour()))
                            .isEmpty();
            }));
            test::clickAt(turnOn.last());
            std::optional<QPoint> hit;
            QVERIFY(test::waitFor(
                [&] {
                    if (!test::clickNextTab(search, true))
                        return false;
                    hit = test::lowestHit(search);
                    return hit && hit->y() < tryContent->y() - 100;
                },
                20000));
            picture("search-by-content", search, kSearchShadow);
            test::clickAt(*hit, 2);
            QVERIFY(m_desktop->next().endsWith("minutes.docx"));
            test::pressIn(search, {"Escape"});
        }

        // Turns a setting off, which a restart keeps.
        QVERIFY(narvbox->command({"/tab=AssistantSettings"}));
        {
            test::RemotePage settings("narvboxsettings/dist/index.html");
            QVERIFY(settings.waitUntil("document.getElementById('radar-wechat')?.checked === true"));
            QVERIFY(settings.click("#radar-wechat"));
            QVERIFY(settings.waitUntil("document.getElementById('radar-wechat').checked === false"));
        }
        QVERIFY(narvbox->exits());
        narvbox = std::make_unique<test::NarvboxWindow>(QStringList{"/tab=AssistantSettings"});
        QVERIFY(narvbox->waitUntilShown());
        {
            test::RemotePage settings("narvboxsettings/dist/index.html");
            QVERIFY(settings.waitUntil("document.getElementById('radar-wechat') !== null"));
            QVERIFY(!isChecked(settings, "radar-wechat"));
            picture("settings", narvbox->id());
        }

        // Moves the cache of cloud files onto a folder of its own, with all that it holds. The service ended with the
        // program, so the test's own client meets the one that the restart began before it hears of the move.
        m_journey->cloud.usedBytes();
        const QString cache = m_journey->cloud.proxy().loginInfo().cloudFileRoot;
        const QByteArray edited = test::readFile(local);
        QVERIFY(narvbox->command({"/options=cachelocator"}));
        {
            test::RemotePage guide("cachelocator/dist/index.html");
            QVERIFY(guide.click("#switch"));
            const QString target = test::homePath("Big disk");
            QVERIFY(QDir().mkpath(target));
            QVERIFY(test::answerFileDialog("Choose a New Place for the Cache", target));
            QVERIFY(guide.waitFor("text=The cache is in its new place"));
            QTRY_COMPARE(m_journey->cloud.proxy().loginInfo().cloudFileRoot, target);
            QCOMPARE(test::readFile(target + local.mid(cache.size())), edited);
            QVERIFY(!QFileInfo::exists(cache));
            picture("cache-moved");
        }
        QVERIFY(narvbox->exits());

        // The compact sync assistant, chosen in the configuration, lists the tasks; its settings lead back.
        {
            QDir().mkpath(os::paths::configDir());
            QFile defaults(os::paths::configDir() + "/defaults.ini");
            QVERIFY(defaults.open(QIODevice::WriteOnly | QIODevice::Truncate));
            defaults.write("[Support]\nSyncAssistantSwitch=true\n");
        }
        narvbox = std::make_unique<test::NarvboxWindow>();
        narvbox->setWindowTitle(kAssistantTitle);
        QVERIFY(narvbox->waitUntilShown());
        {
            test::RemotePage assistant("syncassistant/index.html");
            QVERIFY(assistant.waitFor(".list text=Trip notes"));
            picture("assistant", narvbox->id());
            QVERIFY(narvbox->command({"/from:traymenu"}));
            QVERIFY(assistant.waitFor("text=Use the main window"));
            picture("assistant-settings");
            // Chosen, the main window comes at the next start, and the compact window goes to the tray meanwhile.
            QVERIFY(assistant.click("text=Use the main window"));
            QVERIFY(narvbox->waitUntilHidden());
        }
        QVERIFY(narvbox->exits());
        narvbox = std::make_unique<test::NarvboxWindow>();
        QVERIFY(narvbox->waitUntilShown());
        test::RemotePage homeAgain("mine/index.html");
        QVERIFY(homeAgain.waitFor("#sync text=Trip notes >> text=Up to date"));

        // And ends it, with its service, from the question that Exit asks.
        QVERIFY(narvbox->command({"/action=exitdlg"}));
        const QString question = narvbox->waitForOverlay();
        QVERIFY(!question.isEmpty());
        picture("exit", question);
        test::pressIn(question, {"Return"});
        QVERIFY(narvbox->ended());
        QVERIFY(test::waitFor([] { return test::processes("narvbox-service").isEmpty(); }));
        const QStringList warnings = narvbox->warnings();
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));
    }
};

NARVBOX_X11_TEST(TourJourneyTest)
#include "tour_journey_test.moc"
