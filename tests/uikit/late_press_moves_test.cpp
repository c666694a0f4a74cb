#include "support/base/display.h"
#include "support/base/runner.h"
#include "uikit/widgets/frameless_helper.h"

#include <QProcess>

namespace {

/// Where the window is on the screen, which the window manager tells the window itself only at the end of a drag.
QRect screenGeometry(const QWidget& window)
{
    QHash<QString, int> values;
    for (const QString& line :
         test::xdotool({"getwindowgeometry", "--shell", QString::number(window.winId())}).split('\n'))
        values.insert(line.section('=', 0, 0), line.section('=', 1).toInt());
    return {values.value("X"), values.value("Y"), values.value("WIDTH"), values.value("HEIGHT")};
}

} // namespace

/// A busy program handles a press after the pointer has gone on. The window manager still drags from the spot that
/// was pressed, so that it stays under the pointer.
class LatePressMovesTest : public QObject
{
    Q_OBJECT

private slots:
    void theDragStartsWhereThePressWas_data()
    {
        QTest::addColumn<QPoint>("press");
        QTest::addColumn<QPoint>("offset");
        QTest::addColumn<QRect>("dragged");
        // The window stands at (200, 200), 300 by 200, with a title strip of 40.
        QTest::newRow("a move by the title") << QPoint(300, 220) << QPoint(-170, 90) << QRect(30, 290, 300, 200);
        QTest::newRow("a resize by the right edge") << QPoint(498, 300) << QPoint(60, 0) << QRect(200, 200, 360, 200);
    }

    void theDragStartsWhereThePressWas()
    {
        QFETCH(QPoint, press);
        QFETCH(QPoint, offset);
        QFETCH(QRect, dragged);
        QWidget window(nullptr, Qt::FramelessWindowHint);
        window.setGeometry(200, 200, 300, 200);
        auto* helper = new FramelessHelper(&window);
        helper->activateOn(&window);
        helper->setTitleHeight(40);
        helper->setWidgetMovable(true);
        helper->setWidgetResizable(true);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window, 30000));

        const auto text = [](int number) { return QString::number(number); };
        const QPoint end = press + offset;
        // QProcess::execute() leaves the events alone: the press waits until the pointer is at its end.
        QCOMPARE(QProcess::execute("xdotool", {"mousemove", "--sync", text(press.x()), text(press.y()), "mousedown",
                                               "1", "mousemove", "--sync", text(end.x()), text(end.y())}),
                 0);
        // The window manager follows the pointer from its first move after it took the drag over. Once the window
        // has changed on the screen, the last move, to the end, tells where it goes.
        const QRect start = screenGeometry(window);
        const bool moved = test::waitFor([&] {
            if (screenGeometry(window) != start)
                return true;
            test::xdotool({"mousemove", "--sync", text(end.x() + 1), text(end.y() + 1)});
            test::xdotool({"mousemove", "--sync", text(end.x()), text(end.y())});
            return false;
        });
        const bool followed = moved && test::waitFor([&] { return screenGeometry(window) == dragged; });
        const QRect shown = screenGeometry(window);
        test::xdotool({"mouseup", "1"});
        QVERIFY2(followed, qPrintable(QStringLiteral("The window is at (%1, %2), %3 by %4")
                                          .arg(shown.x())
                                          .arg(shown.y())
                                          .arg(shown.width())
                                          .arg(shown.height())));
    }
};

NARVBOX_X11_TEST(LatePressMovesTest)
#include "late_press_moves_test.moc"
