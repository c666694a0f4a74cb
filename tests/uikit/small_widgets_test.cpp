/*
 * Checks three small widgets by what they paint and where they place things: a label that spins, a
 * layout that wraps its items, and a loading frame made of blocks. The layout tests build a Flow
 * of fixed-size boxes and read back the place of an item for a given width. The frame tests hand a
 * callback to Frame, render it on white and compare the rectangle that came out black. The label
 * tests compare whole pictures, so they need no access to an angle.
 */
#include "platform/ui/lite_style.h"
#include "support/base/runner.h"
#include "uikit/draw/draw_helper.h"
#include "uikit/widgets/flow_layout.h"
#include "uikit/widgets/loading_frame_widget.h"
#include "uikit/widgets/rotate_label.h"

namespace {

/// A widget of a fixed size hint.
QWidget* box(int width, int height = 20)
{
    auto* widget = new QWidget;
    widget->setFixedSize(width, height);
    return widget;
}

/// A flow of boxes in a container, laid out \a width wide.
struct Flow
{
    explicit Flow(QList<int> widths, int margin = 0)
    {
        // The container takes ownership through setLayout, so the raw pointer stays valid as long
        // as the container does. Both gaps are 8.
        layout = new KFlowLayout(margin, 8, 8);
        container.setLayout(layout);
        for (int width : widths)
            layout->addWidget(box(width));
    }

    QPoint placeOf(int index, int width)
    {
        // The container is never shown, so no layout pass happens by itself. The geometry is set
        // by hand before each reading.
        layout->setGeometry({0, 0, width, layout->heightForWidth(width)});
        return layout->itemAt(index)->geometry().topLeft();
    }

    QWidget container;
    KFlowLayout* layout;
};

/// A loading frame 400 by 200 whose blocks the test adds, painted in black.
class Frame : public NarvBoxLoadingFrameWidget
{
public:
    explicit Frame(std::function<void(Frame&)> blocks)
        : m_blocks(std::move(blocks))
    {
        // The callback is only stored here. It runs in delayInit, on a Frame that is fully
        // constructed.
        resize(400, 200);
    }

    /// Where the frame painted its blocks.
    QRect paintedArea()
    {
        ensureInitialized();
        QImage image(size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        // DrawWindowBackground is left out, so the white fill stays wherever no block is painted.
        render(&image, {}, {}, QWidget::DrawChildren);
        QRect painted;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // Only opaque, exact black counts; a blended pixel at a rounded corner does not.
                if (image.pixel(x, y) == qRgb(0, 0, 0))
                    painted |= QRect(x, y, 1, 1);
            }
        }
        return painted;
    }

protected:
    void delayInit() override
    {
        setBlockColor(Qt::black);
        m_blocks(*this);
    }

private:
    std::function<void(Frame&)> m_blocks;
};

} // namespace

class SmallWidgetsTest : public QObject
{
    Q_OBJECT

private slots:
    void theLabelSpinsOnlyWhileItIsToldTo()
    {
        NarvBoxRotateLabel label;
        label.resize(32, 32);
        label.setText("not shown");
        label.setIcon(PyraLiteUi::KDrawHelper::loadIcon("loading32"));
        const auto picture = [&] { return label.grab().toImage(); };
        const QImage idle = picture();

        // The second start must do no harm: a single stopRotate below has to bring the idle
        // picture back.
        label.startRotate();
        label.startRotate();
        const QImage upright = picture();
        QVERIFY(upright != idle);
        QTest::qWait(100);
        QVERIFY(picture() != upright);

        label.stopRotate();
        QCOMPARE(picture(), idle);
        // A new start begins at the first angle again and does not go on from where the label
        // stopped.
        label.startRotate();
        QCOMPARE(picture(), upright);
    }

