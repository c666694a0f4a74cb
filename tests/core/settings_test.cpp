/*
 * Checks how settings that belong to a family map to paths in the registry's cloud options, and
 * how the readers that take a plain path differ from them. Values are written through one side and
 * read through the other: a family member is set and its raw path read, or a raw path is written
 * and the family asked.
 */
#include "core/helpers/cloud_module_settings.h"
#include "core/helpers/preferences.h"
#include "core/settings/messages.h"
#include "platform/runtime/registry.h"
#include "support/base/runner.h"

using qzr::RegistryKey;

class SettingsTest : public QObject
{
    Q_OBJECT

private slots:
    void aFamilyKeepsEachMemberUnderItsOwnKey()
    {
        const auto& family = narvbox::settings::messageCategoryIgnored;
        const std::tuple<QString, QString, QString> cases[] = {
            // user, name, where the value lies in the cloud options
            {"ann", "SystemMsg_Ignore", "usercenter/ann/narvbox/Other_Msg_Ignore/SystemMsg_Ignore"},
            {"all", "NewMsg_news_Ignore", "usercenter/all/narvbox/Other_Msg_Ignore/NewMsg_news_Ignore"},
            // Neither brings in a placeholder of its own.
            {"ann", "NewMsg_%1_Ignore", "usercenter/ann/narvbox/Other_Msg_Ignore/NewMsg_%1_Ignore"},
            {"%2", "NewMsg_x_Ignore", "usercenter/%2/narvbox/Other_Msg_Ignore/NewMsg_x_Ignore"},
        };
        for (const auto& [user, name, path] : cases) {
            const narvbox::Setting<QString> member = family.forUser(user)[name];
            QVERIFY2(!member.isSet() && member.value().isEmpty(), qPrintable(path));
            member.set("1");
            QCOMPARE(RegistryKey::cloud().value(path).toString(), "1");
            QCOMPARE(family.forUser(user).values().value(name).toString(), "1");
            // A value stored for one user must not show for another, not even one stored for
            // "all".
            QVERIFY2(!family.forUser("bob")[name].isSet(), qPrintable(path));
        }
        // Of the four cases two were stored for "ann". They come back sorted by key, not in the
        // order written, and without those of "all" and "%2".
        QCOMPARE(family.forUser("ann").values().keys(), QStringList({"NewMsg_%1_Ignore", "SystemMsg_Ignore"}));

        const auto& reminds = narvbox::settings::messageCategoryReminds;
        QVERIFY(!reminds["news"].value());
        // Here the member's name is a folder in the middle of the path, with the value in "remind"
        // below it.
        RegistryKey::cloud().setValue("msgcenter/msgConfigs/notify/news/remind", true);
        QVERIFY(reminds["news"].value() && !reminds["other"].value());
    }

    /// The readers that take a path read it as it stands, and answer the caller's default.
    void aPathGivenAtRunTimeNamesNoUser()
    {
        RegistryKey::cloud().setValue("usercenter/%1/roamingmode", "as written");
        QCOMPARE(CloudModuleHlp::readCloudSettingPath("usercenter/%1/roamingmode"), "as written");
        // This reader answers in text, so the default 5 comes back as "5", while the next one
        // keeps the number 7.
        QCOMPARE(CloudModuleHlp::readCloudSettingPath("usercenter/absent", 5), "5");
        QCOMPARE(narvbox::NarvBoxHelper::readAllUserSetting("absent", 7), QVariant(7));
    }
};

NARVBOX_TEST(SettingsTest)
#include "settings_test.moc"
