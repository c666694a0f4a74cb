#include "core/helpers/shortcuts.h"
#include "platform/os/desktop_entry.h"
#include "platform/os/paths.h"
#include "platform/ui/core_application.h"
#include "support/base/display.h"
#include "support/base/files.h"
#include "support/base/profile.h"
#include "support/census/census.h"
#include "support/program/journey.h"
#include "support/program/narvbox_window.h"
#include "support/program/remote_page.h"

#include <QFile>
#include <QProcess>
#include <QScopeGuard>

#include <csignal>

namespace {

/// The middle of the header's "Login Account" button on the screen: the one button in the accent colour in the right
/// half of a signed-out header.
std::optional<QPoint> loginButtonOnScreen(test::NarvboxWindow& narvbox, const QImage& header)
{
    QRect button;
    for (int y = 0; y < header.height(); ++y) {
        for (int x = header.width() / 2; x < header.width(); ++x) {
            const QColor colour = header.pixelColor(x, y);
            if (colour.blue() - colour.red() > 100)
                button |= QRect(x, y, 1, 1);
        }
    }
    if (button.isEmpty())
        return std::nullopt;
    return narvbox.geometry().topLeft() + button.center();
}

/// The command line of Narvbox's desktop shortcut, as the desktop runs it; empty when there is no shortcut. The program
/// speaks English here, and so does the shortcut's name.
QStringList shortcutCommand()
{
    return test::desktopEntryCommand(os::desktopEntryPath("Narvbox"));
}

/// Where the account picture's middle lies from the window's right edge: past the close, maximise and minimise buttons.
constexpr int kPictureFromRight = 173;

} // namespace

/// What a person does with the main window of the real program, on a display with a window manager.
class WindowJourneysTest : public QObject
{
    Q_OBJECT

    std::optional<test::Journey> m_journey;

private slots:
    void initTestCase()
    {
        // The program's own words, so that a shortcut made here is the one that it looks for.
        QVERIFY(KCoreApplication::setupTranslators({"narvbox"}));
        m_journey.emplace(test::Journey::Start::SignedOut);
    }

    void cleanup() { m_journey->endPrograms(); }

