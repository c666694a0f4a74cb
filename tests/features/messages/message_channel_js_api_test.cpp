/*
 * Checks the object behind the message page: its listeners and configuration, message lists and
 * read marks, unread counts, links and web requests. A test builds a Fixture, whose page calls the
 * object directly; the object's requests go to a scripted service, and answers come back as events
 * of the page function named in "callback". The settings and the message router outlive a test, so
 * the Fixture rewrites the categories and tests undo what they change elsewhere.
 */
#include "cloudclient/drel_util.h"
#include "core/cloud_svr.h"
#include "core/core_base.h"
#include "features/messages/message_channel_js_api.h"
#include "platform/runtime/product.h"
#include "platform/runtime/settings.h"
#include "platform/web/container.h"
#include "routers/message_router.h"
#include "support/base/runner.h"
#include "support/core/test_core.h"
#include "support/desktop/fake_desktop.h"
#include "support/scripted/scripted_service.h"
#include "support/web/direct_page.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>

namespace {

/// The service's message of a named category, its content in Base64.
QString message(const QString& id, const QString& category, bool read = false, int version = 10)
{
    // "m_id" is what follows the first underscore, 9 for msgsend_9. The content is packed as JSON
    // in Base64 behind the prefix "base64:", and the category stands both inside and outside it.
    const QJsonObject content{{"category", category},
                              {"m_id", id.section('_', 1)},
                              {"pull_source", "msgsend"},
                              {"version", version},
                              {"template", QJsonObject{{"narvbox_msg_channel", QJsonObject{{"status", true}}}}}};
    const QJsonObject message{
        {"mesg_id", id},
        {"category", category},
        {"bread", read ? 1 : 0},
        {"content", "base64:" + QString::fromLatin1(QJsonDocument(content).toJson(QJsonDocument::Compact).toBase64())}};
    return QJsonDocument(message).toJson(QJsonDocument::Compact);
}

/// Writes the categories as the cloud service does: named ones and the numbered "0".
void configure(const QMap<QString, QVariantMap>& named, const QStringList& numbered = {"0"}, bool mayReplace = true)
{
    qzr::KVIREDerizSettings settings;
    // The settings outlast a test, so categories of an earlier one would otherwise stay in the
    // list.
    settings.remove("msgcenter");
    settings.beginGroup("msgcenter");
    settings.setValue("enableReplaceCategories", mayReplace);
    for (const QString& category : numbered)
        settings.setValue("oldMsgConfigs/" + category, "Notices");
    for (auto entry = named.cbegin(); entry != named.cend(); ++entry) {
        settings.beginGroup("msgConfigs/notify/" + entry.key());
        settings.setValue("category", entry.key());
        settings.setValue("title", entry.key().toUpper());
        settings.setValue("remind", true);
        // Written after the defaults, so a test can replace "remind" or "title" as well as add
        // keys.
        for (auto value = entry->cbegin(); value != entry->cend(); ++value)
            settings.setValue(value.key(), value.value());
        // Goes back to "msgcenter". Without it the next category would be nested below this one.
        settings.endGroup();
    }
}

/// A signed-in scripted service and a core, with the message object on a container.
struct Fixture
{
    explicit Fixture(bool withPage = true)
    {
        // The members are made before this body runs, so the object already exists when the
        // categories are written. The tests expect it to know them all the same.
        configure({{"cooperation", {}}, {"filetransfer", {}}});
        for (const char* method :
             {"rpullMsgFromTargetServer", "getMsgByPageFromTargetServer", "getUnreadMsgListFromTargetServer",
              "getMsgSummaryFromTargetServer", "markMsgReadFromTargetServer", "deleteMsgFromTargetServer"}) {
            // The lambda keeps the bare pointer of the name, which is fine for a string literal,
            // as that lives as long as the program.
            service.on(method, [this, method](const cloud::Call& call) {
                const auto arg = call.argument<narv::drel::DrelIpcArg>();
                // Noted before it is answered, so sent() also lists requests that fail.
                generic[method] << cloud::toQt(arg->argMap);
                // Looked up at the time of the request, so a test can set, change or remove an
                // answer after the Fixture is made. A method without one yields an empty function,
                // and the request fails.
                if (const auto answer = answers.value(method))
                    answer(call, generic[method].last());
                else
                    call.fail("not scripted");
            });
        }
        PyraLiteUi::KDrelUtil::instance()->init();
        QVERIFY(core.waitUntilConnected());
        // Comes before the page is made, so that the object is in place by then.
        container.setJavaScriptObject("clientAPI", api);
        if (withPage)
            page.emplace(&container);
    }

