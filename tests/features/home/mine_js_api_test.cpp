#include "core/settings/setting.h"
#include "features/home/mine_widget_js_api.h"
#include "features/home/recapps/app_platform.h"
#include "platform/runtime/usage_reporter.h"
#include "platform/web/container.h"
#include "support/base/files.h"
#include "support/base/runner.h"
#include "support/core/test_core.h"
#include "support/desktop/fake_desktop.h"
#include "support/scripted/scripted_service.h"
#include "support/web/direct_page.h"
#include "web/calls/answers.h"

#include <QMessageBox>
#include <QSignalSpy>
#include <QStandardPaths>

namespace {

struct Fixture
{
    Fixture() { container.setJavaScriptObject("clientAPI", api); }

    QWidget window;
    KxWebViewContainer container{&window, 0, "home"};
    KNewMineWidgetJsApi* api = new KNewMineWidgetJsApi(&container);
    test::DirectPage page{&container};
};

DrelIpcResult failedReply(const cloud::TextMap& entries)
{
    DrelIpcResult result;
    result.state = 3;
    for (auto it = entries.begin(); it != entries.end(); ++it)
        result.resultMap[it.key().toStdString()] = it.value().toStdString();
    return result;
}

QString unscrambled(const QString& text, int key)
{
    QByteArray bytes = QByteArray::fromBase64(text.toLatin1());
    for (char& byte : bytes)
        byte = static_cast<char>(byte ^ key);
    return QString::fromUtf8(bytes);
}

} // namespace

class MineJsApiTest : public QObject
{
    Q_OBJECT

private slots:
    void overlappingCountsAreEachAnsweredAndAFailureSaysSo()
    {
        test::ScriptedService service;
        service.hold("getSyncFolderCount");
        test::TestCore core;
        QVERIFY(core.waitUntilConnected());
        Fixture f;
        const int first = f.page.start("getSyncFolderCount", {}, false);
        const int second = f.page.start("getSyncFolderCount", {}, false);
        const cloud::Call firstSent = service.next("getSyncFolderCount");
        const cloud::Call secondSent = service.next("getSyncFolderCount");
        QCOMPARE(firstSent.entries().value("userID"), "1001");

        secondSent.reply({{"localSyncFolderCount", "3a"}, {"cloudSyncFolderCount", "x"}});
        firstSent.fail("lost", 4);

        QTRY_VERIFY(f.page.result(first) && f.page.result(second));
        QCOMPARE(*f.page.result(second),
                 QJsonObject(
                     {{"localSyncFolderDeletedCount", 0}, {"localSyncFolderCount", 3}, {"cloudSyncFolderCount", 0}}));
        QCOMPARE(*f.page.result(first), QJsonObject({{"localSyncFolderDeletedCount", 0},
                                                     {"localSyncFolderCount", 0},
                                                     {"cloudSyncFolderCount", 0},
                                                     {"callstatus", false}}));
    }

    void syncFolderStatusKeepsOnlyAnArray_data()
    {
        QTest::addColumn<bool>("good");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QJsonObject>("answer");
        const QJsonArray folders{QJsonObject{{"name", "Reports"}}};
        QTest::newRow("good") << true << R"([{"name":"Reports"}])"
                              << QJsonObject{{"callstatus", true}, {"data", folders}};
        QTest::newRow("not an array") << true << R"({"name":"Reports"})"
                                      << QJsonObject{{"callstatus", true}, {"data", QJsonArray()}};
        QTest::newRow("failed") << false << R"([{"name":"Reports"}])"
                                << QJsonObject{{"callstatus", false}, {"data", folders}};
    }

    void syncFolderStatusKeepsOnlyAnArray()
    {
        QFETCH(bool, good);
        QFETCH(QString, data);
        QFETCH(QJsonObject, answer);
        test::ScriptedService service;
        service.on("getSyncFolderBaseInfo", [&](const cloud::Call& call) {
            good ? call.reply({{"data", data}}) : call.fail(failedReply({{"data", data}}));
        });
        test::TestCore core;
        QVERIFY(core.waitUntilConnected());
        Fixture f;
        QCOMPARE(f.page.call("getSyncFolderStatus"), QJsonObject({{"result", answer}}));
    }

