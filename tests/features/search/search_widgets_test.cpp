/*
 * Checks the parts of the mini search window one at a time: the record store and its panel, the
 * body's pages, the painting of result rows, the message boxes, the keyboard and the header's box.
 * Tests that need a service or the controller make a SearchFixture; the others make a widget or
 * call a static function directly. The record store, the state manager and the controller live as
 * long as the process, so what one test leaves in them meets the next. That is why the records
 * test has to stay first.
 */
#include "core/settings/narvbox_settings.h"
#include "features/search/header_search_ctrl.h"
#include "features/search/mini_msg_box.h"
#include "features/search/mini_search_widget.h"
#include "features/search/record_panel.h"
#include "features/search/result_records.h"
#include "features/search/search_body.h"
#include "features/search/search_list_view.h"
#include "features/search/search_records.h"
#include "features/search/search_state_widget.h"
#include "platform/ui/lite_style.h"
#include "platform/ui/palette.h"
#include "search_fixture.h"
#include "support/keyboard/keyboard.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>

using namespace SearchState;
using ResultTab = NarvBoxMiniSearchBodyWidget::ResultTab;
using State = NarvBoxMiniSearchStateWidget;

/// The mini search window's parts: its records, result pages, rows, message boxes and the header's box.
class SearchWidgetsTest : public QObject
{
    Q_OBJECT

    static void storeRecords(const QStringList& records)
    {
        NarvBoxSettings settings;
        settings.beginGroup("Mini Application Settings/searchRecord");
        // Removing the empty key inside a group clears the whole group, so no numbered entry of a
        // longer earlier list stays behind.
        settings.remove({});
        // The keys count from 1, and their order is the order of the records.
        for (int i = 0; i < records.size(); ++i)
            settings.setValue(QString::number(i + 1), records[i]);
    }

private slots:
    // Runs first: the store is read once a process.
    void recordsLoadInStoredOrderAndSaveTheNewestFifteen()
    {
        storeRecords({"one", "two", "Two", "one", "five"});
        NarvBoxMiniSearchRecordHelper* store = NarvBoxMiniSearchRecordHelper::instance();
        QCOMPARE(store, NarvBoxMiniSearchRecordHelper::instance());
        // The second "one" is dropped and the first keeps its place. "two" and "Two" both stay,
        // since records are compared with their case.
        QCOMPARE(store->records(), QStringList({"one", "two", "Two", "five"}));
        store->addRecord("Two");
        // Adding a record that is already there moves it to the front instead of storing it twice.
        QCOMPARE(store->records(), QStringList({"Two", "one", "two", "five"}));

        SearchFixture f;
        NarvBoxMiniSearchRecordWidget panel;
        // The panel shows the store's order and leaves it as it was.
        QCOMPARE(panel.records(), QStringList({"Two", "one", "two", "five"}));
        QCOMPARE(store->records(), panel.records());

        // Four records and fourteen new ones make eighteen, and the cap of fifteen drops the three
        // oldest: "five", "two" and "one". "Two" is left as the last.
        for (int i = 0; i < 14; ++i)
            emit f.controller->onAddSearchRecord(QString("search %1").arg(i));
        QCOMPARE(panel.records().size(), 15);
        QCOMPARE(panel.records().first(), "search 13");
        QCOMPARE(panel.records().last(), "Two");
        // chip gives null for a record that the panel no longer shows.
        QVERIFY(!panel.chip("two"));
        // Called by hand, since the store saves its records when the application is about to quit,
        // and the test reads them back while it still runs.
        store->onAppAboutToQuit();
        QCOMPARE(narvbox::readSearchRecords().size(), 15);
        QCOMPARE(narvbox::readSearchRecords().first(), "search 13");

        // A chip searches its full text, and searching it again moves it to the front.
        QSignalSpy picked(&panel, &NarvBoxMiniSearchRecordWidget::setRecordToSearch);
        // 45 characters, more than a chip shows, so the chip's own text cannot serve as the search
        // text. The signal has to carry the full record.
        const QString longText = QString(40, 'w') + " tail";
        emit f.controller->onAddSearchRecord(longText);
        NarvBoxMiniRecordItem* chip = panel.chip(longText);
        QVERIFY(chip->text() != longText);
        chip->click();
        QCOMPARE(picked.at(0).at(0).toString(), longText);
        emit f.controller->onAddSearchRecord("search 5");
        QCOMPARE(panel.records().first(), "search 5");
        QCOMPARE(panel.records().count("search 5"), 1);

        // A search is made active first, so that the 0 below shows that clearing the records also
        // ends the search.
        KSearchStateManager::instance()->setState(SearchActive);
        panel.onClearRecords();
        QVERIFY(panel.isEmpty());
        QVERIFY(store->records().isEmpty());
        QCOMPARE(f.state(), 0);
    }

