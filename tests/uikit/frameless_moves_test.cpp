/*
 * Moves and resizes frameless windows with real pointer input sent through xdotool, so that the
 * window manager carries out the drag. Its answers arrive later, so the tests wait for a state and
 * do not read it at once.
 */
#include "support/base/display.h"
#include "support/base/runner.h"
#include "uikit/widgets/frameless_helper.h"

#include <QScreen>

/// Drags with the real mouse, which the window manager follows.
class FramelessMovesTest : public QObject
{
    Q_OBJECT

private slots:
    void theWindowManagerMovesAndTheTitleStaysOnTheScreen()
    {
        constexpr int titleHeight = 40;
        QWidget window(nullptr, Qt::FramelessWindowHint);
        window.setGeometry(200, 200, 300, 200);
        auto* helper = new FramelessHelper(&window);
        helper->activateOn(&window);
        helper->setTitleHeight(titleHeight);
        helper->setWidgetMovable(true);
        helper->setKeepInScreen(true);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window, 30000));

        // Into the bottom edge of the screen, where only a strip of the title would be left.
        test::xdotool({"mousemove", "300", "210", "mousedown", "1"});
        const int bottom = window.screen()->availableGeometry().bottom();
        // The pointer travels in steps of 40 to imitate a drag, and the line after the loop puts
        // it exactly on the last row.
        for (int y = 230; y <= bottom; y += 40)
            test::xdotool({"mousemove", "300", QString::number(y)});
        test::xdotool({"mousemove", "300", QString::number(bottom), "mouseup", "1"});
        // After the release the helper lifts the window until the whole title strip is visible
        // again.
        QVERIFY(test::waitFor([&] { return window.y() == bottom - titleHeight - 1; }));
        QCOMPARE(window.x(), 200);
    }

    void theWindowManagerResizesByTheEdges()
    {
        QWidget window(nullptr, Qt::FramelessWindowHint);
        window.setGeometry(200, 200, 300, 200);
        auto* helper = new FramelessHelper(&window);
        helper->activateOn(&window);
        helper->setWidgetResizable(true);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window, 30000));

        test::xdotool({"mousemove", "498", "300"});
        // The point is 2 pixels inside the right edge. The resize cursor shows that the helper has
        // recognised the edge, so the press must wait for it.
        QVERIFY(test::waitFor([&] { return window.cursor().shape() == Qt::SizeHorCursor; }));
        test::xdotool({"mousedown", "1"});
        // Each poll pushes the pointer 10 further, as early moves may pass before the window
        // manager has taken over.
        QVERIFY(test::waitFor([&] {
            test::xdotool({"mousemove_relative", "10", "0"});
            return window.width() > 340;
        }));
        test::xdotool({"mouseup", "1"});
        QCOMPARE(window.height(), 200);
    }
};

NARVBOX_X11_TEST(FramelessMovesTest)
#include "frameless_moves_test.moc"
