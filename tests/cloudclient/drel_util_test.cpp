/*
 * Checks how KDrelUtil turns the replies and pushes of a scripted service into signals and
 * outgoing calls. The tests share one client and one KDrelUtil instance, so login state carries
 * over from test to test. The core is created unstarted and the first test starts it, so in a full
 * run the later ones work on a started core. A test that expects something not to happen settles
 * the client before it looks, as a mere absence could also mean that the answer is still on its
 * way.
 */
#include "platform/runtime/registry.h"
#include "support/client/client.h"

#include <QSignalSpy>

using PyraLiteUi::KDrelUtil;

class DrelUtilTest : public QObject
{
    Q_OBJECT

    test::Client m_cloud{test::TestCore::Start::Later};
    test::ScriptedService& m_service = m_cloud.service;
    KDrelUtil* const m_util = m_cloud.util;

private slots:
    void holdsTheLoginReportBackUntilTheCoreIsStarted()
    {
        m_util->init();
        QSignalSpy reports(m_util, &KDrelUtil::userLoginStatusChange);
        QVERIFY(m_cloud.core.waitUntilConnected());
        // The status changes twice before the start, and neither change may be reported yet.
        m_cloud.signOut();
        m_cloud.signIn();
        QCOMPARE(reports.size(), 0);

        // Starting releases one report with the state of that moment, not one for each change held
        // back: the earlier sign-out and sign-in end in a single true, and the sign-out below adds
        // the false.
        m_cloud.core.setStarted();
        QVERIFY(reports.wait());
        m_cloud.signOut();
        QCOMPARE(reports, QList<QVariantList>({{true}, {false}}));
    }

    void followsTheRoamingModeThatTheServiceReports()
    {
        QSignalSpy modes(m_util, &KDrelUtil::roamingModeNotify);
        // The reply "auto" with "Cloud" comes out of the signal as true and "Cloud".
        m_service.replyTo("getRoamingMode", {{"roamingmode", "auto"}, {"roamingstrategy", "Cloud"}});
        m_cloud.setLogin({.loggedIn = true, .userId = "7", .storageMode = 1});
        QVERIFY(test::waitFor([&] { return modes.size() == 1; }));

        // The service refuses the change, so the mode stays automatic.
        m_util->changeRoamingMode(false);
        QCOMPARE(m_service.next("changeRoamingMode").texts(),
                 QStringList({"manual", "localOnly", "true", "cloudsetting"}));
        // The count goes from 1 to 2 after the refused change and to 3 after the push. The
        // scripted reply is still "auto", so the last notification carries the same values as the
        // first.
        QVERIFY(test::waitFor([&] { return modes.size() == 2; }));
        m_cloud.push(&KDrelEventObject::signal_eventNotify, "LOGINchange");
        QVERIFY(test::waitFor([&] { return modes.size() == 3; }));
        QCOMPARE(modes.last(), QVariantList({true, "Cloud"}));

        // Signing out clears the mode and the strategy without a notification, so the count stays
        // at 3.
        m_cloud.signOut();
        QVERIFY(!m_util->isAutoRoamingMode() && m_util->roamingStrategy().isEmpty());
        QCOMPARE(modes.size(), 3);
    }

    void answersOnlyTheNewestSearch()
    {
        QStringList answered;
        QObject listener;
        connect(m_util, &KDrelUtil::cloudDocSearchFinished, &listener,
                [&](bool, const QString& callId) { answered << callId; });
        // Holding the calls lets the test choose the order of the replies: the newer search is
        // answered first and the older one after it.
        m_service.hold("cloudDocSearch");
        m_util->cloudDocSearch("a", 0, 10, {}, {}, {});
        const QString newest = m_util->cloudDocSearch("ab", 0, 10, {}, {}, {});
        // Calls are handed out in the order they were sent, so this is the search for "a" and the
        // next one is "ab".
        const cloud::Call older = m_service.next("cloudDocSearch");
        m_service.next("cloudDocSearch").reply();
        older.reply();
        // Both replies have arrived after this, so a single id in the list shows that the older
        // answer was dropped and is not just late.
        m_cloud.settle();
        QCOMPARE(answered, QStringList(newest));
    }

    void aRefusedContentSearchChangeIsAnError()
    {
        QSignalSpy errors(m_util, &KDrelUtil::changeContentSearchStatusError);
        ChangeContentSearchStatusResult refusal;
        refusal.state = 9;
        m_service.hold("changeContentSearchStatus");
        m_util->changeContentSearchStatus(true);
        // The call itself is answered, not failed; it is the state 9 inside the result that makes
        // it an error, and the signal passes that number on.
        m_service.next("changeContentSearchStatus").reply(refusal);
        m_cloud.settle();
        QCOMPARE(errors, QList<QVariantList>{{9}});
    }

