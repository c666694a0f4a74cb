/*
 * Drives the page's syncAssist.setting calls and checks both ends: the answer or event that
 * reaches the page, and the call that the scripted service received. Every test builds its own
 * Settings, scripts the replies it needs, sends a slot through request() or call(), then compares.
 * A reply has to be scripted before the slot that leads to it. Recorded calls start afresh with a
 * Settings, while the remote switches, the stored options and the remote-config file are reached
 * by static paths, so the tests that depend on those set them up themselves.
 */
#include "core/settings/sync_assistant.h"
#include "platform/cloud/events.h"
#include "platform/os/paths.h"
#include "platform/os/save_file.h"
#include "platform/runtime/kcc.h"
#include "platform/runtime/remote_config.h"
#include "platform/ui/core_application.h"
#include "platform/ui/kic_settings.h"
#include "platform/web/container.h"
#include "support/base/runner.h"
#include "support/client/client.h"
#include "support/web/direct_page.h"
#include "syncassistant/sync_assistant_js_api.h"
#include "web/calls/answers.h"

#include <QJsonArray>
#include <QJsonDocument>

using narvbox::KSyncAssistantJsApi;

namespace {

/// The compact window's object on a page without a browser, signed in before a scripted service.
struct Settings : test::Client
{
    Settings()
    {
        signIn();
        // The members below, the page included, are already built when this body runs, so the
        // object joins a container that the page is attached to.
        container.setJavaScriptObject("clientAPI", api);
    }

    // For slots whose answer depends on the service: it returns what the page's callback finally
    // got, even when that took retries, as with the cache size.
    QJsonObject request(const QString& slot, const QJsonObject& params = {})
    {
        return page.request("syncAssist.setting." + slot, params);
    }
    QJsonObject call(const QString& slot, const QJsonObject& params = {})
    {
        // The result is taken before settle(), so whatever the slot sets going afterwards shows up
        // in the recorded service calls and page events, not in this object.
        QJsonObject result = page.call("syncAssist.setting." + slot, params);
        settle();
        return result;
    }
    /// The entry that the one call of \a method carried.
    QString sent(const QString& method, const QString& entry)
    {
        const auto calls = service.calls(method);
        // Anything but exactly one call gives a text such as "0 calls" or "2 calls". The
        // comparison in the test then fails and its message shows the count, and a repeated call
        // cannot pass unnoticed.
        return calls.size() == 1 ? calls.first().entries().value(entry) : QString("%1 calls").arg(calls.size());
    }
    void notice(const QMap<QString, QString>& notice)
    {
        push(&KDrelEventObject::signal_notifyActionsMapForReadMessage, notice);
    }

    // The order of these members is binding: the container takes the window's address, the api
    // takes both, and the page takes the container's. Destruction runs backwards, so the page and
    // the container go before the window they were built on.
    QWidget window;
    KxWebViewContainer container{&window, 0, "test"};
    KSyncAssistantJsApi* api = new KSyncAssistantJsApi(&container, &window);
    test::DirectPage page{&container};
};

// An empty message leaves error_msg out of the map altogether, so failure(5) carries a bare state
// while failure(1, "MetaData_Unload") carries both.
DrelIpcResult failure(int state, const std::string& message = {})
{
    DrelIpcResult result;
    result.state = state;
    if (!message.empty())
        result.resultMap["error_msg"] = message;
    return result;
}

} // namespace

