/*
 * Drives NarvBoxCommonDialog as a real X11 window through a small subclass with a recording
 * content widget. Some steps call the dialog directly, while others send keys and mouse actions
 * through xdotool, so that the window manager takes part and results have to be waited for. The
 * outcome is read from the window's state, from the recorded usage events and from the stored
 * settings. The event recorder and the settings outlast a single test, so they are cleared before
 * and after it respectively.
 */
#include "core/settings/narvbox_settings.h"
#include "platform/ui/lite_style.h"
#include "support/base/display.h"
#include "support/base/runner.h"
#include "support/client/usage_events.h"
#include "support/core/test_core.h"
#include "support/keyboard/keyboard.h"
#include "support/scripted/scripted_service.h"
#include "uikit/dialogs/common_dialog.h"
#include "uikit/dialogs/common_dialog_head.h"
#include "uikit/dialogs/page_flag_receiver.h"
#include "uikit/draw/draw_helper.h"

#include <QLabel>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QSignalSpy>

namespace {

/// A content widget that notes the page flags it is handed.
class FlagContent : public QLabel, public IKPageFlagReceiver
{
public:
    FlagContent()
        : QLabel("Content")
    {
    }

    // Flags are appended and repeats are kept, so the list shows how many times the content was
    // told, not just the last value.
    void setPageFlag(const QString& flag) override { flags << flag; }

    QStringList flags;
};

/// What a feature that shares files would hand in.
const NarvBoxCommonDialog::AppTypeInfo kShares{"Shared Files", "File Share", "share"};

// The three strings of the type info come out in different places: the first is the title in the
// head, the second names the settings group, and the third is the appname in usage events.
class SampleWindow : public NarvBoxCommonDialog
{
public:
    explicit SampleWindow(int appType = FileShare, const AppTypeInfo& info = kShares)
        : NarvBoxCommonDialog(nullptr, true, false)
    {
        setAppType(appType, info);
    }

    // Null until initContentWidget has run, which happens on the first show and not in the
    // constructor. Tests may read it only after showDialog.
    FlagContent* content = nullptr;

protected:
    void initContentWidget() override
    {
        content = new FlagContent;
        setContentWidget(content);
    }
};

/// The window's own position as the window manager placed it.
QPoint shownPosition(QWidget* window)
{
    // The result is ignored on purpose, as a window in the wrong place fails the caller's
    // comparison anyway. The further 50 ms give the window manager time to place the window.
    // geometry() leaves out any frame, unlike pos().
    [[maybe_unused]] const bool exposed = QTest::qWaitForWindowExposed(window);
    QTest::qWait(50);
    return window->geometry().topLeft();
}

/// Counts the moves of the held mouse that reach a widget.
struct MouseMoves : QObject
{
    explicit MouseMoves(QWidget* widget) { widget->installEventFilter(this); }

    bool eventFilter(QObject*, QEvent* event) override
    {
        // The type is tested first, so the cast is reached only for mouse events. A move without a
        // held button adds 0, and returning false lets the event travel on to the widget.
        count += event->type() == QEvent::MouseMove && static_cast<QMouseEvent*>(event)->buttons() != Qt::NoButton;
        return false;
    }

    int count = 0;
};

/// Where the window is on the screen, which the window manager tells the window itself only at the end of a move.
QPoint screenPosition(QWidget* window)
{
    // In shell form xdotool prints one NAME=value pair per line, so a line X=100 is stored as 100
    // under "X". A name that does not appear reads as 0.
    QHash<QString, int> values;
    for (const QString& line :
         test::xdotool({"getwindowgeometry", "--shell", QString::number(window->winId())}).split('\n'))
        values.insert(line.section('=', 0, 0), line.section('=', 1).toInt());
    return {values.value("X"), values.value("Y")};
}

bool showsRestoreIcon(QWidget* window)
{
    // QIcon has no comparison of its own, so both icons are rendered at the same scaled size and
    // their pixels compared.
    auto* button = window->findChild<KCommonRestoreButton*>();
    const QSize size = px(16, 16);
    const QIcon restore = PyraLiteUi::KDrawHelper::loadThemeIcon("narvbox_window_restorebutton", button);
    return button->icon().pixmap(size).toImage() == restore.pixmap(size).toImage();
}

} // namespace

