#include "cloudclient/drel_util.h"
#include "core/core_base.h"
#include "core/helpers/radar_folders.h"
#include "core/settings/radar.h"
#include "features/radar/file_radar_js_obj.h"
#include "radar_fixture.h"
#include "routers/radar_router.h"
#include "support/desktop/modal_windows.h"
#include "support/keyboard/keyboard.h"

#include <QApplication>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

using namespace narvbox::NarvBoxHelper;

namespace {

QString base64(const QString& text)
{
    return QString::fromLatin1(text.toUtf8().toBase64());
}

QStringList pathsOf(const QJsonObject& event)
{
    QStringList paths;
    for (const QJsonValue& file : event.value("fileList").toArray())
        paths << file.toObject().value("path").toString();
    return paths;
}

QString commandLineOf(const cloud::Call& call)
{
    return QString::fromStdString(call.argument<narv::drel::NarvBoxAsynCommandLineArg>().value().commandline);
}

} // namespace

class FileRadarPageTest : public QObject
{
    Q_OBJECT

private slots:
    void theAddressCarriesTheSourceAndWhatTheWindowAsksFor()
    {
        FileRadar20 radar;
        const QString page = "mui/default/html/fileradar/dist/index.html";
        QCOMPARE(radar.pagePath("1"), page + "?type=qq");
        radar.setShowSetting(true);
        QCOMPARE(radar.pagePath("6"), page + "?type=documents&showsetting=1");
        // What a command line names cannot add parameters of its own.
        radar.setSource("tray&page=evil");
        radar.setPage("modifydir");
        QCOMPARE(radar.pagePath("2"), page + "?type=wechat&showsetting=1&source=tray%26page%3Devil&page=modifydir");
        QCOMPARE(radar.pagePath("4"), page);
        QCOMPARE(radar.pagePath("x"), page);
    }

    void theListsFillInTheBackgroundAndThePageIsToldWhenTheyAreIn()
    {
        const QString downloads = test::emptyDownloads();
        test::writeFileAged(downloads + "/older.pdf", 600);
        test::writeFileAged(downloads + "/newer.docx", 5);
        test::writeFile(test::homePath("Documents/letter.txt"));
        test::RadarPage p;
        QVERIFY(p.scansInstalled(3));
        QCOMPARE(p.page->takeEvent("event.fileradar.filenotify").value("fnType"), "refresh");

        QJsonArray files =
            p.call("getFileList", {{"dirType", 3}, {"offset", 0}, {"count", -1}}).value("folderList").toArray();
        QCOMPARE(files.size(), 2);
        QCOMPARE(files[0].toObject().value("name"), "newer.docx");
        QCOMPARE(files[0].toObject().value("path"), downloads + "/newer.docx");
        QCOMPARE(
            p.call("getFileList", {{"dirType", 3}, {"offset", 1}, {"count", 5}}).value("folderList").toArray().size(),
            1);
        QCOMPARE(p.call("getFileList", {{"dirType", 3}, {"offset", 2}, {"count", 5}}).value("folderList"),
                 QJsonArray());
        QCOMPARE(p.call("getFileList", {{"dirType", 3}, {"offset", 0}}).value("folderList"), QJsonArray());

        // The documents are listed when the page first asks for them.
        const QJsonObject first = p.call("getFileList", {{"dirType", 6}, {"count", -1}});
        QCOMPARE(first.value("folderList"), QJsonArray());
        QCOMPARE(first.value("scanning"), true);
        QVERIFY(p.scansInstalled(1));
        QCOMPARE(p.call("getFileList", {{"dirType", 3}, {"count", -1}}).value("scanning"), false);
        files = p.call("getFileList", {{"dirType", 6}, {"count", -1}}).value("folderList").toArray();
        QCOMPARE(files.size(), 1);
        QCOMPARE(files[0].toObject().value("name"), "letter.txt");
    }

