#include "core/settings/feature_switch.h"
#include "core/settings/narvbox_settings.h"
#include "platform/os/paths.h"
#include "platform/os/save_file.h"
#include "platform/runtime/json_helper.h"
#include "platform/runtime/kcc.h"
#include "platform/runtime/product.h"
#include "support/base/runner.h"

#include <thread>

using qzr::configs::overrideValue;

class RemoteConfigTest : public QObject
{
    Q_OBJECT

    /// Takes JSON in single quotation marks.
    void publish(const QString& project, QString groups)
    {
        m_projects[project] = JsonHelper::convertStringToQJson(groups.replace('\'', '"'));
        QVERIFY(os::saveFile(os::paths::configDir() + "/remote-config.json", QJsonDocument(m_projects).toJson()));
    }

    QJsonObject m_projects;

private slots:
    void tuningTakesOnlyValuesOfItsTypeAndKeepsThem()
    {
        publish("69448", "{'1': {'auto_retry_count': 3, 'load_timeout_interval': 2.5, 'enable_switch_url': false,"
                         "'enable_auto_retry': 'false'}}");
        QCOMPARE(NarvBoxSettings::autoRetryCount(), 3);
        QCOMPARE(NarvBoxSettings::loadTimeoutInterval(), 30000);
        QVERIFY(!NarvBoxSettings::enableSwitchUrl());
        QVERIFY(NarvBoxSettings::enableAutoRetry());
        QVERIFY(NarvBoxSettings::enableRebuildWebContainer());
        publish("69448", "{'1': {'auto_retry_count': 4}}");
        QCOMPARE(NarvBoxSettings::autoRetryCount(), 3);
    }

    void aGroupIsMirroredBeforeItsFirstAnswer()
    {
        publish("60", "{'5': {'on': true, 'tree': {'list': [1, null, {'x': 'y'}]}, 'nothing': null}}");
        QVERIFY(cloudModuleConfigBool(5, "on", false));
        QCOMPARE(JsonHelper::convertQJsonToString(cloudModuleConfigValue(5, "tree", {}).toJsonObject()),
                 "{\"list\":[1,null,{\"x\":\"y\"}]}");
        QCOMPARE(cloudModuleConfigValue(5, "nothing", 7).toInt(), 7);
        QVERIFY(qzr::kcc::value("narvoffice/plugins/cloudModule/on").toBool());
        QVERIFY(!cloudModuleConfigBool(0, "on", false));
    }

    void anEarlyAnswerHoldsThoughTheProjectArrivesLater()
    {
        KVltCombCloudManager* manager = KVltCombCloudManager::instance();
        const KVltCombCloudManager::ProxyKey group{"late/", 119, 1};
        bool early = true;
        std::jthread([&] { early = manager->boolValue(group, "on", false, true); }).join();
        QVERIFY(!early);

        publish("119", "{'1': {'on': true, 'i18n_title': 'Hello'}}");
        QVERIFY(test::waitFor([] { return qzr::kcc::value("late/on").toBool(); }));
        QVERIFY(!manager->boolValue(group, "on", false, true));
        QVERIFY(manager->boolValue(group, "on", false, false));
        QCOMPARE(KVltcomb::getInstance()->i18nCache(1), QStringList{"Hello"});
    }

    void aRemoteSwitchAnswersFromTheMirrorAndThenFollowsTheRemoteConfiguration()
    {
        publish("60", "{'67011': {'enabled': true}, '58512': {'cloud_diagnostic_tool_enable': false}}");
        QVERIFY(NarvBoxSettings::cloudDiagnosticToolEnable());
        QVERIFY(!NarvBoxSettings::synPreventSleepEnabled());
        QVERIFY(!NarvBoxSettings::isAddSyncFolderEnabled());
        QVERIFY(test::waitFor(NarvBoxSettings::isAddSyncFolderEnabled));
        QVERIFY(test::waitFor([] { return !NarvBoxSettings::cloudDiagnosticToolEnable(); }));

        // A watcher hears of each change, with the switch as it is then; a change of another group is no news.
        QObject watcher;
        QList<bool> told;
        NarvBoxSettings::watchCloudDiagnosticToolEnable(&watcher, [&](bool on) { told << on; });
        publish("60", "{'67011': {'enabled': false}, '58512': {'cloud_diagnostic_tool_enable': false}}");
        QVERIFY(test::waitFor([] { return !NarvBoxSettings::isAddSyncFolderEnabled(); }));
        publish("60", "{'67011': {'enabled': false}, '58512': {'cloud_diagnostic_tool_enable': true}}");
        QVERIFY(test::waitFor([&] { return !told.isEmpty(); }));
        QCOMPARE(told, QList<bool>{true});
        QVERIFY(NarvBoxSettings::cloudDiagnosticToolEnable());
        // The prevent-sleep switch is read once and kept.
        QVERIFY(!NarvBoxSettings::synPreventSleepEnabled());
    }

    void theEditionGatesALocalSwitch()
    {
        const CloudFeatureSwitch local{.available = Edition::Personal | Edition::Overseas,
                                       .defaultOn = Edition::Personal,
                                       .info = {.key = "local"}};
        const std::tuple<QString, QVariant, bool> cases[] = {
            {"win32", {}, true},      {"win32", "yes", false},       {"winOverseas", {}, false},
            {"winOverseas", 1, true}, {"winOverseas", "TRUE", true}, {"winEnterprise", 1, false},
            {"none", 1, false},
        };
        for (const auto& [edition, configured, on] : cases) {
            for (const QString name : {"win32", "winEnterprise", "winOverseas"})
                overrideValue("CloudSwitch/" + name, name == edition);
            overrideValue("Support/local", configured);
            QVERIFY2(isCloudFeatureSwitchOn(local) == on, qPrintable(edition + ' ' + configured.toString()));
        }
    }

    void withoutTheServiceTheProductConfigurationAnswers()
    {
        overrideValue("Support/Palvane", false);
        QVERIFY(!cloudModuleConfigBool(5, "on", false));
        overrideValue("Product/on", "true");
        QVERIFY(cloudModuleConfigBool(5, "on", false));
        QCOMPARE(cloudModuleConfigValue(5, "tree", "unused").toString(), "");
    }
};

NARVBOX_TEST(RemoteConfigTest)
#include "remote_config_test.moc"
