/*
 * Runs the real service behind a test cloud and checks which messages it writes when folders are
 * shared, space runs short, uploads fail or sync folders go up. A test typically causes an event,
 * then reads the store back through text requests; response() turns each answer into JSON, from
 * which pulled() and unread() take the list. Some tests also listen to the signals that clients
 * get. All share one cloud, which is reset after each test, while stop() within a test makes the
 * next request depend on what was kept.
 */
#include "support/base/files.h"
#include "support/cloud/cloud.h"
#include "support/desktop/fake_desktop.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace narv::drel;

/// The messages that the real service writes from what happens to the account, and the requests of the message page.
class MessageCentreTest : public QObject
{
    Q_OBJECT

    test::FakeDesktop m_desktop;
    test::Cloud m_cloud;

    /// The server's answer of a generic request.
    QJsonObject response(const QString& method, const cloud::TextMap& entries)
    {
        const auto answer = m_cloud.ask(method, entries);
        // A refused request becomes an object that holds only "failed". Callers that look up
        // "messages" then get an empty array, and those that read "result" with a default of -1
        // see -1, so a refusal shows up as a failed comparison.
        if (!answer.ok)
            return {{"failed", QString::fromStdString(answer.message)}};
        return QJsonDocument::fromJson(QByteArray::fromStdString(answer.resultMap.at("response"))).object();
    }

    // An empty cursor asks for the first page, which starts with the newest message.
    QJsonArray pulled(const QString& category, const QString& cursor = {}, int size = 50)
    {
        return response(
                   "rpullMsgFromTargetServer",
                   {{"category", category}, {"size", QString::number(size)}, {"cursorPos", cursor}, {"urlType", "71"}})
            .value("messages")
            .toArray();
    }

    static QJsonObject contentOf(const QJsonValue& message)
    {
        const QString text = message["content"].toString();
        // The content is JSON, encoded as base64 after the mark "base64:". The mark is seven
        // characters long, hence mid(7) below; text without it gives an empty object.
        if (!text.startsWith("base64:"))
            return {};
        return QJsonDocument::fromJson(QByteArray::fromBase64(text.mid(7).toLatin1())).object();
    }

    // The tests pass "71" for the categories with names, such as "cooperation", and "25" for the
    // numbered category "0".
    QJsonArray unread(const QString& urlType)
    {
        return response("getUnreadMsgListFromTargetServer", {{"size", "500"}, {"urlType", urlType}})
            .value("messages")
            .toArray();
    }

    /// The unread messages of the named categories but the account's, where a new store tells of its first sign-in.
    QJsonArray unreadBesidesTheAccount()
    {
        QJsonArray found;
        for (const QJsonValue& message : unread("71")) {
            if (message["category"] != "account_safe")
                found << message;
        }
        return found;
    }

    void share(const QString& name)
    {
        // The requirement below leaves only this helper when it fails, not the test that called
        // it, so the caller goes on to its own checks.
        const auto answer = m_cloud.ask("createLinkFolder", {{"name", name}});
        QVERIFY(answer.ok && answer.resultMap.at("result") == "ok");
    }

private slots:
    void cleanup() { m_cloud.reset(); }

    void aSharedFolderIsToldAndItsStateOutlivesARestart()
    {
        QStringList pushed;
        // Ends the connection when the test returns. It is declared after the list that the lambda
        // fills, so it is destroyed first and no late signal can write to a list that is gone.
        const QObject listening;
        connect(m_cloud.events(), &KDrelEventObject::signal_notifyNewMsgList, &listening,
                [&](const QStringList& messages) { pushed << messages; });
        share("Team");
        QVERIFY(test::waitFor([&] { return !pushed.isEmpty(); }));

        const QJsonArray messages = pulled("cooperation");
        QCOMPARE(messages.size(), 1);
        const QJsonObject message = messages[0].toObject();
        // The pushed text and the pulled entry must be the same JSON object, so that a client can
        // use either one.
        QCOMPARE(QJsonDocument::fromJson(pushed.last().toUtf8()).object(), message);
        const QString id = message["mesg_id"].toString();
        // The id is a source, one underscore and the rest. Code that cuts the id at its underscore
        // depends on there being just one.
        QVERIFY(id.startsWith("msgsend_") && id.count('_') == 1);
        QCOMPARE(message["bread"].toInt(), 0);
        const QJsonObject content = contentOf(message);
        QCOMPARE(content["category"].toString(), "cooperation");
        QCOMPARE(content["pull_source"].toString(), "msgsend");
        QVERIFY(content["text"].toString().contains("Team"));
        QVERIFY(content["template"]["narvbox_msg_channel"]["status"].toBool());
        // The folder is the file of the message.
        const auto record = m_cloud.ask("getTransferRecordInfo", {{"record_id", content["m_id"].toString()}});
        QVERIFY(record.ok);
        QVERIFY(!record.resultMap.at("file_id").empty() && !record.resultMap.at("group_id").empty());
        QCOMPARE(unreadBesidesTheAccount().size(), 1);

        // The default of -1 keeps a missing "result" from passing as 0, which means success.
        QCOMPARE(response("markMsgReadFromTargetServer", {{"msgIds", id}, {"urlType", "71"}})["result"].toInt(-1), 0);
        m_cloud.stop();
        // Asked after the stop, so the read mark must have been stored and not merely held in
        // memory.
        QCOMPARE(unreadBesidesTheAccount().size(), 0);
        const QJsonArray summary = response("getMsgSummaryFromTargetServer", {{"urlType", "71"}})["summary"].toArray();
        const auto cooperation = std::find_if(
            summary.begin(), summary.end(), [](const QJsonValue& entry) { return entry["category"] == "cooperation"; });
        QVERIFY(cooperation != summary.end());
        QCOMPARE((*cooperation)["unread_cnt"].toInt(-1), 0);
        // Reading a message lowers the unread count but leaves it as the newest of its category.
        QCOMPARE((*cooperation)["newst_mesg"]["mesg_id"].toString(), id);

        QCOMPARE(response("deleteMsgFromTargetServer", {{"msgIds", id}, {"urlType", "71"}})["result"].toInt(-1), 0);
        m_cloud.stop();
        QVERIFY(pulled("cooperation").isEmpty());
    }