// Qt Test runs the private slots below as separate tests, and a slot ending in _data supplies the
// rows for the one named like it without the ending.
class SettingHandlerTest : public QObject
{
    Q_OBJECT

private slots:
    void switchesTravelInTheFormThatEachMethodTakes_data()
    {
        // The column names have to match the names fetched with QFETCH in the test, and the types
        // have to agree too; a mismatch shows at run time, not when compiling.
        QTest::addColumn<QString>("slot");
        QTest::addColumn<QJsonObject>("params");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("value");

        // One character with the code 0 or 1, neither the digit "0" nor an empty string. The three
        // start switches carry their state this way, while the entry and to-delete switches below
        // use the words "false" and "true".
        const QString off(QChar(0));
        const QString on(QChar(1));
        QTest::newRow("automatic start off")
            << "setOfficeAssistantAutoRunStatus" << QJsonObject{{"autoRun", false}} << "setNarvBoxAutoRunStatus"
            << "autoRun" << off;
        QTest::newRow("compact start on")
            << "setOfficeAssistantMiniAutoRunStatus" << QJsonObject{{"autoRun", true}} << "setNarvBoxMiniAutoRunStatus"
            << "autoRun" << on;
        QTest::newRow("with the suite") << "setOfficeAssistantStartWithNarvStatus"
                                        << QJsonObject{{"startWithNarv", false}} << "setNarvBoxStartWithNarv"
                                        << "startWithNarv" << off;
        QTest::newRow("entry off") << "setCloudDiskEntryVisible" << QJsonObject{{"visible", false}}
                                   << "setCloudDiskEntryVisible"
                                   << "visible"
                                   << "false";
        QTest::newRow("to delete") << "setToDeleteFileSwitchStatus" << QJsonObject{{"status", true}}
                                   << "setToDeleteFileSwitchStatus"
                                   << "status"
                                   << "true";
        QTest::newRow("drive entry") << "setDriveCloudDiskEntryVisible"
                                     << QJsonObject{{"visible", false}, {"companyName", "Acme"}}
                                     << "setDriveCloudDiskEntryVisible"
                                     << "companyName"
                                     << "Acme";
        // The page passes nothing here; the handler adds the signed-in user's id itself. The
        // overlay row is alike, with the fixed text "setting" for callFrom.
        QTest::newRow("cache") << "clearCloudFileCache" << QJsonObject() << "clearCloudFileCache"
                               << "userId" << test::ScriptedService::signedInUser().userId;
        QTest::newRow("overlay") << "doRepairOverlayIcon" << QJsonObject() << "doRepairOverlayIcon"
                                 << "callFrom"
                                 << "setting";
        // The folder sits one level deeper, inside an object named params, and has to arrive as a
        // plain entry of a method whose name differs from the slot's.
        QTest::newRow("add folder") << "showAddSyncFolderDlg"
                                    << QJsonObject{{"params", QJsonObject{{"folderPath", "/home/ada/Notes"}}}}
                                    << "addSyncFolder"
                                    << "folderPath"
                                    << "/home/ada/Notes";
    }

    void switchesTravelInTheFormThatEachMethodTakes()
    {
        QFETCH(QString, slot);
        QFETCH(QJsonObject, params);
        QFETCH(QString, method);
        QFETCH(QString, entry);
        QFETCH(QString, value);
        Settings f;
        f.service.replyTo(method);
        const QJsonObject answer = f.call(slot, params);
        // An answer without any callstatus passes as well; it is the explicit "error" that is
        // ruled out.
        QVERIFY(answer.value("callstatus") != "error");
        // This goes before the next check, because a mismatch in the count ends the test here, and
        // first() is then not reached on an empty list.
        QCOMPARE(f.sent(method, entry), value);
        QCOMPARE(f.service.calls(method).first().argument<narv::drel::DrelIpcArg>()->nameSpace, "KDrelIpcCallObj");
    }

