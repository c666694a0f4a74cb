/*
 * Tests the popup base that paints a shadow around its content, and the bubble with an arrow built
 * in the same manner. A popup makes its content through createContentWidget on the first show,
 * then takes the content's size plus the shadow margin on each side, and cuts the content's
 * corners with a mask. Part of this happens after show() has returned, so the tests wait for the
 * signal, size or mask first. Painting is checked on pictures of the widget, by single pixels or
 * by the columns that are white.
 */
#include "platform/ui/lite_style.h"
#include "support/base/runner.h"
#include "uikit/widgets/arrow_widget.h"
#include "uikit/widgets/shadow_widget.h"
#include "widget_pictures.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScreen>
#include <QSignalSpy>

namespace {

class SamplePopup : public NarvBoxShadowWidget
{
public:
    QWidget* body = nullptr;

protected:
    QWidget* createContentWidget() override
    {
        // The body stays null until the base class calls this, which lets a test see when the
        // content is made. Its fixed size is the base of the expected popup sizes.
        body = new QWidget(this);
        body->setFixedSize(120, 80);
        return body;
    }
};

/// A content of a fixed size, for the bubble.
QWidget* block(int width, int height)
{
    auto* widget = new QWidget;
    widget->setFixedSize(width, height);
    return widget;
}

/// The columns of the row where the bubble's arrow points up, that the bubble paints.
QList<int> paintedColumns(KNarvBoxArrowWidget* bubble, int row)
{
    const QImage image = test::picture(bubble);
    QList<int> columns;
    for (int x = 0; x < image.width(); ++x) {
        // The tolerance of 40 takes in the softened edge pixels of the white shape, but not the
        // shadow around it.
        if (test::near(image.pixelColor(x, row), Qt::white, 40))
            columns << x;
    }
    return columns;
}

} // namespace

class ShadowWidgetTest : public QObject
{
    Q_OBJECT

private slots:
    void theContentIsMadeOnTheFirstShowWithTheMarginSetBefore()
    {
        SamplePopup popup;
        QSignalSpy finished(&popup, &NarvBoxShadowWidget::initFinish);
        popup.setShadowMargin(6);
        // A negative margin is ignored: the size and the body's position below still follow from
        // the 6 set before.
        popup.setShadowMargin(-1);
        QVERIFY(!popup.body);
        popup.show();
        QVERIFY(popup.body);
        QVERIFY(finished.wait(1000));
        QCOMPARE(popup.size(), QSize(120 + 12, 80 + 12));
        QCOMPARE(popup.body->geometry().topLeft(), QPoint(6, 6));

        popup.setShadowMargin(10);
        // The margin can change while the popup is shown, and the popup follows a little later:
        // 120 + 2 * 10 by 80 + 2 * 10.
        QVERIFY(test::waitFor([&] { return popup.size() == QSize(140, 100); }));
        popup.hide();
        popup.show();
        QTest::qWait(20);
        // Showing the popup again must not make the content a second time, so the signal has come
        // only once.
        QCOMPARE(finished.count(), 1);
    }

    void theContentIsCutByTheShadowMarginOncePerSize()
    {
        SamplePopup popup;
        popup.setShadowMargin(6);
        popup.setBorderRadius(4);
        popup.show();
        QVERIFY(test::waitFor([&] { return !popup.body->mask().isEmpty(); }));
        const QRegion mask = popup.body->mask();
        // The radius of 4 cuts off the pixel at (1, 1), while points on the edge beyond the corner
        // stay inside the mask.
        QVERIFY(!mask.contains(QPoint(1, 1)));
        QVERIFY(mask.contains(QPoint(6, 1)) && mask.contains(QPoint(60, 0)));

        // The same size again leaves the mask alone; a new size cuts it anew.
        const QRegion marker(10, 10, 5, 5);
        // A mask that the popup would not make itself serves as the mark: it survives as long as
        // the popup leaves the mask alone.
        popup.body->setMask(marker);
        popup.body->resize(120, 80);
        QTest::qWait(20);
        QCOMPARE(popup.body->mask(), marker);
        popup.body->setFixedSize(200, 90);
        QVERIFY(test::waitFor([&] { return popup.body->mask().boundingRect() == QRect(0, 0, 200, 90); }));
    }