    void namedCategoriesAreListedNewestFirstByCursor()
    {
        for (const char* name : {"a", "b", "c", "d", "e"})
            share(name);
        QStringList texts;
        QString cursor;
        QList<bool> more;
        // Five messages in pages of two come as 2, 2 and 1. Each answer's next_pos is the cursor
        // of the next request, and "more" turns false on the third page, where nothing is left.
        for (int page = 0; page < 3; ++page) {
            const QJsonObject answer = response("rpullMsgFromTargetServer", {{"category", "cooperation"},
                                                                             {"size", "2"},
                                                                             {"cursorPos", cursor},
                                                                             {"pullMore", "0"},
                                                                             {"urlType", "71"}});
            for (const QJsonValue& message : answer["messages"].toArray())
                texts << contentOf(message)["text"].toString().section("“", 1).section("”", 0, 0);
            cursor = answer["next_pos"].toString();
            more << answer["more"].toBool();
        }
        QCOMPARE(texts, (QStringList{"e", "d", "c", "b", "a"}));
        QCOMPARE(more, (QList<bool>{true, true, false}));
        // Even the last page gives a cursor, so a client has to go by "more" to know when to end.
        QVERIFY(!cursor.isEmpty());
        // An answer never names more than it may carry, and a request for none is refused.
        QVERIFY(response("rpullMsgFromTargetServer", {{"category", "cooperation"}, {"size", "0"}}).contains("failed"));
    }

    void aFillingDriveAndAFailedUploadAreTold()
    {
        m_cloud.setQuota(1000);
        // Takes 850 of the 1000 bytes, which fits but leaves little room. That is enough for the
        // notice.
        m_cloud.upload("big.bin", test::noise(850));
        // The request is sent anew at each try, since the notice may be written some time after
        // the upload has ended.
        QTRY_COMPARE_WITH_TIMEOUT(
            response("getMsgByPageFromTargetServer",
                     {{"category", "0"}, {"page", "1"}, {"size", "10"}, {"urlType", "25"}})["messages"]
                .toArray()
                .size(),
            1, 10000);
        QCOMPARE(unread("25").size(), 1);
        QCOMPARE(unread("25").at(0)["mesg_id"].toString().section('_', 0, 0), "notice");

        // 850 and 400 bytes make 1250, more than the quota of 1000, so this upload has to fail.
        const auto task = m_cloud.startUpload(test::writeFile("more.bin", test::noise(400)));
        QCOMPARE(m_cloud.waitForEnd(task.taskId).fileState, FileState::UploadFailed);
        QTRY_COMPARE_WITH_TIMEOUT(pulled("filetransfer").size(), 1, 10000);
        const QString text = contentOf(pulled("filetransfer").at(0))["text"].toString();
        // The text must name the file and carry something after a colon, not just say that an
        // upload failed.
        QVERIFY2(text.contains("more.bin") && text.contains(": "), qPrintable(text));
    }

    void aNewSyncFolderIsToldOnceItIsInTheCloud()
    {
        test::writeFile("Reports/a.txt", "a");
        const auto added =
            m_cloud.ask("addSyncFolder", {{"localPath", test::homePath("Reports")}, {"callFrom", "test"}});
        QVERIFY(added.ok);
        // The message is due only when the folder's content has gone up, not when the request is
        // answered, hence the long wait.
        QTRY_COMPARE_WITH_TIMEOUT(pulled("syncfolder").size(), 1, 20000);
        const QJsonObject content = contentOf(pulled("syncfolder").at(0));
        QCOMPARE(content["kind"].toString(), "sync_folder_synced");
        QVERIFY(content["text"].toString().contains(test::homePath("Reports")));
        // More files in it are no news.
        m_cloud.waitForEnd(m_cloud.startUpload(test::writeFile("b.txt", "b")).taskId);
        // Leaves time for a second message that should not come; counting at once could miss it.
        QTest::qWait(500);
        QCOMPARE(pulled("syncfolder").size(), 1);
    }

