/*
 * Opens scenes of the toolkit gallery in a page window and checks how its lists, menus, dialogs,
 * loading and formatting behave. Input goes in as clicks and keys, and results come back as texts,
 * element counts and script values. The page works on its own time, so checks that follow an
 * action often wait for a state first. Each test starts from a new window and a freshly opened
 * scene, and none relies on what another selected, removed or renamed.
 */
#include "pages/gallery.h"
#include "support/web/local_page.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

constexpr int patience = 30000;
const QString hostileName = "<img src=x onerror=alert(1)>.txt";
const QString names = ".list-row .file-name";
const QString selectedNames = "[aria-selected=true] .file-name";

} // namespace

class ToolkitTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::PageWindow> m_page;

    // Covers the selected rows that have elements in the page, so in a long list a selected row
    // far out of view is missing. No selection gives an empty string.
    QString selection() { return m_page->texts(selectedNames).join('|'); }

private slots:
    void init() { m_page = std::make_unique<test::PageWindow>(QSize(900, 700)); }
    void cleanup() { m_page.reset(); }

    void drawsOnlyTheRowsInView()
    {
        QVERIFY(m_page->open(galleryScene("manyFiles")));
        QVERIFY(m_page->click("text=Scan 2.png"));
        // From the second row to the last of 100000 makes 99999 selected, though few of those rows
        // ever had an element: the selection cannot be kept in the elements.
        m_page->press(Qt::Key_End, Qt::ShiftModifier);
        QVERIFY(m_page->waitFor("text=99,999 selected"));
        QVERIFY(m_page->click("text=Scan 100000.png"));
        QVERIFY(m_page->evaluate("document.querySelectorAll('.list-row').length").toInt() < 40);

        m_page->evaluate("document.querySelector('.list').scrollTop = 40 * 50000");
        QVERIFY(m_page->waitFor("text=Scan 50001.png"));
    }

    // A scroll gives the elements of rows that left the view to those that came in; the rows' order is then no
    // longer that of their elements.
    void reusesTheElementsOfRowsThatScrollAway()
    {
        QVERIFY(m_page->open(galleryScene("manyFiles")));
        QVERIFY(m_page->waitFor("text=Scan 20.png"));
        // Returns once the view has settled. Row 40 puts Scan 41 at the top and waits for Scan 58,
        // the eighteenth from there, then for the last pending row to be filled; a check made
        // sooner could read elements that still await their row.
        const auto scrollTo = [this](int row) {
            m_page->evaluate(QString("document.querySelector('.list').scrollTop = 40 * %1").arg(row));
            return m_page->waitFor(QString("text=Scan %1.png").arg(row + 18))
                   && m_page->waitForGone(".list-row.pending");
        };
        QVERIFY(scrollTo(40));
        // Marks each element with the name it shows now. The mark stays when the element is given
        // another row, so it later tells which element draws a row.
        m_page->evaluate("document.querySelectorAll('.list-row').forEach((row) => "
                         "row.dataset.shown = row.querySelector('.file-name').textContent)");
        QVERIFY(scrollTo(50));
        // No element without a mark means that none was made for the second scroll: the rows that
        // came in took over existing ones.
        QCOMPARE(m_page->count(".list-row:not([data-shown])"), 0);
        QCOMPARE(m_page->texts("[data-shown='Scan 55.png'] .file-name"), QStringList{"Scan 55.png"});

        // Scan 61 is drawn by the first element, Scan 60 by the last.
        QVERIFY(m_page->click("text=Scan 59.png"));
        // Selects 59 to 62. The class sits on a row whose neighbour above is selected too, hence
        // not on 59, and it has to follow the rows' numbers, not the order of their elements.
        QVERIFY(m_page->click("text=Scan 62.png", Qt::ShiftModifier));
        QStringList joined = m_page->texts(".joined .file-name");
        joined.sort();
        QCOMPARE(joined, (QStringList{"Scan 60.png", "Scan 61.png", "Scan 62.png"}));

        // A button keeps no focus once its element shows another row.
        m_page->evaluate("document.querySelector('.cursor button').focus()");
        // Makes sure that the focus did reach the button; otherwise the check after the scroll
        // could pass without any focus having been moved.
        QVERIFY(m_page->evaluate("document.activeElement.closest('.cursor') !== null").toBool());
        QVERIFY(scrollTo(200));
        QVERIFY(m_page->evaluate("document.activeElement.getAttribute('role') === 'grid'").toBool());
    }

    // A row that comes or goes above the others, as a push into a long folder brings, leaves each of them in its
    // element: only the element of the row that left the view shows another.
    void keepsTheElementsOfRowsWhenOthersComeOrGo()
    {
        QVERIFY(m_page->open(galleryScene("manyFiles")));
        QVERIFY(m_page->waitFor("text=Scan 20.png"));
        QVERIFY(m_page->waitForGone(".list-row.pending"));
        m_page->evaluate("document.querySelectorAll('.list-row').forEach((row) => "
                         "row.dataset.shown = row.querySelector('.file-name').textContent)");
        // Counts the elements that now show another name than their mark. An element made since
        // has no mark, and a marked one may have lost its name; either is counted as well.
        const QString changed = "[...document.querySelectorAll('.list-row')].filter((row) => "
                                "row.dataset.shown !== row.querySelector('.file-name')?.textContent).length";
        QVERIFY(m_page->click("text=Scan 1.png"));
        m_page->press(Qt::Key_Delete);
        QVERIFY(m_page->click("#dialog-confirm"));
        // Limited to the rows, since the toast about a removal names the file too.
        QVERIFY(m_page->waitForGone(".list-row text=Scan 1.png"));
        QVERIFY(m_page->waitForGone(".list-row.pending"));
        QCOMPARE(m_page->text(".list-row[data-index='0'] .file-name"), "Scan 2.png");
        QCOMPARE(m_page->evaluate(changed).toInt(), 1);
        QCOMPARE(m_page->texts("[data-shown='Scan 5.png'] .file-name"), QStringList{"Scan 5.png"});
    }

    // Rows that arrive after a jump have their elements built a few a frame, the cursor's first and then those at the
    // top of the view, so that no frame builds a whole view of them.
    void buildsTheRowsOfAJumpOverFrames()
    {
        // The names that the rows show as each frame after the jump is painted, until no row is still to come.
        const QString framesAfter = R"((() => new Promise((resolve) => {
            %1;
            const frames = [];
            const record = () => {
                frames.push([...document.querySelectorAll('.list-row:not(.pending) .file-name')].map((name) =>
                    name.textContent.replace(/\..*/, '')));
                if (document.querySelector('.list-row.pending') || frames.length < 2) requestAnimationFrame(record);
                else resolve(JSON.stringify(frames.filter((names) => names.length > 0)));
            };
            requestAnimationFrame(record);
        }))())";
        // Runs the jump in the page and returns the names built by each frame, leaving out frames
        // with none. At least two frames are recorded, as the first may come before the list has
        // any pending rows and would otherwise look finished.
        const auto framesAfterJump = [&](const QString& jump) {
            QList<QStringList> frames;
            for (const QJsonValue names :
                 QJsonDocument::fromJson(m_page->evaluate(framesAfter.arg(jump)).toByteArray()).array())
                frames << names.toVariant().toStringList();
            return frames;
        };
        // The largest growth from one frame to the next, the first counted from nothing: frames of
        // 6, 12 and 17 names give 6. With no frames it is 0.
        const auto mostBuiltInAFrame = [](const QList<QStringList>& frames) {
            int most = frames.value(0).size();
            for (int frame = 1; frame < frames.size(); ++frame)
                most = std::max(most, frames[frame].size() - frames[frame - 1].size());
            return most;
        };
        QVERIFY(m_page->open(galleryScene("tasks")));
        QVERIFY(m_page->waitFor("text=Task 1.mp4"));
        QVERIFY(m_page->waitForGone(".list-row.pending"));

        // Tasks are 64 px high, so this brings row 50000, Task 50001, to the top.
        const QList<QStringList> jump = framesAfterJump("document.querySelector('.list').scrollTop = 64 * 50000");
        QVERIFY(jump.size() > 2);
        QCOMPARE(mostBuiltInAFrame(jump), 6);
        QStringList first = jump.first();
        first.sort();
        QCOMPARE(first,
                 (QStringList{"Task 50001", "Task 50002", "Task 50003", "Task 50004", "Task 50005", "Task 50006"}));
        QCOMPARE(jump.last().size(), m_page->count(".list-row"));

        const QList<QStringList> end = framesAfterJump(
            "document.querySelector('[role=grid]').dispatchEvent(new KeyboardEvent('keydown', { key: 'End' }))");
        QVERIFY(end.size() > 2);
        QCOMPARE(mostBuiltInAFrame(end), 6);
        // After End the cursor is on the last row, at the bottom of the view. Filled from the top
        // alone, the first frame of six would not have it.
        QVERIFY2(end.first().contains("Task 100000"), qPrintable(end.first().join(',')));
        QVERIFY(m_page->waitFor("[aria-selected=true] text=Task 100000.docx"));
    }

    void fetchesOnlyThePagesInView()
    {
        QVERIFY(m_page->open(galleryScene("tasks")));
        QVERIFY(m_page->click("text=Task 1.mp4"));
        m_page->press(Qt::Key_End);
        QTRY_COMPARE_WITH_TIMEOUT(selection(), "Task 100000.docx", patience);
        // The jump asked for the start and the end and nothing between: the last 100 of the 100000
        // tasks begin at offset 99900.
        QCOMPARE(m_page->evaluate("fetchedOffsets.join()").toString(), "0,99900");

        QVERIFY(m_page->click(".list-row text=Task 99999.pdf >> text=Cancel"));
        QVERIFY(m_page->waitFor(".toast text=Cancelled Task 99999.pdf"));

        QVERIFY(m_page->click("text=Finished"));
        QVERIFY(m_page->waitFor(".state.empty"));
        // The click left the focus on Finished, so the arrow moves on to the next choice, whose
        // load fails, and Home returns to the first.
        m_page->press(Qt::Key_Right);
        QVERIFY(m_page->waitFor(".state.error"));
        m_page->press(Qt::Key_Home);
        QVERIFY(m_page->waitFor("text=Task 1.mp4"));
    }

    void selectsByMouseAndKeyboard()
    {
        QVERIFY(m_page->open(galleryScene("files")));
        QVERIFY(m_page->click("text=Budget"));
        QVERIFY(m_page->click("text=Keynote 10", Qt::ShiftModifier));
        // Keynote 9 lies between the two, as digits are compared as numbers. The range has three
        // files, and Control takes the middle one out again.
        QVERIFY(m_page->click("text=Keynote 9", Qt::ControlModifier));
        QTRY_COMPARE_WITH_TIMEOUT(selection(), "Budget 2026.xlsx|Keynote 10.pptx", patience);

        m_page->press(Qt::Key_A, Qt::ControlModifier);
        QVERIFY(m_page->waitFor("text=10 selected"));
        m_page->press(Qt::Key_Escape);
        QVERIFY(m_page->waitUntil("summary.textContent === '0 selected'"));

        // Home goes to the first folder, Contracts, and Down to Photos, which Enter opens. Moving
        // to another folder drops the selection, hence the empty one at the end, back in
        // Marketing.
        m_page->press(Qt::Key_Home);
        m_page->press(Qt::Key_Down);
        m_page->press(Qt::Key_Return);
        QVERIFY(m_page->waitFor("[aria-current] text=Photos"));
        m_page->press(Qt::Key_Backspace);
        QVERIFY(m_page->waitFor("[aria-current] text=Marketing"));
        QCOMPARE(selection(), "");
    }

    // The driver's clicks are made by a script. These pass the browser's own hit test and focus rules.
    void followsTheRealMouse()
    {
        QVERIFY(m_page->open(galleryScene("files")));
        QVERIFY(m_page->waitForPaint());
        // Aims 20 px below the top of the row, the middle of its 40 px. The top is read from the
        // page at each click.
        const auto clickRow = [this](int index, Qt::MouseButton button, int x) {
            const QString top = QString("document.querySelectorAll('.list-row')[%1].getBoundingClientRect().y");
            const QPoint point(x, m_page->evaluate(top.arg(index)).toInt() + 20);
            QTest::mouseClick(m_page->inputWidget(), button, {}, point);
        };
        const QString hasRing = "getComputedStyle(document.querySelector('.cursor'), '::after').content !== 'none'";

        clickRow(3, Qt::LeftButton, 400);
        QTRY_COMPARE_WITH_TIMEOUT(selection(), "Budget 2026.xlsx", patience);
        QVERIFY(!m_page->evaluate(hasRing).toBool());
        clickRow(4, Qt::RightButton, 400);
        QVERIFY(m_page->waitFor(".menu"));
        // With the menu open, a click elsewhere does no more than close it: the first row is not
        // selected, and Keynote 9 stays so from the right click.
        clickRow(0, Qt::LeftButton, 200);
        QVERIFY(m_page->waitForGone(".menu"));
        QCOMPARE(selection(), "Keynote 9.pptx");
        QVERIFY(!m_page->evaluate(hasRing).toBool());

        m_page->press(Qt::Key_Down);
        QTRY_COMPARE_WITH_TIMEOUT(selection(), "Keynote 10.pptx", patience);
        QVERIFY(m_page->evaluate(hasRing).toBool());
    }

    void theMenuClosesWhenTheWindowChangesItsSize()
    {
        QVERIFY(m_page->open(galleryScene("files")));
        QVERIFY(m_page->rightClick("text=Budget"));
        QVERIFY(m_page->waitFor(".menu"));
        // As the engine reports it after a hidden page is shown.
        m_page->evaluate("dispatchEvent(new Event('resize'))");
        // Gives the page a frame in which a close would have shown, so that the count is not taken
        // too early.
        QVERIFY(m_page->waitForPaint());
        QCOMPARE(m_page->count(".menu"), 1);

        m_page->resize(800, 700);
        QVERIFY(m_page->waitForGone(".menu"));
    }

    void sortsWithFoldersFirstAndKeepsTheSelection()
    {
        QVERIFY(m_page->open(galleryScene("files")));
        QVERIFY(m_page->click("text=Budget"));
        QVERIFY(m_page->click("[data-column=size]"));
        // The second click reverses the order. Folders stay ahead of files but now have Photos
        // before Contracts, and the selection stays with its file, not its position.
        QVERIFY(m_page->click("[data-column=size]"));
        QTRY_COMPARE_WITH_TIMEOUT(m_page->texts(names).mid(0, 3).join('|'), "Photos|Contracts|Website.tar.gz",
                                  patience);
        QCOMPARE(selection(), "Budget 2026.xlsx");
    }

    void theMenuActsOnTheSelectionOnceConfirmed()
    {
        QVERIFY(m_page->open(galleryScene("files")));
        QVERIFY(m_page->click("text=Budget"));
        QVERIFY(m_page->click("text=Team.jpg", Qt::ControlModifier));
        QVERIFY(m_page->rightClick("text=Budget"));
        QVERIFY(m_page->waitFor(".menu"));
        // Open and Rename are disabled, so the first step lands on Remove; and Enter there means Cancel.
        m_page->press(Qt::Key_Down);
        m_page->press(Qt::Key_Return);
        QVERIFY(m_page->waitFor(".dialog text=Remove 2 items?"));
        m_page->press(Qt::Key_Return);
        QVERIFY(m_page->waitForGone(".dialog"));
        QCOMPARE(m_page->count(names), 10);

        m_page->press(Qt::Key_Menu);
        QVERIFY(m_page->waitFor(".menu"));
        // Escape closes the menu and leaves the selection alone; Delete below still finds the same
        // two items.
        m_page->press(Qt::Key_Escape);
        QVERIFY(m_page->waitForGone(".menu"));

        m_page->press(Qt::Key_Delete);
        QVERIFY(m_page->click("#dialog-confirm"));
        QVERIFY(m_page->waitFor("text=Removed 2 items"));
        QCOMPARE(m_page->count(names), 8);
        QCOMPARE(m_page->text("#summary"), "0 selected");
    }

    void thePromptStaysUntilANameIsAccepted()
    {
        QVERIFY(m_page->open(galleryScene("files")));
        QVERIFY(m_page->click("text=Budget"));
        m_page->press(Qt::Key_F2);
        // Both names are refused in the same open prompt: one holds a slash, the other belongs to
        // a file of this folder.
        for (const auto& [name, problem] : {std::pair{"a/b", "cannot contain"}, {"Team.jpg", "already here"}}) {
            QVERIFY(m_page->type("#dialog-name", name));
            m_page->press(Qt::Key_Return);
            QVERIFY(m_page->waitFor(QString("#dialog-problem text=") + problem));
        }
        // Holds an ampersand, a backslash and a %1, which a layer that treats names as markup,
        // escapes or a format would change on the way.
        QVERIFY(m_page->type("#dialog-name", "Zoo & \\ %1.xlsx"));
        m_page->press(Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(selection(), "Zoo & \\ %1.xlsx", patience);
        // The renamed file takes its place among the others, after the folders.
        QVERIFY(m_page
                    ->evaluate(R"((() => {
            const files = [...document.querySelectorAll(".list-row .file-name")].map((name) => name.textContent);
            const collator = new Intl.Collator(undefined, { numeric: true, sensitivity: "base" });
            const sorted = [...files.slice(2)].sort(collator.compare);
            return files.slice(0, 2).join("|") === "Contracts|Photos" && files.slice(2).join("|") === sorted.join("|");
        })())")
                    .toBool());
    }

    void showsMarkupAsText()
    {
        QVERIFY(m_page->open(galleryScene("files")));
        QVERIFY(m_page->rightClick("text=" + hostileName));
        QVERIFY(m_page->click("text=Remove"));
        QVERIFY(m_page->text(".dialog h2").contains(hostileName));
        QVERIFY(m_page->click("#dialog-confirm"));
        QVERIFY(m_page->text(".toast").contains(hostileName));
        QCOMPARE(m_page->evaluate("document.images.length"), QVariant(0.0));

        // Should markup ever slip through, the page's policy still keeps its script from running.
        const QVariant outcome = m_page->evaluate(R"js(new Promise((resolve) => {
            document.addEventListener('securitypolicyviolation', () => resolve('refused'));
            window.ran = resolve;
            document.body.insertAdjacentHTML('beforeend', `<img src=x onerror="ran('ran')">`);
        }))js");
        // The promise keeps its first answer: the handler, had it run, would have answered "ran".
        QCOMPARE(outcome.toString(), "refused");
    }

    void mergesRefreshesAndDropsOvertakenAnswers()
    {
        QVERIFY(m_page->open(galleryScene("parts")));
        // Each entry of seen is the number of requests started so far and the error's message or,
        // without one, the value. The pause in step lets an answer take effect before it is noted.
        const QVariant seen = m_page->evaluate(R"((async () => {
            const requests = [];
            const remote = new toolkit.Remote(() => new Promise((resolve, reject) => requests.push({resolve, reject})));
            const seen = [];
            const step = async (action) => {
                action();
                await new Promise((resolve) => setTimeout(resolve));
                seen.push(`${requests.length} ${remote.error?.message ?? remote.value}`);
            };
            await step(() => remote.load());
            await step(() => remote.load());
            await step(() => requests[1].resolve('new'));
            await step(() => requests[0].resolve('old'));
            await step(() => [remote.refresh(), remote.refresh()]);
            await step(() => [remote.refresh(), remote.refresh()]);
            await step(() => requests[2].reject(new Error('down')));
            await step(() => requests[3].resolve('up'));
            return seen.join('|');
        })())");
        // A second load starts a request of its own, and its answer wins: "old", arriving after
        // "new", is dropped. Two refreshes at once make a single request, the third. Two more
        // while it runs start nothing yet but are remembered: when the third fails, "down" shows
        // and a fourth starts, whose "up" clears the error.
        QCOMPARE(seen.toString(), "1 null|2 null|2 new|2 new|3 new|3 new|4 down|4 up");
    }

    void formats()
    {
        // Edges of rounding and of dates: 1048575 bytes would round to 1024 KB and so become 1 MB,
        // and 7199 s, a second short of two hours, must not read 1 h 60 min. Months count from 0,
        // so 11 is December and 2 is March, and times are in seconds, hence the division by 1000.
        const std::pair<QString, QString> cases[] = {
            {"formatSize(0)", "0 B"},
            {"formatSize('1536')", "1.5 KB"},
            {"formatSize(2 ** 20 - 1)", "1 MB"},
            {"formatSize(240.4 * 2 ** 30)", "240 GB"},
            {"formatDuration(59.5)", "1 min"},
            {"formatDuration(7199)", "2 h 0 min"},
            {"formatTime(0)", ""},
            {"formatTime(new Date(2025, 11, 31, 0, 5) / 1000, new Date(2026, 0, 1))", "Yesterday 00:05"},
            {"formatTime(new Date(2025, 2, 4) / 1000, new Date(2026, 0, 1))", "Mar 4, 2025"},
            {"fileStem('.profile')", ".profile"},
        };
        QVERIFY(m_page->open(galleryScene("parts")));
        for (const auto& [expression, text] : cases)
            QCOMPARE(m_page->evaluate("toolkit." + expression).toString(), text);
    }
};

NARVBOX_TEST(ToolkitTest)
#include "toolkit_test.moc"
