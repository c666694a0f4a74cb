/*
 * Sends mouse, key and hover events to a list view with a custom scroll bar and checks selection,
 * signals and colours. Rows is the model, which also counts how often it is asked, and List ties
 * model, style and view together in a fixed geometry. With rows 20 pixels high, a y position tells
 * its row: 30 lies in row 1 and 90 in row 4. Events go straight to the viewport, so the bar on top
 * of it cannot catch them first.
 */
#include "platform/ui/lite_style.h"
#include "support/base/runner.h"
#include "support/widgets/skin.h"
#include "uikit/views/common_list_view.h"
#include "uikit/views/common_scroll_bar_style.h"
#include "uikit/views/list_view_scroll_bar.h"

#include <QSignalSpy>
#include <QToolTip>

namespace {

/// Rows 20 pixels high, but for those without height. It counts the indexes that are asked of it, and can fetch
/// more rows once.
class Rows : public QAbstractListModel
{
public:
    explicit Rows(int count, QSet<int> flat = {})
        : m_count(count)
        , m_flat(std::move(flat))
    {
    }

    // A valid parent is a row, and rows have no children.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : m_count; }

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override
    {
        // Counting here shows how many rows a view visits to answer a key. The counter is mutable
        // because index() is const.
        ++visits;
        return QAbstractListModel::index(row, column, parent);
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role == Qt::SizeHintRole)
            return QSize(100, m_flat.contains(index.row()) ? 0 : 20);
        // The tool tip has a text, so that a missing tip must be the view's doing and not an empty
        // answer.
        if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
            return QString("Row %1").arg(index.row());
        return {};
    }

    // True until the first fetch. No rows are added; only the call is counted.
    bool canFetchMore(const QModelIndex&) const override { return fetched == 0; }
    void fetchMore(const QModelIndex&) override { ++fetched; }

    mutable int visits = 0;
    int fetched = 0;

private:
    int m_count;
    QSet<int> m_flat;
};

/// Tells its state, which Qt keeps to subclasses.
class View : public NarvBoxCommomListView
{
public:
    bool isDragSelecting() const { return state() == DragSelectingState; }
};

struct List
{
    // Takes ownership of the rows. At the default height of 200, ten rows fit.
    explicit List(Rows* rows, int height = 200)
        : model(rows)
    {
        view.setModel(rows);
        view.setFrameShape(QFrame::NoFrame);
        // A rubber band over several rows needs a mode that allows more than one.
        view.setSelectionMode(QAbstractItemView::ExtendedSelection);
        view.resize(200, height);
        view.verticalScrollBar()->setStyle(&style);
        view.setCustomScrollBar(true, false, px(3));
        view.show();
        // Lays the rows out at once, so that their rectangles can be asked for without running the
        // event loop.
        view.doItemsLayout();
    }

    NarvBoxCommomListViewScrollBar* bar() const { return view.findChild<NarvBoxCommomListViewScrollBar*>(); }

    void send(QEvent::Type type, const QPoint& position, Qt::MouseButtons buttons = Qt::LeftButton)
    {
        // Qt reports a move with no button of its own; the ones held down are in the buttons. On a
        // release the callers pass none, since the button is already up.
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, position, view.viewport()->mapToGlobal(position), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &event);
    }

    /// The row that becomes current on this key, from \a row on.
    int rowAfter(int row, Qt::Key key)
    {
        view.setCurrentIndex(model->index(row, 0));
        // Reset after the starting row is set, so that only the key's visits are counted.
        model->visits = 0;
        QTest::keyClick(&view, key);
        return view.currentIndex().row();
    }

    // Members are destroyed from the last to the first. The view goes first, as it uses the model
    // and the style without owning them.
    std::unique_ptr<Rows> model;
    NarvBoxCommonScrollBarStyle style{nullptr, 6};
    View view;
};

} // namespace

class ListViewTest : public QObject
{
    Q_OBJECT

private slots:
    void theStripUnderTheBarLeavesTheItemsAlone()
    {
        // Thirty rows make 600 pixels in a view of 200, so there is something to scroll.
        List list(new Rows(30));
        // Nor does the bar cover the rows' ends, where their focus ring runs.
        for (const int scrollBarOffset : {0, px(3)}) {
            list.view.setCustomScrollBar(true, false, scrollBarOffset);
            const QRect row = list.view.visualRect(list.model->index(1, 0));
            // The row is given in the viewport's coordinates and the bar in the view's, hence the
            // shift.
            QVERIFY(row.translated(list.view.viewport()->pos()).right() < list.bar()->x());
            QVERIFY(row.width() > 150);
        }
        const QPoint underBar(list.bar()->geometry().center().x(), 30);
        // The strip stays reserved even while the bar is hidden.
        for (const bool barShown : {true, false}) {
            list.bar()->setVisible(barShown);
            list.send(QEvent::MouseButtonPress, underBar);
            list.send(QEvent::MouseButtonRelease, underBar, Qt::NoButton);
            QVERIFY(list.view.selectionModel()->selectedIndexes().isEmpty());
            QHelpEvent tip(QEvent::ToolTip, underBar, list.view.viewport()->mapToGlobal(underBar));
            // True means that the view took the event, although no tip appears.
            QVERIFY(QApplication::sendEvent(list.view.viewport(), &tip));
            QVERIFY(!QToolTip::isVisible());
        }
        // The same clicks beside the strip do select, which proves that the events arrive.
        list.send(QEvent::MouseButtonPress, {20, 30});
        list.send(QEvent::MouseButtonRelease, {20, 30}, Qt::NoButton);
        QCOMPARE(list.view.currentIndex().row(), 1);
    }

