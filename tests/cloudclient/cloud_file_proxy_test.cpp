/*
 * Drives the one KCloudFileProxy instance through a test client, which pushes events to it and
 * records the requests that it sends. The shared-folder signals are turned into short texts in
 * m_heard, so a single comparison shows which signals came, in what order and with which items.
 * The test functions share the proxy, the client and its sign-in state, and initTestCase must have
 * connected the signals before events are pushed.
 */
#include "cloud_items.h"
#include "cloudclient/cloud_file_proxy.h"
#include "support/client/client.h"

#include <QSignalSpy>

using namespace narv::drel;

class CloudFileProxyTest : public QObject
{
    Q_OBJECT

    using Proxy = KCloudFileProxy;

    test::Client m_cloud;
    // Declared after m_cloud, so the client already exists when the instance is fetched here.
    Proxy* const m_proxy = Proxy::instance();
    /// The shared-folder signals since the last push, as texts.
    QStringList m_heard;

    // Pushes one event and takes what was heard, leaving the list empty for the next push. This
    // relies on the proxy having emitted its signals by the time push returns; a later one would
    // be counted for the following event.
    template <typename Arg>
    QStringList heardAfter(void (KDrelEventObject::*signal)(const Arg&), const Arg& arg)
    {
        m_cloud.push(signal, arg);
        return std::exchange(m_heard, {});
    }

    template <typename Items>
    void noteItems(void (Proxy::*signal)(const Items&), const QString& what)
    {
        // One signal makes one entry, whatever its number of items: "created a b" is a single
        // signal with two items, while two signals would give two entries.
        connect(m_proxy, signal, this, [this, what](const Items& items) {
            m_heard << what;
            for (const CloudItem& item : items)
                m_heard.last() += ' ' + QString::fromStdString(item.name);
        });
    }

private slots:
    void initTestCase()
    {
        m_proxy->init();
        // The second init must not connect the proxy again: an event would then be heard twice and
        // the exact comparisons below would fail.
        m_proxy->init();
        QVERIFY(m_cloud.core.waitUntilConnected());

        connect(m_proxy, &Proxy::sigNotifyShareFolderRemoveItem, this,
                [this](const QString& id, const QString& groupId) { m_heard << "removed " + id + '@' + groupId; });
        connect(m_proxy, &Proxy::sigNotifyShareFolderLinkGroupRemoved, this,
                [this](const QStringList& ids) { m_heard << "unlinked " + ids.join(' '); });
        connect(m_proxy, &Proxy::sigNotifyShareFolderCreateLinkFolderList, this, [this] { m_heard << "links"; });
        noteItems(&Proxy::sigNotifyShareFolderCreateItem, "created");
        noteItems(&Proxy::sigNotifyShareFolderPropertyChange, "changed");
        noteItems(&Proxy::sigNotifyShareFolderTransferProgress, "progress");
    }

    // The same argument is filled further at each step and nothing is cleared, so each push shows
    // which field wins over those set before: unlinkedEntries over the Removed action,
    // otherEntries over unlinkedEntries, and changedEntries over them all.
    void aFileActionTakesOneBranch()
    {
        const auto signal = &KDrelEventObject::signal_notifyFileAction;
        NotifyFileActionArg action;
        action.fileId = "x";
        action.groupId = "g";
        QCOMPARE(heardAfter(signal, action), QStringList());
        action.action = FileAction::Removed;
        QCOMPARE(heardAfter(signal, action), QStringList("removed x@g"));
        action.unlinkedEntries = {actionOn("a"), actionOn("b")};
        QCOMPARE(heardAfter(signal, action), QStringList("unlinked a b"));
        action.otherEntries = {actionOn("c")};
        QCOMPARE(heardAfter(signal, action), QStringList());
        action.changedEntries = {actionOn("d"), actionOn("e")};
        // Of the two changed entries just the one with a linkGroupId is reported, and by its
        // narvbox_fileId, not by the "e" it was made from.
        action.changedEntries[0].extraParam["narvbox_fileId"] = "never-linked";
        action.changedEntries[1].extraParam["narvbox_fileId"] = "linked";
        action.changedEntries[1].linkGroupId = "g";
        QCOMPARE(heardAfter(signal, action), QStringList("unlinked linked"));
    }