    void onlyPhonesAndTabletsAreListed_data()
    {
        QTest::addColumn<QString>("response");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("mixed") << R"({"info":"OK","devices":[{"client-type":"Android","account-devicename":"Pixel"},
                                     {"client-type":"pc","account-devicename":"Desk"},{},
                                     {"client-type":"ios","account-devicename":""}]})"
                               << QStringList{"Pixel", ""};
        QTest::newRow("not ok") << R"({"info":"busy","devices":[{"client-type":"ios"}]})" << QStringList();
        QTest::newRow("no response") << "" << QStringList();
    }

    void onlyPhonesAndTabletsAreListed()
    {
        QFETCH(QString, response);
        QFETCH(QStringList, names);
        test::ScriptedService service;
        service.on("getOnlieDevicesInfo", [&](const cloud::Call& call) {
            QCOMPARE(call.entries().value("client_type"), "all");
            response.isEmpty() ? call.reply() : call.reply({{"response", response}});
        });
        test::TestCore core;
        QVERIFY(core.waitUntilConnected());
        Fixture f;
        QCOMPARE(f.page.call("getDeviceListInfo", {{"callbackName", "devicesArrived"}}), answers::okResult());
        QCOMPARE(f.page.takeEvent("devicesArrived"),
                 QJsonObject({{"mobileDeviceArray", QJsonArray::fromStringList(names)}, {"callstatus", true}}));
    }

    void aFailedDeviceListIsReportedAndAskedForAgainOnShow()
    {
        test::ScriptedService service;
        service.hold("getOnlieDevicesInfo");
        test::TestCore core;
        QVERIFY(core.waitUntilConnected());
        Fixture f;
        f.page.call("getDeviceListInfo");
        service.next("getOnlieDevicesInfo").fail("down", 2);
        QCOMPARE(f.page.takeEvent("getDeviceListListener"), QJsonObject({{"callstatus", false}}));

        f.api->onNotifyUpdateDeviceList();
        service.next("getOnlieDevicesInfo").reply({{"response", R"({"info":"ok","devices":[]})"}});
        QCOMPARE(f.page.takeEvent("getDeviceListListener")["callstatus"], true);
    }

    void withoutAServiceEveryCallIsStillAnswered()
    {
        Fixture f;
        QCOMPARE(f.page.call("getSyncFolderCount"), answers::noLoginResult());
        QCOMPARE(f.page.call("getSyncFolderStatus"), answers::noLoginResult());
        QCOMPARE(f.page.call("getDeviceListInfo")["callstatus"], "error");
        QCOMPARE(f.page.call("getUserGuideInfo"), QJsonObject({{"regDays", 0}}));
    }

    void noticesBecomeTheirEvents()
    {
        Fixture f;
        f.api->onNotifyActionsMapDefault(
            {{"type", "CloudSpaceStorageInfoUpdated"}, {"usedSize", "12kB"}, {"totalSize", "4096"}});
        QCOMPARE(f.page.takeEvent("cloudSpaceListener"),
                 QJsonObject({{"usedSize", 0}, {"totalSize", 4096}, {"callstatus", true}}));
        f.api->onNotifyActionsMapDefault({{"type", "notifySyncFolderChanged"}, {"sizeSyncFolder", "2"}});
        QCOMPARE(f.page.takeEvent("folderSyncListener"), QJsonObject({{"syncFolderSize", "2"}}));

        f.api->onEventNotify("ThumbnailChange");
        f.api->onEventNotify("thumbnailChange");
        QCOMPARE(f.page.takeEvent("userAvatarListener"), QJsonObject({{"callstatus", true}}));
        QVERIFY(f.page.eventTexts("userAvatarListener").isEmpty());

        f.api->onReadMsgListArrived(
            {{"commandline", "notifyAddMobileDeviceDlgEvent"}, {"eventType", "addDeviceFinish"}});
        QCOMPARE(f.page.takeEvent("addDeviceListener"), QJsonObject({{"callstatus", true}}));

        // Desktop sync is off until a reply says otherwise, so only a change to "on" is news.
        f.api->onSyncStateChanged(0, 0);
        f.api->onSyncStateChanged(1, 0);
        f.api->onSyncStateChanged(1, 0);
        QTRY_COMPARE(f.page.eventTexts("desktopSyncListener").size(), 2);
        QCOMPARE(f.page.takeEvent("desktopSyncListener"), QJsonObject({{"deskstatus", true}, {"callstatus", true}}));
    }

    void deviceIdsAreScrambledWithTheKeysOfTheSettings()
    {
        Fixture f;
        const QJsonObject ids = f.page.call("getEncryptedHDID");
        QCOMPARE(unscrambled(ids["guid"].toString(), 0x5B), KDcInfoCDetail::getGuid());
        QCOMPARE(unscrambled(ids["hdid"].toString(), 0x3D), KDcInfoCDetail::getHdid());

        const narvbox::Setting<int> guidKey(narvbox::Store::Addon, "homePage/guidKey");
        guidKey.set(0x11);
        QCOMPARE(unscrambled(f.page.call("getEncryptedHDID")["guid"].toString(), 0x11), KDcInfoCDetail::getGuid());
        guidKey.remove();
    }

    void addingAPhoneNeedsAnOnlineAccount()
    {
        test::ScriptedService service;
        test::TestCore core;
        QVERIFY(core.waitUntilConnected());
        const QSignalSpy refused(core.cloudSvr(), &KCloudSvrProxy::onlineAccountNeeded);
        Fixture f;
        f.page.call("showAddDeviceDlg", {{"mobileDeviceArray", QJsonArray()}});
        QTRY_COMPARE(refused.size(), 1);
        QVERIFY(service.calls("showAddMobileDeviceDlg").isEmpty());
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (qobject_cast<QMessageBox*>(window))
                window->close();
        }
    }

    void theBannerIsReadOncePerProcess()
    {
        const narvbox::Setting<QString> picture(narvbox::Store::Addon, "bannerPicUrl");
        picture.set("https://pictures.example.org/banner.svg");
        Fixture f;
        const QJsonObject first = f.page.call("getBannerConfig");
        picture.set("https://pictures.example.org/other.svg");
        QCOMPARE(f.page.call("getBannerConfig"), first);
        QCOMPARE(
            first,
            QJsonObject({{"picUrl", "https://pictures.example.org/banner.svg"}, {"jumpUrl", ""}, {"innerOpen", true}}));
        picture.remove();
    }

    void addressesAndArgumentsReachTheLauncherAsSingleArguments()
    {
        test::FakeLauncher launcher;
        Fixture f;
        const QString address = R"(https://docs.example.org/a b?q="x";rm -rf ~)";
        f.page.call("innerOpenUrl", {{"url", address}});
        const QStringList started = launcher.next();
        QCOMPARE(started.size(), 3);
        QCOMPARE(started[0], "/velarium");
        QCOMPARE(QByteArray::fromBase64(started[1].mid(QString("plugin://pageBrowser?").size()).toLatin1()),
                 address.toUtf8());
        QCOMPARE(started[2], "/:showtofront");

        QCOMPARE(f.page.call("runTessary", {{"args", "/tessary /from:mainbox"}}), QJsonObject({{"result", true}}));
        QCOMPARE(launcher.next(), QStringList({"/tessary", "/from:mainbox"}));
        QCOMPARE(f.page.call("runTessary"), QJsonObject({{"result", false}}));
    }

    void thePaymentWindowHearsTheSourceFirstAndTheRestInOrder()
    {
        test::ScriptedService service;
        test::TestCore core;
        QVERIFY(core.waitUntilConnected());
        QList<QStringList> asked;
        core.cloudSvr()->serveLocally("showUpgradeVip", [&](const cloud::Call& call) { asked << call.texts(); });
        Fixture f;
        f.page.call("paymentOpen", {{"position", "home"}, {"csource", "pc_cloud"}, {"component", "banner"}});
        f.page.call("paymentOpen", {{"position", "home"}, {"amount", 3}});
        QTRY_COMPARE(asked.size(), 2);
        QCOMPARE(asked[0], QStringList({"pc_cloud&component=banner&position=home", ""}));
        QCOMPARE(asked[1], QStringList({"amount=3&position=home", ""}));
    }

    void theMailAttachmentNeedsItsApplicationAndTheServicesMethod()
    {
        test::ScriptedService service;
        test::TestCore core;
        QVERIFY(core.waitUntilConnected());
        test::FakeLauncher launcher;
        Fixture f;
        f.page.call("startMailAttachment");
        const QStringList started = launcher.next();
        QCOMPARE(started.mid(0, 2), QStringList({"Run", "/InstanceId=VireDerizSvr"}));
        QCOMPARE(started.mid(3), QStringList({"/run_app", "/app_id=mailattachment", "/src=narbox"}));

        // Without the application, the service is not asked.
        QVERIFY(test::waitFor([] { return KAppMgr::getInstance()->isLoaded(); }));
        QCOMPARE(f.page.call("checkMailAttachment"), QJsonObject({{"result", false}}));
        QVERIFY(service.calls("getMethodList").isEmpty());

        test::writeFile(QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation)
                            + "/mailattachment.desktop",
                        "[Desktop Entry]\nType=Application\nName=Mail attachments\nExec=true\n");
        KAppMgr::getInstance()->reload();
        QVERIFY(test::waitFor([] { return KAppMgr::getInstance()->getApp("mailattachment"); }));
        DrelIpcResult methods;
        const auto answerWith = [&](const DrelIpcResult& result) {
            service.on("getMethodList", [result](const cloud::Call& call) { call.reply(result); });
        };
        // Only the one method, named exactly, lets attachments be sent.
        methods.resultList = {"getMethodList", "uploadMailAttachment"};
        answerWith(methods);
        QCOMPARE(f.page.call("checkMailAttachment"), QJsonObject({{"result", false}}));
        methods.resultList.push_back(QStringLiteral("uploadMailAttachment(KDrelIpcCallCob*)").toStdString());
        answerWith(methods);
        QCOMPARE(f.page.call("checkMailAttachment"), QJsonObject({{"result", true}}));
        service.on("getMethodList", [](const cloud::Call& call) { call.fail("no such method"); });
        QCOMPARE(f.page.call("checkMailAttachment"), QJsonObject({{"result", false}}));
    }

    void supportedIdsMatchExactly()
    {
        Fixture f;
        const auto supported = [&](const QString& method, const QString& id) {
            return f.page.call(method, {{"appid", id}})["issupported"].toBool();
        };
        QVERIFY(supported("checkFuncSupportByAppid", "folder_sync"));
        QVERIFY(!supported("checkFuncSupportByAppid", "DESK_SYNC"));
        QVERIFY(!supported("checkFuncSupportByAppid", ""));
        QVERIFY(supported("checkAppModeSupportByAppid", "desk_helper"));
        QVERIFY(!supported("checkAppModeSupportByAppid", "desk_sync"));
    }
};

NARVBOX_TEST(MineJsApiTest)
#include "mine_js_api_test.moc"
