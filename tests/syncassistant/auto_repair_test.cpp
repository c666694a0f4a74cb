/*
 * Checks the silent repair by the diagnostic tool: its refusal when the tool is missing, its
 * single end, and the retry of failed tasks that follows it. The first two tests drive the manager
 * directly, the third reaches it through the page's object. What the tool reports comes back
 * through the scripted service, while a test can also post an answer itself; the random code ties
 * an answer to its launch.
 */
#include "platform/cloud/account_sdk.h"
#include "platform/cloud/events.h"
#include "platform/runtime/product.h"
#include "platform/web/container.h"
#include "support/base/runner.h"
#include "support/client/client.h"
#include "support/web/direct_page.h"
#include "syncassistant/repair/auto_repair_manager.h"
#include "syncassistant/sync_assistant_js_api.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTemporaryDir>

using narvbox::KAutoRepairManager;

namespace {

/// A signed-in client whose scripted service passes the diagnostic tool's notice on to every client, as the real
/// one does.
struct Repair : test::Client
{
    Repair()
    {
        signIn();
        service.replyTo("getSyncFolderList", {{"localSyncFolderList", "[]"}});
        // The call is answered first and its map is then pushed back as a signal, which is how a
        // notice sent to the service reaches the listeners in this process.
        service.on("notifyAllClientActionsMap", [this](const cloud::Call& call) {
            call.reply();
            service.push(&KDrelEventObject::signal_notifyActionsMapDefault,
                         cloud::toQt(call.argument<narv::drel::NotifyActionsMapArg>()->mapArgs));
        });
    }

    // Posts straight to this process's registry and past the service, so it adds nothing to the
    // count of notifyAllClientActionsMap calls.
    void answer(const QString& randomCode)
    {
        kacctoutsdk::KAccountSdkProxy::instance()->getAccountService()->taskNotifyRegistry()->notify(
            "notifyDiagnostictoolsResult", {{"randomCode", randomCode}});
    }
};

/// Makes the diagnostic tool count as not installed while it lives.
struct ToolMissing
{
    // The folder is a member, so it exists before this body runs and is removed only after the
    // destructor has set the value again. The override thus never names a folder that is gone.
    ToolMissing() { qzr::configs::overrideValue("Plugins/zeradadereroveru", folder.path()); }
    ~ToolMissing() { qzr::configs::overrideValue("Plugins/zeradadereroveru", {}); }
    QTemporaryDir folder;
};

KAutoRepairManager* newManager(QObject* parent)
{
    return new KAutoRepairManager(parent, "syncassistant_syncerror_autorepair", "1000127", "title");
}

} // namespace

class AutoRepairTest : public QObject
{
    Q_OBJECT

private slots:
    void withoutTheToolNothingStartsAndALaterStartTriesAgain()
    {
        Repair client;
        const ToolMissing missing;
        QObject owner;
        KAutoRepairManager* manager = newManager(&owner);
        manager->setRepairParams({{"error_code", "7"}});
        // A refused start still makes a code and records a launch with result "0". It leaves the
        // manager idle, so canRepair() stays true for another try.
        QVERIFY(!manager->startRepair());
        QCOMPARE(manager->repairState(), KAutoRepairManager::Idle);
        const QVariantMap event = client.usage.last("cloud_feedback_diagnostic_autoslientrepair_commonlaunch");
        QCOMPARE(event.value("result"), "0");
        QCOMPARE(event.value("error_code"), "7");
        QCOMPARE(event.value("lanuch_id"), manager->randomCode());
        QCOMPARE(manager->randomCode().size(), 32);
        // Equal to its own upper case: digits pass, small letters do not.
        QCOMPARE(manager->randomCode(), manager->randomCode().toUpper());

        const QString first = manager->randomCode();
        QVERIFY(!manager->startRepair());
        QVERIFY(manager->randomCode() != first);
        QVERIFY(manager->canRepair());
    }

    void theToolsAnswerEndsTheRepairOnce()
    {
        Repair client;
        QObject owner;
        KAutoRepairManager* manager = newManager(&owner);
        QSignalSpy finished(manager, &KAutoRepairManager::sigRepairFinish);
        QVERIFY(manager->startRepair());
        QCOMPARE(manager->repairState(), KAutoRepairManager::Running);
        QCOMPARE(client.usage.last("cloud_feedback_diagnostic_autoslientrepair_commonlaunch").value("result"), "1");
        // A running repair is not started twice, and keeps its code.
        const QString code = manager->randomCode();
        QVERIFY(!manager->startRepair());
        QCOMPARE(manager->randomCode(), code);

        // The answer of another launch is not this one's.
        client.answer("0123456789ABCDEF0123456789ABCDEF");
        QCOMPARE(finished.size(), 0);
        // The real tool answers through the launcher, with the code that it was given.
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 30000);
        QCOMPARE(manager->repairState(), KAutoRepairManager::Finished);
        // One call, the tool's own: the answer with the foreign code went by the registry alone.
        QCOMPARE(client.service.calls("notifyAllClientActionsMap").size(), 1);
        manager->setRepairResult(true);
        // Finishing and recording the result are two steps; after the second, canRepair() is
        // false.
        QCOMPARE(manager->repairState(), KAutoRepairManager::ResultRecorded);
        QVERIFY(!manager->canRepair());
    }

    void aFailedTaskStartsOneRepairAndTheRetryFollows()
    {
        Repair client;
        const QJsonArray items{QJsonObject{{"syncTaskId", "3"}, {"status", 5}, {"errorCode", 13}, {"errorMsg", "x"}}};
        client.service.replyTo("syncAssistantGetTaskInfo",
                               {{"data", QJsonDocument(QJsonObject{{"itemList", items}}).toJson()}});
        client.service.replyTo("syncAssistantRetryAllNetworkErrorTask");
        QWidget window;
        KxWebViewContainer container(&window, 0, "test");
        container.setJavaScriptObject("clientAPI", new narvbox::KSyncAssistantJsApi(&container, &window));
        test::DirectPage page(&container);
        // Each of the three answers reports the same failed task, yet only one launch may be
        // recorded below.
        for (int reply = 0; reply < 3; ++reply)
            QCOMPARE(page.request("syncAssist.mainwin.getSyncListRecord", {{"taskIds", QJsonArray{"3"}}})["callstatus"],
                     "ok");
        // The retry has to wait for the tool to run and answer, hence the long limit.
        QTRY_COMPARE_WITH_TIMEOUT(client.service.calls("syncAssistantRetryAllNetworkErrorTask").size(), 1, 30000);
        const auto launches = client.usage.events("cloud_feedback_diagnostic_autoslientrepair_commonlaunch");
        QCOMPARE(launches.size(), 1);
        QCOMPARE(launches.first().value("error_code"), "13");
        QCOMPARE(launches.first().value("source"), "syncassistant_syncerror_autorepair");
    }
};

NARVBOX_TEST(AutoRepairTest)
#include "auto_repair_test.moc"