    /// Answers a generic method with the server's JSON text.
    void answer(const QString& method, const QJsonObject& response, const cloud::TextMap& more = {})
    {
        // The response and the further entries are captured by copy, because the handler runs
        // after answer() has returned.
        answers.insert(method, [response, more](const cloud::Call& call, const cloud::TextMap&) {
            cloud::TextMap entries = more;
            entries.insert("response", QJsonDocument(response).toJson(QJsonDocument::Compact));
            call.reply(entries);
        });
    }

    // A method that was never requested gives an empty list.
    QList<cloud::TextMap> sent(const QString& method) const { return generic.value(method); }

    // The order matters: the core connects to the service, the container needs its window, and the
    // object needs the container. The page is made later still, in the constructor's body, and
    // only if it is wanted.
    test::ScriptedService service;
    test::TestCore core;
    QWidget window;
    KxWebViewContainer container{&window, 0, "test"};
    KMessageChannelWebviewJsApi* api = new KMessageChannelWebviewJsApi(&container);
    std::optional<test::DirectPage> page;
    QHash<QString, std::function<void(const cloud::Call&, const cloud::TextMap&)>> answers;
    QMap<QString, QList<cloud::TextMap>> generic;
};

QJsonObject parsed(const QString& text)
{
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

/// A request whose answer comes to the page function that its "callback" names.
QJsonObject ask(Fixture& f, const QString& method, const QJsonObject& params)
{
    f.page->start(method, params, false);
    // Takes the event away, so a second request with the same callback sees its own answer and not
    // the first one's.
    return f.page->takeEvent(params["callback"].toString());
}

} // namespace

class MessageChannelJsApiTest : public QObject
{
    Q_OBJECT

private slots:
    void listenersRegisterByThePrefixAndTheRestReachesTheSlots()
    {
        Fixture f;
        const QString config = "KNarvbox.Event.UpdateMsgConfig";
        // The configuration comes with the registration.
        f.page->call("narvbox.msgchannel.registerUpdateMsgConfigListener", {{"callback", "first"}});
        const QJsonObject configuration = f.page->takeEvent("first");
        // The two categories that the Fixture wrote.
        QCOMPARE(configuration["configs"].toArray().size(), 2);
        QCOMPARE(configuration["configs"].toArray().at(0)["categoryId"].toString(), "cooperation");
        // A second registration takes the place of the first.
        f.page->call("narvbox.msgchannel.registerUpdateMsgConfigListener", {{"callback", "second"}});
        f.page->takeEvent("second");
        f.page->call("getMsgConfig");
        f.page->takeEvent("second");
        // The one event of "first" was taken above, and the later request for the configuration
        // reached only the second callback.
        QCOMPARE(f.page->eventTexts("first").size(), 0);

        // A listener is of no use without a callback to tell, so it is refused.
        QCOMPARE(f.page->call("narvbox.msgchannel.registerMsgArrivedListener")["errormsg"].toString(), "invalid param");
        QCOMPARE(f.page->call("narvbox.msgchannel.getMsgVersion")["version"].toInt(), 11);
        // The prefix is cut off before the name is looked up, which is why getMsgConfig above
        // works without it. A name left unknown gets this error instead of silence.
        QCOMPARE(f.page->call("narvbox.msgchannel.noSuchListener")["errormsg"].toString(), "no such method");
        Q_UNUSED(config)
    }

