#include "core/helpers/conversions.h"
#include "core/helpers/display_text.h"
#include "core/helpers/radar_folders.h"
#include "core/helpers/share_link.h"
#include "support/base/runner.h"
#include "support/core/test_core.h"
#include "support/scripted/scripted_service.h"

#include <QStandardPaths>

using namespace narvbox::NarvBoxHelper;

class DisplayTextTest : public QObject
{
    Q_OBJECT

private slots:
    void sizes()
    {
        const std::pair<quint64, const char*> cases[] = {
            {0, "0KB"},          {1, "1KB"},          {1535, "1KB"},       {1536, "2KB"},
            {1048575, "1024KB"}, {1048576, "1.00MB"}, {1572864, "1.50MB"}, {5ULL << 30, "5120.00MB"}};
        for (const auto& [bytes, text] : cases)
            QCOMPARE(formatFileSize(bytes), text);
    }

    void timesCountCalendarDays()
    {
        const auto at = [](const char* text) { return QDateTime::fromString(text, Qt::ISODate); };
        const QDateTime now = at("2025-01-02T00:00:30");
        QCOMPARE(friendlyDateTime(at("2025-01-02T00:00"), now), "00:00");
        QCOMPARE(friendlyDateTime(at("2025-01-01T23:59"), now), "yesterday 23:59");
        QCOMPARE(friendlyDateTime(at("2024-12-31T23:59"), now), "2024-12-31");
        QCOMPARE(friendlyDateTime(at("2025-02-03T08:00"), now), "2month3day");
    }

    void names()
    {
        QCOMPARE(removeFileSuffix("a.tar.gz"), "a.tar");
        QCOMPARE(removeFileSuffix("plain"), "plain");
        QCOMPARE(removeFileSuffix(".hidden"), "");
        QCOMPARE(folderDisplayName("/data/my.docs/"), "my.docs");
    }

    void onlyACompanyAccountRenamesTheDesktop()
    {
        const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
        QCOMPARE(folderDisplayName(desktop), "Desktop");

        test::ScriptedService service;
        KDrelIpcLoginCache login = service.signedInUser();
        login.companyAccount = true;
        service.setLogin(login);
        const test::TestCore core;
        QVERIFY(core.waitUntilConnected());
        QCOMPARE(folderDisplayName(desktop), "桌面");
    }

    void conversionsLoseNothing()
    {
        const std::string bytes("a\0\xe4\xba\x91", 5);
        QCOMPARE(stdStringToQString(bytes).size(), 3);
        QVERIFY(toUtf8StdString(stdStringToQString(bytes)) == bytes);
        QCOMPARE(fileTimeToDateTime(116444736019999999).toSecsSinceEpoch(), 1);
    }

    void aFailedShareLinkReplyGivesOnlyItsError()
    {
        ShareLinkInfo info;
        QVERIFY(parseShareLinkInfo(info, {{"url", "first"}, {"errormsg", "ignored"}}));
        QCOMPARE(info.errormsg, "");
        QVERIFY(!parseShareLinkInfo(info, {{"code", "7"}, {"url", "second"}, {"errormsg", "denied"}}));
        QCOMPARE(info.url, "first");
        QCOMPARE(info.errormsg, "denied");
    }

    void radarBackupsLieInThisDevicesCloudFolder()
    {
        // In the product's English, as the service makes them.
        QCOMPARE(radarBackupPath(DesktopRadar), "App\\Radar Backup\\" + deviceFolderName().toLower() + "\\My Desktop");
        QCOMPARE(radarBackupPath(WebDownloadRadar),
                 "App\\Radar Backup\\" + deviceFolderName().toLower() + "\\My Download Backup");
        QVERIFY(!deviceFolderName().startsWith('-'));
        for (const int type : {-1, 0, 5})
            QCOMPARE(radarBackupPath(type) + radarTypeName(type), "");
    }
};

NARVBOX_TEST(DisplayTextTest)
#include "display_text_test.moc"
