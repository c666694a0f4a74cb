/*
 * Checks the cloud-service object of the core and the requests beneath it: membership, features,
 * the offline state, the form of arguments and the dropping of outdated answers. Most tests create
 * a scripted service and then a core, so the core is destroyed first and the service outlives it.
 * Replies arrive through the event loop, so results are waited for and not read straight after a
 * call.
 */
#include "core/http_interface.h"
#include "core/request.h"
#include "platform/runtime/settings.h"
#include "support/base/runner.h"
#include "support/core/test_core.h"
#include "support/scripted/scripted_service.h"

class Receiver : public QObject
{
public:
    // Notes the call id with the value it brought, so a test sees which call was answered and not
    // just that one was.
    void onReply(bool ok, const QString& callId, const DrelIpcResult& result)
    {
        answers << (ok ? callId + "=" + replyEntry(result, "n") : "failed " + callId);
    }

    QStringList answers;
};

class CloudSvrTest : public QObject
{
    Q_OBJECT

private slots:
    void membership_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("more");
        QTest::addColumn<int>("flags");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("offer");
        // The flags of all types are combined. From the rows below, 12 gives 1 and 20 gives 2; 40
        // and 100 add 24 to the 1 of type 12, which makes 25.
        QTest::newRow("several") << "12"
                                 << "40,100" << 25 << "super"
                                 << "pc_svip";
        QTest::newRow("empty first") << ""
                                     << ",15" << 2 << "narv"
                                     << "pc_vip";
        QTest::newRow("plinth") << "12"
                                << "" << 1 << "plinth"
                                << "pc_plinth";
        // With both flags set, 1 + 2 = 3, "narv" goes before "plinth" in the name and in the
        // offer.
        QTest::newRow("plinth and narv") << "12"
                                         << "20" << 3 << "narv"
                                         << "pc_vip";
        QTest::newRow("type 14") << "14"
                                 << "" << 4 << ""
                                 << "pc_vip";
        // Text that is not a number counts as no type: the flags are 0 and the name is "normal".
        QTest::newRow("no number") << "x"
                                   << "" << 0 << "normal"
                                   << "pc_vip";
    }

    void membership()
    {
        QFETCH(QString, first);
        QFETCH(QString, more);
        QFETCH(QString, offer);
        // Stored before the core is made, so they are in place whenever it reads them.
        qzr::KVIREDerizSettings().setValue("usertype", first);
        qzr::KVIREDerizSettings().setValue("multi_usertype", more);
        test::ScriptedService service;
        test::TestCore core;
        QVERIFY(core.waitUntilConnected());
        NarvBoxCloudSvr* svr = core.cloudSvr();
        QTEST(svr->vipFlags(), "flags");
        QTEST(svr->vipTypeName(), "name");

        QStringList sent;
        // The core answers this call itself, so the handler is registered on its cloud-service
        // object and not on the scripted service.
        svr->serveLocally("showUpgradeVip", [&](const cloud::Call& call) { sent = call.texts(); });
        // VipUnset leaves the choice of the offer to the user's own flags, so payconfig must match
        // the row. The "%1" in the text has to come through unchanged.
        NarvBoxCloudSvr::showUpgradeVip(NarvBoxCloudSvr::VipUnset, "a%1", "p", "c").send();
        QVERIFY(test::waitFor([&] { return !sent.isEmpty(); }));
        QCOMPARE(sent, QStringList("a%1&position=p&payconfig=" + offer + "&component=c"));

        service.setLogin({});
        // Signed out is a state of its own, and neither of the membership checks below may take it
        // for a membership.
        QVERIFY(test::waitFor([&] { return svr->vipFlags() == NarvBoxCloudSvr::VipUnset; }));
        QVERIFY(!svr->isVip() && !NarvBoxCloudSvr::isSuperVipFlag(svr->vipFlags()));
    }

    void learnsFeaturesAndForgetsThemAfterAFailure()
    {
        test::ScriptedService service;
        // Set up before the core exists, because the core asks for its features without being told
        // to.
        service.hold("getDrelFeatureSupports");
        service.replyTo("getLoginInfo", {{"loginInfo", "a|b|c|d|e"}, {"userId", "1"}, {"regDays", "9"}});
        test::TestCore core;
        DrelIpcResult features;
        features.resultList = {"Copy", ""};
        service.next("getDrelFeatureSupports").reply(features);
        QVERIFY(test::waitFor([&] { return core.cloudSvr()->isFeatureSupported("COPY"); }));
        // Names are compared without regard to case, but the empty entry in the list must not make
        // the empty name a feature.
        QVERIFY(!core.cloudSvr()->isFeatureSupported(""));
        QCOMPARE(core.cloudSvr()->userRegisterInfo().regDays, 9);

        service.setLogin({});
        // The change of login makes the core ask again. When that fails, the old list is dropped
        // and not kept, so "copy" is no longer supported.
        service.next("getDrelFeatureSupports").fail("no");
        QVERIFY(test::waitFor([&] { return !core.cloudSvr()->isFeatureSupported("copy"); }));
    }

    void isOfflineWhileTheServiceIsLost()
    {
        auto service = std::make_unique<test::ScriptedService>();
        test::TestCore core;
        QVERIFY(core.waitUntilConnected());
        QList<bool> offline;
        connect(core.cloudSvr(), &NarvBoxCloudSvr::drelOffline, this,
                [&] { offline << core.cloudSvr()->isLoginOffline(); });
        // Reset first, so the old service is gone before the new one is made. A plain assignment
        // would construct the new one while the old one still lives, and the connection might
        // never be seen to drop.
        service.reset();
        service = std::make_unique<test::ScriptedService>();
        QVERIFY(test::waitFor([&] { return offline == QList({true, false}); }));
    }

    void requestsCarryTextsAndFailLaterWithoutACore()
    {
        QStringList failed;
        const QString callId =
            genericRequest("m").send(this, [&](bool ok, const QString& id, const DrelIpcResult& result) {
                if (!ok && result.state != 0)
                    failed << id;
            });
        // There is no core yet, but send() still returns an id and reports the failure later. The
        // caller thus has the id in hand before its callback runs.
        QVERIFY(!callId.isEmpty() && failed.isEmpty());
        QVERIFY(test::waitFor([&] { return failed == QStringList(callId); }));
        // Without a receiver there is nobody to tell of the failure, so no id is given.
        QVERIFY(genericRequest("m").send().isEmpty());

        test::ScriptedService service;
        test::TestCore core;
        // Values of all types are sent as texts. The number is beyond 32 bits and would be cut off
        // if it passed through an int.
        callObjRequest("m", {{"n", 5'000'000'000LL}, {"flag", true}, {"name", "文"}}).send();
        const cloud::Call call = service.next("m");
        QCOMPARE(call.entries(), cloud::TextMap({{"n", "5000000000"}, {"flag", "true"}, {"name", "文"}}));
        QCOMPARE(call.argument<narv::drel::DrelIpcArg>()->nameSpace, "KDrelIpcCallObj");
    }

    void onlyTheNewestOfAKindIsAnswered()
    {
        test::ScriptedService service;
        service.hold("m");
        test::TestCore core;
        QVERIFY(core.waitUntilConnected());
        Receiver receiver;
        LatestCall latest;
        latest.send(genericRequest("m", {{"n", 1}}), &receiver, &Receiver::onReply);
        const QString second = latest.send(genericRequest("m", {{"n", 2}}), &receiver, &Receiver::onReply);
        // The newest is answered first, the older one after it.
        const cloud::Call older = service.next("m");
        const cloud::Call newer = service.next("m");
        // Each reply returns the number of its own call, so the "=2" below proves that the second
        // call was the one answered.
        for (const cloud::Call& call : {newer, older}) {
            DrelIpcResult result;
            result.resultMap = {{"n", call.entries().value("n").toStdString()}};
            call.reply(result);
        }
        QVERIFY(test::waitFor([&] { return !receiver.answers.isEmpty(); }));
        // Gives the older reply time to arrive; without the pause the check could pass before a
        // wrong second answer came in.
        QTest::qWait(50);
        QCOMPARE(receiver.answers, QStringList(second + "=2"));

        // A forgotten call counts no more, and the cloud-service object's own calls go through it even without a core.
        latest.send(genericRequest("m"), &receiver, &Receiver::onReply);
        latest.forget();
        service.next("m").reply(DrelIpcResult());
        QTest::qWait(50);
        QCOMPARE(receiver.answers.size(), 1);
        // An empty id must not count as the latest, even now that no call is remembered.
        QVERIFY(!latest.isLatest({}));
        // With no core to go through, the call still gets an id and its receiver hears of the
        // failure, which makes the second answer.
        QVERIFY(genericRequest("m").through(nullptr).send(&receiver, &Receiver::onReply) != "");
        QVERIFY(test::waitFor([&] { return receiver.answers.size() == 2; }));
        QVERIFY(receiver.answers.last().startsWith("failed"));
    }

    void webDataCountsOnlyWhenTheAnswerSaysOk()
    {
        test::ScriptedService service;
        test::TestCore core;
        KNarvBoxHttpVipExpiryInfo expiry;
        for (const char* result : {"ok", "error"}) {
            service.replyTo("getVipExpireInfo", {{"result", result}, {"data", "{}"}});
            // Starts without a value, so that an empty answer can be told from none at all.
            std::optional<std::string> data;
            expiry.request([&](const std::string& answer) { data = answer; });
            QVERIFY(test::waitFor([&] { return data.has_value(); }));
            // Any result other than "ok" yields an empty text, although the reply carried "{}".
            // The std::string makes this a comparison of contents and not of pointers.
            QCOMPARE(*data, result == std::string("ok") ? "{}" : "");
        }
    }
};

NARVBOX_TEST(CloudSvrTest)
#include "cloud_svr_test.moc"
