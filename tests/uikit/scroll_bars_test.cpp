/*
 * Tests the thin scroll bar that lies over a list and the style that draws it. List sets up a view
 * whose native vertical bar carries the style and adds the overlay bar; the tests then ask the
 * style for thumb sizes and colours, or move one bar and watch the other. The native bar holds the
 * scroll range, and the overlay has to follow its value and maximum and hide when there is nothing
 * to scroll.
 */
#include "platform/ui/lite_style.h"
#include "support/base/runner.h"
#include "support/widgets/skin.h"
#include "uikit/views/common_list_view.h"
#include "uikit/views/common_scroll_bar_style.h"
#include "uikit/views/list_view_scroll_bar.h"

#include <QPainter>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStyleOptionSlider>

namespace {

/// A list of \a rows rows, 20 pixels high each, 200 pixels high in all.
struct List
{
    explicit List(int rows)
    {
        for (int row = 0; row < rows; ++row) {
            auto* item = new QStandardItem(QString::number(row));
            item->setSizeHint({100, 20});
            model.appendRow(item);
        }
        view.setModel(&model);
        view.setFrameShape(QFrame::NoFrame);
        view.resize(100, 200);
        view.verticalScrollBar()->setStyle(&style);
        view.show();
        // Lays the rows out at once rather than on a later event, so that the contents' height and
        // the scroll range are known when the custom bar is set up.
        view.doItemsLayout();
        view.setCustomScrollBar(true, false, px(3));
    }

    NarvBoxCommomListViewScrollBar* bar() const { return view.findChild<NarvBoxCommomListViewScrollBar*>(); }

    /// The thumb on a bar of \a length pixels that belongs to the list.
    int thumbLength(int length, int maximum = 100) const
    {
        QStyleOptionSlider option;
        option.initFrom(bar());
        option.rect = QRect(0, 0, px(6), length);
        option.orientation = Qt::Vertical;
        // The minimum stays at 0, so a maximum of 0 describes a list with nothing to scroll.
        option.maximum = maximum;
        return style.subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar()).height();
    }

    QStandardItemModel model;
    // Members are destroyed in reverse order, so the model and the style outlive the view that
    // uses them. Keep the view last.
    NarvBoxCommonScrollBarStyle style{nullptr, 6};
    NarvBoxCommomListView view;
};

} // namespace

class ScrollBarsTest : public QObject
{
    Q_OBJECT

private slots:
    void theThumbShowsHowMuchOfTheListIsInSight()
    {
        const int minimum = px(30);
        List list(25);
        QCOMPARE(list.view.contentsSize().height(), 500);
        // For contents of 500 pixels a bar of 200 gets a thumb of 133 / 2 = 66 pixels, and a bar
        // of 600 one of 400.
        QCOMPARE(list.thumbLength(200), 2 * 200 / 3 / 2);
        QCOMPARE(list.thumbLength(600), 2 * 600 / 3);
        // The limits: with nothing to scroll the thumb fills the bar, a huge range must not
        // overflow and ends at the minimum, and a bar shorter than the minimum gets a thumb of its
        // own length.
        QCOMPARE(list.thumbLength(200, 0), 200);
        QCOMPARE(list.thumbLength(200, 1 << 30), minimum);
        QCOMPARE(list.thumbLength(minimum - 1), minimum - 1);

        // With 2000 rows, 40000 pixels in all, the proportional thumb would be too small to grab,
        // so the minimum applies.
        List longList(2000);
        QCOMPARE(longList.thumbLength(200), minimum);
    }

