/*
 * Checks helpers that work from stored settings: install paths, feature switches, file types, node
 * names and the start of a diagnostic tool. A test writes registry values or overrides and then
 * reads them back through the helper. Within a test the values build up, so a check often relies
 * on those written before it, and moving one can change its meaning.
 */
#include "core/helpers/cloud_module_settings.h"
#include "core/helpers/cloud_node_names.h"
#include "core/helpers/suite_tools.h"
#include "core/helpers/supported_types.h"
#include "platform/runtime/logger.h"
#include "platform/runtime/product.h"
#include "platform/runtime/registry.h"
#include "support/base/files.h"
#include "support/base/runner.h"
#include "support/desktop/fake_desktop.h"

#include <QDir>

using namespace CloudModuleHlp;
using qzr::RegistryKey;
using qzr::configs::overrideValue;

class CloudModuleTest : public QObject
{
    Q_OBJECT

private slots:
    void commonSettingsFallBackOnTheMachines()
    {
        // Points the machine-wide settings at a folder of the test, so the result does not depend
        // on the computer it runs on.
        qputenv("XDG_CONFIG_DIRS", QFile::encodeName(test::homePath("etc")));
        test::writeFile("etc/narvbox/corvell/zedaze.ini", "[6.0]\nCommon\\InstallRoot=/opt/suite\n");
        // An empty value of the user counts as none, so the machine's "/opt/suite" is used.
        RegistryKey::common().setValue("InstallRoot", "");
        QCOMPARE(readInstallRoot(), "/opt/suite");
        RegistryKey::common().setValue("InstallRoot", "/mine");
        // The leading backslash of the key makes no difference, and the user's value now goes
        // before the machine's.
        QCOMPARE(readCommonSetting("\\InstallRoot"), "/mine");
        // With this on, the result is empty although both the user and the machine have a value.
        overrideValue("Support/PDFCommonSetting", true);
        QCOMPARE(readInstallRoot(), "");
    }

    void desktopSyncNeedsTheFeatureAUserAndTheirSwitch()
    {
        RegistryKey::cloud().setValue("usercenter/desksync/switch", "1");
        RegistryKey::cloud().setValue("usercenter/7/desksync/switch", "1");
        // Both switches are on, but no user id is stored yet, so it is not known whose switch to
        // read.
        QVERIFY(!isDeskSyncSwitchOn());
        RegistryKey::cloud().setValue("userinfo/userid", 7);
        QVERIFY(isDeskSyncSwitchOn());
        // The user's own switch decides although the general one is still "1", and "FALSE" in
        // capitals counts as off.
        RegistryKey::cloud().setValue("usercenter/7/desksync/switch", "FALSE");
        QVERIFY(!isDeskSyncSwitchOn());
    }

    void addressesLeadToTheModuleOrNowhere()
    {
        using namespace narvbox::NarvBoxHelper;
        QCOMPARE(localWebPageUrl("mui/"), muiDirPath());
        // An unknown domain gives an empty address and not the bare path.
        QCOMPARE(domainUrlWithPath("unknown", "/p/"), "");
    }

    void theFirstListWithASuffixNamesItsApplication()
    {
        // Adds "djvu" to the suffixes of "pdf", which the fifth case relies on. Case is ignored,
        // as "DOCX" shows, and a suffix in no list gives an empty name.
        RegistryKey::cloud().setValue("usercenter/allsupporttype/pdfopen", "pdf;djvu");
        const std::pair<QString, QString> cases[] = {{"DOCX", "narv"}, {"xml", "narv"}, {"csv", "ux"}, {"pptx", "qvw"},
                                                     {"djvu", "pdf"},  {"epub", ""},    {"", ""}};
        for (const auto& [suffix, application] : cases)
            QCOMPARE(appTypeForFile(suffix), application);
    }