    void itemsWrapWhereTheLineIsFull()
    {
        Flow flow({40, 40, 40});
        QCOMPARE(flow.placeOf(0, 100), QPoint(0, 0));
        QCOMPARE(flow.placeOf(1, 100), QPoint(48, 0));
        // The second box ends at 40 + 8 + 40 = 88. The third would end at 136, past 100, so it
        // goes to y = 20 + 8 = 28, and the total height is 28 + 20 = 48.
        QCOMPARE(flow.placeOf(2, 100), QPoint(0, 28));
        QCOMPARE(flow.layout->heightForWidth(100), 48);
        // An item that ends on the last pixel of the line fits.
        QCOMPARE(flow.placeOf(1, 88), QPoint(48, 0));
        QCOMPARE(flow.placeOf(1, 87), QPoint(0, 28));

        // A box wider than the line still takes the first line, without an empty one above it, and
        // pushes the next box down.
        Flow wide({150, 40});
        QCOMPARE(wide.placeOf(0, 100), QPoint(0, 0));
        QCOMPARE(wide.placeOf(1, 100), QPoint(0, 28));
    }

    void widgetsGoInAtTheFrontAndOut()
    {
        Flow flow({40, 40}, 5);
        // An empty layout is as high as its two margins, 5 + 5.
        QCOMPARE(Flow({}, 5).layout->heightForWidth(100), 10);
        QWidget* first = box(30);
        flow.layout->insertWidget(0, first);
        // A null widget is ignored, so the count is the two boxes plus the one inserted.
        flow.layout->insertWidget(0, nullptr);
        QCOMPARE(flow.layout->count(), 3);
        QCOMPARE(flow.layout->itemAt(0)->widget(), first);
        QCOMPARE(first->parentWidget(), &flow.container);
        QCOMPARE(flow.placeOf(0, 200), QPoint(5, 5));
        QVERIFY(!flow.layout->itemAt(3) && !flow.layout->itemAt(-1) && !flow.layout->takeAt(3));

        flow.layout->removeWidget(first);
        QCOMPARE(flow.layout->count(), 2);
        // removeWidget takes the widget out of the layout but does not delete it, so the test
        // does.
        delete first;
        QCOMPARE(flow.layout->minimumSize(), QSize(40 + 10, 20 + 10));
    }

    void blocksHoldToTheirCornersAndEdges()
    {
        if (KLiteStyle::dpi() != 1.0)
            QSKIP("the figures are those of 96 dpi");
        // Offsets come first, vertical before horizontal, then the size. In the first case x = 400
        // - 22 - 40 = 338. A stretched block gets its length from the frame: 400 - 10 - 10 = 380.
        // A height of 0 still paints one pixel.
        const std::pair<std::function<void(Frame&)>, QRect> cases[] = {
            {[](Frame& frame) { frame.addTopRightBlock(10, 22, 40, 12); }, {338, 10, 40, 12}},
            {[](Frame& frame) { frame.addLeftStretchBlock(0, 0, 0, 1); }, {0, 0, 1, 200}},
            {[](Frame& frame) { frame.addTopStretchBlock(5, 10, 10, 1); }, {10, 5, 380, 1}},
            {[](Frame& frame) { frame.addBottomRightBlock(4, 6, 20, 0); }, {374, 196, 20, 1}},
            {[](Frame& frame) {
                 frame.addBottomLeftBlock(8, 16, 30, 10);
                 // Without margins the block would be at (16, 182). Margins set after the block
                 // was added still move it, to (0, 190).
                 frame.setFrameMargins(0, 8, 16, 0);
             },
             {0, 190, 30, 10}},
            {[](Frame& frame) { frame.addTopLeftBlock(20, 30, 50, 40); }, {30, 20, 50, 40}},
        };
        for (const auto& [blocks, painted] : cases)
            QCOMPARE(Frame(blocks).paintedArea(), painted);

        Frame rounded([](Frame& frame) {
            frame.addTopLeftBlock(20, 30, 50, 40);
            frame.setBlockRadius(8);
        });
        const QRect area = rounded.paintedArea();
        QVERIFY(QRect(30, 20, 50, 40).contains(area));
        // (55, 40) is the middle of the block; (30, 20) is its corner pixel, which the radius cuts
        // off.
        QCOMPARE(rounded.grab().toImage().pixelColor(55, 40), QColor(Qt::black));
        QVERIFY(rounded.grab().toImage().pixelColor(30, 20) != QColor(Qt::black));
    }
};

NARVBOX_TEST(SmallWidgetsTest)
#include "small_widgets_test.moc"
