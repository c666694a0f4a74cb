/*
 * Measures how long the search window keeps the interface waiting. One bench fills a cloud and a
 * large home, opens the window from the header's box and types searches while the answers come in,
 * with a StallWatch noting the longest stall. The other scrolls and points over a list of 5,000
 * content hits, times each frame and counts snippet layouts through the fixture's delegate.
 * Uploads and indexes are finished before a clock starts, so that the figures cover the window's
 * work and not the preparation.
 */
#include "cloudclient/drel_util.h"
#include "core/settings/search_settings.h"
#include "features/search/header_search_ctrl.h"
#include "features/search/mini_search_widget.h"
#include "features/search/result_records.h"
#include "features/search/search_ctrl.h"
#include "features/search/search_list_view.h"
#include "features/search/search_state.h"
#include "home_tree.h"
#include "search_fixture.h"
#include "support/base/files.h"
#include "support/base/runner.h"
#include "support/base/stall_watch.h"
#include "support/cloud/cloud.h"
#include "support/core/test_core.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace narv::drel;

namespace {

constexpr int kCloudDocuments = 1000;
constexpr int kHits = 5000;
/// About the time between the keys of a quick typist.
constexpr int kKeyMs = 100;

/// A person's searches, typed a word at a time with Enter after each word: the home's names hold each, the cloud's
/// names and texts the first.
const QList<QStringList> kTypedSearches = {
    {"budget", "notes", "4"},
    {"holiday", "photo", "12"},
    {"minutes", "draft", "3"},
};

/// A content hit of the service's kind: the document's name and from one to five snippets of its text.
QStandardItem* contentHit(int row)
{
    CloudDocSearchItem item;
    item.fileId = std::to_string(row + 1);
    item.groupId = "9";
    item.fileName = "minutes " + std::to_string(row) + ".docx";
    item.path = "Meetings";
    item.size = 2048 + row;
    item.mtime = 1700000000 + row;
    // Row 0 gets one snippet, row 4 five, and row 5 starts again with one.
    for (int line = 0; line <= row % NarvBoxMiniSearchListModel::kMaxSnippets; ++line)
        item.highlights.push_back(QStringLiteral("...the harbour board met on day %1 and the <em>lighthouse</em> "
                                                 "budget of line %2 was approved after <em>keeper</em> notes...")
                                      .arg(row)
                                      .arg(line)
                                      .toStdString());
    return SearchRecords::cloudRecord(item, true);
}

double msOf(const std::function<void()>& work)
{
    QElapsedTimer clock;
    clock.start();
    work();
    // Nanoseconds divided by a million, so parts of a millisecond are kept.
    return clock.nsecsElapsed() / 1e6;
}

// Sends a hover move and then a mouse move to the same point, since a view may react to either.
// Both are handled before the function returns, so a caller's timing includes them.
void moveMouse(QWidget* viewport, const QPoint& to, const QPoint& from)
{
    QHoverEvent hover(QEvent::HoverMove, to, from);
    QApplication::sendEvent(viewport, &hover);
    QMouseEvent move(QEvent::MouseMove, to, viewport->mapToGlobal(to), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
}

} // namespace

/// The search window as a person types into it over a large home with the cloud answering, and a long list of
/// content hits as a person scrolls and points over it.
class SearchWindowBench : public QObject
{
    Q_OBJECT

private slots:
    void typingNeverStallsTheWindow()
    {
        // Twenty folders of fifty files. Names and texts hold words of the typed searches, so the
        // cloud can answer by both.
        for (int i = 0; i < kCloudDocuments; ++i)
            test::writeFile(QStringLiteral("docs/%1/budget notes %2.txt").arg(i % 20).arg(i),
                            QStringLiteral("The holiday plan and the minutes of draft %1, with the budget notes %2.")
                                .arg(i)
                                .arg(i % 7)
                                .toUtf8());
        test::TestCore core;
        test::Cloud cloud(core.cloudSvr());
        cloud.signIn();
        // The upload has to end before content search is switched on, so that all the documents
        // are there to be indexed.
        cloud.waitForEnd(cloud.startUpload(test::homePath("docs")).taskId);
        ChangeContentSearchStatusArg on;
        on.status = 1;
        QVERIFY(cloud.call<ChangeContentSearchStatusResult>("changeContentSearchStatus", on).ok);
        QVERIFY(test::waitFor(
            [&] {
                // Asks the service itself, for up to ten minutes, until the index is built.
                return cloud.call<GetContentSearchStatusResult>("getContentSearchStatus", GetContentSearchStatusArg())
                           .status
                       == NarvBoxMiniSearchCtrl::ContentOn;
            },
            600000));

        QTemporaryDir home;
        test::makeHomeTree(home.path());
        narvbox::localSearchRoots.set({home.path()});
        PyraLiteUi::KDrelUtil::instance()->init();
        QVERIFY(core.waitUntilConnected());
        QVERIFY(test::waitFor([] { return PyraLiteUi::KDrelUtil::instance()->isLogined(); }));
        NarvBoxMiniSearchCtrl* controller = NarvBoxMiniSearchCtrl::instance();
        // Waits until the local engine is ready, or its start would count towards the stalls.
        QVERIFY(test::waitFor([&] { return controller->isLocalEngineReady(); }, 600000));

        // The header's box opens the window over the main window, as the core's table of windows has it.
        core.makeMainWindow();
        core.windows().add(
            CoreWindow::MiniSearch, [](const QVariant& params) { NarvBoxMiniSearchWidget::showFor(params.toMap()); },
            [] { return NarvBoxMiniSearchWidget::current(); });
        VranBoxSearchCtrl header(nullptr);
        header.show();
        // Declared outside the block, since the watch ends with it and the figure is reported at
        // the end.
        qint64 openingStall = 0;
        {
            const test::StallWatch watch;
            QTest::mouseClick(&header, Qt::LeftButton);
            QVERIFY(test::waitFor([] { return NarvBoxMiniSearchWidget::current(); }));
            QVERIFY(QTest::qWaitForWindowExposed(NarvBoxMiniSearchWidget::current()));
            // Goes on watching a little after the window is exposed, to include work that it puts
            // off until then.
            QTest::qWait(200);
            openingStall = watch.longestMs();
        }
        // The controller learns the status on its own, after the service has it; until then its
        // searches might leave out the content.
        QVERIFY(test::waitFor([&] { return controller->contentSearchStatus() == NarvBoxMiniSearchCtrl::ContentOn; }));
        KNarvSearchLineEdit* field = NarvBoxMiniSearchWidget::current()->searchBar()->field();

        int enters = 0;
        const QSignalSpy searches(controller, &NarvBoxMiniSearchCtrl::onAddSearchRecord);
        int cloudHits = 0;
        int contentHits = 0;
        const test::StallWatch watch;
        for (const QStringList& words : kTypedSearches) {
            // Selects the text of the search before, so the first key typed replaces it.
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            for (const QString& word : words) {
                // Later words bring their space along: "budget", " notes" and " 4" make "budget
                // notes 4".
                const QString typed = (word == words.first() ? "" : " ") + word;
                for (const QChar key : typed) {
                    QTest::keyClick(field, key.toLatin1());
                    // The wait runs the event loop, so answers to earlier searches arrive between
                    // the keys, as they do for a person.
                    QTest::qWait(kKeyMs);
                }
                QTest::keyClick(field, Qt::Key_Return);
                ++enters;
                QTest::qWait(kKeyMs);
            }
            // Shows that no key was lost or put in the wrong place while results came in.
            QCOMPARE(field->text(), words.join(' '));
            QVERIFY(
                test::waitFor([] { return KSearchStateManager::instance()->state() == SearchState::SearchActive; }));
            QVERIFY(controller->localResultCount() > 0);
            // Summed over the three searches, so a single one without cloud hits does not fail the
            // bench.
            cloudHits += controller->cloudResultCount();
            contentHits += controller->contentResultCount();
        }
        const qint64 typingStall = watch.longestMs();
        // Every Enter searched, and the cloud answered by name and by content.
        QCOMPARE(searches.count(), enters);
        QVERIFY(cloudHits > 0 && contentHits > 0);

        test::reportFigure("search window: longest stall as it opens from the header's box", openingStall, "ms");
        test::reportFigure(QStringLiteral("search window: longest stall while %1 searches are typed over 500,000 names")
                               .arg(searches.count()),
                           typingStall, "ms", 50);
        cloud.reset();
    }

