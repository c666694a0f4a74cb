/*
 * Drives FramelessHelper with mouse events that are built by hand and sent straight to the window,
 * then checks the window's geometry or cursor. The Window fixture sets up a helper on a shown
 * widget and turns global points into press, move and release events. Because the events bypass
 * the window system, a point may even lie outside the window. The tests cover moving, resizing,
 * the cursor bands, keeping the title on the screen and restoring the widget afterwards.
 */
#include "platform/ui/lite_style.h"
#include "support/base/runner.h"
#include "uikit/widgets/frameless_helper.h"

#include <QScreen>

namespace {

/// A frameless window at (100, 100), 300 by 200, with a title strip of 40. Here no window manager takes a drag over,
/// so the helper does the moving and resizing itself.
struct Window
{
    explicit Window(bool resizable, bool keepInScreen = false)
    {
        widget.setWindowFlag(Qt::FramelessWindowHint);
        widget.setGeometry(100, 100, 300, 200);
        widget.setMinimumSize(100, 80);
        helper->activateOn(&widget);
        helper->setTitleHeight(40);
        helper->setWidgetMovable(true);
        helper->setWidgetResizable(resizable);
        helper->setKeepInScreen(keepInScreen);
        widget.show();
    }

    void send(QEvent::Type type, const QPoint& global, Qt::MouseButtons buttons = Qt::LeftButton)
    {
        // In Qt a move event names no causing button; the buttons held down are passed separately.
        // The local position is worked out anew for each event, since the window may have moved
        // since the last one.
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, widget.mapFromGlobal(global), global, button, buttons, Qt::NoModifier);
        QApplication::sendEvent(&widget, &event);
    }

    void drag(const QPoint& from, const QPoint& to)
    {
        send(QEvent::MouseButtonPress, from);
        send(QEvent::MouseMove, to);
        // On release no button is held any more, hence the empty set of buttons.
        send(QEvent::MouseButtonRelease, to, Qt::NoButton);
    }

    /// The cursor shape over a point, or the arrow when the window sets none.
    Qt::CursorShape cursorAt(const QPoint& global)
    {
        // A move without buttons is a plain hover, so it changes the cursor but starts no drag.
        send(QEvent::MouseMove, global, Qt::NoButton);
        return widget.testAttribute(Qt::WA_SetCursor) ? widget.cursor().shape() : Qt::ArrowCursor;
    }

    // Must be declared before the helper, whose initialiser takes its address. The helper is a
    // child of the widget and is deleted with it.
    QWidget widget;
    FramelessHelper* helper = new FramelessHelper(&widget);
};

} // namespace

class FramelessHelperTest : public QObject
{
    Q_OBJECT

private slots:
    void theTitleMovesAndTheEdgesResize()
    {
        // The top left corner lies in the title strip as well.
        Window fixed(false);
        // Without resizing, the corner counts as title: the window shifts by the drag distance,
        // (30, 20). The next drag starts at y = 250, below the strip that now spans 120 to 159,
        // and moves nothing.
        fixed.drag({102, 102}, {132, 122});
        QCOMPARE(fixed.widget.geometry(), QRect(130, 120, 300, 200));
        fixed.drag({200, 250}, {260, 290});
        QCOMPARE(fixed.widget.geometry(), QRect(130, 120, 300, 200));

        Window resizable(true);
        // The edges go to the pointer itself and are not shifted by the drag distance. The left
        // edge moves from 100 to 82, so the width becomes 318, and the top from 100 to 92, so the
        // height becomes 208.
        resizable.drag({102, 102}, {82, 92});
        QCOMPARE(resizable.widget.geometry(), QRect(82, 92, 318, 208));
        // Pressing on the right edge changes the width alone, although the pointer also travels 60
        // down.
        resizable.drag({399, 200}, {449, 260});
        QCOMPARE(resizable.widget.geometry(), QRect(82, 92, 368, 208));
    }

    void aResizeKeepsTheMinimumAndIgnoresInvertedEdges()
    {
        Window window(true);
        // The left edge would pass the right one, so the drag has no effect. The next drag would
        // leave a width of 50, below the minimum of 100, and is ignored too.
        window.drag({100, 200}, {450, 200});
        QCOMPARE(window.widget.geometry(), QRect(100, 100, 300, 200));
        window.drag({100, 200}, {350, 200});
        QCOMPARE(window.widget.geometry(), QRect(100, 100, 300, 200));
        // The two directions are judged separately. The width becomes exactly the minimum of 100
        // and is accepted; the height would be 51, under the minimum of 80, and stays at 200.
        window.drag({100, 299}, {300, 150});
        QCOMPARE(window.widget.geometry(), QRect(300, 100, 100, 200));
    }

    void theCornersReachFurtherThanTheEdges()
    {
        Window window(true);
        const int reach = px(6) + px(3);
        QCOMPARE(window.cursorAt({100 + reach, 100 + reach}), Qt::SizeFDiagCursor);
        QCOMPARE(window.cursorAt({100 + reach, 200}), Qt::ArrowCursor);
        QCOMPARE(window.cursorAt({100 + px(6) + 1, 200}), Qt::ArrowCursor);
        QCOMPARE(window.cursorAt({101, 200}), Qt::SizeHorCursor);
        QCOMPARE(window.cursorAt({399, 299}), Qt::SizeFDiagCursor);
        QCOMPARE(window.cursorAt({399, 101}), Qt::SizeBDiagCursor);
        QCOMPARE(window.cursorAt({250, 298}), Qt::SizeVerCursor);

        // A maximised window has no resize bands, so its corner must show the plain arrow.
        window.widget.showMaximized();
        const QRect maximised = window.widget.geometry();
        QCOMPARE(window.cursorAt(maximised.topLeft() + QPoint(1, 1)), Qt::ArrowCursor);
    }