    void thePopupPaintsAShadowThatFadesOutwards()
    {
        SamplePopup popup;
        popup.setShadowMargin(8);
        popup.setBorderRadius(4);
        popup.show();
        popup.clearMask();
        const QImage image = test::picture(&popup);
        // With a margin of 8, columns 0 to 7 of row 40 are shadow. Column 7 touches the content
        // and has to be the darker end.
        const int inner = image.pixelColor(7, 40).alpha();
        const int outer = image.pixelColor(0, 40).alpha();
        QVERIFY2(inner > outer && inner > 20, qPrintable(QString("%1 %2").arg(inner).arg(outer)));
        QCOMPARE(image.pixelColor(60, 40), QColor(Qt::white));
        // Under the content's rounded corner the shadow goes on.
        QVERIFY(image.pixelColor(8, 8).alpha() > 0);
    }

    void keepingInsideTheScreenMovesLeftAndTopEdgesLast_data()
    {
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QTest::addColumn<QPoint>("position");
        QTest::addColumn<QPoint>("expected");
        QTest::newRow("inside") << QPoint(100, 100) << QPoint(100, 100);
        QTest::newRow("past the bottom right")
            << QPoint(area.right() - 10, area.bottom() - 10) << QPoint(area.right() + 1 - 132, area.bottom() + 1 - 92);
        QTest::newRow("past the top left") << QPoint(area.left() - 50, area.top() - 30) << area.topLeft();
    }

    void keepingInsideTheScreenMovesLeftAndTopEdgesLast()
    {
        QFETCH(QPoint, position);
        QFETCH(QPoint, expected);
        SamplePopup popup;
        popup.setShadowMargin(6);
        popup.show();
        popup.move(position);
        popup.keepInsideScreen();
        QCOMPARE(popup.pos(), expected);
    }

    void aBubbleTooNarrowForItsArrowPaintsNothing()
    {
        KNarvBoxArrowWidget bubble;
        QVERIFY(!test::contains(test::picture(&bubble), Qt::white));
        // The arrow is 10 wide and keeps 1 pixel from either end, so a content of 11 has no room
        // for it, while one of 40 has. Without a content there is nothing to paint either.
        bubble.setContentWidget(block(11, 20));
        QVERIFY(!test::contains(test::picture(&bubble), Qt::white));
        bubble.setContentWidget(block(40, 20));
        QVERIFY(test::contains(test::picture(&bubble), Qt::white));
    }

    void theArrowSitsWhereItsPositionSays_data()
    {
        QTest::addColumn<double>("position");
        QTest::addColumn<int>("arrowStart");
        // The content starts at the margin of 6; the arrow is 10 wide.
        QTest::newRow("start") << 0.0 << 6 + 1;
        QTest::newRow("middle") << 0.5 << 6 + 50;
        QTest::newRow("end") << 1.0 << 6 + 100 - 10 - 1;
        // A position beyond 1 counts as the middle and is not cut to the end, so 1.5 gives the
        // same start as 0.5.
        QTest::newRow("out of range") << 1.5 << 6 + 50;
    }

    void theArrowSitsWhereItsPositionSays()
    {
        // The contents and the expected columns are plain pixels, while the bubble's margin and
        // arrow grow with the scale.
        if (KLiteStyle::dpi() != 1)
            QSKIP("The sizes are those of scale 1");
        QFETCH(double, position);
        QFETCH(int, arrowStart);
        KNarvBoxArrowWidget bubble;
        bubble.setContentWidget(block(100, 30));
        bubble.setArrowPosition(position);
        // Between the bubble's top edge and the body: only the arrow is painted there.
        const QList<int> arrow = paintedColumns(&bubble, 6 + 5 - 2);
        QVERIFY(!arrow.isEmpty());
        // Two rows above the base the arrow is already narrower than 10, so its first column may
        // lie up to 3 pixels from the expected start.
        QVERIFY2(std::abs(arrow.first() - arrowStart) <= 3 && arrow.last() <= arrowStart + 10,
                 qPrintable(QString("%1..%2").arg(arrow.first()).arg(arrow.last())));
    }

    void anUnknownDirectionPutsTheArrowOnTop()
    {
        KNarvBoxArrowWidget bubble;
        bubble.setContentWidget(block(100, 30));
        bubble.setArrowDirection(KNarvBoxArrowWidget::ArrowLeft);
        // The side with the arrow gets its height of 5 on top of the margin of 6. For the unknown
        // direction 7 that side is the top, and the left goes back to the plain margin.
        QCOMPARE(bubble.layout()->contentsMargins().left(), px(6) + px(5));
        bubble.setArrowDirection(7);
        QCOMPARE(bubble.layout()->contentsMargins(), QMargins(px(6), px(6) + px(5), px(6), px(6)));
    }
};

NARVBOX_TEST(ShadowWidgetTest)
#include "shadow_widget_test.moc"