    void theConfigurationFollowsTheSettings_data()
    {
        // The values are written over the defaults of the category "cooperation"; the numbered
        // categories are 0 and 20 in each row.
        QTest::addColumn<QVariantMap>("values");
        QTest::addColumn<bool>("mayReplace");
        QTest::addColumn<QStringList>("named");
        QTest::addColumn<QStringList>("numbered");
        QTest::addColumn<QStringList>("removed");

        QTest::newRow("plain") << QVariantMap{} << true << QStringList{"cooperation"} << QStringList{"0", "20"}
                               << QStringList{};
        // A hidden category is left out entirely, and the numbered ones are not affected.
        QTest::newRow("hidden") << QVariantMap{{"categoryVisible", false}} << true << QStringList{}
                                << QStringList{"0", "20"} << QStringList{};
        // The named category takes the place of 20, which moves from the numbered list to the
        // removed one.
        QTest::newRow("replacing") << QVariantMap{{"replaceCategory", "20"}} << true << QStringList{"cooperation"}
                                   << QStringList{"0"} << QStringList{"20"};
        // Without the general permission the named category disappears and 20 stays, so the two
        // are never shown side by side.
        QTest::newRow("replacing refused") << QVariantMap{{"replaceCategory", "20"}} << false << QStringList{}
                                           << QStringList{"0", "20"} << QStringList{};
    }

    void theConfigurationFollowsTheSettings()
    {
        QFETCH(QVariantMap, values);
        QFETCH(bool, mayReplace);
        configure({{"cooperation", values}}, {"0", "20"}, mayReplace);
        // There is no Fixture here, because its constructor would overwrite the settings just
        // written.
        const MessageConfig config = MessageConfig::read();
        QTEST(config.newCategories, "named");
        QTEST(config.oldCategories, "numbered");
        QStringList removed;
        for (const QJsonValue& id : config.object["removeCategories"].toArray())
            removed << id.toString();
        QTEST(removed, "removed");
    }

    void aDeletedDefaultMessageIsLeftOut()
    {
        configure({{"cooperation", {{"defaultMessage", "Welcome"}}}});
        QCOMPARE(MessageConfig::read().object["configs"].toArray().at(0)["defaultMessage"].toString(), "Welcome");
        Fixture f;
        QCOMPARE(f.page->call("deleteDefaultMsg", {{"categoryId", "cooperation"}})["callstatus"].toString(), "ok");
        // A slash separates groups in the settings' keys, so an id with one would address another
        // group. It is refused.
        QCOMPARE(f.page->call("deleteDefaultMsg", {{"categoryId", "a/b"}})["callstatus"].toString(), "error");
        QVERIFY(!MessageConfig::read().object["configs"].toArray().at(0).toObject().contains("defaultMessage"));
    }

    void listsArePulledOrPagedAndEndWhenTheServerSaysSo()
    {
        Fixture f;
        // Each request breaks one rule: a size of 0, a page of 0, no category, and no callback.
        for (const QJsonObject& params :
             {QJsonObject{{"callback", "c"}, {"size", 0}, {"categoryId", "cooperation"}},
              QJsonObject{{"callback", "c"}, {"size", 10}, {"page", 0}, {"categoryId", "cooperation"}},
              QJsonObject{{"callback", "c"}, {"size", 10}}, QJsonObject{{"size", 10}, {"categoryId", "cooperation"}}})
            QCOMPARE(f.page->call("getMsgList", params)["errormsg"].toString(), "invalid param");
        // Bad parameters are turned away before anything is sent.
        QVERIFY(f.sent("rpullMsgFromTargetServer").isEmpty() && f.sent("getMsgByPageFromTargetServer").isEmpty());

        f.answer("rpullMsgFromTargetServer",
                 {{"result", 0},
                  {"messages", QJsonArray{parsed(message("msgsend_9", "cooperation"))}},
                  {"next_pos", "9"},
                  {"more", false}},
                 {{"pullMore", "0"}});
        f.answer("getMsgByPageFromTargetServer", {{"result", 0}, {"messages", QJsonArray()}, {"next_pos", "2"}});
        // Without a "page" the list is pulled from a cursor; with one it is fetched by its page
        // number.
        const QJsonObject list = {{"callback", "list"}, {"size", 10}, {"categoryId", "cooperation"}};
        QCOMPARE(ask(f, "getMsgList", list)["messages"].toArray().size(), 1);
        const cloud::TextMap pull = f.sent("rpullMsgFromTargetServer").value(0);
        QCOMPARE(pull.value("urlType"), "71");
        QCOMPARE(pull.value("pullMore"), "0");
        // No list of this category was pulled before, so there is no position to go on from.
        QCOMPARE(pull.value("cursorPos"), "");
        // The server said there is no more: the next page is empty without a request.
        QCOMPARE(ask(f, "getMsgList", list), (QJsonObject{{"result", 0}, {"messages", QJsonArray()}}));
        // Still the first request alone; the empty answer came from what the object remembered.
        QCOMPARE(f.sent("rpullMsgFromTargetServer").size(), 1);

        ask(f, "getMsgList", {{"callback", "list"}, {"size", 10}, {"page", 3}, {"categoryId", "0"}});
        QCOMPARE(f.sent("getMsgByPageFromTargetServer").value(0).value("page"), "3");
        // The kind of address depends on the request: 71 for the pull of a named category, 25 for
        // the page of category 0.
        QCOMPARE(f.sent("getMsgByPageFromTargetServer").value(0).value("urlType"), "25");

        // A failed list answers the page too.
        f.answers.remove("rpullMsgFromTargetServer");
        // The end is remembered for "cooperation", so another category is needed for a request to
        // go out. Its answer was just removed, which makes the request fail.
        const QJsonObject failed =
            ask(f, "getMsgList", {{"callback", "list"}, {"size", 10}, {"categoryId", "filetransfer"}});
        QCOMPARE(failed, (QJsonObject{{"result", -1}, {"err_msg", "request_fail"}}));
    }

