#include "platform/os/paths.h"
#include "support/base/display.h"
#include "support/base/files.h"
#include "support/base/shots.h"
#include "support/census/census.h"
#include "support/cloud/cloud.h"
#include "support/desktop/fake_desktop.h"
#include "support/program/browser_pages.h"
#include "support/program/journey.h"
#include "support/program/narvbox_window.h"
#include "support/program/remote_page.h"
#include "support/program/screen.h"
#include "support/program/search_window.h"
#include "support/program/sibling.h"
#include "support/program/user_menus.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QScopeGuard>

using test::census::Head;

namespace {

/// The program's way of showing itself that a row needs: its main window, or the compact sync assistant, which the
/// person chooses in the configuration and which stays on top of the other windows.
enum class Mode { MainWindow, Assistant };

/// The checks, each of which a row may know to fail until its mend.
enum class Check { NothingToSee, Heads, CutTexts, Keys, Placement, Edge };

const char* const kCheckNames[] = {"nothing to see", "heads", "cut texts", "keys", "placement", "edge"};

struct Census;

/// What a row opened: the window manager's id of the window, and the address of its page, if it is one.
struct Opened
{
    QString window;
    QString page;
};

/// The whole address of the page whose address holds \a part, as a page with a query has it; \a part while there is
/// none.
QString pageAddress(const QString& part)
{
    QString address = part;
    std::ignore = test::waitFor(
        [&] {
            for (const QJsonValue& page : test::browserPages()) {
                const QString url = page["url"].toString();
                if (page["type"] == "page" && url.contains(part))
                    address = url;
            }
            return address != part;
        },
        10000);
    return address;
}

/// One window of the census, and how a person opens it.
struct Row
{
    QString name;
    Mode mode;
    std::function<Opened(Census&)> open;
    Head head = Head::Drawn;
    /// The height of its head in 96-dpi pixels, above what must show something.
    int headHeight = 40;
    /// Whether it has a close button, and so must close on Esc.
    bool closable = true;
    /// Whether the keyboard's walk applies: not to a menu or a question that the row has answered itself.
    bool keys = true;
    /// What else the row checks of the window, ahead of the keyboard's walk, as a check of the keys.
    std::function<QStringList(Census&, const Opened&)> more;
    /// The faults that it shows today, by check, with the reason, until they are mended.
    QMap<Check, QString> known;
    /// What the row undoes once it is checked, for the rows after it.
    std::function<void(Census&)> done;
};

/// The compact window bears the drive's name, in the program's English.
const QString kAssistantTitle = "^Narvbox cloud drive$";

int scale()
{
    return qEnvironmentVariable("NARVBOX_SCALE").toDouble() > 1 ? 2 : 1;
}

bool composited()
{
    return qEnvironmentVariableIntValue("NARVBOX_TEST_COMPOSITOR") != 0;
}

/// The rows that this run walks: NARVBOX_CENSUS_ROWS names the mode, "main" or "assistant", or both when unset.
bool walks(Mode mode)
{
    const QString rows = qEnvironmentVariable("NARVBOX_CENSUS_ROWS");
    return rows.isEmpty() || rows == (mode == Mode::MainWindow ? "main" : "assistant");
}

/// The program, the service and what the rows share.
struct Census
{
    test::Cloud& cloud;
    std::unique_ptr<test::NarvboxWindow> narvbox;
    Mode mode = Mode::MainWindow;
    /// A module of the suite, which asks for the shared windows.
    std::optional<test::Sibling> sibling;