    void aCreationsSingleItemCountsOnlyWithoutLists()
    {
        const auto signal = &KDrelEventObject::signal_notifyFileCreation;
        NotifyFileCreationArg creation;
        creation.item = cloudFile("single");
        QCOMPARE(heardAfter(signal, creation), QStringList("created single"));
        // One link info is enough to silence the single item, which is still set: "links" is heard
        // without "created single".
        creation.myLinkInfos.resize(1);
        QCOMPARE(heardAfter(signal, creation), QStringList("links"));
        // The entry made from an empty text is dropped from the list, and the links are announced
        // before the created items.
        creation.items = {cloudFile("a"), cloudFile(""), cloudFile("b")};
        QCOMPARE(heardAfter(signal, creation), QStringList({"links", "created a b"}));
    }

    void reportsTheLatestTransferStateOfEachItem()
    {
        NotifyFileStateListArg states;
        // Both states of "a" carry the same id, so the later one replaces the earlier and "second"
        // is reported. "c" with state 4 and the item without an id are left out, which leaves
        // "second aborted" in one signal.
        const std::tuple<const char*, const char*, int> items[] = {
            {"a", "first", 3}, {"a", "second", 8}, {"b", "aborted", 13}, {"c", "other", 4}, {"", "no id", 3}};
        for (const auto& [id, name, state] : items) {
            CloudItem& item = states.items.emplace_back(cloudFile(id));
            item.name = name;
            item.fileState = state;
        }
        QCOMPARE(heardAfter(&KDrelEventObject::signal_notifyFileStateChanged, states),
                 QStringList("progress second aborted"));
    }

    // Neither item gives a "changed" signal. The first has no linkGroupId and is reported as
    // unlinked; the second has one and causes nothing.
    void aChangeOfAnItemThatIsNotLoadedOnlyUnlinksIt()
    {
        NotifyFilePropertyArg change;
        change.items = {cloudFile("a"), cloudFile("b")};
        change.items[1].linkGroupId = "g";
        QCOMPARE(heardAfter(&KDrelEventObject::signal_notifyFilePropertyChanged, change),
                 QStringList("unlinked file-a"));
    }

    void readsActionsMaps()
    {
        const auto signal = &KDrelEventObject::signal_notifyActionsMapDefault;
        // Registered before the spy is made, as the spy stores the signal's argument in a QVariant
        // and needs to know its type.
        qRegisterMetaType<KSyncFolderInfo>();
        QSignalSpy added(m_proxy, &Proxy::sigNotifyAddSyncFolder);
        m_cloud.push(signal, {{"type", "notifyAddSyncFolder"},
                              {"localPath", "/文档"},
                              {"setSyncFolderTime", "5000000000"},
                              {"bSetBySuperVipUser", "true"}});
        QCOMPARE(added.size(), 1);
        const auto folder = added[0][0].value<KSyncFolderInfo>();
        QCOMPARE(folder.localPath, "/文档");
        // The time stays text all the way, so a value beyond 32 bits arrives unaltered.
        QCOMPARE(folder.setSyncFolderTime, "5000000000");
        // The text "true" in the map does not set this flag.
        QVERIFY(!folder.bSetBySuperVipUser);

        QSignalSpy invited(m_proxy, &Proxy::sigInviteShareFinished);
        // Each spelling of the key is sent with itself as the value, so the one recorded signal
        // tells which was read: the lower-case "groupid".
        for (const char* key : {"groupId", "groupid"})
            m_cloud.push(signal, {{"type", "notifyRefreshAttributePanel"}, {"actType", "manageMember"}, {key, key}});
        QCOMPARE(invited, QList<QVariantList>{{"groupid"}});
    }