    void readsGroupSearches()
    {
        const auto search = [this](const QString& json) {
            narv::drel::CompanyGroupSearchResult found;
            // A value that no check expects, so a search that is never answered cannot pass for a
            // result with state 0 or 3.
            found.state = -1;
            // The connection ends with this object when the lambda returns. Without it, the slot
            // would outlive `found`, which it captures by reference, and a later search would
            // write to a dead variable.
            QObject listener;
            connect(m_util, &KDrelUtil::companyGroupSearchFinished, &listener,
                    [&](const QString&, const narv::drel::CompanyGroupSearchResult& result) { found = result; });
            m_service.replyTo("companyGroupSearch", {{"groupInfos", json}});
            m_util->companyGroupSearch("team", "5", 0, 0);
            m_cloud.settle();
            return found;
        };
        // Empty text, text that is not JSON and an object without any groups all end in state 3.
        for (const char* unusable : {"", "no json", "{}"})
            QCOMPARE(search(unusable).state, 3);
        QCOMPARE(search("{\"total\": 2, \"groups\": {}}").total, 2);

        // The number 7 is skipped, while the empty object counts as a group with empty fields, so
        // three entries give two groups. The id is 2^53 + 1, which a double would round to
        // 9007199254740992, so it must be read as an integer.
        const auto found = search("{\"groups\": [7, {\"id\": 9007199254740993, \"name\": \"团队\", "
                                  "\"creator\": {\"id\": 12}}, {}]}");
        QCOMPARE(found.state, 0);
        QCOMPARE(found.groups.size(), 2u);
        QCOMPARE(found.groups[0].groupId, "9007199254740993");
        QCOMPARE(found.groups[0].groupName, "团队");
        QCOMPARE(found.groups[0].creatorId, "12");
        QCOMPARE(found.groups[1].creatorId, "");
    }

    void readsAndWritesMessageSwitches()
    {
        qzr::RegistryKey("Corvell", "virederiz").setValue("msgcenter/enablePullMsgFromNotice", true);
        using Switches = QMap<QString, bool>;
        // The spy keeps arguments as QVariants, so the map type is registered before the spy is
        // made.
        qRegisterMetaType<Switches>();
        QSignalSpy lists(m_util, &KDrelUtil::getMsgSwitchListFinished);
        // Entries are split at "|" and count only as a name with 0 or 1. "=1" has no name, "c="
        // and "e" have no value, "d=2" and "g=1=1" have a wrong one, and the blank entry is
        // skipped. "a" comes twice and the later 0 wins.
        m_service.replyTo("getMsgSwitchList", {{"switchList", "a=1|b=0|=1|c=|d=2||e|f=1|a=0|g=1=1"}});
        m_util->getMsgSwitchList();
        QVERIFY(lists.wait());
        QCOMPARE(lists[0][0].value<Switches>(), Switches({{"a", false}, {"b", false}, {"f", true}}));

        // Of these four only "0" leads to a call, sent as category and switch in the form "0=0".
        for (const char* category : {"", "notice", "00", "0"})
            m_util->updateMsgSwitch(category, false);
        QCOMPARE(m_cloud.sent("updateMsgSwitch"), 1);
        QCOMPARE(m_service.next("updateMsgSwitch").texts(), QStringList("0=0"));
    }

    void takesAWebRequestsAddressApart()
    {
        QSignalSpy answers(m_util, &KDrelUtil::sigAuthHttpRequestPlusCompelete);
        m_service.replyTo("sendAuthHttpRequestPlus", {{"statusCode", "201"}, {"contentData", "{}"}});
        // The address has no scheme and gets "http". It is sent in three parts: host with port,
        // the path with "%20" decoded to a blank, and the query without its question mark. The
        // status arrives as the text "201" and leaves as a number.
        const QString callId =
            m_util->sendAuthHttpRequestPlus("//example.org:8080/a%20b?x=1", "POST", "body", "text/plain", "k", 2, 500);
        QCOMPARE(m_service.next("sendAuthHttpRequestPlus").texts(),
                 QStringList({"POST", "", "http://example.org:8080", "/a b", "x=1", "2", "body", "text/plain", "",
                              "500", "k"}));
        m_cloud.settle();
        QCOMPARE(answers, QList<QVariantList>({{callId, true, 201, "", "{}"}}));
    }

    void reportsADownloadThatWasRefusedWithoutATask()
    {
        QSignalSpy refused(m_util, &KDrelUtil::cloudFileDownloadProhibited);
        m_service.hold("downloadFileFromCloud");
        // The signal needs both an empty task id and a code other than 0: "a" has code 0, "b" has
        // a task, and "c" alone meets both conditions.
        const std::tuple<const char*, const char*, int> replies[] = {{"a", "", 0}, {"b", "task", 8}, {"c", "", 8}};
        for (const auto& [fileId, taskId, code] : replies) {
            m_util->downloadFileFromCloud(fileId, "g", "name", {}, {});
            DownloadCloudFileResult result;
            result.fileId = fileId;
            result.taskId = taskId;
            result.code = code;
            m_service.next("downloadFileFromCloud").reply(result);
        }
        m_cloud.settle();
        QCOMPARE(refused, QList<QVariantList>{{"c"}});
    }
};

NARVBOX_TEST(DrelUtilTest)
#include "drel_util_test.moc"
