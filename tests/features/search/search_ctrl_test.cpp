/*
 * Runs the mini search controller against scripted cloud answers and real files, and checks what
 * reaches its cloud and local list models. A search starts with onStartSearch(), state bits tell
 * which half is still busy, and the models ask for further pages through fetchMore(). Answers
 * arrive through the event loop, so the tests wait for a state or a row count before they compare.
 * Held calls let a test choose which answer comes first.
 */
#include "features/search/search_list_model.h"
#include "search_fixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>

using namespace SearchState;
using namespace SearchRole;

namespace {

// Reads the names in row order, so that a comparison checks the order as well as the content.
QStringList names(const QStandardItemModel* model)
{
    QStringList found;
    for (int row = 0; row < model->rowCount(); ++row)
        found << model->index(row, 0).data(NameRole).toString();
    return found;
}

// The groups travel as JSON text inside a text map, not as a typed result like the documents.
QString groupsJson()
{
    const QJsonObject group{{"id", "501"}, {"name", "Design team"}, {"company_name", "Acme"}, {"mtime", 1700000000}};
    return QJsonDocument(QJsonObject{{"total", 1}, {"groups", QJsonArray{group}}}).toJson(QJsonDocument::Compact);
}

// Answers a held call with count documents numbered from 1: a count of 2 gives "doc 1.txt" and
// "doc 2.txt".
void replyDocuments(const cloud::Call& call, int count)
{
    CloudDocSearchResult result;
    for (int i = 0; i < count; ++i) {
        CloudDocSearchItem item;
        item.fileId = std::to_string(i + 1);
        item.fileName = "doc " + std::to_string(i + 1) + ".txt";
        item.groupId = "9";
        result.items.push_back(item);
    }
    call.reply(result);
}

} // namespace

/// The mini search controller over a scripted service and the real local engine.
class SearchCtrlTest : public QObject
{
    Q_OBJECT

private slots:
    void cloudPagesStayOpenWhileFullAndCloseAtTheFirstShortOne()
    {
        SearchFixture f;
        // The first page is as long as the 50 asked for, the second falls short with 12.
        f.answerNames({50, 12});
        NarvBoxMiniSearchListModel* model = f.controller->cloudModel();
        QSignalSpy records(f.controller, &NarvBoxMiniSearchCtrl::onAddSearchRecord);

        // A text of blanks starts no search and leaves no record.
        f.controller->onStartSearch("   ");
        QCOMPARE(f.state(), 0);
        QVERIFY(records.isEmpty());

        f.controller->onStartSearch(" doc ");
        QCOMPARE(records.at(0).at(0).toString(), " doc ");
        QVERIFY(f.state() & CloudSearching);
        QVERIFY(test::waitFor([&] { return !(f.state() & CloudSearching); }));
        const auto first = f.service.calls("cloudDocSearch").last().argument<narv::drel::CloudDocSearchArg>();
        // The text goes out and into the record as typed, with its blanks; only a text of nothing
        // but blanks is turned away.
        QCOMPARE(first->searchName, " doc ");
        QCOMPARE(first->count, 50);
        QCOMPARE(first->orderBy, "mtime");
        QCOMPARE(first->order, "desc");
        QCOMPARE(model->rowCount(), 50);
        // While a full page leaves the end open, the total reads 5000. The short page settles it
        // at 50 + 12 = 62.
        QCOMPARE(model->totalCount(), 5000);
        QVERIFY(model->canFetchMore({}));

        model->fetchMore({});
        model->fetchMore({}); // Ignored while the first asks.
        QVERIFY(test::waitFor([&] { return model->rowCount() == 62; }));
        // The next page starts at the number of documents already loaded.
        QCOMPARE(f.service.calls("cloudDocSearch").last().argument<narv::drel::CloudDocSearchArg>()->offset, 50);
        // One call for each page; the second fetchMore() sent none.
        QCOMPARE(f.service.calls("cloudDocSearch").size(), 2);
        QCOMPARE(model->totalCount(), 62);
        QVERIFY(!model->canFetchMore({}));
        QCOMPARE(model->index(0, 0).data(KindRole).toInt(), 0);
        QCOMPARE(model->index(0, 0).data(IsCloudRole).toBool(), true);
    }

