/*
 * Drives KCloudFileProxy, the client's tree of cloud folders, against a scripted cloud whose
 * contents are `m_groups` and `m_folders`. A test edits these two, loads a folder through a
 * Follower and compares the deliveries it heard. A folder that is already known can be delivered
 * twice in one load, first from memory and then from the fresh listing if that differs. Pushes
 * change the tree without touching the scripted contents, so a later listing can undo them, and
 * several expected lists show just that. The proxy is a singleton, so init() signs out and in
 * again before each test.
 */
#include "cloud_items.h"
#include "cloudclient/cloud_file_proxy.h"
#include "support/client/client.h"

#include <QElapsedTimer>

using namespace narv::drel;

namespace {

/// Notes each delivery as the names of the children, joined by blanks.
struct Follower : QObject
{
    // An empty folder is noted as "" and a failure as "failed", so the two stay distinct.
    // `children` keeps just the last delivery, while `heard` keeps them all in order.
    void onLoaded(bool ok, const QString&, const KCloudFileItemInfo&, const KCloudFileItemInfoList& items)
    {
        children = items;
        QStringList names;
        for (const KCloudFileItemInfo& item : items)
            names << item.name;
        heard << (ok ? names.join(' ') : "failed");
    }

    // The result says whether the proxy accepted the request; what it loaded arrives later, or at
    // once, through onLoaded(). Each step of `idPath` has the form id@group.
    bool follow(const QString& path, const QString& idPath)
    {
        return KCloudFileProxy::instance()->loadCloudFileItem(path, idPath, {this, &Follower::onLoaded});
    }

    QStringList heard;
    KCloudFileItemInfoList children;
};

} // namespace

class FolderTreeTest : public QObject
{
    Q_OBJECT

    test::Client m_cloud;
    KCloudFileProxy* const m_proxy = KCloudFileProxy::instance();
    std::vector<GroupInfo> m_groups;
    /// By parent id.
    std::map<std::string, std::vector<CloudItem>> m_folders;

    // A failing QVERIFY returns from this helper alone, so the calling test runs on to its next
    // check.
    void load(Follower& follower, const QString& path, const QString& idPath)
    {
        QVERIFY(follower.follow(path, idPath));
        m_cloud.settle();
    }

    // Asks what the proxy holds in memory, so it can tell whether an item was forgotten even if no
    // follower was told.
    bool knows(const QString& id, const QString& groupId = "own") { return m_proxy->findItem(id, groupId).has_value(); }

private slots:
    // Qt Test runs this before each test function, so handlers that a test has replaced are put
    // back here.
    void init()
    {
        m_proxy->init();
        // Signing out first makes the sign-in a real change even if the same user was signed in by
        // the test before.
        m_cloud.signOut();
        m_cloud.signIn();
        m_groups = {cloudGroup("own", "special"), cloudGroup("backup", "tmp")};
        m_folders.clear();
        // The handlers read the two members when a call comes in, so a test may change them at any
        // time without registering the handlers again.
        m_cloud.service.on("getGroupInfoList", [this](const cloud::Call& call) {
            GetGroupInfoListResult result;
            result.groups = m_groups;
            call.reply(result);
        });
        for (const char* method : {"getInfoList", "getLinks", "getRecycleBinList"}) {
            m_cloud.service.on(method, [this](const cloud::Call& call) {
                const bool bin = call.name() == "getRecycleBinList";
                GetInfoListResult result;
                // The lookup creates a missing entry, so a folder that a test has not filled is
                // listed as empty and does not fail. The recycle bin has a fixed key, and its
                // argument is not read.
                result.items = m_folders[bin ? "recyclebin" : call.argument<GetInfoListArg>()->parentId];
                call.reply(result);
            });
        }
    }

    void theLatestEarlyLoadIsAnsweredOnceTheGroupsAreKnown()
    {
        m_folders["0"] = {cloudFile("b"), cloudFolder("a")};
        Follower replaced;
        Follower latest;
        // Sent without settling, so the next load replaces it while it is still open.
        QVERIFY(replaced.follow({}, {}));
        load(latest, {}, {});
        // Four entries that are not in `m_folders` come first, then the folder "a" before the file
        // "b", although the service lists "b" first.
        QCOMPARE(latest.heard, QStringList("云端备份 团队文档 与我共享 回收站 a b"));
        QVERIFY(replaced.heard.isEmpty());
    }

    void refusesMalformedPathsAndNobody()
    {
        Follower follower;
        load(follower, {}, {});
        // Two names against one id are refused, and so is a step without "@". The accepted case
        // has a leading backslash in the id path, which does not count as a step: two names match
        // 0@own and a@own.
        QVERIFY(!follower.follow("a\\b", "a@own"));
        QVERIFY(!follower.follow("a", "no-group"));
        QVERIFY(follower.follow("My\\a", "\\0@own\\a@own"));
        m_cloud.signOut();
        // Without a signed-in user even the empty path, which was accepted above, is refused.
        QVERIFY(!follower.follow({}, {}));
    }

