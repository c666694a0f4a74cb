/*
 * Checks the events that the page receives about shared folders. They are set off either by
 * pushing a service signal, which covers the way through the object's own handling, or by calling
 * the object's notification methods directly. takeEvent() then yields the event's content for
 * comparison. Where nothing must arrive, the test waits a moment and looks for leftover events.
 */
#include "platform/cloud/events.h"
#include "share_folder_fixture.h"

#include <QJsonArray>

class ShareFolderEventsTest : public QObject
{
    Q_OBJECT

private slots:
    // The fileId of the pushed removal reaches the page as metaId, next to its group id.
    void removalsReachThePageInPairs()
    {
        SharePage p;
        NotifyFileActionArg removed;
        removed.action = narv::drel::FileAction::Removed;
        removed.fileId = "41";
        removed.groupId = "7";
        p.service.push(&KDrelEventObject::signal_notifyFileAction, removed);
        QCOMPARE(p.page.takeEvent("onNotifyShareFolderRemoveItem"),
                 QJsonObject({{"itemList", QJsonArray{QJsonObject{{"metaId", "41"}, {"groupId", "7"}}}}}));

        // Lists of unequal length, here two ids and three groups, and empty lists must send
        // nothing; only the third call does. An event from the first call could also hold two
        // records, so the size alone proves little. The check for leftovers after 50 ms settles
        // it.
        p.api->onNotifyShareFolderRemoveItemList({"1", "2"}, {"7", "7", "7"});
        p.api->onNotifyShareFolderRemoveItemList({}, {});
        p.api->onNotifyShareFolderRemoveItemList({"1", "2"}, {"7", "8"});
        QCOMPARE(p.page.takeEvent("onNotifyShareFolderRemoveItem")["itemList"].toArray().size(), 2);
        QTest::qWait(50);
        QCOMPARE(p.page.eventTexts("onNotifyShareFolderRemoveItem").size(), 0);
    }

    // A creation carries "create" on the event and on each record, whereas an update is named on
    // the event alone and its records have no action.
    void createdAndChangedItemsAreSaidApart()
    {
        SharePage p;
        NotifyFileCreationArg created;
        created.items = {cloudItem("3", "file", 1), cloudItem("4", "folder", 2)};
        p.service.push(&KDrelEventObject::signal_notifyFileCreation, created);
        const QJsonObject creation = p.page.takeEvent("onNotifyShareFolderAction");
        QCOMPARE(creation["action"], "create");
        QCOMPARE(creation["itemList"].toArray().size(), 2);
        for (const QJsonValue& record : creation["itemList"].toArray())
            QCOMPARE(record["action"], "create");
        QCOMPARE(creation["itemList"][1]["metaid"], "4");

        // Unlike an empty removal, an empty change is still sent, with an empty list.
        p.api->onNotifyShareFolderPropertyChange({});
        QCOMPARE(p.page.takeEvent("onNotifyShareFolderAction"),
                 QJsonObject({{"action", "update"}, {"itemList", QJsonArray()}}));
        p.api->onNotifyShareFolderPropertyChange({cloudItem("3", "file", 5)});
        const QJsonObject change = p.page.takeEvent("onNotifyShareFolderAction");
        QVERIFY(!change["itemList"][0].toObject().contains("action"));
        QCOMPARE(change["itemList"][0]["mtime"], 5);
    }

    void newLinksKeepOnlySharedFolders()
    {
        SharePage p;
        NotifyFileCreationArg links;
        FolderLinkInfo mine;
        mine.item = cloudItem("0", "folder", 3);
        mine.item.originType = "linkfolder";
        // A copy that differs in its origin type alone, so this field decides which of the two
        // links is kept: "linkfolder" stays and "folder" is dropped.
        FolderLinkInfo other = mine;
        other.item.originType = "folder";
        links.myLinkInfos = {mine, other};
        p.service.push(&KDrelEventObject::signal_notifyFileCreation, links);
        const QJsonObject event = p.page.takeEvent("onNotifyShareFolderAction");
        QCOMPARE(event["action"], "link");
        QCOMPARE(event["linkInfos"], QJsonArray());
        QCOMPARE(event["myLinkInfos"].toArray().size(), 1);
    }

    // An empty list of removed links is sent as well. With two, the order of the ids is kept.
    void otherEventsCarryTheirIdsInOrder()
    {
        SharePage p;
        p.api->onNotifyShareFolderLinkGroupRemoved({});
        QCOMPARE(p.page.takeEvent("onNotifyShareFolderLinkGroupRemoved"), QJsonObject({{"itemList", QJsonArray()}}));
        p.api->onNotifyShareFolderLinkGroupRemoved({"f1", "f2"});
        QCOMPARE(p.page.takeEvent("onNotifyShareFolderLinkGroupRemoved"),
                 QJsonObject({{"itemList", QJsonArray{QJsonObject{{"fileId", "f1"}}, QJsonObject{{"fileId", "f2"}}}}}));

        // A general action map from the service turns into an event of its own, of which the page
        // sees just the group id, spelled groupId instead of groupid.
        p.service.push(&KDrelEventObject::signal_notifyActionsMapDefault,
                       {{"type", "notifyRefreshAttributePanel"}, {"actType", "manageMember"}, {"groupid", "7"}});
        QCOMPARE(p.page.takeEvent("onNotifyInviteShareFinished"), QJsonObject({{"groupId", "7"}}));

        // Given as b, then a, the items reach the page as a, then b: the order follows the keys,
        // not the order of insertion.
        p.api->onNotifyShareFolderTransferProgress(
            {{"b", cloudItem("b", "file", 1)}, {"a", cloudItem("a", "file", 2)}});
        const QJsonObject progress = p.page.takeEvent("onNotifyShareFolderTransferProgress");
        QCOMPARE(progress["itemList"][0]["metaid"], "a");
        QCOMPARE(progress["itemList"][1]["metaid"], "b");
    }

    // The empty call comes first, so an event sent for it would be taken in place of the expected
    // one and fail the comparison. The wait then shows that the filled list was sent only once.
    void deepLinkOptionsArriveOnlyWhenThereAreSome()
    {
        SharePage p;
        p.api->notifyDeepLinkOptions({});
        p.api->notifyDeepLinkOptions({"groupid=7", "from=desktop"});
        QCOMPARE(p.page.takeEvent("onNotifyDeepLinkOptionList"),
                 QJsonObject({{"deepLinkOptionList", QJsonArray{"groupid=7", "from=desktop"}}}));
        QTest::qWait(50);
        QCOMPARE(p.page.eventTexts("onNotifyDeepLinkOptionList").size(), 0);
    }
};

NARVBOX_TEST(ShareFolderEventsTest)
#include "share_folder_events_test.moc"