class CommonDialogTest : public QObject
{
    Q_OBJECT

    test::ScriptedService m_service;
    // These members belong to the one test object and live through all its tests. They are built
    // in the order of declaration, so the service exists before the core.
    test::TestCore m_core;
    test::UsageEvents m_usage;

private slots:
    // Qt Test calls this before each test and each data row. Without it, events of earlier tests
    // would still be in the shared recorder.
    void init() { m_usage.clear(); }

    // Runs after each test, also after a failed one, so that a size or maximised state stored by
    // one test does not shape the first show in the next.
    void cleanup()
    {
        NarvBoxSettings settings;
        settings.remove("Application Settings");
    }

    void aFirstWindowIsCentredOverTheMainWindowAndKeptOnScreen_data()
    {
        QTest::addColumn<QRect>("mainWindow");
        QTest::addColumn<QPoint>("expected");
        // The dialog is 800 by 480, so it lands at 100 + (1000 - 800) / 2 = 200 and 100 + (700 -
        // 480) / 2 = 210.
        QTest::newRow("centred") << QRect(100, 100, 1000, 700) << QPoint(200, 210);
        // Centring alone would give (-400, -240), and both coordinates are brought back to 0.
        QTest::newRow("above and left of the screen") << QRect(-300, -200, 600, 400) << QPoint(0, 0);
        // Centring gives x = 1100, which is brought back to 800. The window then ends at 1600, the
        // right edge of the screen this row counts on.
        QTest::newRow("past the right edge") << QRect(1100, 100, 800, 600) << QPoint(800, 160);
    }

    void aFirstWindowIsCentredOverTheMainWindowAndKeptOnScreen()
    {
        if (KLiteStyle::dpi() != 1)
            QSKIP("The positions are those of scale 1");
        QFETCH(QRect, mainWindow);
        QFETCH(QPoint, expected);
        m_core.makeMainWindow()->setGeometry(mainWindow);
        SampleWindow window;
        window.showDialog(true, false);
        QCOMPARE(window.size(), QSize(800, 480));
        QCOMPARE(shownPosition(&window), expected);
    }

    void theHeadsButtonsAreReachedNamedAndPressed()
    {
        SampleWindow window;
        // Shown before the check so that the optional button is covered too.
        window.setFeedbackButtonVisible(true);
        window.showDialog(false, true);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        const QStringList faults = test::keyboardFaults(&window);
        // The faults come as a list of texts, which are joined into the failure message so that
        // one run reports them all.
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }

    void aWindowClosedWhileMaximisedReopensMaximised()
    {
        {
            // The inner scope destroys the first window before the second is made, so the
            // maximised state can reach the second one only through the settings.
            SampleWindow window;
            window.showDialog(true, true);
            QVERIFY(!showsRestoreIcon(&window));
            // One button serves both directions: on a normal window it maximises, on a maximised
            // one it restores. Its icon has to change along with the state.
            window.onRestoreBtnClicked();
            QVERIFY(test::waitFor([&] { return window.isMaximized(); }));
            QVERIFY(showsRestoreIcon(&window));
            window.close();
        }
        SampleWindow window;
        window.showDialog(true, true);
        QVERIFY(test::waitFor([&] { return window.isMaximized(); }));
        QVERIFY(showsRestoreIcon(&window));
        window.onRestoreBtnClicked();
        QVERIFY(test::waitFor([&] { return !window.isMaximized(); }));
        QCOMPARE(window.size(), window.minimumSize());
        QCOMPARE(m_usage.last("narvbox_app_click").value("target"), "restore");
    }