    void aLoadedFolderAnswersAtOnceAndAgainOnlyAfterAChange()
    {
        m_folders["d"] = {cloudFile("x", "d"), cloudFile("y", "d")};
        Follower follower;
        load(follower, "d", "d@own");
        load(follower, "d", "d@own");
        // The first load is answered by the listing and the second from memory. The second listing
        // brings nothing new and causes no third delivery.
        QCOMPARE(follower.heard, QStringList({"x y", "x y"}));

        m_folders["d"] = {cloudFile("a", "d"), cloudFile("y", "d")};
        m_folders["d"][1].name = "renamed";
        load(follower, "d", "d@own");
        // Memory answers first with "x y". After the listing, "y" is recognised by its id and
        // keeps its place under the new name, "a" is added behind it, and "x" is gone.
        QCOMPARE(follower.heard.mid(2), QStringList({"x y", "renamed a"}));
        QVERIFY(!knows("x"));
    }

    void onlyAMissingFolderIsReportedAsAFailure()
    {
        Follower follower;
        // Both loads fail, but only NotFound reaches the follower; after a plain failure it hears
        // nothing. Hence one entry for two loads.
        for (const int state : {ResultState::Failed, ResultState::NotFound}) {
            m_cloud.service.on("getInfoList", [state](const cloud::Call& call) { call.fail("no", state); });
            load(follower, "d", "d@own");
        }
        QCOMPARE(follower.heard, QStringList("failed"));
    }

    void sharedItemsOfDifferentGroupsMayHaveOneId()
    {
        // An id is unique only within its group, so a tree keyed by id alone would lose one of
        // these two.
        m_folders["links"] = {cloudFile("1", "0", "g1"), cloudFile("1", "0", "g2")};
        Follower follower;
        load(follower, "Shared", "links@virutal_item");
        QCOMPARE(follower.heard, QStringList("1 1"));
        QVERIFY(follower.children[0].isLink);
    }

    // The item is first listed in its new folder and then missing from a listing of its old one.
    // The second step must not forget it, as it no longer belongs to the folder being listed.
    void aMovedItemStaysKnownWhenItsOldFolderIsListedLast()
    {
        m_folders["from"] = {cloudFile("x", "from")};
        Follower from;
        Follower to;
        load(from, "from", "from@own");
        m_folders = {{"to", {cloudFile("x", "to")}}};
        load(to, "to", "to@own");

        const int listings = m_cloud.sent("getInfoList");
        NotifyFileActionArg moved;
        // Two entries name "from" and share one listing. The parent "unknown" was never loaded,
        // and the two entries of the virtual group lead to no getInfoList call either, so the
        // count rises by exactly one.
        moved.changedEntries = {actionOn("x", "from"), actionOn("y", "from"), actionOn("z", "unknown"),
                                actionOn("t", "teams", "virutal_item"), actionOn("r", "0", "virutal_item")};
        m_cloud.push(&KDrelEventObject::signal_notifyFileAction, moved);
        // The push sets off a new listing, whose answer takes a further round.
        m_cloud.settle();
        QCOMPARE(m_cloud.sent("getInfoList"), listings + 1);
        QCOMPARE(from.heard, QStringList({"x", ""}));
        QCOMPARE(m_proxy->findItem("x", "own").value().parentId, "to");
    }

    void aRemovedFolderIsForgottenWithItsContentsUntilItIsBack()
    {
        m_folders = {{"d", {cloudFolder("e", "d")}}, {"e", {cloudFile("x", "e")}}};
        Follower follower;
        load(follower, "d", "d@own");
        load(follower, "d\\e", "d@own\\e@own");
        NotifyFileActionArg removal;
        removal.action = FileAction::Removed;
        removal.fileId = "e";
        removal.groupId = "own";
        m_cloud.push(&KDrelEventObject::signal_notifyFileAction, removal);
        // Forgetting "e" takes its child "x" along, while the parent "d" stays.
        QVERIFY(knows("d") && !knows("e") && !knows("x"));

        // Only "d" is loaded here, yet the contents of "e" are known again as well.
        load(follower, "d", "d@own");
        QVERIFY(knows("e") && knows("x"));
    }

    void teamsFollowListingsAndPushes()
    {
        m_groups.push_back(cloudGroup("red"));
        Follower follower;
        load(follower, "Teams", "teams@virutal_item");
        QCOMPARE(follower.heard, QStringList("red"));

        NotifyGroupCreationArg creation;
        creation.group = cloudGroup("blue");
        m_cloud.push(&KDrelEventObject::signal_notifyGroupCreation, creation);
        // The same creation pushed twice must give one team, not two.
        m_cloud.push(&KDrelEventObject::signal_notifyGroupCreation, creation);
        NotifyGroupPropertyArg change;
        change.groups = {cloudGroup("blue")};
        change.groups[0].name = "navy";
        m_cloud.push(&KDrelEventObject::signal_notifyGroupPropertyChanged, change);
        NotifyGroupDeletionArg deletion;
        deletion.groupIds = {"red", "unknown"};
        m_cloud.push(&KDrelEventObject::signal_notifyGroupDeletion, deletion);
        load(follower, "Teams", "teams@virutal_item");
        // "navy" comes from memory after the pushes: "blue" was added and renamed, "red" was
        // deleted, and the unknown id was ignored. The service still lists just "red", so its
        // listing then brings that back. The pushes themselves cause no delivery.
        QCOMPARE(follower.heard, QStringList({"red", "navy", "red"}));
    }

