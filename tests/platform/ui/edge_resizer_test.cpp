/*
 * Asks a KEdgeResizer which edges a press at a given point would move, with points on both sides
 * of each boundary. edgesAt_data() fills a table and Qt Test calls edgesAt() once for each row,
 * with a new window every time. The maximised state is no column of the table and has a test of
 * its own.
 */
#include "platform/ui/lite_style.h"
#include "platform/ui/widgets/edge_resizer.h"
#include "support/base/runner.h"

namespace {

// Flags made without a value are empty, so this matches only an answer without edges.
constexpr Qt::Edges kNone;

} // namespace

/// Where a press resizes a window of 300 by 200: bands of 4 pixels along the edges, and corners that take the 12
/// pixels of those bands nearest to them, but reach no further in.
class EdgeResizerTest : public QObject
{
    Q_OBJECT

private slots:
    void edgesAt_data()
    {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<bool>("fixedWidth");
        QTest::addColumn<Qt::Edges>("edges");
        // The bands scale with the display, while the window keeps its 300 by 200, so the points
        // are worked out from both.
        const int edge = px(4);
        const int corner = px(12);
        QTest::newRow("inside") << QPoint(150, 100) << false << kNone;
        QTest::newRow("left, outermost") << QPoint(0, 100) << false << Qt::Edges(Qt::LeftEdge);
        // With a band of 4, x from 0 to 3 counts as the left edge and 4 is the first pixel past
        // it.
        QTest::newRow("left, innermost") << QPoint(edge - 1, 100) << false << Qt::Edges(Qt::LeftEdge);
        QTest::newRow("past the left band") << QPoint(edge, 100) << false << kNone;
        QTest::newRow("right, outermost") << QPoint(299, 100) << false << Qt::Edges(Qt::RightEdge);
        // The last column is 299, so a band of 4 covers 296 to 299: 300 - 4 is just inside and 299
        // - 4 = 295 just outside. The bottom works the same way with 196 to 199.
        QTest::newRow("right, innermost") << QPoint(300 - edge, 100) << false << Qt::Edges(Qt::RightEdge);
        QTest::newRow("past the right band") << QPoint(299 - edge, 100) << false << kNone;
        QTest::newRow("top") << QPoint(150, 0) << false << Qt::Edges(Qt::TopEdge);
        QTest::newRow("bottom, innermost") << QPoint(150, 200 - edge) << false << Qt::Edges(Qt::BottomEdge);
        QTest::newRow("past the bottom band") << QPoint(150, 199 - edge) << false << kNone;
        // With a corner of 12, a press on the left band at y = 11 still moves two edges, and at y
        // = 12 only the left one.
        QTest::newRow("top left, along the left") << QPoint(0, corner - 1) << false << (Qt::TopEdge | Qt::LeftEdge);
        QTest::newRow("past the top left, along the left") << QPoint(0, corner) << false << Qt::Edges(Qt::LeftEdge);
        QTest::newRow("top left, along the top") << QPoint(corner - 1, 0) << false << (Qt::TopEdge | Qt::LeftEdge);
        QTest::newRow("past the top left, along the top") << QPoint(corner, 0) << false << Qt::Edges(Qt::TopEdge);
        // At (4, 4) the point is within 12 pixels of both sides but in neither band, so the corner
        // is an angle and not a square.
        QTest::newRow("near the corner, off the bands") << QPoint(edge, edge) << false << kNone;
        QTest::newRow("top right") << QPoint(299, 0) << false << (Qt::TopEdge | Qt::RightEdge);
        QTest::newRow("bottom left") << QPoint(0, 199) << false << (Qt::BottomEdge | Qt::LeftEdge);
        QTest::newRow("bottom right") << QPoint(299, 199) << false << (Qt::BottomEdge | Qt::RightEdge);
        QTest::newRow("outside, left") << QPoint(-1, 100) << false << kNone;
        // 300 is one past the last column, so a comparison that is off by one would show here.
        QTest::newRow("outside, right") << QPoint(300, 100) << false << kNone;
        QTest::newRow("outside, bottom right") << QPoint(300, 200) << false << kNone;
        QTest::newRow("fixed width, left") << QPoint(0, 100) << true << kNone;
        // A fixed width takes the left and right edges out of every answer, so a corner keeps only
        // its top or bottom.
        QTest::newRow("fixed width, top left") << QPoint(0, 0) << true << Qt::Edges(Qt::TopEdge);
        // At y = 4 the point is below the top band and belongs to the corner only through the left
        // band. Without that band nothing is left, not even the top edge.
        QTest::newRow("fixed width, the left of the top left") << QPoint(0, edge) << true << kNone;
        QTest::newRow("fixed width, bottom right") << QPoint(299, 199) << true << Qt::Edges(Qt::BottomEdge);
    }

    void edgesAt()
    {
        QFETCH(QPoint, point);
        QFETCH(bool, fixedWidth);
        QFETCH(Qt::Edges, edges);
        QWidget window;
        window.resize(300, 200);
        // This makes the least and the greatest width equal but leaves the height free, hence the
        // top and bottom edges that remain.
        if (fixedWidth)
            window.setFixedWidth(300);
        const KEdgeResizer resizer(&window);
        QCOMPARE(resizer.edgesAt(point), edges);
    }

    void aMaximisedWindowHasNoEdges()
    {
        QWidget window;
        window.resize(300, 200);
        const KEdgeResizer resizer(&window);
        // The state changes after the resizer was made, so it has to look at the window when
        // asked. Otherwise (0, 0) would be the top left corner.
        window.setWindowState(Qt::WindowMaximized);
        QCOMPARE(resizer.edgesAt({0, 0}), kNone);
    }
};

NARVBOX_TEST(EdgeResizerTest)
#include "edge_resizer_test.moc"