    void repliesBecomeThePagesAnswers()
    {
        Settings f;
        f.service.replyTo("getNarvBoxAutoRunStatus", {{"autoRun", "true"}});
        f.service.replyTo("getCloudDiskEntryVisible", {{"visible", "false"}});
        f.service.replyTo("isNeedRepairOverlayIcon", {{"needRepair", "false"}});
        // Scripted with on() because the reply needs a state of its own; state 5 has to come back
        // to the page as ipcerrorcode 5.
        f.service.on("getToDeleteFileSwitchStatus", [](const cloud::Call& call) { call.reply(failure(5)); });
        f.service.on("getDriveCloudDiskEntryVisible", [](const cloud::Call& call) {
            DrelIpcResult result;
            // The array comes in resultText rather than in the map, and the page finds it parsed
            // under "visible".
            result.resultText = R"([{"companyId":"7","visible":true}])";
            call.reply(result);
        });
        f.service.replyTo("syncAssistantGetConfigInfo");

        // The service's text "true" becomes a JSON boolean here and for the disk entry, but
        // needRepair below stays the text "false". A page script would take that text as true in a
        // plain condition, so the two forms must not be mixed up.
        QCOMPARE(f.request("getOfficeAssistantAutoRunStatus"), (QJsonObject{{"callstatus", "ok"}, {"autoRun", true}}));
        QCOMPARE(f.request("getCloudDiskEntryVisible")["visible"], false);
        QCOMPARE(f.request("getIsNeedRepairOverlayIcon")["needRepair"], "false");
        QCOMPARE(f.request("getToDeleteFileSwitchStatus"),
                 (QJsonObject{{"callstatus", "error"}, {"errormsg", "ipc call error"}, {"ipcerrorcode", 5}}));
        QCOMPARE(f.request("getDriveCloudDiskEntryVisible")["visible"].toArray().first()["companyId"], "7");
        // Without the entry the answer has none, rather than an empty one.
        QCOMPARE(f.request("getSyncConfigInfo"), (QJsonObject{{"callstatus", "ok"}}));
        QCOMPARE(f.sent("getDriveCloudDiskEntryVisible", "userId"), test::ScriptedService::signedInUser().userId);
        // Unlike the switches, which go out under KDrelIpcCallObj, this call carries no name
        // space.
        QCOMPARE(f.service.calls("syncAssistantGetConfigInfo").first().argument<narv::drel::DrelIpcArg>()->nameSpace,
                 "");
    }

    void theCacheSizeWaitsForTheServiceToKnowItsFiles()
    {
        Settings f;
        // Counts down through the calls: 2 and 1 give failures, 0 gives the size. That makes three
        // calls for one request, and the text "4096" arrives as the number 4096.
        int unloaded = 2;
        f.service.on("getCloudFileCacheSize", [&](const cloud::Call& call) {
            if (unloaded-- > 0)
                return call.reply(failure(1, "MetaData_Unload"));
            call.reply(cloud::TextMap{{"size", "4096"}});
        });
        // Two retries, 2 s apart, and the page's callback has the answer of the last.
        QCOMPARE(f.request("getCloudFileCacheSize"), (QJsonObject{{"callstatus", "ok"}, {"size", 4096}}));
        QCOMPARE(f.service.calls("getCloudFileCacheSize").size(), 3);

        // One retry is left for the handler's whole life, across requests; then the failure is answered.
        unloaded = 5;
        // Five failures are on offer but two are used: the request's own call and the last retry
        // bring the total from 3 to 5, and the second failure is what the page gets.
        QCOMPARE(f.request("getCloudFileCacheSize")["ipcerrorcode"], 1);
        QCOMPARE(f.service.calls("getCloudFileCacheSize").size(), 5);
        // Another text of the failure, even in another case, is no reason to wait.
        f.service.on("getCloudFileCacheSize",
                     [](const cloud::Call& call) { call.reply(failure(1, "metadata_unload")); });
        QCOMPARE(f.request("getCloudFileCacheSize")["errormsg"], "ipc call error");
    }

    void aNewSizeRequestReplacesTheOneThatWaits()
    {
        Settings f;
        bool first = true;
        f.service.on("getCloudFileCacheSize", [&](const cloud::Call& call) {
            // The flag is true for the first call and false from then on, so one failure starts
            // the wait and any later call would succeed.
            if (std::exchange(first, false))
                return call.reply(failure(1, "MetaData_Unload"));
            call.reply(cloud::TextMap{{"size", "12"}});
        });
        // Started without waiting for its answer; the number identifies the call so that its
        // outcome can be looked up at the end.
        const int waiting = f.page.start("syncAssist.setting.getCloudFileCacheSize");
        // Lets the first call reach the service and fail, so that a retry is pending when the
        // second request comes.
        f.settle();
        QCOMPARE(f.request("getCloudFileCacheSize")["size"], 12);
        // Longer than the 2 s retry delay: a retry that was still alive would fire within this
        // time and make a third call. Two calls mean one for each request.
        QTest::qWait(2500);
        QCOMPARE(f.service.calls("getCloudFileCacheSize").size(), 2);
        // The replaced call is settled, not left waiting for ever.
        QCOMPARE(f.page.answer(waiting)["callstatus"], "error");
    }