    void theFirstStartShowsAFinishedHomePageAndNoWarning()
    {
        m_journey->cloud.signIn();
        test::NarvboxWindow narvbox;
        QVERIFY(narvbox.waitUntilShown());
        test::RemotePage home("mine/index.html");
        QVERIFY(home.waitUntil("document.visibilityState === 'visible'"));
        QVERIFY(home.waitFor(".home-head h1"));
        QVERIFY(home.waitFor("#devices text=This computer"));
        // Nothing on the terminal from the start to the end, the end included.
        QVERIFY(narvbox.exits());
        const QStringList warnings = narvbox.warnings();
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));
    }

    void onAWaylandSessionItShowsOnXWayland()
    {
        // A session in which Qt would choose Wayland by itself.
        const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
        const std::pair<const char*, const char*> session[] = {
            {"XDG_SESSION_TYPE", "wayland"}, {"XDG_CURRENT_DESKTOP", "KDE"}, {"WAYLAND_DISPLAY", "wayland-test"}};
        qunsetenv("QT_QPA_PLATFORM");
        for (const auto& [name, value] : session)
            qputenv(name, value);
        test::NarvboxWindow narvbox;
        for (const auto& [name, value] : session)
            qunsetenv(name);
        qputenv("QT_QPA_PLATFORM", platform);

        QVERIFY(narvbox.waitUntilShown());
        QVERIFY(narvbox.exits());
        const QString warnings = narvbox.warnings().join('\n');
        QVERIFY2(!warnings.contains("wayland", Qt::CaseInsensitive), qPrintable(warnings));
    }

    void theScreensScaleFromQtSizesTheWindow()
    {
        // Each step says for itself when it fails.
        const auto mainWindow = [](QSize& size) {
            test::NarvboxWindow narvbox;
            QVERIFY(narvbox.waitUntilShown());
            size = narvbox.geometry().size();
            QVERIFY(narvbox.exits());
        };
        QSize unscaled;
        mainWindow(unscaled);
        QVERIFY(!unscaled.isEmpty());
        // A factor between Qt's whole ones stays as it is.
        qputenv("QT_SCREEN_SCALE_FACTORS", "1.5");
        QSize scaled;
        mainWindow(scaled);
        qunsetenv("QT_SCREEN_SCALE_FACTORS");
        QCOMPARE(scaled, unscaled * 1.5);
    }

    void itComesBackWhereItWasLeft()
    {
        QPoint moved;
        {
            test::NarvboxWindow narvbox;
            QVERIFY(narvbox.waitUntilShown());
            moved = narvbox.geometry().topLeft() + QPoint(-120, 60);
            QVERIFY(narvbox.dragBy({-120, 60}));
            // The window manager's close, as its title button or a key gives it.
            test::xdotool({"windowactivate", "--sync", narvbox.id(), "key", "--clearmodifiers", "alt+F4"});
            // The first close offers a desktop shortcut, which the person takes: "Ok" stands before "Cancel", which
            // holds the focus.
            const QString offer = narvbox.waitForOverlay();
            QVERIFY(!offer.isEmpty());
            QVERIFY(!narvbox.id().isEmpty());
            test::xdotool({"windowactivate", "--sync", offer, "key", "--clearmodifiers", "shift+Tab", "space"});
            QVERIFY(narvbox.waitUntilHidden());
            // Narvbox goes on running, and the shortcut that it made brings the window back where it was.
            const QStringList shortcut = shortcutCommand();
            QVERIFY(!shortcut.isEmpty());
            QProcess start;
            start.start(shortcut.first(), shortcut.mid(1));
            QVERIFY(narvbox.waitUntilShown());
            QVERIFY(test::waitFor([&] { return start.state() == QProcess::NotRunning; }));
            QCOMPARE(start.exitCode(), 0);
            QCOMPARE(narvbox.geometry().topLeft(), moved);
            QVERIFY(narvbox.exits());
        }
        test::NarvboxWindow again;
        QVERIFY(again.waitUntilShown());
        QCOMPARE(again.geometry().topLeft(), moved);
    }

    void aClickInTheHeaderLeavesTheWindowWhereItIs_data()
    {
        QTest::addColumn<QString>("spot");
        QTest::newRow("an empty spot") << "empty";
        QTest::newRow("the account picture") << "picture";
    }

    void aClickInTheHeaderLeavesTheWindowWhereItIs()
    {
        QFETCH(QString, spot);
        m_journey->cloud.signIn();
        test::NarvboxWindow narvbox;
        QVERIFY(narvbox.waitUntilShown());
        test::RemotePage home("mine/index.html");
        QVERIFY(home.waitFor("#devices text=This computer"));
        const QRect start = narvbox.geometry();
        // The picture stands left of the three title buttons; an empty spot lies left of the search box.
        const QPoint point = spot == "empty" ? start.topLeft() + QPoint(start.width() / 4, 26)
                                             : start.topRight() + QPoint(-kPictureFromRight, 26);
        const auto at = [](const QPoint& where) {
            return QStringList{QString::number(where.x()), QString::number(where.y())};
        };
        // A quick click, as a person's is, time and again: the pointer then goes its way with no button held.
        for (int round = 0; round < 4; ++round) {
            test::xdotool(QStringList{"mousemove", "--sync"} + at(point) + QStringList{"click", "1"});
            test::xdotool(QStringList{"mousemove", "--sync"} + at(point + QPoint(140, 90)));
            QTest::qWait(300);
            test::xdotool(QStringList{"mousemove", "--sync"} + at(point + QPoint(-60, 150)));
            QTest::qWait(300);
            QCOMPARE(narvbox.geometry().topLeft(), start.topLeft());
            // A menu that the click opened closes as a person closes it.
            test::xdotool({"key", "Escape"});
        }
        // A drag still moves it, only while the button is held.
        QVERIFY(narvbox.dragBy({80, 40}));
        const QPoint dropped = narvbox.geometry().topLeft();
        test::xdotool({"mousemove", "--sync", "300", "300"});
        QTest::qWait(300);
        QCOMPARE(narvbox.geometry().topLeft(), dropped);
    }

    void onAMuchScaledScreenItFitsTheWorkArea()
    {
        // A screen of 1600 by 1000 at twice the size: room for 800 by 500 of Qt's pixels, less than the window wants.
        qputenv("QT_SCALE_FACTOR", "2");
        const auto unscale = qScopeGuard([] { qunsetenv("QT_SCALE_FACTOR"); });
        for (int start = 0; start < 2; ++start) {
            test::NarvboxWindow narvbox;
            QVERIFY(narvbox.waitUntilShown());
            const QStringList faults = test::census::placementFaults(narvbox.id());
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join("; ")));
            QVERIFY(narvbox.exits());
        }
    }

    void backFromTheCompactModeItComesWhereItWas()
    {
        const QString defaults = os::paths::configDir() + "/defaults.ini";
        const auto mainWindow = qScopeGuard([&] { QFile::remove(defaults); });
        QPoint moved;
        {
            test::NarvboxWindow narvbox;
            QVERIFY(narvbox.waitUntilShown());
            moved = narvbox.geometry().topLeft() + QPoint(60, 40);
            QVERIFY(narvbox.dragBy({60, 40}));
            QVERIFY(narvbox.exits());
        }
        {
            test::writeFile(defaults, "[Support]\nSyncAssistantSwitch=true\n");
            test::NarvboxWindow assistant;
            assistant.setWindowTitle("^Narvbox cloud drive$");
            QVERIFY(assistant.waitUntilShown());
            QVERIFY(assistant.exits());
        }
        QFile::remove(defaults);
        test::NarvboxWindow narvbox;
        QVERIFY(narvbox.waitUntilShown());
        QCOMPARE(narvbox.geometry().topLeft(), moved);
    }

    void signingInShowsTheAccountInTheHeaderAndThePage_data()
    {
        QTest::addColumn<bool>("fromTheHeader");
        QTest::newRow("from the page") << false;
        QTest::newRow("from the header") << true;
    }

    void signingInShowsTheAccountInTheHeaderAndThePage()
    {
        QFETCH(bool, fromTheHeader);
        // No pointer rests on the header, whose buttons light up under it.
        test::xdotool({"mousemove", "0", "0"});
        QImage signedInHeader;
        {
            m_journey->cloud.signIn();
            test::NarvboxWindow narvbox;
            QVERIFY(narvbox.waitUntilShown());
            test::RemotePage home("mine/index.html");
            QVERIFY(home.waitFor("#devices text=This computer"));
            signedInHeader = narvbox.header();
            QVERIFY(narvbox.exits());
        }

        m_journey->cloud.signOut();
        test::NarvboxWindow narvbox;
        QVERIFY(narvbox.waitUntilShown());
        test::RemotePage home("mine/index.html");
        QVERIFY(home.waitFor("#sign-in"));
        const QImage signedOutHeader = narvbox.header();
        QVERIFY(signedOutHeader != signedInHeader);

        if (fromTheHeader) {
            const std::optional<QPoint> button = loginButtonOnScreen(narvbox, signedOutHeader);
            QVERIFY(button);
            test::xdotool({"mousemove", "--sync", QString::number(button->x()), QString::number(button->y()), "click",
                           "1", "mousemove", "0", "0"});
        } else {
            QVERIFY(home.click("#sign-in"));
        }
        QVERIFY(home.waitFor(".home-head h1"));
        QVERIFY(home.waitForGone("#sign-in"));
        // The header's user area shows the person as it does at a start signed in.
        QVERIFY(test::waitFor([&] { return narvbox.header() == signedInHeader; }));
    }

    void exitInTheDialogEndsNarvboxAndTheService_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("shown") << "shown";
        QTest::newRow("service killed first") << "service killed";
        QTest::newRow("from the tray, hidden") << "tray";
    }

    void exitInTheDialogEndsNarvboxAndTheService()
    {
        QFETCH(QString, way);
        // The person has a shortcut already, so a close hides the window at once.
        QVERIFY(narvbox::NarvBoxHelper::createDesktopShortcut());
        test::NarvboxWindow narvbox;
        QVERIFY(narvbox.waitUntilShown());
        QVERIFY(test::waitFor([] { return !test::processes("narvbox-service").isEmpty(); }));
        QStringList command = {"/action=exitdlg"};
        if (way == "service killed") {
            test::killProcesses("narvbox-service");
        } else if (way == "tray") {
            test::xdotool({"windowactivate", "--sync", narvbox.id(), "key", "--clearmodifiers", "alt+F4"});
            QVERIFY(narvbox.waitUntilHidden());
            // What the tray's "Exit" sends.
            command << "/from=traymenu";
        }

        QVERIFY(narvbox.command(command));
        const QString dialog = narvbox.waitForOverlay();
        QVERIFY(!dialog.isEmpty());
        // The dialog stands in front, with the keyboard, where "Exit" holds the focus, and Enter presses it.
        QVERIFY(test::waitFor([&] { return test::xdotool({"getactivewindow"}) == dialog; }));
        test::xdotool({"key", "--clearmodifiers", "Return"});
        QVERIFY(narvbox.ended());
        QVERIFY(test::waitFor([] { return test::processes("narvbox-service").isEmpty(); }));
    }

    void askedForAgainItComesToTheFrontOverAnotherProgram()
    {
        test::NarvboxWindow narvbox;
        QVERIFY(narvbox.waitUntilShown());
        const QString own = narvbox.id();
        QWidget other;
        other.setWindowTitle("another program");
        other.resize(400, 300);
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        const QString otherId = QString::number(other.winId());
        QVERIFY(test::waitFor([&] {
            test::xdotool({"windowactivate", "--sync", otherId});
            return test::xdotool({"getactivewindow"}) == otherId;
        }));

        QVERIFY(narvbox.command({"/from=tray"}));
        QVERIFY(test::waitFor([&] { return test::xdotool({"getactivewindow"}) == own; }));
    }

    void aKilledPageComesBack()
    {
        m_journey->cloud.signIn();
        test::NarvboxWindow narvbox;
        QVERIFY(narvbox.waitUntilShown());
        test::RemotePage home("mine/index.html");
        QVERIFY(home.waitFor("#devices"));
        const QList<qint64> renderers = test::processes("--type=renderer");
        QCOMPARE(renderers.size(), 1);

        ::kill(pid_t(renderers.first()), SIGKILL);
        QVERIFY(test::waitFor([&] {
            const QList<qint64> now = test::processes("--type=renderer");
            return now.size() == 1 && now != renderers;
        }));
        QVERIFY(home.waitUntil("document.visibilityState === 'visible'"));
        QVERIFY(home.waitFor("#devices text=This computer"));
    }
};

NARVBOX_X11_TEST(WindowJourneysTest)
#include "window_journeys_test.moc"