    void theWindowManagersCloseHidesTheWindow()
    {
        SampleWindow window;
        window.showDialog(true, true);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Taking the count first and cutting the list there leaves just the events caused by the
        // key press, which must be a single one.
        const int before = m_usage.events("narvbox_app_click").size();
        test::xdotool({"key", "--clearmodifiers", "alt+F4"});
        QVERIFY(test::waitFor([&] { return !window.isVisible(); }));
        const auto clicks = m_usage.events("narvbox_app_click").mid(before);
        QCOMPARE(clicks.size(), 1);
        QCOMPARE(clicks.first().value("target"), "close");
        QCOMPARE(clicks.first().value("appname"), "share");

        // It comes back as it was.
        window.showDialog(true, true);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Closing only hid the window: the same object can be shown again and still has its
        // content.
        QVERIFY(window.content);
    }

    void showsAndTitleButtonsAreReported()
    {
        QList<int> relayed;
        NarvBoxCommonDialog::setShowToFrontRelay([&](int appType) { relayed << appType; });
        // The relay is static and holds a reference to the local list, so it must be unplugged
        // before the list goes away. The guard is declared after the list and so runs before the
        // list is destroyed, also when a check returns early.
        const auto unplug = qScopeGuard([] { NarvBoxCommonDialog::setShowToFrontRelay({}); });
        SampleWindow window(NarvBoxCommonDialog::NoteFile, {"Notes", "Narv Note", "narvnote"});
        const int shows = m_usage.events("narvbox_app_show").size();
        window.showDialog(true, true);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        const auto shown = m_usage.events("narvbox_app_show");
        QCOMPARE(shown.size(), shows + 1);
        QCOMPARE(shown.last().value("appname"), "narvnote");
        QVERIFY(shown.last().contains("_user_type"));
        QVERIFY(!relayed.isEmpty());
        QCOMPARE(relayed.last(), int(NarvBoxCommonDialog::NoteFile));
        QCOMPARE(window.headWidget()->title(), "Notes");

        const auto buttons = window.headWidget()->findChildren<NarvBoxFlatButton*>();
        // The title buttons share one class, so the right one is picked by its tooltip. This ties
        // the test to the English text.
        auto* minimise = *std::find_if(buttons.begin(), buttons.end(),
                                       [](const NarvBoxFlatButton* button) { return button->toolTip() == "Minimize"; });
        QTest::mouseClick(minimise, Qt::LeftButton);
        QVERIFY(test::waitFor([&] { return window.isMinimized(); }));
        QCOMPARE(m_usage.last("narvbox_app_click").value("target"), "minimize");
        window.showDialog(true, true);
        // Showing a minimised window again must also bring it out of that state.
        QVERIFY(test::waitFor([&] { return !window.isMinimized() && window.isVisible(); }));
    }

    void aWindowWithoutAppTypeKeepsItsSizeAtTheTop()
    {
        {
            SampleWindow window(NarvBoxCommonDialog::NoAppType, {});
            window.showDialog(true, true);
            window.resize(900, 600);
            window.close();
            QCOMPARE(m_usage.last("narvbox_app_show").value("appname"), "");
        }
        NarvBoxSettings settings;
        settings.beginGroup("Application Settings");
        // With no type info the width is stored directly in the group, and no subgroup may appear.
        QCOMPARE(settings.value("WindowWidth").toInt(), 900);
        QCOMPARE(settings.childGroups(), QStringList());
    }

    void typesWithoutTitleStillKeepTheirOwnGroup()
    {
        {
            // Title and report name are empty while the second string is set, which shows that the
            // settings group depends on that string alone.
            SampleWindow window(NarvBoxCommonDialog::PrivateFolder, {"", "Private Folder", ""});
            window.showDialog(true, true);
            window.close();
            QCOMPARE(window.pageName(), "");
            QCOMPARE(window.headWidget()->title(), "");
        }
        NarvBoxSettings settings;
        settings.beginGroup("Application Settings");
        QCOMPARE(settings.childGroups(), QStringList{"Private Folder"});
    }