    void theRadarIgnoresHiddenAndUnfinishedFiles()
    {
        QVERIFY(isRadarExcludedFile(QFileInfo("/a/b.doc.CRDOWNLOAD")));
        QVERIFY(isRadarExcludedFile(QFileInfo("/a/.b.doc")));
        // Only the file's own name counts: a hidden parent folder does not exclude it, nor does
        // "part" as the base name and not the suffix.
        QVERIFY(!isRadarExcludedFile(QFileInfo("/.a/part.txt")));
        // The list is stored as base64 and split at ";". The blank between two separators is kept
        // as an empty entry.
        RegistryKey::cloud().setValue("radarExcludeSuffixList", QString(QByteArray("tmp;;x").toBase64()));
        QCOMPARE(readRadarExcludeSuffixList(), (QStringList{"tmp", "", "x"}));
    }

    void nodeNames()
    {
        overrideValue("AutoBackup/SyncStrategy", "xa");
        overrideValue("DrelSettings/ContentType", "xa");
        // Each case holds the type, the name with translation on and the name with it off. Types
        // 105 and 108 read the same both ways, and 12 has no name.
        const std::tuple<int, QString, QString> cases[] = {
            {16, "My Cloud", "Narv云文档"},
            {104, "Auto Uploaded", "我的设备"},
            {105, "Automatic Backup Synchronization", "Automatic Backup Synchronization"},
            {108, "我的企业文档", "我的企业文档"},
            {12, "", ""},
        };
        for (const auto& [type, translated, fixed] : cases) {
            // Set anew for each case, because the case before leaves it off.
            overrideValue("Support/CloudNodeTranslation", true);
            QCOMPARE(cloudNodeName(type), translated);
            overrideValue("Support/CloudNodeTranslation", false);
            QCOMPARE(cloudNodeName(type), fixed);
        }
        RegistryKey::cloud().setValue("DrelRoamingName", QString(QString("漫游").toUtf8().toBase64()));
        QCOMPARE(computeRoamingFolderName(), "漫游");
        // An empty stored name falls back to "Cloud Sync".
        RegistryKey::cloud().setValue("DrelRoamingName", "");
        QCOMPARE(computeRoamingFolderName(), "Cloud Sync");
    }

    void theDiagnosticToolStartsOnlyWhenInstalled()
    {
        test::FakeLauncher launcher;
        QVERIFY(!launchDiagnosticTool("sync", "1", ""));
        // A folder of the plug-in without its library, in place of the one that the build installs.
        QVERIFY(QDir().mkpath(test::homePath("empty")));
        overrideValue("Plugins/zeradadereroveru", test::homePath("empty"));
        QVERIFY(!launchDiagnosticTool("sync", "1", "2"));
        // Both refusals return the same false, so the log is what tells the empty parameter from
        // the absent library. It is flushed before it is read.
        const QByteArray log = test::readFile(KxLoggerLite::flush());
        QVERIFY(log.contains("39 CloudModuleHlp::launchDiagnosticTool  param empty"));
        QVERIFY(log.contains("54 CloudModuleHlp::launchDiagnosticTool  dll not exist"));

        // The file has no contents; that it exists under the expected name is enough for the
        // start.
        const QString library = test::writeFile("tool/libzeradadereroveru.so");
        overrideValue("Plugins/zeradadereroveru", test::homePath("tool"));
        // "a b" must stay one argument, and "%2" must come through as plain text, not be taken for
        // a placeholder. The extra parameters arrive ordered by key, so enablePopup precedes
        // randomCode.
        QVERIFY(launchDiagnosticTool("a b", "1", "2", {{"randomCode", 9}, {"enablePopup", "%2"}}));
        QCOMPARE(launcher.next(), (QStringList{"Run", "/InstanceId=zeradadereroveru", library, "/source=a b",
                                               "/feedbackParams=MXwy", "/enablePopup=%2", "/randomCode=9"}));
    }
};

NARVBOX_TEST(CloudModuleTest)
#include "cloud_module_test.moc"