    void stateChangesGoInBatchesAndOnlySuccessIsTold()
    {
        Fixture f;
        f.page->call("narvbox.msgchannel.registerMsgArrivedListener", {{"callback", "arrived"}});
        int result = 0;
        // The result is captured by reference, so setting it to 7 further down changes the later
        // answers.
        f.answers.insert("markMsgReadFromTargetServer", [&](const cloud::Call& call, const cloud::TextMap&) {
            call.reply({{"response", QStringLiteral("{\"result\":%1}").arg(result)}});
        });
        QStringList ids;
        // 65 ids do not divide evenly into batches of 30, so the last batch of 5 is covered as
        // well.
        for (int i = 1; i <= 65; ++i)
            ids << QStringLiteral("msgsend_%1").arg(i);
        const int id = f.page->start(
            "markMsgRead",
            {{"callback", "read"}, {"categoryId", "cooperation"}, {"msgIdList", QJsonArray::fromStringList(ids)}},
            false);
        // The page hears once for each batch, not once for the whole request.
        QVERIFY(test::waitFor([&] { return f.page->eventTexts("read").size() == 3; }));
        // The call itself returns nothing; the outcome reaches the page only through the callback.
        QCOMPARE(f.page->result(id), QJsonObject());
        QList<int> sizes;
        for (const cloud::TextMap& batch : f.sent("markMsgReadFromTargetServer"))
            sizes << int(batch.value("msgIds").split(',').size());
        QCOMPARE(sizes, (QList<int>{30, 30, 5}));
        // The page gets the ids without their prefix: msgsend_1 comes back as 1.
        QCOMPARE(parsed(f.page->eventTexts("read").value(0))["msgIdList"].toArray().first().toString(), "1");
        QVERIFY(test::waitFor([&] { return f.service.calls("callNotifyMsgStatusChanged").size() == 3; }));

        // A server that refuses: the page hears of it, the service is not told of a change.
        result = 7;
        f.page->start("markMsgRead", {{"callback", "read"}, {"msgIdList", QJsonArray{"msgsend_1"}}}, false);
        QVERIFY(test::waitFor([&] { return f.page->eventTexts("read").size() == 4; }));
        QCOMPARE(parsed(f.page->eventTexts("read").last())["result"].toInt(), 7);
        // No event marks a notification that is not sent, so a wrong one gets time to arrive
        // before the count is compared.
        QTest::qWait(100);
        QCOMPARE(f.service.calls("callNotifyMsgStatusChanged").size(), 3);
    }