    void someRequestsNeedAUser()
    {
        // Run once signed out and once signed in. The last two requests are made for an empty
        // group as well, so each is tried four times in all; a count of one means that both the
        // missing user and the empty group held it back.
        const auto sendAll = [this] {
            m_proxy->checkDesktopSyncWorkWell(3, false);
            m_proxy->getTabNotifyingState("SyncFolder", {});
            m_proxy->getVipExpireInfo({});
            m_proxy->getStorageInfo({});
            for (const char* groupId : {"", "g"}) {
                m_proxy->cloudItemsSaveAs(groupId, "f");
                m_proxy->openCloudDisk(groupId, "f");
            }
        };
        m_cloud.signOut();
        sendAll();
        m_cloud.signIn("42");
        sendAll();
        for (const char* method : {"checkDesktopSyncWorkWell", "getTabNotifyingState", "getVipExpireInfo",
                                   "cloudItemsSaveAs", "openCloudDisk"})
            QVERIFY2(m_cloud.sent(method) == 1, method);
        // This request goes out even without a user: the first carries an empty user id, the
        // second "42".
        QCOMPARE(m_cloud.service.next("getStorageInfo").texts(), QStringList(""));
        QCOMPARE(m_cloud.service.next("getStorageInfo").texts(), QStringList("42"));
        QCOMPARE(m_cloud.service.next("openCloudDisk").argument<OpenCloudDiskArg>()->groupId, "g");
        QVERIFY(!m_cloud.service.next("cloudItemsSaveAs").argument<CloudItemsSaveAsArg>()->openItemAfterSave);
    }

    void aCallbackOutlivesNeitherItsReceiverNorTheSignIn()
    {
        QList<bool> outcomes;
        const auto query = [&](QObject* receiver) {
            m_proxy->queryDesktopSyncState(
                {receiver, [&](bool ok, const QueryDesktopSyncStateResult&) { outcomes << ok; }});
            return m_cloud.service.next("queryDesktopSyncState");
        };
        // Held requests are answered by hand, which lets the test delete the receiver or sign out
        // between a request and its answer.
        m_cloud.service.hold("queryDesktopSyncState");
        QueryDesktopSyncStateResult refusal;
        refusal.state = ResultState::Failed;
        query(this).reply();
        // A refusal still reaches the callback, with ok false.
        query(this).reply(refusal);

        auto receiver = std::make_unique<QObject>();
        const cloud::Call orphaned = query(receiver.get());
        receiver.reset();
        orphaned.reply();

        const cloud::Call late = query(this);
        m_cloud.signOut();
        late.reply();
        // Gives a wrongly delivered late answer time to arrive before the comparison. Four queries
        // were answered, but just the first two may leave an outcome.
        m_cloud.settle();
        QCOMPARE(outcomes, QList({true, false}));
    }

    // Calls the handler directly, with no request to the service. The first event names group "b"
    // in a result for "a" and is dropped; the one left takes its file user from fileEventItem and
    // its member from groupEventItem.
    void aGroupsEventsLeaveOutThoseOfOthers()
    {
        GetGroupEventsResult result;
        result.groupId = "a";
        result.events.resize(2);
        result.events[0].groupId = "b";
        result.events[1].groupId = "a";
        result.events[1].fileEventItem.userName = "author";
        result.events[1].groupEventItem.userName = "member";
        KCloudEventList events;
        m_proxy->onGetGroupEvents(true, result, {this, [&](const KCloudEventList& list) { events = list; }});
        QCOMPARE(events.size(), 1);
        QCOMPARE(events[0].fileUserName, "author");
        QCOMPARE(events[0].memberName, "member");
    }
};

NARVBOX_TEST(CloudFileProxyTest)
#include "cloud_file_proxy_test.moc"