    void menuItemsFollowTheirRemoteSwitches()
    {
        Settings f;
        KicSettings* switches = KCoreApplication::getKicWrapper()->settings();
        // These three stay off for the whole test and are turned on again in its last lines, since
        // the settings object is shared through the application and does not belong to f.
        switches->setSwitch("drelshellext.sendBy", "type.cloud_shellext", false);
        switches->setSwitch("drelshellext.uploadSync", "type.cloud_shellext", false);
        switches->setSwitch("drelshellext.ShareFile", "type.cloud_shellext", false);
        // The items come as JSON text within a single entry. They cover three cases: visible with
        // a switch that is off, visible with no switch touched here, and an item that says nothing
        // about visibility.
        f.service.replyTo("getRightMenuItemVisible",
                          {{"result", R"({"SendBy":{"visible":true,"order":2},"UploadToCloud":{"visible":true},)"
                                      R"("FileTransferAssistant":{}})"}});
        f.service.replyTo("setRightMenuItemVisible");

        // On success this slot puts the items themselves in callstatus, where other slots have
        // "ok", so a caller has to check the type before comparing it with a text.
        const QJsonObject items =
            f.request("getRightMenuItemVisible", {{"itemNames", QJsonArray{"SendBy", "UploadToCloud"}}})["callstatus"]
                .toObject();
        // The switch overrides the service's true, yet the order of 2 survives: the item is
        // altered, not replaced.
        QCOMPARE(items["SendBy"], (QJsonObject{{"visible", false}, {"order", 2}}));
        QCOMPARE(items["UploadToCloud"]["visible"], true);
        // An item without the entry counts as not visible. It is also in the answer though the
        // page asked for two others, so the reply decides which items come back, not the request.
        QCOMPARE(items["FileTransferAssistant"]["visible"], false);
        QCOMPARE(items.size(), 3);
        QCOMPARE(f.sent("getRightMenuItemVisible", "itemNames"), R"(["SendBy","UploadToCloud"])");

        // A switched-off item is not changed; the person hears why. Sharing is never held back.
        QCOMPARE(f.request("setRightMenuItemVisible", {{"itemName", "UploadSync"}, {"visible", true}})["callstatus"],
                 "error");
        // Has to come before the ShareDocument request, which does call this method.
        QVERIFY(f.service.calls("setRightMenuItemVisible").isEmpty());
        QCOMPARE(f.request("setRightMenuItemVisible", {{"itemName", "ShareDocument"}, {"visible", false}}),
                 (QJsonObject{{"callstatus", "ok"}}));
        // False travels as the character with code 0, as the start switches do. That sent() finds
        // a single call also confirms that the refused request added none.
        QCOMPARE(f.sent("setRightMenuItemVisible", "visible"), QString(QChar(0)));
        switches->setSwitch("drelshellext.sendBy", "type.cloud_shellext", true);
        switches->setSwitch("drelshellext.uploadSync", "type.cloud_shellext", true);
        switches->setSwitch("drelshellext.ShareFile", "type.cloud_shellext", true);
    }

