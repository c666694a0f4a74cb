/*
 * Shows real windows on an X11 display, each with a KLiteShadowBorder, and checks the shadow, the
 * window's mask, the cursor and resizing by mouse. The shadow depends on a compositor, so tests
 * that need one start it, wait until it is detected and only then make their windows. xdotool
 * moves the pointer in screen coordinates, which fit the fixed place that show() gives each
 * window.
 */
#include "platform/ui/compositor.h"
#include "platform/ui/widgets/edge_resizer.h"
#include "platform/ui/widgets/shadow_border.h"
#include "support/base/display.h"
#include "support/base/runner.h"

#include <QProcess>
#include <QScopeGuard>

#include <memory>

class ShadowBorderTest : public QObject
{
    Q_OBJECT

    /// Starts a compositor for as long as the returned guard lives, unless the display has one of its own.
    [[nodiscard]] static auto compositor()
    {
        auto process = std::make_unique<QProcess>();
        process->start("xcompmgr", QStringList());
        // The guard owns the process and stops it when it goes out of scope, so a caller has to
        // keep it in a variable for the whole test.
        return qScopeGuard([process = std::move(process)] {
            // When another compositor already runs the display, this one has ended by itself.
            // Waiting below for the display to have none would then fail.
            if (process->state() == QProcess::NotRunning)
                return;
            process->kill();
            process->waitForFinished();
            // Windows that the next test makes must know that it is gone.
            QVERIFY(test::waitFor([] { return !zoreroz::hasCompositor(); }));
        });
    }

    static bool show(QWidget& window)
    {
        // Set before the window is shown, because changing window flags hides a visible widget.
        window.setWindowFlag(Qt::FramelessWindowHint);
        window.setGeometry(200, 200, 300, 200);
        window.show();
        return QTest::qWaitForWindowActive(&window, 30000);
    }

private slots:
    void withoutACompositorNothingIsLeftBlack()
    {
        if (zoreroz::hasCompositor())
            QSKIP("a compositor was asked for");
        QWidget window;
        // Without a compositor, translucent parts that nobody paints would come out black.
        window.setAttribute(Qt::WA_TranslucentBackground);
        auto* border = new KLiteShadowBorder(&window);
        border->setRadius(8);
        QVERIFY(show(window));
        QVERIFY(!border->isVisible());
        // The rounding of 8 cuts the corner pixel out of the window's shape, while the middle of
        // the right side stays in. What remains must really be painted, which the alpha check at
        // the left side shows.
        QVERIFY(!window.mask().contains(QPoint(0, 0)));
        QVERIFY(window.mask().contains(QPoint(299, 100)));
        QVERIFY(window.grab().toImage().pixelColor(0, 100).alpha() > 0);
    }

    void theShadowLeavesTheMouseToItsHost()
    {
        // A window manager may frame the shadow in a window that would take the host's mouse events.
        const auto running = compositor();
        QVERIFY(test::waitFor(zoreroz::hasCompositor));
        QWidget window;
        auto* border = new KLiteShadowBorder(&window, true);
        QVERIFY(show(window));
        QVERIFY(test::waitFor([&] { return border->isVisible(); }));
        // The window covers 200 to 499 across and 200 to 399 down, so this point is one pixel in
        // from its bottom right corner. An override cursor appears only if the move reaches the
        // host and not the shadow around it.
        test::xdotool({"mousemove", "498", "398"});
        QVERIFY(test::waitFor([] { return QApplication::overrideCursor(); }));
        // Away from the edge, but still inside: Qt takes no move to where it last saw the mouse for one.
        test::xdotool({"mousemove", "350", "300"});
        QVERIFY(test::waitFor([] { return !QApplication::overrideCursor(); }));
    }

    void edgesResizeTheWindowAboveItsChildren()
    {
        // The button fills the whole window and would get every mouse event itself, so the edges
        // work only if they are served before the children.
        QWidget window;
        (new QPushButton(&window))->setGeometry(0, 0, 300, 200);
        new KLiteShadowBorder(&window, true);
        QVERIFY(show(window));
        test::xdotool({"mousemove", "498", "398"});
        QVERIFY(test::waitFor([] { return QApplication::overrideCursor(); }));
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::SizeFDiagCursor);

        test::xdotool({"mousedown", "1"});
        // The size follows the pointer with some delay, so each try pushes it 5 pixels further
        // until the window has grown by more than 20 both ways.
        QVERIFY(test::waitFor([&] {
            test::xdotool({"mousemove_relative", "5", "5"});
            return window.width() > 320 && window.height() > 220;
        }));
        // The button is released before the pointer leaves, so the resizing is over when the
        // cursor is expected back to normal.
        test::xdotool({"mouseup", "1", "mousemove", "0", "0"});
        QVERIFY(test::waitFor([] { return !QApplication::overrideCursor(); }));

        window.setFixedWidth(300);
        QCOMPARE(window.findChild<KEdgeResizer*>()->edgesAt({0, 0}), Qt::TopEdge);
    }

    void theShadowFollowsItsHost()
    {
        const auto running = compositor();
        QVERIFY(test::waitFor(zoreroz::hasCompositor));

        QWidget window;
        auto* border = new KLiteShadowBorder(&window);
        const auto framesHost = [&] {
            // The border is a frame of this width around the host. With 10, a host of 300 by 200
            // at (200, 200) needs a border of 320 by 220 at (190, 190).
            const int t = border->borderThickness();
            return border->isVisible() && border->geometry() == window.geometry().adjusted(-t, -t, t, t);
        };
        QVERIFY(show(window));
        QVERIFY(test::waitFor(framesHost));
        QVERIFY(QTest::qWaitForWindowExposed(border, 30000));
        // Showing the shadow must not take the activation away from its host.
        QCOMPARE(QApplication::activeWindow(), &window);
        const QImage shadow = border->grab().toImage();
        // The last column before the host carries shadow, while a point behind the host stays
        // clear, as it would otherwise shine through a translucent window.
        QVERIFY(shadow.pixelColor(border->borderThickness() - 1, 100).alpha() > 0);
        QCOMPARE(shadow.pixelColor(100, 100).alpha(), 0);

        window.setGeometry(300, 250, 400, 300);
        QVERIFY(test::waitFor(framesHost));
        window.showMaximized();
        // A maximised window has no room around it for a shadow. Going back to normal must restore
        // both the width of 400 and the frame.
        QVERIFY(test::waitFor([&] { return window.width() > 400 && !border->isVisible(); }));
        window.showNormal();
        QVERIFY(test::waitFor([&] { return window.width() == 400 && framesHost(); }));
        window.hide();
        QCoreApplication::processEvents();
        QVERIFY(!border->isVisible());
    }
};

NARVBOX_X11_TEST(ShadowBorderTest)
#include "shadow_border_test.moc"