    /// The program in \a wanted, started anew when it runs otherwise.
    bool runAs(Mode wanted)
    {
        if (narvbox && mode == wanted && !narvbox->id().isEmpty())
            return true;
        if (narvbox)
            std::ignore = narvbox->exits();
        narvbox.reset();
        QDir().mkpath(os::paths::configDir());
        QFile defaults(os::paths::configDir() + "/defaults.ini");
        if (!defaults.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        defaults.write(wanted == Mode::Assistant ? "[Support]\nSyncAssistantSwitch=true\n" : "");
        defaults.close();
        mode = wanted;
        narvbox = std::make_unique<test::NarvboxWindow>();
        if (wanted == Mode::Assistant)
            narvbox->setWindowTitle(kAssistantTitle);
        return narvbox->waitUntilShown();
    }

    /// The program's windows in sight whose title matches \a pattern.
    QStringList windowsMatching(const QString& pattern)
    {
        return test::xdotool({"search", "--all", "--onlyvisible", "--pid", QString::number(narvbox->processId()),
                              "--name", pattern})
            .split('\n', Qt::SkipEmptyParts);
    }

    /// The window whose title matches \a pattern that comes after \a act, besides those that were there.
    Opened open(const std::function<bool()>& act, const QString& pattern, const QString& page)
    {
        const QStringList before = windowsMatching(pattern);
        if (!act())
            return {};
        QString window;
        std::ignore = test::waitFor([&] {
            for (const QString& each : windowsMatching(pattern)) {
                if (!before.contains(each))
                    window = each;
            }
            return !window.isEmpty();
        });
        return {window, page};
    }

    /// The windows in sight of any program whose title matches \a pattern, such as the launcher's notices.
    static QStringList anyWindowsMatching(const QString& pattern)
    {
        return test::xdotool({"search", "--all", "--onlyvisible", "--name", pattern}).split('\n', Qt::SkipEmptyParts);
    }

    /// The window of any program that a click at \a point brings, besides those that were there.
    static Opened afterClick(const QPoint& point)
    {
        const QStringList before = anyWindowsMatching(".");
        test::clickAt(point);
        QString window;
        std::ignore = test::waitFor([&] {
            QStringList added;
            for (const QString& each : anyWindowsMatching(".")) {
                if (!before.contains(each))
                    added << each;
            }
            window = test::withoutShadows(added).value(0);
            return !window.isEmpty();
        });
        return {window, {}};
    }

    /// What the row \a row of the header's user menu opens, as a click on it opens it.
    Opened fromUserMenu(const test::MenuRow& row)
    {
        // A menu in sight from a row before goes as the pointer leaves it, so that the pointer comes to the picture
        // anew.
        test::xdotool({"mousemove", "0", "0"});
        QTest::qWait(300);

        const QString menu = narvbox->openUserMenu();
        if (menu.isEmpty())
            return {};
        // A person clicks a row of the menu as it is drawn: the menu may still take its place and fill its rows.
        std::ignore = test::screenPicture(menu);
        const Opened opened = afterClick(row.on(test::windowGeometry(menu)));
        if (opened.window.isEmpty())
            qWarning("The click on the row \"%s\" of the menu %s brought no window", row.name, qPrintable(menu));
        return opened;
    }

    /// Why the row's window did not open, where the row can tell.
    QString why;

    /// The account panel of the compact assistant that a row clicked last.
    QString lastPanel;

    /// What a click on the row \a row of the compact assistant's account panel opens.
    Opened fromAssistantPanel(const test::MenuRow& row)
    {
        test::RemotePage page("syncassistant/index.html");
        if (!backToTheTasks())
            return {};
        const QString panel = test::showAssistantPanel(*narvbox, page);
        if (panel.isEmpty())
            return {};
        const Opened opened = afterClick(row.on(test::windowGeometry(panel)));
        lastPanel = panel;
        if (opened.window.isEmpty())
            qWarning("The click on the row \"%s\" of the panel %s brought no window", row.name, qPrintable(panel));
        return opened;
    }

    /// The account made a company's, whose package ends on kPackageEnd, as the suite writes it while the program
    /// runs, or a person's again.
    bool company(bool on)
    {
        if (on)
            cloud.setAccount({{"companyId", 77},
                              {"companyName", "Acme"},
                              {"companyAdmin", true},
                              {"companyPackage", kPackage},
                              {"companyPackageExpiry", kPackageEnd.toSecsSinceEpoch()}});
        else
            cloud.setAccount({{"companyId", QJsonValue()},
                              {"companyName", QJsonValue()},
                              {"companyAdmin", QJsonValue()},
                              {"companyPackage", QJsonValue()},
                              {"companyPackageExpiry", QJsonValue()}});
        return test::waitFor([&] { return cloud.proxy().loginInfo().companyAccount == on; });
    }

    /// The company's package, and the day that it ends.
    static inline const QString kPackage = "Team plus";
    static inline const QDateTime kPackageEnd = QDateTime::currentDateTimeUtc().addDays(40);
    /// What the account corner says of the day, in the program's English.
    static QString until()
    {
        return "Until " + QLocale(QLocale::English).toString(kPackageEnd.toLocalTime().date(), "MMM d, yyyy");
    }

    /// A task of the sync folder that fails, as the cloud has no room for its new file; the file.
    QString failingTask()
    {
        cloud.setQuota(1000);
        return test::writeFile(test::homePath("Projects of the quarter/film.bin"), test::noise(5000));
    }
    void noFailingTask()
    {
        QFile::remove(test::homePath("Projects of the quarter/film.bin"));
        cloud.setAccount({{"quota", QJsonValue()}});
    }

    /// The main window with its tab \a tab, whose page's address ends with \a page.
    Opened tab(const QString& tab, const QString& page)
    {
        if (!narvbox->command({"/tab=" + tab}))
            return {};
        return {narvbox->id(), page};
    }

    /// The window that the command \a arguments opens.
    Opened command(const QStringList& arguments, const QString& pattern, const QString& page = {})
    {
        return open([&] { return narvbox->command(arguments); }, pattern, page);
    }

    /// The window that a click of \a locator on the compact assistant's page opens.
    Opened fromAssistant(const QString& locator, const QString& pattern, const QString& page = {})
    {
        return open(
            [&] {
                test::RemotePage assistant("syncassistant/index.html");
                return assistant.click(locator);
            },
            pattern, page);
    }

    /// The compact assistant's list of tasks, with its tools, rather than a view that a row before left in sight.
    static bool backToTheTasks()
    {
        test::RemotePage assistant("syncassistant/index.html");
        const QString back = "[aria-label='Back to the tasks']";
        return assistant.count(back) == 0 || (assistant.click(back) && assistant.waitFor(".toolbox"));
    }

    QString onTop() { return mode == Mode::Assistant ? narvbox->id() : QString(); }

    /// A conflict of the file \a name between an edit of its opened copy and a newer version in the cloud; the
    /// copy's path.
    QString conflict(const QString& name)
    {
        const test::Cloud::Item file = cloud.upload(name, "first");
        const QString local = cloud.open(file);
        cloud.upload(name, "theirs");
        // The versions' times are told to the second.
        QTest::qWait(1100);
        test::writeFile(local, "mine");
        std::ignore = test::waitFor([&] {
            narv::drel::GetConflictFileInfoArg arg;
            arg.fileId = file.id;
            arg.groupId = file.groupId;
            arg.localFilePath = local.toStdString();
            return !cloud.call<GetConflictFileInfoResult>("getConflictFileInfo", arg).taskId.empty();
        });
        return local;
    }

    /// The conflict dialog as a module shows it itself, over a conflict() of \a name: as it asks once the module has
    /// saved the file, or as it shows a conflict found otherwise, whose versions are options to choose from.
    Opened conflictDialog(const QString& name, bool afterSave = true)
    {
        const QString local = conflict(name);
        sibling.emplace(QStringList{});
        sibling->tell(QStringLiteral("show FileConflictDlg path=%1 \"filePath=%2\" %3 handlerResultByCaller=true")
                          .arg(name, local, afterSave ? "isAfterSave=true" : "isConflict=1"));
        if (!sibling->nextEvent().startsWith("shown FileConflictDlg"))
            return {};
        return {test::theWindowNamed(afterSave ? "There is a new version in the cloud" : "Conflicting files"), {}};
    }
};

QString encoded(const QJsonObject& object)
{
    return QString::fromLatin1(QJsonDocument(object).toJson(QJsonDocument::Compact).toBase64());
}

/// The search box in the main window's header: Tab reaches it, showing the focus there, and Enter opens the search.
QStringList headerSearchFaults(Census& c, const Opened&)
{
    const QRect hint = test::searchBoxHint(*c.narvbox);
    if (hint.isEmpty())
        return {"the header shows no search box"};
    // A search window of before would hide whether Enter opens one.
    for (const QString& search : test::windowsNamed("Search"))
        test::pressIn(search, {"Escape"});
    if (!test::waitFor([] { return test::windowsNamed("Search").isEmpty(); }, 5000))
        return {"the search window of before does not close"};
    // The box and its frame, which shows the focus in the accent's colour, which the box has nowhere else.
    const QRect box = hint.adjusted(-48, -8, 24, 8);
    const auto focusShows = [&] { return test::painted(box, test::searchHitColour()).size() > 20; };
    test::xdotool({"mousemove", "0", "0"});
    constexpr int kPresses = 30;
    for (int press = 0; press < kPresses; ++press) {
        test::pressIn(c.narvbox->id(), {"Tab"});
        if (!test::waitFor(focusShows, 300))
            continue;
        test::pressIn(c.narvbox->id(), {"Return"});
        if (!test::waitFor([] { return !test::windowsNamed("Search").isEmpty(); }, 5000))
            return {"Enter in the header's search box opens no search"};
        for (const QString& search : test::windowsNamed("Search"))
            test::pressIn(search, {"Escape"});
        return {};
    }
    return {QStringLiteral("%1 presses of Tab never reach the header's search box").arg(kPresses)};
}

/// The account panel whose row opened the window has gone, rather than stay over the assistant that it belongs to.
QStringList panelGone(Census& c, const Opened&)
{
    if (test::waitFor([&] { return !test::census::inSight(c.lastPanel); }, 5000))
        return {};
    return {QStringLiteral("the panel %1 stays in sight after its row was clicked").arg(c.lastPanel)};
}

/// A pop-up of the program, such as a user menu, closes on Esc, which it takes without the window manager's focus.
QStringList escapeClosesPopUp(Census&, const Opened& opened)
{
    test::xdotool({"key", "Escape"});
    if (!test::waitFor([&] { return !test::census::inSight(opened.window); }, 5000))
        return {QStringLiteral("Esc does not close the pop-up %1").arg(opened.window)};
    return {};
}

/// The search window's offer to look inside the documents, which the empty list of a search for a word that no
/// name holds makes by a link below its words.
Opened contentSearchOffer(Census& c)
{
    const QString search = test::searchFromTheHeader(*c.narvbox, "lighthouse");
    if (search.isEmpty())
        return {};
    std::optional<QPoint> link;
    std::ignore = test::waitFor([&] {
        link = test::lowestHit(search);
        return link && link->y() - test::windowGeometry(search).y() > test::windowGeometry(search).height() / 2;
    });
    if (!link)
        return {};
    // Named by its question, apart from the shadows that a compositor gives the program's windows.
    return c.open([&] { return test::clickAt(*link), true; }, "^The full text function", {});
}

/// The windows of the main window's mode, then those of the compact assistant's.
QList<Row> table()
{
    const Mode main = Mode::MainWindow;
    const Mode assistant = Mode::Assistant;
    return {
        {.name = "home page",
         .mode = main,
         .open =
             [](Census& c) {
                 return Opened{c.narvbox->id(), "mine/index.html"};
             },
         .headHeight = 52,
         .closable = false},
        {.name = "messages tab",
         .mode = main,
         .open = [](Census& c) { return c.tab("MsgChannel", "msgchannel/dist/index.html"); },
         .headHeight = 52,
         .closable = false},
        {.name = "transfers tab",
         .mode = main,
         .open = [](Census& c) { return c.tab("FileTransfer", "filetransfer/index.html"); },
         .headHeight = 52,
         .closable = false},
        {.name = "cloud tab",
         .mode = main,
         .open = [](Census& c) { return c.tab("CloudMgr", "cloudsettings/dist/index.html"); },
         .headHeight = 52,
         .closable = false},
        {.name = "settings tab",
         .mode = main,
         .open = [](Census& c) { return c.tab("AssistantSettings", "narvboxsettings/dist/index.html"); },
         .headHeight = 52,
         .closable = false},
        {.name = "cloud settings",
         .mode = main,
         .open =
             [](Census& c) {
                 return c.command({"/options=settings"}, "Settings$", "cloudsettingsdlg/dist/index.html");
             }},
        {.name = "upload to",
         .mode = main,
         .open =
             [](Census& c) {
                 return c.command(
                     {"/options=folderselector",
                      "/param="
                          + encoded({{"operation", 3}, {"files", QJsonArray{test::writeFile("plan.txt", "a plan")}}})},
                     ".", "folderselector/dist/index.html");
             }},
        {.name = "sync to",
         .mode = main,
         .open =
             [](Census& c) {
                 return c.command({"/options=folderselector", "/param=" + encoded({{"operation", 8}})}, ".",
                                  "folderselector/dist/index.html");
             }},
        {.name = "shared folders",
         .mode = main,
         .open =
             [](Census& c) {
                 return c.command({"/options=sharefolder"}, "Shared folders$", "sharefolder/index.html");
             }},
        {.name = "file radar",
         .mode = main,
         .open =
             [](Census& c) {
                 return c.command({"/tab=FileRadar", "/radarid=3"}, ".", "fileradar/dist/index.html");
             }},
        {.name = "desktop sync", .mode = main, .open = [](Census& c) { return c.command({"/tab=DesktopSync"}, "."); }},
        {.name = "my shares",
         .mode = main,
         .open =
             [](Census& c) {
                 return c.open(
                     [] {
                         test::RemotePage home("mine/index.html");
                         return home.click("text=My shares");
                     },
                     ".", "share-manager.html");
             }},
        {.name = "company privilege",
         .mode = main,
         .open =
             [](Census& c) {
                 return c.command({"/options=companyprivilege",
                                   "/privilege=" + encoded({{"type", 1}, {"params", QJsonObject{{"comp_id", "7"}}}})},
                                  ".");
             },
         .head = Head::WindowManager,
         .headHeight = 0},
        {.name = "guide to the cache's place",
         .mode = main,
         .open =
             [](Census& c) {
                 return c.command({"/options=cachelocator"}, "^Narvbox", "cachelocator/dist/index.html");
             }},
        {.name = "move of the cache",
         .mode = main,
         .open =
             [](Census& c) {
                 return c.command({"/options=cachemigrate", "/param=" + encoded({{"source", "homepage"}})}, ".",
                                  "cachemove/dist/index.html");
             }},
        {.name = "history from a module",
         .mode = main,
         .open =
             [](Census& c) {
                 c.cloud.upload("report.txt", "first draft");
                 c.cloud.upload("report.txt", "second draft");
                 c.sibling.emplace();
                 if (!c.sibling->show("HistoryDlg path=report.txt entrance=census"))
                     return Opened{};
                 return Opened{test::theWindowNamed("History Version"), "entrance=census"};
             }},
        {.name = "history's version menu",
         .mode = main,
         .open =
             [](Census& c) {
                 c.sibling.emplace();
                 if (!c.sibling->show("HistoryDlg path=report.txt entrance=census"))
                     return Opened{};
                 const QString window = test::theWindowNamed("History Version");
                 test::RemotePage page(pageAddress("entrance=census"));
                 // The menu closes if the window moves or loses the focus, as it may while it is placed.
                 QTest::qWait(1000);
                 if (window.isEmpty() || !page.rightClick("[role=row] text=Version 1")
                     || !page.waitFor("[role=menuitem] text=Save a copy"))
                     return Opened{};
                 return Opened{window, "entrance=census"};
             },
         .keys = false},
        {.name = "move to",
         .mode = main,
         .open =
             [](Census& c) {
                 const test::Cloud::Item file = c.cloud.upload("minutes.txt", "the minutes");
                 return c.command(
                     {"/options=folderselector", "/param="
                                                     + encoded({{"operation", 1},
                                                                {"fileId", QString::fromStdString(file.id)},
                                                                {"groupId", QString::fromStdString(file.groupId)},
                                                                {"fileName", "minutes.txt"}})},
                     ".", "folderselector/dist/index.html");
             }},
        {.name = "search from the header",
         .mode = main,
         .open =
             [](Census& c) {
                 return Opened{test::searchFromTheHeader(*c.narvbox, "report"), {}};
             },
         .headHeight = 96},
        {.name = "header's search box",
         .mode = main,
         .open =
             [](Census& c) {
                 return Opened{c.narvbox->id(), {}};
             },
         .headHeight = 52,
         .closable = false,
         .more = headerSearchFaults},
        {.name = "conflict from a module",
         .mode = main,
         .open = [](Census& c) { return c.conflictDialog("budget.txt"); }},
        {.name = "conflict from a module, by Enter",
         .mode = main,
         .open = [](Census& c) { return c.conflictDialog("agenda.txt", false); },
         .keys = false,
         .more =
             [](Census& c, const Opened& opened) {
                 return test::census::defaultButtonFaults(
                     opened.window, [&] { return c.sibling->nextEvent(2000).startsWith("closed FileConflictDlg"); });
             }},
        {.name = "sync folders",
         .mode = main,
         .open =
             [](Census& c) {
                 return c.open(
                     [] {
                         test::RemotePage home("mine/index.html");
                         return home.click("#open-sync-folders");
                     },
                     "Sync folders$", "syncfolder/index.html");
             }},
        {.name = "content-search offer",
         .mode = main,
         .open = contentSearchOffer,
         .done =
             [](Census&) {
                 for (const QString& search : test::windowsNamed("Search"))
                     test::pressIn(search, {"Escape"});
                 // Gone before the next row looks for its window, which could take this one for its own.
                 std::ignore = test::waitFor([] { return test::windowsNamed("Search").isEmpty(); });
             }},
        {.name = "user menu",
         .mode = main,
         .open =
             [](Census& c) {
                 return Opened{c.narvbox->openUserMenu(), {}};
             },
         .head = Head::None,
         .headHeight = 0,
         .keys = false,
         .more = escapeClosesPopUp},
        {.name = "user menu's switch account",
         .mode = main,
         .open = [](Census& c) { return c.fromUserMenu(test::kSwitchAccountRow); },
         .head = Head::WindowManager,
         .headHeight = 0},
        {.name = "user menu's cloud services",
         .mode = main,
         .open = [](Census& c) { return c.fromUserMenu(test::kCloudServicesRow); },
         .head = Head::WindowManager,
         .headHeight = 0},
        {.name = "user menu's membership",
         .mode = main,
         .open = [](Census& c) { return c.fromUserMenu(test::kMembershipRow); },
         .head = Head::WindowManager,
         .headHeight = 0},
        {.name = "user menu's cloud space",
         .mode = main,
         .open = [](Census& c) { return c.fromUserMenu(test::kManageSpaceRow); },
         .head = Head::WindowManager,
         .headHeight = 0},
        {.name = "user menu's public account",
         .mode = main,
         .open = [](Census& c) { return c.fromUserMenu(test::kPublicAccountRow); },
         .head = Head::WindowManager,
         .headHeight = 0},
        {.name = "exit question",
         .mode = main,
         .open = [](Census& c) { return c.command({"/action=exitdlg"}, "."); },
         .closable = true},
        {.name = "home page with a folder that fails",
         .mode = main,
         .open =
             [](Census& c) {
                 // The cloud has no room for a new file of the folder.
                 c.failingTask();
                 test::RemotePage home("mine/index.html");
                 if (!home.waitFor("#sync text=could not be synced"))
                     return Opened{};
                 return Opened{c.narvbox->id(), "mine/index.html"};
             },
         .headHeight = 52,
         .closable = false,
         .done = [](Census& c) { c.noFailingTask(); }},
        {.name = "company's user menu",
         .mode = main,
         .open =
             [](Census& c) {
                 if (!c.company(true))
                     return Opened{};
                 test::xdotool({"mousemove", "0", "0"});
                 QTest::qWait(300);
                 return Opened{c.narvbox->openUserMenu(), {}};
             },
         .head = Head::None,
         .headHeight = 0,
         .keys = false,
         .more = escapeClosesPopUp,
         .done = [](Census& c) { std::ignore = c.company(false); }},
        {.name = "compact assistant",
         .mode = assistant,
         .open =
             [](Census& c) {
                 return Opened{c.narvbox->id(), "syncassistant/index.html"};
             },
         .closable = false},
        {.name = "assistant's home page",
         .mode = assistant,
         .open = [](Census& c) { return c.fromAssistant(".tool text=Home page", "Tools$", "mine/index.html"); }},
        {.name = "assistant's messages",
         .mode = assistant,
         .open =
             [](Census& c) {
                 return c.fromAssistant(".tool text=Messages", "Messages$", "msgchannel/dist/index.html");
             }},
        {.name = "assistant's shared folders",
         .mode = assistant,
         .open = [](Census& c) { return c.fromAssistant(".tool text=Shared folders", ".", "sharefolder/index.html"); }},
        {.name = "assistant's row menu",
         .mode = assistant,
         .open =
             [](Census& c) {
                 test::RemotePage page("syncassistant/index.html");
                 if (!page.rightClick(".list-row text=Projects") || !page.waitFor("[role=menuitem]"))
                     return Opened{};
                 return Opened{c.narvbox->id(), "syncassistant/index.html"};
             },
         .keys = false},
        {.name = "assistant's settings",
         .mode = assistant,
         .open =
             [](Census& c) {
                 test::RemotePage page("syncassistant/index.html");
                 if (!page.click(".tool text=Settings") || !page.waitFor("text=Change"))
                     return Opened{};
                 return Opened{c.narvbox->id(), "syncassistant/index.html"};
             },
         .closable = false},
        {.name = "new place for the cache",
         .mode = assistant,
         .open =
             [](Census&) {
                 test::RemotePage page("syncassistant/index.html");
                 // The settings, unless they are in sight already.
                 if (page.count("text=Change") == 0 && !page.click(".tool text=Settings"))
                     return Opened{};
                 if (!page.click("text=Change"))
                     return Opened{};
                 // The launcher asks, in a program of its own.
                 return Opened{test::theWindowNamed("Choose a New Place for the Cache"), {}};
             },
         .head = Head::WindowManager,
         .headHeight = 0},
        {.name = "assistant's desktop sync",
         .mode = assistant,
         .open = [](Census& c) { return c.command({"/tab=DesktopSync"}, "."); }},
        {.name = "assistant's sync folders",
         .mode = assistant,
         .open =
             [](Census& c) {
                 if (!Census::backToTheTasks())
                     return Opened{};
                 return c.fromAssistant(".tool text=Sync folders", "Sync folders$", "syncfolder/index.html");
             }},
        {.name = "assistant's question before a sync stops",
         .mode = assistant,
         .open =
             [](Census& c) {
                 return c.open(
                     [] {
                         test::RemotePage page("syncassistant/index.html");
                         return Census::backToTheTasks() && page.rightClick(".list-row text=Projects")
                                && page.click("[role=menuitem] text=Stop syncing and remove");
                     },
                     "^Stop syncing", {});
             },
         .headHeight = 48},
        {.name = "assistant's history of a file",
         .mode = assistant,
         .open =
             [](Census& c) {
                 // A file of two versions.
                 c.cloud.upload("notes.txt", "first");
                 c.cloud.upload("notes.txt", "second");
                 test::RemotePage page("syncassistant/index.html");
                 if (!Census::backToTheTasks() || !page.rightClick(".list-row text=notes.txt")
                     || !page.click("[role=menuitem] text=History") || !page.waitFor(".history-row"))
                     return Opened{};
                 return Opened{c.narvbox->id(), "syncassistant/index.html"};
             },
         .closable = false},
        {.name = "assistant's user menu",
         .mode = assistant,
         .open =
             [](Census& c) {
                 test::RemotePage page("syncassistant/index.html");
                 if (!Census::backToTheTasks())
                     return Opened{};
                 return Opened{test::showAssistantPanel(*c.narvbox, page), {}};
             },
         .head = Head::None,
         .headHeight = 0,
         .keys = false},
        {.name = "assistant's company panel",
         .mode = assistant,
         .open =
             [](Census& c) {
                 test::RemotePage page("syncassistant/index.html");
                 if (!c.company(true) || !Census::backToTheTasks())
                     return Opened{};
                 return Opened{test::showAssistantPanel(*c.narvbox, page), {}};
             },
         .head = Head::None,
         .headHeight = 0,
         .keys = false,
         .done = [](Census& c) { std::ignore = c.company(false); }},
        {.name = "assistant's user menu's cloud space",
         .mode = assistant,
         .open = [](Census& c) { return c.fromAssistantPanel(test::kManageSpaceRow); },
         .head = Head::WindowManager,
         .headHeight = 0,
         .more = panelGone},
        {.name = "assistant's company space",
         .mode = assistant,
         .open =
             [](Census& c) {
                 if (!c.company(true))
                     return Opened{};
                 return c.fromAssistantPanel(test::kCompanySpaceRow);
             },
         .head = Head::WindowManager,
         .headHeight = 0,
         .more = panelGone,
         .done = [](Census& c) { std::ignore = c.company(false); }},
        {.name = "assistant's company corner",
         .mode = assistant,
         .open =
             [](Census& c) {
                 test::RemotePage page("syncassistant/index.html");
                 if (!c.company(true) || !Census::backToTheTasks() || !page.waitFor(".user-frame .space-bar"))
                     return Opened{};
                 return Opened{c.narvbox->id(), "syncassistant/index.html"};
             },
         .closable = false,
         .more =
             [](Census&, const Opened&) {
                 // The company's package in place of the person's membership, with the day that it ends.
                 test::RemotePage page("syncassistant/index.html");
                 QStringList faults;
                 if (!page.waitFor(".user-frame .membership text=" + Census::kPackage))
                     faults << "the corner does not name the package: " + page.texts(".user-frame").join('|');
                 if (!page.waitFor(".user-frame text=" + Census::until()))
                     faults << "the corner does not say " + Census::until();
                 return faults;
             },
         .done = [](Census& c) { std::ignore = c.company(false); }},
        {.name = "assistant's failed task's menu",
         .mode = assistant,
         .open =
             [](Census& c) {
                 c.failingTask();
                 test::RemotePage page("syncassistant/index.html");
                 // The folder's row tells what failed in it.
                 const QString row = ".list-row text=There is not enough cloud space";
                 if (!Census::backToTheTasks()) {
                     c.why = "no way back to the tasks from: " + page.text();
                     return Opened{};
                 }
                 if (!page.waitFor(row)) {
                     c.why = "no row tells the failure: " + page.text();
                     return Opened{};
                 }
                 // Its menu offers to try it again.
                 if (!page.rightClick(row) || !page.waitFor("[role=menuitem] text=Retry")) {
                     c.why = "the failed task's menu offers " + page.texts("[role=menuitem]").join(", ");
                     return Opened{};
                 }
                 // A search of the windows that meets the menu's window as it comes or goes finds none for a moment.
                 QString window;
                 if (!test::waitFor([&] { return !(window = c.narvbox->id()).isEmpty(); }, 3000))
                     c.why = "the assistant is out of sight";
                 return Opened{window, "syncassistant/index.html"};
             },
         .keys = false,
         .done = [](Census& c) { c.noFailingTask(); }},
    };
}

} // namespace

/// Every window that a person meets, opened as the person opens it in the real program with the real service, and
/// checked as the person sees it: by the screen's pixels, the window manager's properties and the pages' boxes.
class CensusTest : public QObject
{
    Q_OBJECT