    void aFailedCallReadsAsANetworkErrorAndNoResultsAsNothing()
    {
        SearchFixture f;
        f.answerNames({0});
        f.controller->onStartSearch("none");
        QVERIFY(test::waitFor([&] { return !(f.state() & CloudSearching); }));
        // An empty answer and a failed call both end the search; the error flag tells them apart.
        QCOMPARE(f.controller->cloudModel()->totalCount(), 0);
        QVERIFY(!f.controller->isCloudResultNetworkError());

        f.service.on("cloudDocSearch", [](const cloud::Call& call) { call.fail("The network is down"); });
        f.controller->onStartSearch("again");
        QVERIFY(test::waitFor([&] { return !(f.state() & CloudSearching); }));
        QVERIFY(f.controller->isCloudResultNetworkError());
    }

    void companyGroupsComeFirstWhicheverAnswersFirst()
    {
        SearchFixture f;
        // Company groups are asked for here because the user is signed in to a company; its id,
        // 77, comes back among the arguments of the call.
        KDrelIpcLoginCache company = test::ScriptedService::signedInUser();
        company.companyId = "77";
        company.companyCloudDrive = company.companyAccount = true;
        company.personalDrive = false;
        f.setLogin(company);
        // Held calls stay unanswered until next() hands them over, which makes the order of the
        // two answers certain.
        f.service.hold("cloudDocSearch");
        f.service.hold("companyGroupSearch");
        NarvBoxMiniSearchListModel* model = f.controller->cloudModel();

        // The documents first: they wait for the groups.
        f.controller->onStartSearch("doc");
        const cloud::Call groups = f.service.next("companyGroupSearch");
        QCOMPARE(groups.texts(), QStringList({"doc", "77", "0", "0"}));
        replyDocuments(f.service.next("cloudDocSearch"), 2);
        // Gives the documents' answer time to arrive, so that the empty model shows them being
        // held back and not merely late.
        f.settle();
        QCOMPARE(model->rowCount(), 0);
        groups.reply(cloud::TextMap{{"groupInfos", groupsJson()}});
        QVERIFY(test::waitFor([&] { return model->rowCount() == 3; }));
        QCOMPARE(names(model), QStringList({"Design team", "doc 1.txt", "doc 2.txt"}));
        QCOMPARE(model->index(0, 0).data(KindRole).toInt(), 1);
        QCOMPARE(model->index(0, 0).data(LocationRole).toString(), "Acme");
        // The waiting page is shown like any other, so the search ends.
        QVERIFY(!(f.state() & CloudSearching));
        // Three rows but a total of 2: the group is shown without being counted among the
        // documents.
        QCOMPARE(model->totalCount(), 2);

        // The groups first: the documents follow them.
        f.controller->onStartSearch("doc");
        f.service.next("companyGroupSearch").reply(cloud::TextMap{{"groupInfos", groupsJson()}});
        // The group is shown at once, without waiting for the documents.
        QVERIFY(test::waitFor([&] { return model->rowCount() == 1; }));
        replyDocuments(f.service.next("cloudDocSearch"), 1);
        QVERIFY(test::waitFor([&] { return model->rowCount() == 2; }));
        QCOMPARE(names(model), QStringList({"Design team", "doc 1.txt"}));
        f.setLogin(test::ScriptedService::signedInUser());
    }

    void theRightToContentSearchIsFollowedAsTheAccountChanges()
    {
        SearchFixture f;
        QSignalSpy right(f.controller, &NarvBoxMiniSearchCtrl::privilegeInfoForFullSearchChanged);
        KDrelIpcLoginCache login = test::ScriptedService::signedInUser();
        // Changes the privilege in the login, announces it by an event and waits until the last
        // signal carries the new value. The check for an empty spy has to come first, because
        // last() needs an entry.
        const auto accountChanges = [&](bool withRight) {
            if (withRight)
                login.privileges.insert("full_text_search", 1);
            else
                login.privileges.remove("full_text_search");
            f.setLogin(login);
            f.service.push(&KDrelEventObject::signal_vipInfoChanged, QVariant());
            return test::waitFor([&] { return !right.isEmpty() && right.last().at(0).toBool() == withRight; });
        };
        // The same person, whose membership brings the right and takes it again, without signing in anew.
        QVERIFY(accountChanges(true));
        // Gaining the right makes the controller ask for the status of the content search.
        QVERIFY(test::waitFor([&] { return !f.service.calls("getContentSearchStatus").isEmpty(); }));
        QVERIFY(accountChanges(false));
        // With the right gone, the status is back at 0.
        QCOMPARE(f.controller->contentSearchStatus(), 0);
    }