    void anAutoHidingBarShowsWhileTheMouseIsOver()
    {
        List list(new Rows(30));
        list.view.setCustomScrollBar(true, true, px(3));
        QVERIFY(!list.bar()->isVisible());
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(&list.view, &enter);
        QVERIFY(list.bar()->isVisible());
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&list.view, &leave);
        QVERIFY(!list.bar()->isVisible());

        // The bar comes and goes, so the strip under it belongs to the items.
        const QPoint underBar(list.bar()->geometry().center().x(), 30);
        list.send(QEvent::MouseButtonPress, underBar);
        list.send(QEvent::MouseButtonRelease, underBar, Qt::NoButton);
        QCOMPARE(list.view.currentIndex().row(), 1);

        list.view.setCustomScrollBar(false, false, 0);
        QVERIFY(!list.bar()->isVisible());
        QCOMPARE(list.view.verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    }

    void aRubberBandLetGoTellsSo()
    {
        List list(new Rows(30));
        QList<bool> selectingWhenTold;
        QObject::connect(&list.view, &NarvBoxCommomListView::dragSelectionRelease,
                         [&] { selectingWhenTold.append(list.view.isDragSelecting()); });
        const QPoint underBar(list.bar()->geometry().center().x(), 90);
        // The band runs from y 10 in row 0 to y 90 in row 4, five rows. Where it is let go must
        // not change that.
        for (const QPoint& end : {underBar, QPoint(20, 90)}) {
            list.send(QEvent::MouseButtonPress, {20, 10});
            list.send(QEvent::MouseMove, {30, 90});
            list.send(QEvent::MouseButtonRelease, end, Qt::NoButton);
            QCOMPARE(list.view.selectionModel()->selectedRows().size(), 5);
        }
        // Let go under the bar, the release is handled first; inside, the signal comes first.
        QCOMPARE(selectingWhenTold, QList({false, true}));
    }

    void upAndDownPassOverRowsWithoutHeight()
    {
        // Only rows 1, 2, 6 and 7 have height. Down from 2 skips 3, 4 and 5. Down from 7 finds
        // just 8 and 9, and up from 1 just 0, so the current row stays.
        List list(new Rows(10, {3, 4, 5, 8, 9, 0}));
        QCOMPARE(list.rowAfter(2, Qt::Key_Down), 6);
        QCOMPARE(list.rowAfter(6, Qt::Key_Up), 2);
        QCOMPARE(list.rowAfter(7, Qt::Key_Down), 7);
        QCOMPARE(list.rowAfter(1, Qt::Key_Up), 1);
        // Only up and down are mended: the end key keeps Qt's choice, the last row.
        QCOMPARE(list.rowAfter(2, Qt::Key_End), 9);
    }

    void aKeyCostsTheDistanceMovedNotTheLength()
    {
        QSet<int> flat;
        // Forty flat rows in the middle of 50000, between 25000 and 25041.
        for (int row = 25001; row <= 25040; ++row)
            flat.insert(row);
        List list(new Rows(50000, flat));
        QCOMPARE(list.rowAfter(25000, Qt::Key_Down), 25041);
        // The limit allows about twelve visits for each of the forty skipped rows, but is far
        // below a walk through the list from either end.
        QVERIFY2(list.model->visits < 500, qPrintable(QString::number(list.model->visits)));
        QCOMPARE(list.rowAfter(25041, Qt::Key_Up), 25000);
        QVERIFY2(list.model->visits < 500, qPrintable(QString::number(list.model->visits)));
    }

    void theEndOfTheBarFetchesMore()
    {
        List list(new Rows(30));
        QCursor::setPos(list.view.mapToGlobal(list.bar()->geometry().center()));
        list.bar()->setValue(list.bar()->maximum());
        // A second call made without asking canFetchMore() again would count two.
        QCOMPARE(list.model->fetched, 1);
    }

    void theMarginsTakeTheThemesBackground()
    {
        const test::ThemeOverlay overlay("{'NarvBoxCommomListView': {'background': '#8000ff00'}}");
        List list(new Rows(3));
        list.view.setViewMargins({0, 0, 10, 0});
        // The right margin covers x 190 to 199, and three rows end at y 60, so this point has
        // nothing but background.
        const auto margin = [&] { return list.view.grab().toImage().pixelColor(195, 150); };
        QCOMPARE(margin(), QColor(Qt::white));
        list.view.viewport()->setAutoFillBackground(false);
        // The theme's green is half transparent, yet it comes out full: laid over white it would
        // have been a pale green.
        QCOMPARE(margin(), QColor(0, 255, 0));
    }
};

NARVBOX_TEST(ListViewTest)
#include "list_view_test.moc"