    void theListsFollowWhatTheServiceReports()
    {
        const QString downloads = test::emptyDownloads();
        const QString kept = test::writeFileAged(downloads + "/kept.pdf", 600);
        const QString gone = test::writeFileAged(downloads + "/a|b.pdf", 300);
        test::RadarPage p;
        QVERIFY(p.scansInstalled(3));
        while (!p.page->eventTexts("event.fileradar.filenotify").isEmpty())
            p.page->takeEvent("event.fileradar.filenotify");
        NarvBoxRadarRouter* router = NarvBoxRadarRouter::instance();

        // A folder, a file of the desktop and a download that is not finished are not listed.
        const QString arrived = test::writeFileAged(downloads + "/arrived.xlsx", 1);
        const QString part = test::writeFile(downloads + "/movie.tmp");
        emit router->sigRadarFileAdd({{downloads, 3}, {arrived, 4}, {part, 3}});
        emit router->sigRadarFileAdd({{arrived, 3}, {downloads + "/./arrived.xlsx", 3}, {kept, 3}});
        const QJsonObject added = p.page->takeEvent("event.fileradar.filenotify");
        QCOMPARE(added.value("fnType"), "add");
        QCOMPARE(pathsOf(added), QStringList({arrived, kept}));
        QCOMPARE(test::namesOf(p.radar.listForSource(3)), QStringList({"arrived.xlsx", "a|b.pdf", "kept.pdf"}));

        // A path may hold the separator of the entries.
        QVERIFY(QFile::remove(gone));
        emit router->sigRadarFileDelete({"3|1|" + gone, "3|1"});
        const QJsonObject deleted = p.page->takeEvent("event.fileradar.filenotify");
        QCOMPARE(deleted.value("fnType"), "delete");
        QCOMPARE(pathsOf(deleted), QStringList({gone}));
        QCOMPARE(test::namesOf(p.radar.listForSource(3)), QStringList({"arrived.xlsx", "kept.pdf"}));

        // A missing file is not any other missing file.
        emit router->sigRadarFileDelete({"3|1|" + downloads + "/never-was.pdf"});
        p.page->takeEvent("event.fileradar.filenotify");
        QCOMPARE(p.radar.listForSource(3).size(), 2);

        // A rename onto a listed file leaves one row of it.
        QVERIFY(QFile::rename(arrived, kept + ".tmp") && QFile::remove(kept) && QFile::rename(kept + ".tmp", kept));
        emit router->sigRadarFileModify({base64(kept) + '|' + base64(arrived) + "|3"});
        const QJsonObject changed = p.page->takeEvent("event.fileradar.filenotify");
        QCOMPARE(changed.value("fnType"), "modify");
        QCOMPARE(changed.value("fileList")[0].toObject().value("oldPath"), arrived);
        QCOMPARE(test::namesOf(p.radar.listForSource(3)), QStringList({"kept.pdf"}));

        // A changed folder is listed again, once however often it is named.
        test::writeFile(downloads + "/sub/x.pdf");
        test::writeFile(downloads + "/later.pdf");
        const QString folder = base64(downloads + "/sub");
        emit router->sigRadarFileModify({folder + '|' + folder + "|3", folder + '|' + base64("elsewhere") + "|3"});
        QVERIFY(p.scansInstalled(1));
        QCOMPARE(p.page->takeEvent("event.fileradar.filenotify"), QJsonObject({{"fnType", "refresh"}, {"dirType", 3}}));
        QTest::qWait(100);
        QCOMPARE(p.radar.installedScans(), p.installedBefore);
        QCOMPARE(p.radar.listForSource(3).size(), 2);
    }