    std::optional<test::FakeDesktop> m_desktop;
    std::optional<test::Journey> m_journey;
    std::optional<Census> m_census;
    std::optional<test::Desk> m_desk;

    void check(const Row& row, Check check, const QStringList& faults)
    {
        const QString name = QString::fromLatin1(kCheckNames[int(check)]);
        if (faults.isEmpty() && !row.known.contains(check))
            return;
        if (row.known.contains(check))
            QEXPECT_FAIL("", qPrintable(row.known.value(check)), Continue);
        QVERIFY2(faults.isEmpty(), qPrintable(name + ": " + faults.join("; ")));
    }

    /// Keeps what the screen shows of a window that failed, for a person to look at.
    static void keepPicture(const QString& row, const QString& window)
    {
        if (qEnvironmentVariableIsEmpty("NARVBOX_SHOTS"))
            return;
        const QString name = QString("census-%1%2%3")
                                 .arg(QString(row).replace(QRegularExpression("[^a-z]+"), "-"),
                                      scale() > 1 ? "@2x" : "", composited() ? "-composited" : "");
        test::shot(test::screenPicture(window, 12), name);
    }

private slots:
    void initTestCase()
    {
        m_desktop.emplace();
        m_journey.emplace();
        const QString projects = test::homePath("Projects of the quarter");
        test::writeFile(projects + "/plan.txt", "a plan");
        QVERIFY(m_journey->cloud.ask("addSyncFolder", {{"localPath", projects}, {"callFrom", "census"}}).ok);
        m_desk.emplace();
        m_census.emplace(m_journey->cloud);
    }