    void withoutAPageTheObjectCountsUnreadMessagesItself()
    {
        Fixture f(false);
        QSignalSpy counts(f.api, &KMessageChannelWebviewJsApi::sigMsgUnreadCountChanged);
        // The sign-in before the object was made counts, and brings the switches.
        QVERIFY(test::waitFor([&] { return !f.service.calls("getUnreadMsgListFromTargetServer").isEmpty(); }));
        // The request has no scripted answer and fails, so the counting below starts from the
        // pushed messages alone.
        QCOMPARE(f.sent("getUnreadMsgListFromTargetServer").value(0).value("size"), "500");
        f.api->onNewMsgListArrived({message("msgsend_1", "cooperation"), message("msgsend_2", "cooperation")});
        // The first value counts the messages that notify, the second all of them. They are equal
        // as long as no category is muted.
        QCOMPARE(counts.takeLast(), (QVariantList{quint64(2), quint64(2)}));

        // A thousand at once are counted once.
        QStringList many;
        for (int i = 0; i < 1000; ++i)
            many << message(QStringLiteral("msgsend_%1").arg(100 + i), "filetransfer");
        // Neither category is in the settings, so these two messages must not count: 2 + 1000
        // gives 1002, not 1004.
        many << message("msgsend_99", "1010") << message("msgsend_98", "unconfigured");
        f.api->onNewMsgListArrived(many);
        // The spy was emptied above, so this is one signal for the whole push and not one for each
        // message.
        QCOMPARE(counts.size(), 1);
        QCOMPARE(counts.takeLast(), (QVariantList{quint64(1002), quint64(1002)}));

        // Every listed id leaves the count, two of one category among them.
        NotifyMsgStatusChangedArg status;
        // Two of "cooperation" and one of "filetransfer" leave: 1002 - 3 = 999, all of the latter
        // category.
        for (const char* id : {"msgsend_1", "msgsend_2", "msgsend_100"})
            status.msgItemList.emplace_back().msgId = id;
        f.api->onMsgStatusChanged(status);
        QCOMPARE(counts.takeLast(), (QVariantList{quint64(999), quint64(999)}));

        // A muted category counts in the total only; all muted is no count at all.
        NarvBoxMessageRouter::instance()->setMsgCategoryIgnored("filetransfer", true);
        f.api->onNewMsgListArrived({message("msgsend_3", "cooperation")});
        // Only the new message is of a category that still notifies, while the total is 999 + 1 =
        // 1000.
        QCOMPARE(counts.takeLast(), (QVariantList{quint64(1), quint64(1000)}));
        NarvBoxMessageRouter::instance()->setMsgCategoryIgnored("cooperation", true);
        f.api->onNewMsgListArrived({message("msgsend_4", "cooperation")});
        // 1001 messages are unread, but with both categories muted the total is told as 0 too.
        QCOMPARE(counts.takeLast(), (QVariantList{quint64(0), quint64(0)}));
        // The router is shared by the whole process, so the muting must not last into later tests.
        NarvBoxMessageRouter::instance()->setMsgCategoryIgnored("cooperation", false);
        NarvBoxMessageRouter::instance()->setMsgCategoryIgnored("filetransfer", false);
    }

    void thePagesCountIsPassedOn_data()
    {
        QTest::addColumn<int>("unread");
        QTest::addColumn<int>("quiet");
        QTest::addColumn<quint64>("notifying");
        QTest::addColumn<quint64>("total");
        // The page's numbers are signed and the signal's are not, so a negative count must become
        // 0 and not wrap round to a huge one.
        QTest::newRow("negative") << -3 << 0 << quint64(0) << quint64(0);
        // When nothing is left to notify of, the total is 0 as well: 5 - 5 = 0 gives 0 and 0.
        QTest::newRow("all quiet") << 5 << 5 << quint64(0) << quint64(0);
        // 5 - 2 = 3 notify, and the total keeps all 5.
        QTest::newRow("some quiet") << 5 << 2 << quint64(3) << quint64(5);
        // 5 - 9 would be negative; it is cut off at 0, which again makes the total 0.
        QTest::newRow("more quiet than there are") << 5 << 9 << quint64(0) << quint64(0);
    }