    void noticesAndRoamingReachThePage()
    {
        Settings f;
        // The handlers come with the page's first call.
        f.call("getSceneModel");
        // Same text under another key: the handler looks at commandline, not at type. The next
        // notice has the right key in capitals, and is still recognised.
        f.notice({{"type", "notifyCacheFileClear"}});
        f.notice({{"commandline", "NOTIFYCACHEFILECLEAR"}});
        f.notice({{"commandline", "notifyCloudDiskEntryStateChanged"}});
        // Two cache notices were pushed and one event is taken here, so the empty list checked
        // below means that just one of them became an event.
        QCOMPARE(f.page.takeEvent("event.syncAssistSetting.cacheFileClear"), QJsonObject());
        QCOMPARE(f.page.takeEvent("event.syncAssistSetting.notifyCloudDiskEntryStateChanged"), QJsonObject());
        // The map without a command line raised nothing.
        QCOMPARE(f.page.eventTexts("event.syncAssistSetting.cacheFileClear"), QStringList());

        // A strategy that the handler does not know, such as "sometimes", is reported as
        // no_control; forbid_upload further down is passed on by name.
        f.service.replyTo("getRoamingMode", {{"roamingmode", "auto"}, {"roamingstrategy", "sometimes"}});
        // Asked through util and not by the page, so the event shows that a change of mode reaches
        // the page unrequested.
        f.util->getRoamingMode();
        f.settle();
        QCOMPARE(f.page.takeEvent("event.syncAssistSetting.cloudFileSyncStatusChanged"),
                 (QJsonObject{{"autoSync", true}, {"fileUploadControl", "no_control"}}));
        f.service.replyTo("getRoamingMode", {{"roamingmode", "manual"}, {"roamingstrategy", "forbid_upload"}});
        f.util->getRoamingMode();
        f.settle();
        QCOMPARE(f.page.takeEvent("event.syncAssistSetting.cloudFileSyncStatusChanged"),
                 (QJsonObject{{"autoSync", false}, {"fileUploadControl", "forbid_upload"}}));
        // The page can also ask, and gets the values of the latest event, with callstatus added.
        QCOMPARE(f.call("getCloudFileSyncStatus"),
                 (QJsonObject{{"callstatus", "ok"}, {"autoSync", false}, {"fileUploadControl", "forbid_upload"}}));
    }

    void localOptionsAreStoredAsTheSuiteReadsThem()
    {
        Settings f;
        // Clears any stored value, so that the next line checks the default: with nothing stored,
        // flicking is enabled.
        narvbox::settings::trayIconFlickClosed.remove();
        QCOMPARE(f.call("getTrayIconFlickEnable")["enable"], true);
        QCOMPARE(f.call("setTrayIconFlickEnable", {{"enable", false}})["callstatus"], "ok");
        // The stored option has the opposite sense and is text: enable=false is kept as
        // closed="true". Reading has to turn it round again, as the last check of this group
        // shows.
        QCOMPARE(narvbox::settings::trayIconFlickClosed.value(), "true");
        QCOMPARE(f.usage.last("cloud_syncbox_messageclick").value("operate"), "off");
        QCOMPARE(f.call("getTrayIconFlickEnable")["enable"], false);

        QCOMPARE(f.call("setLocalSyncFolderDeleteReminderStatus", {{"enable", false}})["callstatus"], "ok");
        QCOMPARE(f.call("getLocalSyncFolderDeleteReminderStatus")["enable"], false);
        QCOMPARE(f.call("setSyncProcessPreventSleepStatus", {{"enable", true}})["callstatus"], "ok");
        QCOMPARE(f.call("getSyncProcessPreventSleepStatus")["enable"], true);
        // Signing out comes last because the options above were set for a signed-in user; after
        // it, both slots below answer with an error instead of a value.
        f.signOut();
        QCOMPARE(f.call("getSyncProcessPreventSleepStatus")["errormsg"], "no login");
        QCOMPARE(f.call("changeCacheFolderPath")["errormsg"], "no login");
    }

    void theViewOpensTheDesktopSyncAndTheAutomaticUpdateWindows()
    {
        Settings f;
        QVariantList desktop;
        QVariantList updates;
        // The main window is global to the program, so it may exist already. The case without it
        // is checked when possible, and from here on there is one in either case.
        if (!narvbox::mainWindow()) {
            // Without the program's window there is nothing to open it over.
            QCOMPARE(f.call("showDesktopFileSyncDlg")["callstatus"], "error");
            f.core.makeMainWindow();
        }
        // Without the desktop-sync window in this build, nothing opens, and the page is told so.
        QCOMPARE(f.call("showDesktopFileSyncDlg")["callstatus"], "error");
        // Registering the windows is what turns the error into "ok". Each opening is recorded, and
        // the two calls below give two entries: a repeated call is passed on, not swallowed.
        f.core.windows().add(CoreWindow::DesktopSync, [&](const QVariant& source) { desktop << source; });
        f.core.windows().add(CoreWindow::AutoUpdate, [&](const QVariant& params) { updates << params; });
        QCOMPARE(f.call("showDesktopFileSyncDlg")["callstatus"], "ok");
        QCOMPARE(f.call("showDesktopFileSyncDlg")["callstatus"], "ok");
        QCOMPARE(desktop, QVariantList({"syncAssistant", "syncAssistant"}));
        QCOMPARE(f.call("openAutoUpdateBox"), QJsonObject());
        QCOMPARE(updates.size(), 1);
        // The window's parameters are JSON packed as Base64 text, so they are unpacked before
        // comparing; key order and spacing then play no part.
        QCOMPARE(QJsonDocument::fromJson(QByteArray::fromBase64(updates.first().toString().toLatin1())).object(),
                 (QJsonObject{{"page", "setting"}, {"module", ""}}));
    }

