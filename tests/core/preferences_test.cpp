#include "core/cloud_svr.h"
#include "core/helpers/account_privileges.h"
#include "core/helpers/debug_output.h"
#include "core/helpers/preferences.h"
#include "core/helpers/radar_folders.h"
#include "core/helpers/switches.h"
#include "core/settings/local_config_backup.h"
#include "core/settings/narvbox_settings.h"
#include "platform/runtime/kcc.h"
#include "platform/runtime/product.h"
#include "support/base/files.h"
#include "support/base/runner.h"
#include "support/client/usage_events.h"
#include "support/core/test_core.h"
#include "support/scripted/scripted_service.h"

using namespace narvbox::NarvBoxHelper;
using qzr::RegistryKey;

class PreferencesTest : public QObject
{
    Q_OBJECT

    /// An empty id signs out.
    static bool switchUser(test::ScriptedService& service, const QString& userId)
    {
        KDrelIpcLoginCache login;
        if (!userId.isEmpty()) {
            login = test::ScriptedService::signedInUser();
            login.userId = userId;
            login.cloudFileRoot = test::homePath(userId);
            login.privileges = {{"full_text_search", -1}};
        }
        service.setLogin(login);
        return test::waitFor([&] { return narvbox::signedInUserId() == userId; });
    }

private slots:
    void readersJudgeTheStoredWords()
    {
        const std::tuple<QString, bool (*)(), bool, QString, QString> cases[] = {
            // path, reader, when absent, a word for true, a word for false
            {"usercenter/roamingMode20", readRoamingMode20, true, "0", "false"},
            {"CdnSettingSupport", isCdnSettingSupported, true, "yes", ""},
            {"usercenter/dragShareEngine21", isDragShareEngineEnabled, false, "true", "1"},
            {"usercenter/dragShareSwitch21", isDragShareSwitchNotLocal, true, "Local", "local"},
            {"usercenter/narvbox/exitLnkRecmDlg", isExitLnkRecmDlgShown, false, "1", "true"},
        };
        for (const auto& [path, read, absent, yes, no] : cases) {
            QVERIFY2(read() == absent, qPrintable(path));
            RegistryKey::cloud().setValue(path, yes);
            QVERIFY2(read(), qPrintable(path));
            RegistryKey::cloud().setValue(path, no);
            QVERIFY2(!read(), qPrintable(path));
        }
    }

    void keptAnswersIgnoreLaterChanges()
    {
        NarvBoxSettings().setValue("RecentRecordType", 0x5F);
        QCOMPARE(recentRecordTypeCached(), 0x4A);
        QCOMPARE(withinMaxDayShowFileOplogCached(), 7);
        NarvBoxSettings().remove("RecentRecordType");
        QCOMPARE(recentRecordTypeCached(), 0x4A);
        QCOMPARE(readRecentRecordType(), 234);

        RegistryKey::fromPath("Software\\Corvell\\virederiz\\debugviewlog\\narvbox")->setValue("enableLog", "true");
        QVERIFY(isDebugViewLogEnabled());
    }

    void sourceMarksReachTheirReaders()
    {
        setShowSrc("tray");
        QCOMPARE(NarvBoxSettings().value("showSrc").toString(), "tray");
        QCOMPARE(readShowMsgChannelSrc(), "narvbox_notice");
        setShowMsgChannelSrc("bell");
        QCOMPARE(RegistryKey("corvell", "office").value("6.0/plugins/narvbox/showMsgChannelSrc").toString(), "bell");
    }

    void aWholeKeyIsReadByItsPath()
    {
        NarvBoxSettings settings;
        settings.beginGroup("Mini Application Settings/searchRecord");
        settings.setValue("a", QString(300, 'x'));
        settings.setValue("b", "2026");
        settings.setValue("c", QByteArray("raw"));
        settings.setValue("below/d", "deeper");
        const QString path =
            "\\Software\\corvell\\Zedaze\\6.0\\plugins\\narvbox\\Mini Application Settings\\searchRecord";
        QCOMPARE(NarvBoxSettings::readRegistryKeyValues("HKEY_CURRENT_USER" + path), (QVariantMap{{"b", "2026"}}));
        QVERIFY(NarvBoxSettings::readRegistryKeyValues("HKEY_LOCAL_MACHINE" + path).isEmpty());
    }