    void thePagesCountIsPassedOn()
    {
        QFETCH(int, unread);
        QFETCH(int, quiet);
        Fixture f;
        QSignalSpy counts(f.api, &KMessageChannelWebviewJsApi::sigMsgUnreadCountChanged);
        f.page->call("updateUnreadMsgNum", {{"unreadCount", unread}, {"noNotifyCount", quiet}});
        // The signal is sent for a count of 0 too, so a badge can be cleared.
        QCOMPARE(counts.size(), 1);
        QTEST(counts[0][0].value<quint64>(), "notifying");
        QTEST(counts[0][1].value<quint64>(), "total");
    }

    void eachGroupLinkWaitsForItsOwnAnswer()
    {
        Fixture f;
        // Leaves both requests unanswered, so the second link is opened while the first one still
        // waits.
        f.service.hold("getGroupInfo");
        for (const char* group : {"11", "22"}) {
            f.page->call("openUrl", {{"link", QStringLiteral("zykdrel://open?g=%1").arg(group)},
                                     {"buss_type", "file_member_inform"},
                                     {"groupId", group}});
        }
        // The two requests are taken in the order of the links. Each must carry its own group, so
        // neither link may replace or join the other.
        const cloud::Call first = f.service.next("getGroupInfo");
        const cloud::Call second = f.service.next("getGroupInfo");
        QCOMPARE(first.argument<narv::drel::GetGroupInfoArg>()->groupId, "11");
        QCOMPARE(second.argument<narv::drel::GetGroupInfoArg>()->groupId, "22");
        // A link of blanks only counts as no link.
        QCOMPARE(f.page->call("openUrl", {{"link", "  "}})["errormsg"].toString(), "invalid param");
    }

    void linksGoWhereTheirKindAndCategorySay_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("category");
        // The program and its arguments that are expected to start; empty when nothing may be
        // started.
        QTest::addColumn<QStringList>("launcher");
        // The address that must be exchanged for a signed-in one; empty when no exchange may be
        // asked for.
        QTest::addColumn<QString>("signedIn");
        // The scheme in capitals shows that it is compared without regard to case, while the
        // address is passed on unchanged.
        const QString page = "HTTPS://site.test/a?b=1";
        // The page's address travels in Base64, so its own "?" and "&" cannot be confused with
        // those of the outer link.
        const QString browser = "plugin://pageBrowser?" + QString::fromLatin1(page.toUtf8().toBase64());
        QTest::newRow("numbered") << page << "20" << QStringList{"/velarium", browser} << QString();
        // "0" is a numbered category like 20, not the lack of one as in the row "none".
        QTest::newRow("zero") << page << "0" << QStringList{"/velarium", browser} << QString();
        QTest::newRow("named") << page << "contact" << QStringList() << page;
        QTest::newRow("none") << page << "" << QStringList() << page;
        // The scheme alone is not enough; an address without a host is opened nowhere.
        QTest::newRow("no host") << "https://"
                                 << "contact" << QStringList() << QString();
        // The source that hands it over is added to a suite link, which stays one argument and is not signed here.
        QTest::newRow("suite") << "zykdrel://type=open&fileid=7 /narvbox"
                               << "1"
                               << QStringList{"/tessary",
                                              "zykdrel://type=open&fileid=7"
                                              "&business_from=narvbox::KMessageChannelWebviewJsApi::onOpenUrl"
                                              " /narvbox"}
                               << QString();
        // A scheme that is neither web nor suite is dropped, so a message cannot open a local
        // file.
        QTest::newRow("other scheme") << "file:///etc/passwd"
                                      << "" << QStringList() << QString();
    }