    void theFramesBandsAndCorners_data()
    {
        // The window runs from 100 to 400 across and from 100 to 300 down, both ends in.
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<Qt::CursorShape>("cursor");
        const int border = px(6);
        const int reach = border + px(3);
        QTest::newRow("inside") << QPoint(250, 200) << Qt::ArrowCursor;
        QTest::newRow("left, outermost") << QPoint(100, 200) << Qt::SizeHorCursor;
        QTest::newRow("left, innermost") << QPoint(100 + border, 200) << Qt::SizeHorCursor;
        QTest::newRow("the bands reach nothing outside") << QPoint(99, 200) << Qt::ArrowCursor;
        // The right and bottom edges are measured at 400 and 300, one past the last pixel, so the
        // band on the right runs from 400 - border to 400.
        QTest::newRow("right, the line past the last pixel") << QPoint(400, 200) << Qt::SizeHorCursor;
        QTest::newRow("right, innermost") << QPoint(400 - border, 200) << Qt::SizeHorCursor;
        QTest::newRow("past the right band") << QPoint(399 - border, 200) << Qt::ArrowCursor;
        QTest::newRow("top") << QPoint(250, 100) << Qt::SizeVerCursor;
        QTest::newRow("bottom, the line past the last pixel") << QPoint(250, 300) << Qt::SizeVerCursor;
        QTest::newRow("past the bottom band") << QPoint(250, 299 - border) << Qt::ArrowCursor;
        QTest::newRow("top left, a square") << QPoint(100 + reach, 100 + reach) << Qt::SizeFDiagCursor;
        QTest::newRow("past the top left, down") << QPoint(100 + reach, 101 + reach) << Qt::ArrowCursor;
        // One pixel beyond the corner square the top band takes over, so the cursor becomes
        // vertical and not the arrow.
        QTest::newRow("past the top left, across") << QPoint(101 + reach, 100 + px(3)) << Qt::SizeVerCursor;
        // The corners reach px(3) beyond the window on the outside, whereas the straight bands end
        // at its edge.
        QTest::newRow("top left, outside") << QPoint(100 - px(3), 100 - px(3)) << Qt::SizeFDiagCursor;
        QTest::newRow("past the top left, outside") << QPoint(99 - px(3), 99 - px(3)) << Qt::ArrowCursor;
        QTest::newRow("top right, outside") << QPoint(400 + px(3), 100 - px(3)) << Qt::SizeBDiagCursor;
        QTest::newRow("bottom left, outside") << QPoint(100 - px(3), 300 + px(3)) << Qt::SizeBDiagCursor;
        QTest::newRow("bottom right, outside") << QPoint(400 + px(3), 300 + px(3)) << Qt::SizeFDiagCursor;
        QTest::newRow("bottom right, inside") << QPoint(400 - reach, 300 - reach) << Qt::SizeFDiagCursor;
    }

    void theFramesBandsAndCorners()
    {
        QFETCH(QPoint, point);
        QFETCH(Qt::CursorShape, cursor);
        // A fresh window for each row keeps the cursor of one point from affecting the next.
        Window window(true);
        QCOMPARE(window.cursorAt(point), cursor);
    }

    void aReleaseBringsTheTitleBackOntoTheScreen()
    {
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        Window window(false, true);
        // The grab is 10 below the window's top, so the drag alone would put it at area.top() -
        // 60. The release brings it back to area.top().
        window.drag({200, 110}, {200, area.top() - 50});
        QCOMPARE(window.widget.pos(), QPoint(100, area.top()));
        window.drag({200, area.top() + 10}, {area.right() + 50, area.bottom()});
        // Across, the full width of 300 must fit on the screen; downwards it is enough that the
        // title strip of 40 does.
        QCOMPARE(window.widget.pos(), QPoint(area.right() - 300 - 1, area.bottom() - 40 - 1));

        Window free(false);
        free.drag({200, 110}, {200, area.top() - 50});
        QCOMPARE(free.widget.pos(), QPoint(100, area.top() - 60));
    }

    void theWidgetIsGivenBackAsItWas()
    {
        QWidget widget;
        {
            FramelessHelper helper;
            helper.activateOn(&widget);
            QVERIFY(widget.hasMouseTracking());
            QVERIFY(widget.testAttribute(Qt::WA_Hover));
            QWidget other;
            // A helper that already has a widget does not take on a second one, so the other
            // widget keeps its mouse tracking off.
            helper.activateOn(&other);
            QVERIFY(!other.hasMouseTracking());
        }
        // The helper has been destroyed at the end of the block, while the widget lives on with
        // its earlier settings back.
        QVERIFY(!widget.hasMouseTracking());
        QVERIFY(!widget.testAttribute(Qt::WA_Hover));
    }
};

NARVBOX_TEST(FramelessHelperTest)
#include "frameless_helper_test.moc"