    void theBarIsThinAndPlain()
    {
        List list(25);
        NarvBoxCommomListViewScrollBar* bar = list.bar();
        QCOMPARE(bar->sizeHint().width(), px(6));
        // At scale 1 the bar starts at 100 - 6 - 3 + 3 = 94 and is 6 wide, which puts it flush
        // with the view's right edge.
        QCOMPARE(bar->geometry(), QRect(100 - px(6) - px(6) / 2 + px(3), 0, px(6), 200));
        QCOMPARE(list.style.styleHint(QStyle::SH_ScrollBar_ContextMenu, nullptr, bar, nullptr), 0);
        QStyleOptionSlider option;
        option.rect = bar->rect();
        for (const auto part : {QStyle::SC_ScrollBarAddLine, QStyle::SC_ScrollBarSubLine, QStyle::SC_ScrollBarFirst})
            QVERIFY(list.style.subControlRect(QStyle::CC_ScrollBar, &option, part, bar).isEmpty());

        // The set merges equal colours: two entries mean that the thumb stands out from the
        // groove, and one that both samples look the same, as on the disabled bar, which is plain
        // white.
        const auto painted = [&] {
            QImage image(bar->size(), QImage::Format_ARGB32);
            image.fill(Qt::red);
            bar->render(&image);
            // The thumb's round head, and the groove below the thumb.
            return QSet<QRgb>{image.pixel(bar->width() / 2, 0), image.pixel(bar->width() / 2, bar->height() / 2)};
        };
        QCOMPARE(painted().size(), 2);
        bar->setEnabled(false);
        QCOMPARE(painted(), QSet<QRgb>{qRgb(255, 255, 255)});
    }

    void theThumbTakesTheThemesColours()
    {
        const test::ThemeOverlay overlay("{'KStartPageScrollBar': {'content': '#ff0000ff', 'content-hover': "
                                         "'#ff00ff00', 'content-down': '#ffff0000'}}");
        NarvBoxCommonScrollBarStyle style(nullptr, 6);
        const auto thumbColour = [&](QStyle::State state) {
            QStyleOptionSlider option;
            option.rect = QRect(0, 0, px(6), 120);
            option.orientation = Qt::Vertical;
            option.maximum = 100;
            option.state = state | QStyle::State_Enabled;
            option.subControls = QStyle::SC_All;
            QImage image(option.rect.size(), QImage::Format_ARGB32);
            QPainter painter(&image);
            style.drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, nullptr);
            painter.end();
            // With the value at 0 the thumb starts at the top, and row 40 of the 120 lies within
            // it.
            return image.pixelColor(px(6) / 2, 40);
        };
        QCOMPARE(thumbColour(QStyle::State_None), QColor(Qt::blue));
        QCOMPARE(thumbColour(QStyle::State_MouseOver), QColor(Qt::green));
        // A pressed thumb is normally under the mouse too, so the pressed colour has to win over
        // the hover colour.
        QCOMPARE(thumbColour(QStyle::State_Sunken | QStyle::State_MouseOver), QColor(Qt::red));
    }

    void theOverlayFollowsTheNativeBar()
    {
        List list(25);
        NarvBoxCommomListViewScrollBar* bar = list.bar();
        QScrollBar* native = list.view.verticalScrollBar();
        QCOMPARE(bar->maximum(), native->maximum());
        QVERIFY(bar->isVisible());

        native->setValue(120);
        QCOMPARE(bar->value(), 120);
        // The values are kept equal in both directions: scrolling the list moves the overlay, and
        // dragging the overlay scrolls the list.
        bar->setValue(40);
        QCOMPARE(native->value(), 40);
        QSignalSpy changes(bar, &QScrollBar::valueChanged);
        bar->resetValue(40);
        QCOMPARE(changes.count(), 0);

        // Five rows take 100 pixels and fit into the 200 of the view, so the range shrinks to 0
        // and the overlay hides. They fit into 150 as well, so the resize must not bring it back.
        list.model.setRowCount(5);
        QVERIFY(test::waitFor([&] { return native->maximum() == 0; }));
        QVERIFY(!bar->isVisible());
        list.view.resize(100, 150);
        QVERIFY(!bar->isVisible());
    }
};

NARVBOX_TEST(ScrollBarsTest)
#include "scroll_bars_test.moc"