    void linksGoWhereTheirKindAndCategorySay()
    {
        QFETCH(QString, link);
        QFETCH(QString, category);
        Fixture f;
        // The launcher, like the desktop below, must be in place before the link is opened, or a
        // real program would be started.
        test::FakeLauncher shell;
        f.service.replyTo("getAutoLoginUrl", {{"url", "https://site.test/autologin?ticket=t"}});
        test::FakeDesktop desktop;
        f.page->call("openUrl", {{"link", link}, {"categoryId", category}});
        QFETCH(QStringList, launcher);
        QFETCH(QString, signedIn);
        if (!launcher.isEmpty())
            QCOMPARE(shell.next(), launcher);
        if (!signedIn.isEmpty()) {
            QTRY_COMPARE(f.service.calls("getAutoLoginUrl").size(), 1);
            // The service gets the link's own address, and the desktop opens the one that the
            // service returned.
            QCOMPARE(f.service.calls("getAutoLoginUrl").first().texts(), QStringList{signedIn});
            QCOMPARE(desktop.next(), "https://site.test/autologin?ticket=t");
        }
        // Leaves time for a second or a wrong opening. For the rows that expect nothing, the two
        // counts below are the whole check.
        QTest::qWait(300);
        QCOMPARE(shell.starts().size(), launcher.isEmpty() ? 0 : 1);
        QCOMPARE(f.service.calls("getAutoLoginUrl").size(), signedIn.isEmpty() ? 0 : 1);
    }

    void aPaymentLinkAsksForThePayWindow()
    {
        Fixture f;
        // The local service sells nothing: the person is told so, rather than seeing nothing happen.
        QSignalSpy refused(narvbox::cloudSvr(), &KCloudSvrProxy::onlineAccountNeeded);
        f.page->call("openUrl", {{"link", "narvpay://pc_vip&position=msg"}, {"categoryId", "cooperation"}});
        QTRY_COMPARE(refused.size(), 1);

        QStringList asked;
        // From here on the request has an answer, so the refusal counted above must not come
        // again.
        narvbox::cloudSvr()->serveLocally("showUpgradeVip", [&](const cloud::Call& call) {
            asked = call.texts();
            call.reply();
        });
        f.page->call("openUrl", {{"link", " NarvPay://pc_vip&back=narvpay://x "}, {"categoryId", "0"}});
        QTRY_COMPARE(asked, (QStringList{"pc_vip&back=x", ""}));
        QCOMPARE(refused.size(), 1);
    }

    void selectionsWaitForThePageAndTabsAreTold()
    {
        Fixture f;
        f.page->call("narvbox.msgchannel.registerSelectMsgChannelItemListener", {{"callback", "select"}});
        f.page->call("narvbox.msgchannel.registerTabChangedListener", {{"callback", "tab"}});
        f.page->call("narvbox.msgchannel.registerClearCurrentTabUnreadMsgListener", {{"callback", "clear"}});
        NarvBoxMessageRouter::instance()->selectMsgChannelItem("cooperation", "msgsend_4", "cmd");
        const QJsonObject held{{"categoryId", "cooperation"}, {"msgId", "msgsend_4"}, {"from", "cmd"}};
        // Asked twice, since reading the held selection must not use it up.
        for (int i = 0; i < 2; ++i)
            QCOMPARE(f.page->call("getSelectChannelItemParams")["selectItemParams"].toObject(), held);
        // The listener is registered, but the page has not said yet that it is loaded, so it is
        // not called.
        QCOMPARE(f.page->eventTexts("select").size(), 0);
        f.page->call("webLoadFinish");
        // After webLoadFinish a selection goes straight to the listener.
        NarvBoxMessageRouter::instance()->selectMsgChannelItem("0", "notice_5", "cmd");
        QCOMPARE(f.page->takeEvent("select")["msgId"].toString(), "notice_5");

        // The first argument is the tab now shown, the second the one left. Neither is the message
        // tab, so the page is not told.
        f.api->onSelectTab(Tab::FileTransfer, Tab::RecentFile);
        f.api->onSelectTab(Tab::MsgChannel, Tab::FileTransfer);
        QCOMPARE(f.page->takeEvent("tab")["inCurrentTab"].toBool(), true);
        // Leaving the message tab sends two events: the tab change and the request to clear its
        // unread messages.
        f.api->onSelectTab(Tab::RecentFile, Tab::MsgChannel);
        QCOMPARE(f.page->takeEvent("tab")["inCurrentTab"].toBool(), false);
        QTRY_COMPARE(f.page->eventTexts("clear").size(), 1);
        // Two events were taken for three changes. One for the first change would still be left
        // here.
        QCOMPARE(f.page->eventTexts("tab").size(), 0);
    }