    void signedOutSearchesOnlyLocalFilesAndSigningOutClearsTheCloudLists()
    {
        SearchFixture f;
        f.answerNames({3});
        f.controller->onStartSearch("doc");
        QVERIFY(test::waitFor([&] { return f.controller->cloudResultCount() == 3; }));

        // A default login stands for nobody signed in.
        KDrelIpcLoginCache nobody;
        f.setLogin(nobody);
        // Compared without a wait, so the list must be empty as soon as the login has changed.
        QCOMPARE(f.controller->cloudResultCount(), 0);
        // Counted before the new search, so that an unchanged number afterwards proves that no
        // call went out.
        const int sent = f.service.calls("cloudDocSearch").size();
        f.controller->onStartSearch("doc");
        f.settle();
        QCOMPARE(f.service.calls("cloudDocSearch").size(), sent);
        QVERIFY(!(f.state() & CloudSearching));
        // The search as a whole is active all the same, with no cloud half under way.
        QVERIFY(f.state() & SearchActive);
        f.setLogin(test::ScriptedService::signedInUser());
    }

    void localHitsFillTheLocalListPageByPage()
    {
        SearchFixture f;
        f.answerNames({});
        for (int i = 0; i < 60; ++i) {
            // The number is padded to two digits: "plan 00.txt" to "plan 59.txt".
            QFile file(test::homePath(QString("Indexed/plan %1.txt").arg(i, 2, 10, QChar('0'))));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        NarvBoxMiniSearchListModel* model = f.controller->localModel();
        // The outer wait starts the search anew each time, because a search that has ended does
        // not take in files indexed later. The inner one lets each search end before its total is
        // read.
        QVERIFY(test::waitFor([&] {
            f.controller->onStartSearch("PLAN");
            // The files are found as the engine hears of them.
            return test::waitFor([&] { return !(f.state() & LocalSearching); }) && model->totalCount() == 60;
        }));
        // The first page holds 50 of the 60 hits, and the next brings the other 10.
        QCOMPARE(model->rowCount(), 50);
        const QModelIndex first = model->index(0, 0);
        QCOMPARE(first.data(IsCloudRole).toBool(), false);
        QCOMPARE(first.data(LocationRole).toString(), test::homePath("Indexed") + '/');
        QCOMPARE(first.data(SizeTextRole).toString(), "0 B");
        model->fetchMore({});
        QVERIFY(test::waitFor([&] { return model->rowCount() == 60; }));
        QVERIFY(!model->canFetchMore({}));
    }

    void aLocalPageOfAnOlderSearchOrWithoutFoldersIsSkipped()
    {
        SearchFixture f;
        f.answerNames({});
        NarvBoxMiniSearchListModel* model = f.controller->localModel();
        f.controller->on_sig_localSearchInited(false);
        QCOMPARE(model->rowCount(), 0);
        // As an engine with hits would leave it, before the page comes.
        model->setTotalCount(2);
        // The page starts at 50 while the model has loaded nothing, so it cannot belong to the
        // current list.
        f.controller->on_sig_localSearchResult(50, 50, {{"old.txt", "/old/old.txt", 1, 0}});
        QCOMPARE(model->rowCount(), 0);
        // This page starts where the list stands, but the first hit has no folder in its path and
        // the second no name, so neither becomes a row.
        f.controller->on_sig_localSearchResult(0, 2, {{"bare.txt", "bare.txt", 1, 0}, {"", "/x/", 1, 0}});
        QCOMPARE(model->rowCount(), 0);
        // Skipped hits count as loaded all the same, so the position in the engine's results moves
        // on past them.
        QCOMPARE(model->loadedCount(), 2);
    }
};

NARVBOX_TEST(SearchCtrlTest)
#include "search_ctrl_test.moc"