    // A folder whose only file cannot go up is not in the cloud: its message names the file, and a restart, which
    // tries the file again, tells nothing new while the failure stays the same.
    void aSyncFolderThatFailsIsToldOnceNamingItsFile()
    {
        m_cloud.setQuota(1000);
        // The file alone is five times the quota, so no retry can succeed and the failure stays
        // the same.
        test::writeFile("Large/film.bin", test::noise(5000));
        QVERIFY(m_cloud.ask("addSyncFolder", {{"localPath", test::homePath("Large")}, {"callFrom", "test"}}).ok);
        QTRY_COMPARE_WITH_TIMEOUT(pulled("syncfolder").size(), 1, 20000);
        // A repeated message would come after the first, so the count is taken again after a
        // pause.
        QTest::qWait(1000);
        const QJsonArray told = pulled("syncfolder");
        QCOMPARE(told.size(), 1);
        const QJsonObject content = contentOf(told.at(0));
        QCOMPARE(content["kind"].toString(), "sync_file_failed");
        QVERIFY2(content["text"].toString().contains("film.bin"), qPrintable(content["text"].toString()));
        for (int start = 0; start < 2; ++start) {
            m_cloud.stop();
            // Checks that the message outlived the stop before the wait below gives the service
            // time to try the file again.
            QVERIFY(!pulled("syncfolder").isEmpty());
            QTest::qWait(3000);
            QCOMPARE(pulled("syncfolder").size(), 1);
        }
        // Neither the retries nor the two restarts added an unread message in another category.
        QCOMPARE(unreadBesidesTheAccount().size(), 1);
    }

    void aCopyOfAMessagesFileGoesToTheDownloads()
    {
        const auto file = m_cloud.upload("report.txt", "figures");
        CloudItemsSaveAsArg arg;
        arg.userId = m_cloud.call<KRpcResponse>("getLoginInfo").value("userId").toStdString();
        // The group and the file id must belong together: the same file id is refused below under
        // another group.
        arg.groupId = file.groupId;
        arg.fileIds = {file.id};
        QVERIFY(m_cloud.call("cloudItemsSaveAs", arg).ok);
        const QString copy = test::homePath("Downloads/report.txt");
        // An accepted request does not mean that the copy is there yet, so the file is waited for.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(copy), 20000);
        QCOMPARE(test::readFile(copy), "figures");
        // Not a file of that group.
        arg.groupId = "424242";
        QVERIFY(!m_cloud.call("cloudItemsSaveAs", arg).ok);
    }

    void numberedCategoriesKeepTheirSwitches()
    {
        // An entry reads as category and state: category "0" starts switched on.
        QCOMPARE(m_cloud.call<KRpcResponse>("getMsgSwitchList").value("switchList"), "0=1");
        QVERIFY(m_cloud.call("updateMsgSwitch", QStringList{"0=0"}).ok);
        // Only the numbered category has a switch here; one for a category with a name is refused.
        QVERIFY(!m_cloud.call("updateMsgSwitch", QStringList{"cooperation=0"}).ok);
        m_cloud.stop();
        // The refused change left no entry, and the accepted one is still there after the stop.
        QCOMPARE(m_cloud.call<KRpcResponse>("getMsgSwitchList").value("switchList"), "0=0");
    }

    void statusNotificationsCarryTheIdsThatClientsKnow()
    {
        share("Team");
        const QString id = pulled("cooperation").at(0)["mesg_id"].toString();
        std::optional<NotifyMsgStatusChangedArg> pushed;
        const QObject listening;
        connect(m_cloud.events(), &KDrelEventObject::signal_notifyMsgStatusChanged, &listening,
                [&](const NotifyMsgStatusChangedArg& arg) { pushed = arg; });
        CallNotifyMsgStatusChangedArg arg;
        arg.msgStatus = MsgStatus::Deleted;
        arg.msgItemList.push_back({});
        arg.msgItemList.back().category = "cooperation";
        // The caller gives the id without its source: "msgsend_12" would be sent as "12". The
        // service must put the source back, as the last check of the test compares with the whole
        // id.
        arg.msgItemList.back().msgId = id.section('_', 1).toStdString();
        QVERIFY(m_cloud.call("callNotifyMsgStatusChanged", arg).ok);
        // The signal arrives apart from the answer to the call, so it has to be waited for.
        QVERIFY(test::waitFor([&] { return pushed.has_value(); }));
        QCOMPARE(pushed->msgStatus, int(MsgStatus::Deleted));
        QCOMPARE(pushed->msgItemList.size(), size_t(1));
        QCOMPARE(QString::fromStdString(pushed->msgItemList[0].msgId), id);
    }
};

NARVBOX_TEST(MessageCentreTest)
#include "message_centre_test.moc"