    void aFolderChangeIsCheckedThenWatchedAndTheListFollowsIt()
    {
        test::RadarPage p;
        QVERIFY(p.scansInstalled(3));

        test::whenOpen<QFileDialog>([](QFileDialog& dialog) { dialog.reject(); });
        QCOMPARE(p.call("selectDir", {{"sourceDir", "/home/ada/chat"}, {"dirType", 1}}),
                 QJsonObject({{"dirType", 1},
                              {"isDirValid", true},
                              {"isDirChanged", false},
                              {"errorCode", ""},
                              {"targetDir", "/home/ada/chat"}}));

        const QString chosen = QFileInfo(test::writeFile("Received/Tencent/12345/FileRecv/new.pdf")).absolutePath();
        const QString root = QFileInfo(chosen + "/../..").canonicalFilePath();
        p.service.on("fileRadarDirCheck", [](const cloud::Call& call) { call.reply({{"isDirValid", "True"}}); });
        test::chooseInNextFileDialog(root);
        QJsonObject answer = p.call("selectDir", {{"sourceDir", "/home/ada/chat"}, {"dirType", 1}});
        QCOMPARE(answer.value("callstatus"), "ok");
        QCOMPARE(answer.value("isDirValid"), false);
        QCOMPARE(answer.value("isDirChanged"), true);
        QCOMPARE(answer.value("targetDir"), root);
        QVERIFY(!answer.contains("errorCode"));
        const cloud::TextMap checked = p.service.calls("fileRadarDirCheck").last().entries();
        QCOMPARE(checked.value("dirPath"), root);
        QCOMPARE(checked.value("dirType"), "1");

        QCOMPARE(p.call("confirmDirModify", {{"dirPath", root + "/missing"}, {"dirType", 1}}),
                 QJsonObject({{"dirType", 1}, {"isDirValid", false}, {"errorCode", "005"}}));

        // The service watches the folder, and says so in the settings that the new list reads.
        p.service.on("narvBoxAsynCommandLine", [root](const cloud::Call& call) {
            narvbox::settings::qqFolder.set(root);
            call.reply();
        });
        answer = p.call("confirmDirModify", {{"dirPath", root}, {"dirType", 1}});
        QCOMPARE(answer, QJsonObject({{"dirType", 1}, {"callstatus", "ok"}, {"isDirValid", true}, {"errorCode", ""}}));
        QCOMPARE(commandLineOf(p.service.calls("narvBoxAsynCommandLine").last()),
                 "/ChangeRadarMonitorPath /dirType=1 /dirPath=" + base64(root));
        const auto notice = p.service.next("notifyAllClientActionsMap").argument<narv::drel::NotifyActionsMapArg>();
        QCOMPARE(notice->mapArgs.at("identifier"), "v-qqfile");
        QVERIFY(p.scansInstalled(1));
        QCOMPARE(test::namesOf(p.radar.listForSource(1)), QStringList({"new.pdf"}));

        p.service.on("narvBoxAsynCommandLine", [](const cloud::Call& call) { call.fail("not watched"); });
        answer = p.call("confirmDirModify", {{"dirPath", root}, {"dirType", 3}});
        QCOMPARE(answer.value("errorCode"), "007");
        QCOMPARE(answer.value("callstatus"), "error");
        QVERIFY(p.scansInstalled(1));
        QCOMPARE(p.service.calls("notifyAllClientActionsMap").size(), 1);
    }

    void backupResultsGoToTheirOwnSource()
    {
        test::RadarPage p;
        QVERIFY(p.scansInstalled(3));
        while (!p.page->eventTexts("event.fileradar.filenotify").isEmpty())
            p.page->takeEvent("event.fileradar.filenotify");
        emit NarvBoxRadarRouter::instance()->sigGetBackupResultFinished("somethingElse", 1, 0, 10, 0);
        emit NarvBoxRadarRouter::instance()->sigGetBackupResultFinished("desktopRadar", 3, 1, 300, 77);
        const QJsonObject result = p.page->takeEvent("event.fileradar.syncFolderInfo");
        QCOMPARE(result.value("dirType"), 4);
        QCOMPARE(result.value("succeedCount"), 3);
        QCOMPARE(result.value("lastFailTime"), 77);
        QCOMPARE(p.page->eventTexts("event.fileradar.syncFolderInfo").size(), 0);

        // The counts are asked for only for an account that is signed in, which a loaded machine may tell late.
        QTRY_VERIFY(narvbox::isSignedIn());
        p.radar.onSyncDir(3, true);
        p.settle();
        QStringList commands;
        for (const auto& call : p.service.calls("narvBoxAsynCommandLine"))
            commands << commandLineOf(call);
        QCOMPARE(commands.value(0), "/SwitchBackupStatus=true /BackupType=webdownloadRadar");
        QVERIFY2(commands.filter(QRegularExpression("^/GetBackupResult ")).size() == 1,
                 qPrintable(commands.join('\n')));
        QVERIFY(p.usage.events("cloud_clientfunctions_homepage_receive_backup").isEmpty());
    }