    void theFlowLayoutWrapsChipsIntoRows()
    {
        QWidget area;
        area.resize(200, 116);
        // Gaps of 8 both ways, with the margins set to 0 so that the positions below follow from
        // the chips' sizes alone.
        auto* flow = new NarvBoxMiniFlowLayout(&area, 8, 8);
        flow->setContentsMargins(0, 0, 0, 0);
        QList<QWidget*> chips;
        for (int i = 0; i < 4; ++i) {
            chips << new QWidget(&area);
            chips.last()->setFixedSize(90, 24);
            flow->addWidget(chips.last());
        }
        flow->setGeometry(area.rect());
        // The last added is first; two fit in a row.
        QCOMPARE(chips[3]->pos(), QPoint(0, 0));
        // One chip of 90 and a gap of 8 put the second at 98. A third would end at 286, past the
        // width of 200.
        QCOMPARE(chips[2]->pos(), QPoint(98, 0));
        // The second row starts below a chip of 24 and a gap of 8.
        QCOMPARE(chips[1]->pos(), QPoint(0, 32));
        // Two rows of 24 with one gap of 8 between them.
        QCOMPARE(flow->heightForWidth(200), 56);
    }

    void theBodyShowsRecordsSearchingOrWhyATabHasNoList()
    {
        SearchFixture f;
        // With no records the record page has nothing to show, and the body takes no height at
        // all.
        NarvBoxMiniSearchRecordHelper::instance()->clearRecords();
        NarvBoxMiniSearchBodyWidget body(nullptr, "mainbox");
        QCOMPARE(body.currentPage(), body.recordPage());
        QCOMPARE(body.height(), 0);

        KSearchStateManager::instance()->setState(AllSearching);
        QCOMPARE(body.currentPage(), body.searchingPage());
        QCOMPARE(body.height(), px(390));

        // With SearchActive set the results page shows even while parts are still searching; the
        // cloud tab then says so on its own state page.
        KSearchStateManager::instance()->setState(SearchActive | CloudSearching | LocalSearching);
        QCOMPARE(body.currentPage(), body.resultsPage());
        QCOMPARE(body.statePage(ResultTab::Cloud)->state(), int(State::Searching));

        // The search is over and the cloud model is empty, so the tab says that nothing was found,
        // with a link that leads on to content search.
        KSearchStateManager::instance()->setState(SearchActive);
        QCOMPARE(body.statePage(ResultTab::Cloud)->state(), int(State::NothingWithLink));
        QVERIFY(body.statePage(ResultTab::Cloud)->link()->text().contains("Content"));

        // Signed out, the cloud tab offers the sign-in.
        f.setLogin(KDrelIpcLoginCache());
        // The state is set again after the login has changed, and the same finished search now
        // gives another reason for the empty tab.
        KSearchStateManager::instance()->setState(SearchActive);
        QCOMPARE(body.statePage(ResultTab::Cloud)->state(), int(State::NotLoggedIn));
        f.setLogin(test::ScriptedService::signedInUser());

        // Content search switched off while its tab shows goes back to the cloud tab.
        body.onContentSearchStatusChange(2);
        QVERIFY(!body.tabButton(ResultTab::Content)->isHidden());
        body.tabButton(ResultTab::Content)->click();
        QCOMPARE(body.currentTab(), ResultTab::Content);
        // The button of the tab in view is disabled, so the current tab cannot be chosen again.
        QVERIFY(!body.tabButton(ResultTab::Content)->isEnabled());
        body.onContentSearchStatusChange(0);
        QCOMPARE(body.currentTab(), ResultTab::Cloud);
        QVERIFY(body.tabButton(ResultTab::Content)->isHidden());
    }

    void aStatePageOutsideTheTableKeepsItsTextButLosesItsLink()
    {
        NarvBoxMiniSearchStateWidget page(nullptr, true);
        // A state from the table comes first, so that there is a text and a visible link for the
        // unknown state to keep or lose.
        page.setState(State::CreatingContentIndex);
        QVERIFY(!page.link()->isHidden());
        page.setState(9);
        QCOMPARE(page.message(), "Creating Content Search Index.");
        QVERIFY(page.link()->isHidden());
    }