    void cleanupTestCase()
    {
        if (m_census && m_census->narvbox)
            std::ignore = m_census->narvbox->exits();
        m_journey->end();
    }

    void everyWindow_data()
    {
        QTest::addColumn<int>("index");
        const QList<Row> rows = table();
        for (int i = 0; i < rows.size(); ++i) {
            if (walks(rows[i].mode))
                QTest::newRow(qPrintable(rows[i].name)) << i;
        }
    }

    void everyWindow()
    {
        QFETCH(int, index);
        const Row row = table().at(index);
        const auto undo = qScopeGuard([&] {
            if (row.done)
                row.done(*m_census);
        });
        QVERIFY(m_census->runAs(row.mode));
        m_census->why.clear();
        const Opened opened = row.open(*m_census);
        QVERIFY2(!opened.window.isEmpty(),
                 qPrintable("the window did not open" + (m_census->why.isEmpty() ? "" : ": " + m_census->why)));
        keepPicture(row.name, opened.window);

        check(row, Check::Heads, test::census::headFaults(opened.window, row.head));
        if (opened.page.isEmpty()) {
            check(row, Check::NothingToSee, test::census::nothingToSee(opened.window, row.headHeight * scale()));
        } else {
            test::RemotePage page(pageAddress(opened.page));
            check(row, Check::NothingToSee, test::census::nothingToSee(opened.window, row.headHeight * scale(), page));
            check(row, Check::CutTexts, test::census::cutTexts(page));
        }
        check(row, Check::Placement, test::census::placementFaults(opened.window, m_census->onTop()));
        if (!composited())
            check(row, Check::Edge, test::census::edgeFaults(opened.window));
        if (row.more)
            check(row, Check::Keys, row.more(*m_census, opened));
        if (row.keys)
            check(row, Check::Keys, test::census::keyFaults(opened.window, row.closable));
        // Closed as a person closes it, through the window manager, unless Esc did; a menu of the program's own
        // window closes on Esc.
        if (opened.window == m_census->narvbox->id()) {
            if (!row.keys)
                test::pressIn(opened.window, {"Escape"});
        } else if (row.head == Head::None) {
            // A pop-up goes as the pointer leaves it and its control, which the compact assistant's page sees from
            // inside its window.
            const QPoint away = row.mode == Mode::Assistant
                                    ? m_census->narvbox->geometry().bottomRight() - QPoint(20, 20) * scale()
                                    : QPoint(0, 0);
            test::xdotool({"mousemove", QString::number(away.x()), QString::number(away.y())});
            std::ignore = test::waitFor([&] { return !test::census::inSight(opened.window); }, 5000);
        } else if (test::census::inSight(opened.window)) {
            test::xdotool({"windowactivate", "--sync", opened.window, "key", "--clearmodifiers", "alt+F4"});
        }
    }
};

NARVBOX_X11_TEST(CensusTest)
#include "census_test.moc"