    void fiveThousandHitsLayTheirSnippetsOutOnce()
    {
        NarvBoxMiniSearchListModel model;
        int lines = 0;
        QList<QStandardItem*> rows;
        for (int row = 0; row < kHits; ++row) {
            rows << contentHit(row);
            // The same count as contentHit gives the row, so lines is the number of layouts
            // expected when each line is laid out once.
            lines += 1 + row % NarvBoxMiniSearchListModel::kMaxSnippets;
        }
        model.appendItems(rows);
        // Total and loaded are equal, so the list has no further hits to ask for.
        model.setTotalCount(kHits);
        model.setLoadedCount(kHits);

        CountedResultList list(&model);
        const SnippetCountingDelegate* delegate = list.delegate;
        QWidget* viewport = list.viewport;
        QScrollBar* bar = list.view.verticalScrollBar();
        // Taken once the model is filled and the list shown, so that neither counts as memory of
        // the snippet lines.
        const qint64 before = test::residentBytes();

        // Down the list a page at a time and back up, the mouse crossing the rows in sight at each stop.
        QList<int> stops;
        for (int at = 0; at < bar->maximum(); at += bar->pageStep())
            stops << at;
        // The steps stop short of the maximum, so the end of the list is added as a stop of its
        // own.
        stops << bar->maximum();
        double longestFrame = 0;
        double longestAgain = 0;
        int layoutsDown = 0;
        for (const bool down : {true, false}) {
            QPoint mouse(viewport->width() / 2, 0);
            // A reference, so each pass keeps its longest frame in its own variable.
            double& longest = down ? longestFrame : longestAgain;
            for (const int at : stops) {
                longest = std::max(longest, msOf([&] {
                                       bar->setValue(at);
                                       // repaint draws before it returns, so the time covers the
                                       // painting, which an update would leave for later.
                                       viewport->repaint();
                                   }));
                // The middles of four equal bands: in a viewport 352 high, the points 44, 132, 220
                // and 308.
                for (const int eighths : {1, 3, 5, 7}) {
                    const QPoint to(mouse.x(), viewport->height() * eighths / 8);
                    longest = std::max(longest, msOf([&] {
                                           moveMouse(viewport, to, mouse);
                                           viewport->repaint();
                                       }));
                    mouse = to;
                }
            }
            // The count is kept before the way up begins, and the stops are turned round so that
            // the second pass meets the same rows from the bottom.
            if (down) {
                layoutsDown = delegate->layouts;
                std::reverse(stops.begin(), stops.end());
            }
        }
        // Equal to the number of lines only if the way down laid out each line, and each just
        // once.
        QCOMPARE(layoutsDown, lines);
        const double memoryPerLine = double(test::residentBytes() - before) / lines;

        // Stays at 1 when the way back up reuses the layouts made on the way down.
        test::reportFigure("result list: snippet layouts per line, down 5,000 hits and back up",
                           double(delegate->layouts) / lines, "", 1);
        test::reportFigure("result list: longest frame scrolling and pointing down 5,000 hits", longestFrame, "ms", 16);
        test::reportFigure("result list: the same, back up over rows laid out before", longestAgain, "ms", 16);
        test::reportFigure("result list: memory of a laid-out snippet line", memoryPerLine, "bytes");
    }
};

NARVBOX_TEST(SearchWindowBench)
#include "search_window_bench.moc"