    // The rows sit on both sides of each change of unit. Exactly 1024 bytes still reads in bytes
    // and exactly 1048576 still in kilobytes, while one byte more moves to the next unit. The
    // gigabyte differs: its exact size already reads as 1.00GB.
    void recordTextsAndKinds_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("bytes") << qint64(1023) << "1023 B";
        QTest::newRow("a kilobyte is bytes") << qint64(1024) << "1024 B";
        QTest::newRow("over a kilobyte") << qint64(1025) << "1.00KB";
        QTest::newRow("a megabyte is kilobytes") << qint64(1048576) << "1024.00KB";
        QTest::newRow("over a megabyte") << qint64(1048577) << "1.00MB";
        QTest::newRow("a gigabyte") << qint64(1073741824) << "1.00GB";
        QTest::newRow("more") << qint64(1610612736) << "1.50GB";
    }

    void recordTextsAndKinds()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, text);
        QCOMPARE(SearchRecords::sizeText(bytes), text);
        // These three checks do not depend on the row, so they simply run again with each.
        QCOMPARE(SearchRecords::kindOf("linkfolder"), 4);
        QCOMPARE(SearchRecords::kindOf("Folder"), 0);
        QCOMPARE(SearchRecords::cloudLocationLabel("自动上传文档"), "云端备份");
    }

    void titlesHighlightEveryWordAndIgnoreEmptyOnes()
    {
        // Shows the marked characters in capitals, so one string tells which were hit. The texts
        // are written in lower case for that reason.
        const auto marked = [](const QString& text, const QString& keyword) {
            QString shown;
            const QVector<bool> hits = NarvBoxMiniSearchListDelegate::highlightedCharacters(text, keyword);
            for (int i = 0; i < text.size(); ++i)
                shown += hits[i] ? text[i].toUpper() : text[i];
            return shown;
        };
        QCOMPARE(marked("abab notes", "ab"), "ABAB notes");
        // Words match whatever their case or order, and the extra spaces add no empty word that
        // would match everywhere.
        QCOMPARE(marked("plan and notes", "  NOTES  plan "), "PLAN and NOTES");
        QCOMPARE(marked("ab", "abc"), "ab");
        // Overlapping matches count: "aa" fits at 0 and again at 1, so all three characters are
        // marked. Going on after the end of the first match would leave out the last one.
        QCOMPARE(marked("aaa", "aa"), "AAA");
        // Words parted as the searches part them, by an ideographic space too.
        QCOMPARE(marked("plan\u3000notes", "notes\u3000plan"), "PLAN\u3000NOTES");
    }

    void snippetsAreEscapedButTheirHits()
    {
        // The em tags are the only markup that may come through as formatting. The img tag has to
        // come out as text, and the tab between the two hits as a space.
        const QString html = NarvBoxMiniSearchListDelegate::snippetHtml(
            " <img src=x onerror=alert(1)> the <em>budget</em>\tand <em>plan</em> ");
        QVERIFY(!html.contains("<img"));
        QVERIFY(html.contains("&lt;img"));
        // The hits are in the accent of the rest of the program.
        const QString hit = "<font color=\"" + zoreroz::paletteColor("accent").name() + "\">%1</font>";
        QVERIFY(html.contains(hit.arg("budget") + " and " + hit.arg("plan")));
        // The whole snippet is wrapped in the base colour, and the hits set their own colour
        // inside it.
        QVERIFY(html.startsWith("<font color=\"#b4b8c7\">"));
    }

    void rowsLayTheirSnippetsOutOncePerWidthAndShowTheirHits()
    {
        constexpr int kRows = 60;
        NarvBoxMiniSearchListModel model;
        const auto appendRows = [&] {
            // Two snippets here and one in the second row make three lines to lay out; the other
            // 58 rows have none.
            auto* first = new QStandardItem;
            first->setData("agenda", SearchRole::NameRole);
            first->setData(QStringList{"the <em>budget</em> was approved", "a <em>plan</em>"},
                           SearchRole::HighlightsRole);
            auto* second = new QStandardItem;
            second->setData("agenda 2", SearchRole::NameRole);
            second->setData(QStringList{"the <em>keeper</em>"}, SearchRole::HighlightsRole);
            QList<QStandardItem*> rows{first, second};
            for (int row = 2; row < kRows; ++row)
                rows << new QStandardItem(QString("plan %1").arg(row));
            model.appendItems(rows);
        };
        appendRows();
        CountedResultList list(&model);
        NarvboxMiniSearchListView& view = list.view;
        SnippetCountingDelegate* delegate = list.delegate;
        QWidget* viewport = list.viewport;
        viewport->repaint();
        // One layout for each snippet line, all from the first paint.
        QCOMPARE(delegate->layouts, 3);

        // Paints and mouse moves from row to row draw what was laid out, and the list does not size all its rows
        // again: only the rows that the mouse meets.
        const int sizedRows = delegate->sizedRows;
        // The first point lies in the first row and the second in the row below it, so the pointer
        // crosses a row border and the hover ends on row 1.
        for (const int y : {px(60), px(120)}) {
            QMouseEvent move(QEvent::MouseMove, QPoint(px(100), y), viewport->mapToGlobal(QPoint(px(100), y)),
                             Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            // sendEvent delivers the move before it returns, so the repaint that follows already
            // draws the new hover.
            QApplication::sendEvent(viewport, &move);
            viewport->repaint();
        }
        QCOMPARE(model.hoverRow(), 1);
        viewport->repaint();
        QCOMPARE(delegate->layouts, 3);
        // Sizing the whole list again would add at least 60 to the count.
        QVERIFY2(delegate->sizedRows - sizedRows < kRows, qPrintable(QString::number(delegate->sizedRows - sizedRows)));

        // The snippet area below the first row's band shows the hits in their colour.
        const QImage shot = viewport->grab().toImage();
        int hitPixels = 0;
        for (int y = px(54); y < px(54 + 48); ++y) {
            for (int x = 0; x < shot.width(); ++x) {
                const QColor colour = shot.pixelColor(x, y);
                // Adds up the distance from the accent over the three channels, with room for
                // smoothed edges. A pixel of (80, 140, 240) is 15 + 13 + 9 = 37 away and counts;
                // the plain snippet colour, (180, 184, 199), is 222 away and does not.
                hitPixels +=
                    std::abs(colour.red() - 65) + std::abs(colour.green() - 127) + std::abs(colour.blue() - 249) < 60;
            }
        }
        QVERIFY2(hitPixels > 20, qPrintable(QString::number(hitPixels)));

        // Another width lays the lines out for it; the rows of a new search are laid out afresh.
        view.resize(px(500), px(353));
        // Has the list place its rows for the new width before the repaint, which then adds three
        // layouts to the first three.
        view.doItemsLayout();
        viewport->repaint();
        QCOMPARE(delegate->layouts, 6);
        model.clearAll();
        // The same texts come back and are still laid out again, so nothing is carried over from
        // the cleared rows.
        appendRows();
        view.doItemsLayout();
        viewport->repaint();
        QCOMPARE(delegate->layouts, 9);
    }

    void aMessageBoxAnswersOnceAndAnUnknownKindKeepsItsDefaults()
    {
        // The box deletes itself after its answer, and the QPointer turns null when it does, which
        // the waits below look for.
        QPointer<NarvBoxMiniMsgBox> box = new NarvBoxMiniMsgBox(nullptr, NarvBoxMiniMsgBox::EnableContentSearch);
        QCOMPARE(box->actionButton()->text(), "Turn on and search");
        QCOMPARE(box->width(), px(380));
        QVERIFY(box->iconPlace()->isHidden());
        QList<int> answers;
        // Connects to the box held at the time of the call, so it has to be called again for the
        // second box.
        const auto listen = [&] {
            connect(box.data(), &NarvBoxMiniMsgBox::sigMsgBoxClose, this,
                    [&](QDialog::DialogCode code) { answers << code; });
        };
        listen();
        // open returns at once, where exec would hold the test until somebody answered.
        box->open();
        box->actionButton()->click();
        // Comparing the whole list also catches a second answer from the same click.
        QCOMPARE(answers, QList<int>{QDialog::Accepted});
        QVERIFY(test::waitFor([&] { return box.isNull(); }));

        // Kind 0 has no texts of its own, so the box shows its default button.
        box = new NarvBoxMiniMsgBox(nullptr, 0);
        QCOMPARE(box->actionButton()->text(), "I See");
        answers.clear();
        listen();
        box->open();
        QTest::keyClick(box, Qt::Key_Escape);
        QCOMPARE(answers, QList<int>{QDialog::Rejected});
        QVERIFY(test::waitFor([&] { return box.isNull(); }));
    }

    void aBoxLetGoPastTheScreenEdgeComesBackOntoIt()
    {
        const QRect screen(0, 0, 1000, 800);
        // The box would end at 1150 and 850, so it moves back to 1000 - 200 = 800 and 800 - 150 =
        // 650 and keeps its size.
        QCOMPARE(WidgetResizeHelper::keptInside({950, 700, 200, 150}, screen), QRect(800, 650, 200, 150));
        // Taller than the screen, so it is cut to 800; the negative corner goes to 0.
        QCOMPARE(WidgetResizeHelper::keptInside({-30, -10, 200, 900}, screen), QRect(0, 0, 200, 800));
    }

    void theWindowSearchesOnEnterAndClosesByKeyboard()
    {
        SearchFixture f;
        // The first cloud search finds one document and later ones find none.
        f.answerNames({1});
        NarvBoxMiniSearchWidget window(nullptr);
        window.setPosition("miniwidget");
        window.showWidget();
        QVERIFY(window.isVisible());
        NarvBoxMiniSearchContentWidget* bar = window.searchBar();
        QVERIFY(bar);
        QSignalSpy searches(bar, &NarvBoxMiniSearchContentWidget::startSearch);
        bar->field()->setText("   ");
        QTest::keyClick(bar, Qt::Key_Return);
        // Text of spaces alone starts no search.
        QVERIFY(searches.isEmpty());
        bar->field()->setText(" doc ");
        QTest::keyClick(bar, Qt::Key_Return);
        // The signal carries the text as it was typed, with its outer spaces.
        QCOMPARE(searches.at(0).at(0).toString(), " doc ");
        QVERIFY(test::waitFor([&] { return f.controller->cloudResultCount() == 1; }));

        // Control with Shift is not the shortcut; Control alone is.
        QTest::keyClick(&window, Qt::Key_F4, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(window.isVisible());
        QTest::keyClick(&window, Qt::Key_F4, Qt::ControlModifier);
        QVERIFY(!window.isVisible());
        // Closing also empties the field and ends the search, so the window opens fresh next time.
        QVERIFY(bar->field()->text().isEmpty());
        QCOMPARE(f.state(), 0);
    }

    void theKeyboardReachesNamesAndPressesEveryControl()
    {
        QPointer<NarvBoxMiniMsgBox> box = new NarvBoxMiniMsgBox(nullptr, NarvBoxMiniMsgBox::EnableContentSearch);
        box->open();
        // Keyboard focus belongs to the active window, so the box is made active before its
        // controls are tried.
        QApplication::setActiveWindow(box);
        QStringList faults = test::keyboardFaults(box);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
        // Deleting through a null QPointer does nothing, so this also holds if a key press has
        // already answered the box and it has deleted itself.
        delete box;

        SearchFixture f;
        f.answerNames({1});
        NarvBoxMiniSearchWidget window(nullptr);
        window.setPosition("miniwidget");
        window.showWidget();
        window.searchBar()->field()->setText("doc");
        QTest::keyClick(window.searchBar(), Qt::Key_Return);
        // Waits for a row, so that the keyboard check meets the window with a result in its list.
        QVERIFY(test::waitFor([&] { return f.controller->cloudResultCount() == 1; }));
        QApplication::setActiveWindow(&window);
        faults = test::keyboardFaults(&window);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }

    void theHeaderBoxOpensTheMiniSearchFromTheMainWindow()
    {
        SearchFixture f;
        QVariant opened;
        // Takes the place of the real window in the core's table and keeps the parameters it is
        // opened with.
        f.core.windows().add(CoreWindow::MiniSearch, [&](const QVariant& params) { opened = params; });
        VranBoxSearchCtrl control(nullptr);
        QCOMPARE(VranBoxSearchCtrl::widthFor(840), 137);
        QTest::mouseClick(&control, Qt::LeftButton);
        QCOMPARE(opened.toMap().value("fromMainWindow").toBool(), true);
        QCOMPARE(opened.toMap().value("fromSyncAssistant").toBool(), false);
    }
};

NARVBOX_TEST(SearchWidgetsTest)
#include "search_widgets_test.moc"