    void webRequestsOfCardsNameTheirSiteAndTime_data()
    {
        QTest::addColumn<QJsonObject>("params");
        QTest::addColumn<QString>("origin");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("timeout");
        QTest::addColumn<QString>("key");
        // The entry is replaced by the address configured for that name. The query is not part of
        // the expected path.
        QTest::newRow("a site by its entry")
            << QJsonObject{{"url", "$entry(account)$/api/v1?x=1"}, {"timeout", 3000}, {"request_key", "card"}}
            << "https://account.test"
            << "/api/v1"
            << "3000"
            << "card";
        // The second entry stays as plain text in the path. A time-out of 0 becomes 15000, and a
        // request without a key gets the default one.
        QTest::newRow("only the first entry")
            << QJsonObject{{"url", "$entry(account)$/$entry(vip)$"}, {"timeout", 0}} << "https://account.test"
            << "/$entry(vip)$"
            << "15000"
            << "narvboxMsgRequest";
        // An address without an entry is used as it is, and a negative time-out is treated like 0.
        QTest::newRow("no time-out") << QJsonObject{{"url", "https://other.test/a"}, {"timeout", -5}}
                                     << "https://other.test"
                                     << "/a"
                                     << "15000"
                                     << "narvboxMsgRequest";
    }

    void webRequestsOfCardsNameTheirSiteAndTime()
    {
        QFETCH(QJsonObject, params);
        qzr::configs::overrideValue("Domains/account", "https://account.test");
        Fixture f;
        // The service gives the status as text; the page must receive it as the number 201.
        f.service.replyTo("sendAuthHttpRequestPlus", {{"statusCode", "201"}, {"contentData", "done"}});
        params["callback"] = "answer";
        f.page->start("authHttpRequestPlus", params, false);
        const QJsonObject answer = f.page->takeEvent("answer");
        QCOMPARE(answer["callstatus"].toString(), "ok");
        QCOMPARE(answer["data"]["http_code"].toInt(), 201);
        QCOMPARE(answer["data"]["response_data"].toString(), "done");
        // The arguments are checked by their position in the service's call, so a change of its
        // parameters moves these numbers.
        const QStringList sent = f.service.next("sendAuthHttpRequestPlus").texts();
        QTEST(sent.value(2), "origin");
        QTEST(sent.value(3), "path");
        QTEST(sent.value(9), "timeout");
        QTEST(sent.value(10), "key");
        // Takes the override back, as the configuration outlives the test.
        qzr::configs::overrideValue("Domains/account", {});
    }

    void aBrokenEntryOrAMissingCallbackIsRefused()
    {
        Fixture f;
        // The first address has an entry that is not closed, the second request has no callback,
        // and the third has no address.
        for (const QJsonObject& params : {QJsonObject{{"url", "$entry(account/x"}, {"callback", "c"}},
                                          QJsonObject{{"url", "https://a.test"}}, QJsonObject{{"callback", "c"}}})
            QCOMPARE(f.page->call("authHttpRequestPlus", params)["errormsg"].toString(), "invalid param");
        // The refusal comes before anything is sent.
        QCOMPARE(f.service.calls("sendAuthHttpRequestPlus").size(), 0);
    }

    void aNewPageForgetsTheOldPagesCallbacks()
    {
        Fixture f;
        // Keeps the batch unanswered, so that the page can be renewed while the request is still
        // open.
        f.service.hold("markMsgReadFromTargetServer");
        f.page->start("markMsgRead", {{"callback", "read"}, {"msgIdList", QJsonArray{"msgsend_1"}}}, false);
        const cloud::Call batch = f.service.next("markMsgReadFromTargetServer");
        f.api->onRefreshPage();
        // A successful answer, which would have called "read" on the old page. The new page may
        // not know that function, so the object has to drop it.
        batch.reply({{"response", "{\"result\":0}"}});
        // The answer needs the event loop to arrive; without the wait the check would pass before
        // anything could go wrong.
        QTest::qWait(200);
        QCOMPARE(f.page->eventTexts("read").size(), 0);
    }
};

NARVBOX_TEST(MessageChannelJsApiTest)
#include "message_channel_js_api_test.moc"