    void aNameThatFollowsTheWindowIsAskedAtEachEvent()
    {
        QString genre = "wechat_backup";
        // The fourth member is a function that takes the place of the fixed third string. It holds
        // a reference to genre, which is declared before the window and so outlives it.
        SampleWindow window(NarvBoxCommonDialog::FileRadar, {"Radar", "File Radar", "unused", [&] { return genre; }});
        window.showDialog(true, true);
        genre = "qq_backup";
        window.showDialog(true, true);
        const auto shown = m_usage.events("narvbox_app_show");
        // The last two events belong to the two shows above, and each must carry the name that was
        // valid at its own time.
        QCOMPARE(shown.at(shown.size() - 2).value("appname"), "wechat_backup");
        QCOMPARE(shown.last().value("appname"), "qq_backup");
    }

    void theContentHearsThePageFlagOnEveryLaterShow()
    {
        SampleWindow window;
        window.setPageFlag("from-menu");
        window.showDialog(true, true);
        // The content, made by the first show, takes the first flag itself.
        QCOMPARE(window.content->flags, QStringList());
        window.setPageFlag("from-tray");
        window.showDialog(true, true);
        window.showDialog(true, true);
        // The flag was set once but handed over by both later shows, so it stays in force until
        // another one replaces it.
        QCOMPARE(window.content->flags, (QStringList{"from-tray", "from-tray"}));
    }

    void theHeadMovesTheWindowAndMaximisesIt()
    {
        SampleWindow window;
        window.showDialog(true, true);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // The starting point is read once the window has settled, because the checks below are
        // differences from it.
        const QPoint before = shownPosition(&window);
        // The head's empty middle, between the title and the title buttons.
        const QPoint grip = window.mapToGlobal(QPoint(window.width() / 2, px(20)));
        const auto moveTo = [](const QPoint& point) {
            test::xdotool({"mousemove", "--sync", QString::number(point.x()), QString::number(point.y())});
        };
        MouseMoves headMoves(window.headWidget());
        moveTo(grip);
        test::xdotool({"mousedown", "1"});
        // The window manager takes over once the head has seen the mouse leave the press's place, and follows it from
        // where the mouse was then.
        moveTo(grip + QPoint(20, 10));
        // Going on before the head has seen this move would leave open where the window manager
        // starts to follow. The drag is 120, 60 in all and the first 20, 10 are spent on starting
        // it, which leaves the 100, 50 expected below.
        QVERIFY(test::waitFor([&] { return headMoves.count > 0; }));
        for (int step = 2; step <= 6; ++step)
            moveTo(grip + QPoint(20, 10) * step);
        // It follows in its own time, and tells the window where it is once the button is up; the mouse goes on
        // moving, held down, until the window is there on the screen.
        const QPoint end = grip + QPoint(120, 60);
        const bool followed = test::waitFor([&] {
            // Placing the pointer where it already is would produce no motion, so it steps one
            // pixel away and back on each try.
            moveTo(end + QPoint(1, 1));
            moveTo(end);
            return screenPosition(&window) == before + QPoint(100, 50);
        });
        // The outcome is kept in a variable and checked only after the release. A failing check
        // returns at once and would leave the mouse button held down for the tests that follow.
        test::xdotool({"mouseup", "1"});
        const QPoint moved = screenPosition(&window) - before;
        QVERIFY2(followed, qPrintable(QStringLiteral("It moved by %1, %2").arg(moved.x()).arg(moved.y())));
        // Until here the position came from the X server. Now the window's own idea of where it is
        // has to catch up.
        QVERIFY(test::waitFor([&] { return window.geometry().topLeft() == before + QPoint(100, 50); }));

        // The window has moved, so the point on the head is worked out again. Two clicks 80 ms
        // apart there count as a double click.
        const QPoint head = window.mapToGlobal(QPoint(window.width() / 2, px(20)));
        test::xdotool({"mousemove", QString::number(head.x()), QString::number(head.y())});
        test::xdotool({"click", "--repeat", "2", "--delay", "80", "1"});
        QVERIFY(test::waitFor([&] { return window.isMaximized(); }, 5000));
        QCOMPARE(m_usage.last("narvbox_app_click").value("target"), "maximize");
    }
};

// Registered as an X11 test, since xdotool works on an X11 display.
NARVBOX_X11_TEST(CommonDialogTest)
#include "common_dialog_test.moc"