    void theBackupGuideShowsOnceWhenThereIsSomethingToBackUp()
    {
        test::emptyDownloads();
        test::RadarPage p;
        QVERIFY(p.scansInstalled(3));
        FileBackupGuide20& guide = p.radar.backupGuide();
        // The guide counts a person's entries, which a loaded machine may tell as signed in late.
        QTRY_VERIFY(narvbox::isSignedIn());

        // The cloud drive's own radar does not count.
        p.radar.setSource("CloudDisk");
        p.radar.onTabChange(2);
        p.radar.setSource("narvbox_toolbox");
        p.radar.applyPage("modifydir");
        p.radar.onTabChange(2);
        p.radar.applyPage("list");
        for (int entry = 1; entry < FileBackupGuide20::kShowThreshold; ++entry)
            p.radar.onTabChange(2);
        QVERIFY(!guide.isVisible());
        p.radar.onTabChange(2);
        QVERIFY(guide.isVisible());
        guide.onClose();

        // A source with files to back up asks at once, and only once.
        test::writeFile(radar::downloadFolder() + "/invoice.pdf");
        emit NarvBoxRadarRouter::instance()->sigRadarFileAdd({{radar::downloadFolder() + "/invoice.pdf", 3}});
        p.settle();
        p.radar.onTabChange(3);
        QVERIFY(guide.isVisible());
        QSignalSpy enabled(&guide, &FileBackupGuide20::sigEnableBackup);
        guide.onEnableBackup();
        QCOMPARE(enabled.size(), 1);
        QCOMPARE(enabled.first().first(), 3);
        QVERIFY(!guide.isVisible());
        QCOMPARE(p.page->takeEvent("event.fileradar.popWnd"), QJsonObject());
        p.radar.onTabChange(3);
        QVERIFY(!guide.isVisible());

        // A backup that the page turned on itself is not offered, before the service's settings tell of it too, and
        // a guide on show for it goes.
        p.radar.setAttribute(Qt::WA_DontShowOnScreen);
        p.radar.show();
        const auto askAgain = [] {
            const QString user = PyraLiteUi::KDrelUtil::instance()->getUserId();
            narvbox::settings::radarBackupGuideShowed.forUser(user)["wechatRadar"].set(false);
            narvbox::settings::radarTabEnterTimes.forUser(user)["wechatRadar"].set(0);
        };
        askAgain();
        for (int entry = 1; entry <= FileBackupGuide20::kShowThreshold; ++entry)
            p.radar.onTabChange(2);
        QVERIFY(guide.isVisible());
        // It stays above the radar's window.
        QCOMPARE(guide.windowHandle()->transientParent(), p.radar.window()->windowHandle());
        p.call("syncDir", {{"dirType", 2}, {"open", true}});
        p.settle();
        QVERIFY(!guide.isVisible());
        askAgain();
        for (int entry = 1; entry <= FileBackupGuide20::kShowThreshold; ++entry)
            p.radar.onTabChange(2);
        QVERIFY(!guide.isVisible());

        // Its answers are reached with the keyboard alone.
        guide.show();
        QApplication::setActiveWindow(&guide);
        const QStringList faults = test::keyboardFaults(&guide);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }

    void thePageReachesOnlyItsOwnSettings()
    {
        test::RadarPage p;
        const QString own = FileradarJsObj20::ownRegistryPath();
        p.call("writeReg", {{"path", own + "\\fileradar"}, {"key", "seen"}, {"value", "yes"}});
        QCOMPARE(
            p.call("readReg", {{"path", QString(own).toUpper().replace('\\', '/') + "/fileradar"}, {"key", "seen"}})
                .value("value"),
            "yes");
        for (const QString& other :
             {own + "\\..\\..\\other", own + "x\\fileradar", QString("HKEY_CURRENT_USER\\Software")}) {
            p.call("writeReg", {{"path", other}, {"key", "seen"}, {"value", "no"}});
            QCOMPARE(p.call("readReg", {{"path", other}, {"key", "seen"}, {"defaultValue", "none"}}).value("value"),
                     "none");
        }
        QCOMPARE(p.call("readReg", {{"path", own}, {"key", "absent"}}).value("value"), "");
    }
};

NARVBOX_TEST(FileRadarPageTest)
#include "file_radar_page_test.moc"
