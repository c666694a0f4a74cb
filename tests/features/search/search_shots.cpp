/*
 * Draws the mini search window, its message boxes and the header's search box, and hands each grab
 * to scaledShot under its own name. The window's pictures come from one session: records, cloud
 * results, local results, content results and signed out, each step starting from the state that
 * the one before it left. Scripted answers fix the names, sizes and times of the cloud rows, while
 * the local rows come from files written into the fixture's indexed folder.
 */
#include "features/search/header_search_ctrl.h"
#include "features/search/mini_msg_box.h"
#include "features/search/mini_search_widget.h"
#include "features/search/search_body.h"
#include "features/search/search_records.h"
#include "search_fixture.h"
#include "support/base/scaled_shots.h"

namespace {

/// Cloud documents by name and content hits with snippets, as the service would answer.
void answerSearches(test::ScriptedService& service)
{
    // The handler does not read the call, so these three documents answer whatever text is
    // searched.
    service.on("cloudDocSearch", [](const cloud::Call& call) {
        CloudDocSearchResult result;
        const char* names[] = {"Budget plan 2025.xlsx", "Budget review.docx", "Team budget notes.txt"};
        for (int i = 0; i < 3; ++i) {
            CloudDocSearchItem item;
            item.fileId = std::to_string(i + 1);
            item.fileName = names[i];
            item.groupId = "9";
            item.type = i == 2 ? "txt" : "xlsx";
            // Gives 1,536,000, then 3,072,000, then 4,608,000 bytes, all above a megabyte.
            item.size = 1536 * (i + 1) * 1000;
            // In seconds, each document a day older than the one before.
            item.mtime = 1735400000 - i * 86400;
            item.path = "My Cloud Documents/Finance";
            result.items.push_back(item);
        }
        call.reply(result);
    });
    service.on("cloudDocContentSearch", [](const cloud::Call& call) {
        CloudDocContentSearchResult result;
        CloudDocSearchItem item;
        item.fileId = "7";
        item.fileName = "Minutes of March.docx";
        item.groupId = "9";
        item.size = 20480;
        item.mtime = 1735300000;
        item.path = "My Cloud Documents/Meetings";
        // The em tags mark the hits that the list draws in the accent colour.
        item.highlights = {"The <em>budget</em> for the new office was approved after a long discussion",
                           "Next year's <em>budget</em> is due in May"};
        result.items.push_back(item);
        call.reply(result);
    });
}

} // namespace

/// Pictures of the mini search window and the header's search box.
class SearchShots : public QObject
{
    Q_OBJECT

private slots:
    void window()
    {
        SearchFixture f;
        answerSearches(f.service);
        // The record store is one for the process, so records of earlier tests would show in the
        // picture.
        NarvBoxMiniSearchRecordHelper::instance()->clearRecords();
        for (const char* record : {"quarterly report", "budget", "holiday photos 2024 from the trip to the coast"})
            NarvBoxMiniSearchRecordHelper::instance()->addRecord(record);

        // Written after the fixture has made the folder and named it as the search root.
        for (const char* name : {"budget 2025 draft.ods", "holiday budget.txt"})
            test::writeFile(test::homePath(QString("Indexed/") + name), "x");

        NarvBoxMiniSearchWidget window(nullptr);
        window.setPosition("miniwidget");
        window.showWidget();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        test::scaledShot(window.grab(), "search-records");

        // The field is filled for the picture; the search itself is started on the controller.
        window.searchBar()->field()->setText("budget");
        f.controller->onStartSearch("budget");
        // Both conditions count: three cloud rows have arrived, and no other part of the search is
        // still running.
        QVERIFY(test::waitFor(
            [&] { return f.controller->cloudResultCount() == 3 && f.state() == SearchState::SearchActive; }));
        QTest::qWait(100);
        test::scaledShot(window.grab(), "search-cloud-results");

        window.body()->onLocalDocBtnClicked();
        // Searches again until the local engine has taken in both files, which it may do some time
        // after they are written.
        QVERIFY(test::waitFor([&] {
            f.controller->onStartSearch("budget");
            return test::waitFor([&] { return f.state() == SearchState::SearchActive; })
                   && f.controller->localResultCount() == 2;
        }));
        QTest::qWait(100);
        test::scaledShot(window.grab(), "search-local-results");

        // Content search on: the tab and its snippets.
        f.controller->onChangeContentSearchStatusFinished(true, NarvBoxMiniSearchCtrl::ContentOn);
        // The service's own status answer stays 0. The controller is told directly that content
        // search is on, and the hits arrive without the test starting another search.
        QVERIFY(test::waitFor([&] { return f.controller->contentResultCount() == 1; }));
        window.body()->onContentDocBtnClicked();
        KSearchStateManager::instance()->onCallStateChange();
        QTest::qWait(100);
        test::scaledShot(window.grab(), "search-content-results");

        // An empty login stands for nobody signed in.
        f.setLogin(KDrelIpcLoginCache());
        window.body()->onCloudDocBtnClicked();
        KSearchStateManager::instance()->onCallStateChange();
        QTest::qWait(100);
        test::scaledShot(window.grab(), "search-signed-out");
        // The login is also held by an object of the whole process, so the person is signed in
        // again before the test ends.
        f.setLogin(test::ScriptedService::signedInUser());
    }

    void messageBoxes()
    {
        for (int kind : {NarvBoxMiniMsgBox::EnableContentSearch, NarvBoxMiniMsgBox::EnableContentSearchFailed}) {
            auto* box = new NarvBoxMiniMsgBox(nullptr, kind);
            box->show();
            QVERIFY(QTest::qWaitForWindowExposed(box));
            test::scaledShot(box->grab(), QString("search-message-%1").arg(kind));
            // The box is made with new and closed through its own handler; the loop does not
            // delete it.
            box->onCloseBtnClicked();
        }
    }

    void headerBox()
    {
        VranBoxSearchCtrl control(nullptr);
        control.resize(px(220), px(28));
        control.show();
        QVERIFY(QTest::qWaitForWindowExposed(&control));
        test::scaledShot(control.grab(), "search-header-box");
    }
};

NARVBOX_TEST(SearchShots)
#include "search_shots.moc"