    void theSyncAssistantNeedsItsSwitchAndOneVersion()
    {
        QVERIFY(!isSyncAssistantMode());
        qzr::configs::overrideValue("Support/SyncAssistantSwitch", true);
        qzr::configs::overrideValue("FunctionSwitches/useSyncAssistV2", false);
        QCOMPARE(getCommomHeadWidgetIconName(), "assistant_logo");
        qzr::configs::overrideValue("FunctionSwitches/useSyncAssist", false);
        QVERIFY(!isSyncAssistantMode());
    }

    void eachUserHasTheirOwnChoices()
    {
        test::ScriptedService service;
        test::TestCore core;
        QVERIFY(switchUser(service, "ann"));
        markExitLnkRecmDlgShown();
        setShowDeleteConfirmDialog(false);
        QVERIFY(isExitLnkRecmDlgShown() && !isShowDeleteConfirmDialog());
        RegistryKey::cloud().setValue("usercenter/ann/narvbox/backup/desktopRadarBackup", false);
        QVERIFY(hasRadarBackupSetting(DesktopRadar) && !isRadarBackupEnabled(DesktopRadar));
        QVERIFY(accountQueryCoversAll({"full_text_search"}));
        QVERIFY(!accountQueryCoversAll({"full_text_search", "more"}));

        QVERIFY(switchUser(service, "bob"));
        QVERIFY(!isExitLnkRecmDlgShown() && isShowDeleteConfirmDialog());
        QVERIFY(switchUser(service, {}));
        RegistryKey::cloud().setValue("usercenter/narvbox/backup/desktopRadarBackup", true);
        QVERIFY(!isRadarBackupEnabled(DesktopRadar));
        QVERIFY(!hasAccountPrivilege());
    }

    void theBackupRestoresWhatTheStoreLost()
    {
        test::ScriptedService service;
        test::TestCore core;
        const test::UsageEvents usage;
        LocalConfigBackup backup;
        QVERIFY(switchUser(service, "ann"));
        const QString file = test::homePath("ann/kdcsdkbak.ini");
        const auto loseAndRead = [&] {
            RegistryKey("Corvell", "configuration").remove("users");
            return backup.readConfig("sync/limit", -1, "sync").toInt();
        };
        QCOMPARE(loseAndRead(), -1);
        QVERIFY(!QFile::exists(file));

        backup.writeConfig("sync/limit", 5, "sync");
        QVERIFY(test::readFile(file).contains("[sync_ann]"));
        QVERIFY(QFile::remove(file));
        QCOMPARE(backup.readConfig("sync/limit", -1, "sync").toInt(), 5);
        QCOMPARE(loseAndRead(), 5);
        QCOMPARE(qzr::kcc::value("sync/limit", {}, {"ann"}).toInt(), 5);
        const QList<QVariantMap> exceptions = usage.events("cloud_syncfile_exception");
        QCOMPARE(exceptions.size(), 1);
        QCOMPARE(exceptions.first().value("syncexception"), "readConfigFail");

        // What was changed while signed out reaches the backup with the next read after the sign-in.
        QVERIFY(switchUser(service, {}));
        backup.writeConfig("sync/limit", 6, "sync");
        QVERIFY(test::readFile(file).contains("limit=5"));
        QVERIFY(switchUser(service, "ann"));
        QCOMPARE(backup.readConfig("sync/limit", -1, "sync").toInt(), 6);
        QCOMPARE(loseAndRead(), 6);
    }
};

NARVBOX_TEST(PreferencesTest)
#include "preferences_test.moc"