    void theUploadTipsTextsAreKeptInThePersonsLanguageAsTheyFirstCame()
    {
        // Writes the whole remote-config file anew, so a later call replaces the earlier texts
        // instead of adding to them. The two nested keys are the place where the handler looks for
        // its group.
        const auto publish = [](const QJsonObject& texts) {
            QVERIFY(os::saveFile(os::paths::configDir() + "/remote-config.json",
                                 QJsonDocument(QJsonObject{{"60", QJsonObject{{"65998", texts}}}}).toJson()));
        };
        Settings f;
        publish({});
        // An empty group gives an empty answer and is not kept, otherwise the texts published next
        // would not be seen.
        QCOMPARE(f.call("getLoadTamselCopywriting"), QJsonObject());

        publish({{"title", "Upload"}, {"i18n_title", "Uploads at once"}, {"desc", "Files go up as you save them"}});
        // The i18n_ form wins where there is one, so the title is "Uploads at once" and not
        // "Upload"; desc has none and falls back to the plain entry.
        const QJsonObject texts{{"title", "Uploads at once"}, {"desc", "Files go up as you save them"}};
        QCOMPARE(f.call("getLoadTamselCopywriting"), texts);
        const QStringList toTranslate = KVltcomb::getInstance()->i18nCache(0);
        QVERIFY(toTranslate.contains("Uploads at once") && toTranslate.contains("Files go up as you save them"));
        // The stored title is still the plain "Upload", although the page was answered with the
        // i18n_ text.
        QCOMPARE(qzr::kcc::value("narvoffice/plugins/quenlo/loadtamsel/copywriting").toMap().value("title"), "Upload");

        // What was kept is answered, whatever the group says now.
        publish({{"i18n_title", "Something else"}});
        QCOMPARE(f.call("getLoadTamselCopywriting"), texts);
    }

    void whatThisDesktopOffersIsAnsweredAtOnce()
    {
        Settings f;
        QCOMPARE(f.call("getOfficeAssistantMiniAutoRunEntryVisible")["visible"], false);
        QCOMPARE(f.call("getAddSyncFolderDlgEnable")["enable"], true);
        QCOMPARE(f.call("getSceneModel"), (QJsonObject{{"sceneModel", 1}}));
        QCOMPARE(f.call("getNARVDriveMultipleAccountCloudDiskEntry")["enable"], false);
        // For this user the cache folder is the local root of the account itself.
        QCOMPARE(f.call("getCloudFileCachePath"),
                 (QJsonObject{{"callstatus", "ok"}, {"path", test::ScriptedService::signedInUser().localRoot}}));
        // No address of a site: nothing starts, and the page is told nothing.
        QCOMPARE(f.call("openVelariumBrowser", {{"url", "about:blank"}}), QJsonObject());
        // A scene other than the main window's is only logged.
        QCOMPARE(f.call("setSceneModel", {{"params", QJsonObject{{"sceneModel", 1}}}}), QJsonObject());
        // Checked before a reply is scripted: scene 1 made no call, so the first call recorded
        // below must come from scene 0.
        QVERIFY(f.service.calls("switchSceneModel").isEmpty());
        f.service.replyTo("switchSceneModel");
        QCOMPARE(f.call("setSceneModel", {{"params", QJsonObject{{"sceneModel", 0}}}}), answers::okResult());
        QCOMPARE(f.service.calls("switchSceneModel").first().argument<narv::drel::SwitchSceneModelArg>()->model, 0);
    }
};

NARVBOX_TEST(SettingHandlerTest)
#include "setting_handler_test.moc"
