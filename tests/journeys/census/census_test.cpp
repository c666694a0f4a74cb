#include "platform/os/paths.h"
#include "support/base/display.h"
#include "support/base/files.h"
#include "support/base/profile.h"
#include "support/base/shots.h"
#include "support/census/census.h"
#include "support/cloud/cloud.h"
#include "support/desktop/fake_desktop.h"
#include "support/program/narvbox_window.h"
#include "support/program/remote_page.h"
#include "support/program/sibling.h"

#include <QDir>
#include <QFile>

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
    /// The faults that it shows today, by check, with the reason, until they are mended.
    QMap<Check, QString> known;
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

    QString onTop() { return mode == Mode::Assistant ? narvbox->id() : QString(); }
};

QList<Row> table()
{
    return {
        {.name = "home page",
         .mode = Mode::MainWindow,
         .open =
             [](Census& c) {
                 return Opened{c.narvbox->id(), "mine/index.html"};
             },
         .headHeight = 52,
         .closable = false},
        {.name = "messages tab",
         .mode = Mode::MainWindow,
         .open =
             [](Census& c) {
                 if (!c.narvbox->command({"/tab=MsgChannel"}))
                     return Opened{};
                 return Opened{c.narvbox->id(), "msgchannel/dist/index.html"};
             },
         .headHeight = 52,
         .closable = false},
        {.name = "cloud settings",
         .mode = Mode::MainWindow,
         .open =
             [](Census& c) {
                 return c.command({"/options=settings"}, "Settings$", "cloudsettingsdlg/dist/index.html");
             },
         .known = {{Check::Heads, "the title names the product \"NARV Cloud Service Settings\""},
                   {Check::Keys, "Esc does not close the cloud settings"}}},
        {.name = "shared folders",
         .mode = Mode::MainWindow,
         .open =
             [](Census& c) { return c.command({"/options=sharefolder"}, "Shared folders$", "sharefolder/index.html"); },
         .known = {{Check::Keys, "Esc does not close an application window"}}},
        {.name = "guide to the cache's place",
         .mode = Mode::MainWindow,
         .open =
             [](Census& c) {
                 return c.command({"/options=cachelocator"}, "^Narvbox", "cachelocator/dist/index.html");
             }},
        {.name = "compact assistant",
         .mode = Mode::Assistant,
         .open =
             [](Census& c) {
                 return Opened{c.narvbox->id(), "syncassistant/index.html"};
             },
         .closable = false},
        {.name = "assistant's home page",
         .mode = Mode::Assistant,
         .open = [](Census& c) { return c.fromAssistant(".tool text=Home page", "Tools$", "mine/index.html"); },
         .known = {{Check::Placement, "opens half under the assistant"},
                   {Check::Edge, "its right edge lies under the assistant"},
                   {Check::Keys, "Esc does not close an application window"}}},
        {.name = "assistant's messages",
         .mode = Mode::Assistant,
         .open =
             [](Census& c) {
                 return c.fromAssistant(".tool text=Messages", "Messages$", "msgchannel/dist/index.html");
             },
         .known = {{Check::Placement, "opens half under the assistant"},
                   {Check::Edge, "its right edge lies under the assistant"},
                   {Check::Keys, "Esc does not close an application window"}}},
    };
}

} // namespace

/// Every window that a person meets, opened as the person opens it in the real program with the real service, and
/// checked as the person sees it: by the screen's pixels, the window manager's properties and the pages' boxes.
class CensusTest : public QObject
{
    Q_OBJECT

    std::optional<test::FakeDesktop> m_desktop;
    std::optional<test::Cloud> m_cloud;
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
        m_cloud.emplace();
        m_cloud->signIn();
        m_desk.emplace();
        m_census.emplace(Census{*m_cloud});
    }

    void cleanupTestCase()
    {
        if (m_census && m_census->narvbox)
            std::ignore = m_census->narvbox->exits();
        test::killProcesses("bin/narvbox ");
        test::killProcesses("narvbox-sibling");
        test::killProcesses("QtWebEngineProcess");
        m_cloud->stop();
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
        QVERIFY(m_census->runAs(row.mode));
        const Opened opened = row.open(*m_census);
        QVERIFY2(!opened.window.isEmpty(), "the window did not open");
        keepPicture(row.name, opened.window);

        check(row, Check::Heads, test::census::headFaults(opened.window, row.head));
        if (opened.page.isEmpty()) {
            check(row, Check::NothingToSee, test::census::nothingToSee(opened.window, row.headHeight * scale()));
        } else {
            test::RemotePage page(opened.page);
            check(row, Check::NothingToSee, test::census::nothingToSee(opened.window, row.headHeight * scale(), page));
            check(row, Check::CutTexts, test::census::cutTexts(page));
        }
        check(row, Check::Placement, test::census::placementFaults(opened.window, m_census->onTop()));
        if (!composited())
            check(row, Check::Edge, test::census::edgeFaults(opened.window));
        check(row, Check::Keys, test::census::keyFaults(opened.window, row.closable));
        if (row.closable && !test::windowsNamed(".*").isEmpty())
            test::xdotool({"windowclose", opened.window});
    }
};

NARVBOX_X11_TEST(CensusTest)
#include "census_test.moc"