    void theRecycleBinFollowsListingsAndPushes()
    {
        m_folders["recyclebin"] = {cloudFile("old")};
        Follower follower;
        load(follower, "Bin", "recyclebin@virutal_item");
        NotifyRecycleBinArg change;
        // The item is added twice and must appear once; the removal of "old" arrives in the same
        // push.
        change.addedItems = {cloudFile("new"), cloudFile("new")};
        change.removedEntries = {actionOn("old")};
        m_cloud.push(&KDrelEventObject::signal_notifyRecycleBinChanged, change);
        QVERIFY(m_proxy->findItem("new", "own").value().isRecycled);
        load(follower, "Bin", "recyclebin@virutal_item");
        QCOMPARE(follower.heard, QStringList({"old", "new", "old"}));
    }

    void aCreatedFolderIsListedOnceWhetherItsPushOrItsReplyComesFirst()
    {
        Follower follower;
        load(follower, "d", "d@own");
        QList<bool> outcomes;
        const auto create = [&](const char* id, const char* parentId) {
            CreateFolderResult result;
            result.id = result.name = id;
            result.parentId = parentId;
            result.groupId = "own";
            // The result is captured by value, as the handler stays registered after this lambda
            // has returned.
            m_cloud.service.on("createFolder", [result](const cloud::Call& call) { call.reply(result); });
            // The reply passes through the proxy, which adds the folder to the tree before the
            // outcome is noted.
            typedRequest<CreateFolderResult>("createFolder", CreateFolderArg())
                .send(m_proxy->replyThrough(&KCloudFileProxy::onCreateFolderFinished,
                                            {this, [&](bool ok, const KCloudFileItemInfo&) { outcomes << ok; }}));
            m_cloud.settle();
        };
        const auto push = [&](const char* id) {
            NotifyFileCreationArg creation;
            creation.item = cloudFolder(id, "d");
            m_cloud.push(&KDrelEventObject::signal_notifyFileCreation, creation);
        };
        // For "a" the push comes first and for "b" the reply; either way the second message finds
        // the folder already there. The parent of "c" is not known, so its callback is not run and
        // two outcomes remain.
        push("a");
        create("a", "d");
        create("b", "d");
        push("b");
        create("c", "unknown");
        QCOMPARE(outcomes, QList({true, true}));
        load(follower, "d", "d@own");
        // The entry at 0 is the empty folder of the first load, and the one at 1 is the answer
        // from memory. The service's own listing of "d" is still empty, so a later entry would not
        // show the two folders.
        QCOMPARE(follower.heard.at(1), "a b");
    }

    void anotherAccountSeesNothingOfTheOneBefore()
    {
        m_folders["0"] = {cloudFile("secret")};
        Follower follower;
        load(follower, {}, {});
        std::optional<cloud::Call> listing;
        // The call is stored and not answered, so the load is still open when the account changes.
        // Its late reply must neither reach the follower nor bring items into the new account's
        // tree.
        m_cloud.service.on("getInfoList", [&](const cloud::Call& call) { listing = call; });
        Follower waiting;
        load(waiting, "d", "d@own");

        m_cloud.signIn("2002");
        listing.value().reply();
        m_cloud.settle();
        QVERIFY(!knows("secret"));
        QVERIFY(waiting.heard.isEmpty());
    }

    void mergesALargeFolder()
    {
        constexpr int kCount = 10'000;
        // The ids run from 0 to 9999 and then from 5000 to 14999, so the second listing drops one
        // half, keeps the other and adds as many new ones. That is why "0" must be gone and
        // "10000" known, with the size unchanged.
        const auto fill = [&](int first) {
            m_folders["d"].clear();
            for (int i = 0; i < kCount; ++i)
                m_folders["d"].push_back(cloudFile(std::to_string(first + i), "d"));
        };
        Follower follower;
        QElapsedTimer timer;
        timer.start();
        fill(0);
        load(follower, "d", "d@own");
        fill(kCount / 2);
        load(follower, "d", "d@own");
        // The time is reported and not checked, so a slow machine does not fail the test.
        test::reportFigure("two listings of 10,000 children", timer.elapsed(), "ms");
        QCOMPARE(follower.children.size(), kCount);
        QVERIFY(!knows("0") && knows(QString::number(kCount)));
    }
};

NARVBOX_TEST(FolderTreeTest)
#include "folder_tree_test.moc"
