/*
 * Plays the settings page against its three handlers and checks both sides: what the page gets
 * back and what the service is sent. Each test makes its own fixture, scripts the service's
 * answers with answer() or service.on(), then calls a method by its full name. call() takes what a
 * method returns directly, request() waits for the answer to its callback, and start() leaves a
 * callback open so that the test can look at it later. Product switches and the retain question
 * live outside the fixture, so the tests that change them put them back.
 */
#include "features/settings/cloud_disk_page_handler.h"
#include "features/settings/other_settings_page_handler.h"
#include "features/settings/windows_page_handler.h"
#include "platform/runtime/product.h"
#include "platform/ui/core_application.h"
#include "platform/ui/kic_settings.h"
#include "settings_fixture.h"

#include <QJsonArray>

namespace {

// The prefix picks the handler and the rest is the method. The page's name for a method need not
// be the service's: getOfficeAssistantAutoRunStatus, for one, asks the service for
// getNarvBoxAutoRunStatus.
const QString kOther = "cloudsettings.othersettings.";
const QString kDrive = "cloudsettings.narvclouddisk.";
const QString kSync = "cloudsettings.mywindow.";

/// Keeps the person's answer in place of the dialog for as long as it lives.
struct RetainAnswer
{
    explicit RetainAnswer(bool keep)
    {
        // The question is static, shared by all handlers, and the function put there holds this
        // object's address. So the object must not be copied or moved while it is set, and two of
        // them must not overlap: the first to go would clear the other's answer.
        KWindowsPageHandler::setRetainQuestion([this, keep](QWidget*) {
            ++asked;
            return keep;
        });
    }
    ~RetainAnswer() { KWindowsPageHandler::setRetainQuestion({}); }
    int asked = 0;
};

} // namespace

class SettingsHandlersTest : public QObject
{
    Q_OBJECT

private slots:
    void repliesReadAsFlagsByTheTextRule()
    {
        // Letter case does not matter, and an empty text reads as false rather than as an error.
        const QList<std::pair<QString, bool>> cases = {{"true", true}, {"TRUE", true},   {"1", true}, {"yes", true},
                                                       {"0", false},   {"False", false}, {"", false}};
        SettingsFixture f;
        for (const auto& [text, expected] : cases) {
            // Each round replaces the answer scripted for the same method, so one fixture serves
            // all the cases.
            f.answer("getCloudDiskEntryVisible", {{"visible", text}});
            QCOMPARE(f.page.request(kDrive + "getCloudDiskEntryVisible"),
                     (QJsonObject{{"callstatus", "ok"}, {"visible", expected}}));
        }
        // The batch-delete switch needs the entry; the to-delete-file switch reads a missing one as off.
        f.answer("getLocalBatchDeleteWidgetSwitchStatus", {});
        QCOMPARE(f.page.request(kSync + "getLocalBatchDeleteWidgetSwitchStatus")["callstatus"], "error");
        f.answer("getToDeleteFileSwitchStatus", {});
        // This reply has a bare result and no callstatus, unlike its neighbours. Comparing the
        // whole object would catch an added key as well.
        QCOMPARE(f.page.request(kSync + "getToDeleteFileSwitchStatus"), (QJsonObject{{"result", false}}));
        // The entry still says true, but the call fails: the failure wins, and the reply carries
        // no visible key at all.
        f.answer("getCloudDiskEntryVisible", {{"visible", "true"}}, false);
        QCOMPARE(f.page.request(kDrive + "getCloudDiskEntryVisible"), (QJsonObject{{"callstatus", "error"}}));
    }

    void aCallThatNeedsACallbackIsAnsweredWithoutOne()
    {
        SettingsFixture f;
        // Counted before the call, so that only what this call sends can make a difference. An
        // equal count after settling shows that the handler gave up before it reached the service.
        const int sent = f.sent("getNarvBoxAutoRunStatus");
        QCOMPARE(f.page.call(kOther + "getOfficeAssistantAutoRunStatus")["callstatus"], "error");
        f.settle();
        QCOMPARE(f.sent("getNarvBoxAutoRunStatus"), sent);
    }

    void switchesTravelAsOneByte()
    {
        SettingsFixture f;
        f.answer("setNarvBoxAutoRunStatus", {});
        f.answer("setNarvBoxMessageFlickStatus", {});
        f.page.call(kOther + "setOfficeAssistantAutoRunStatus", {{"autoRun", true}});
        f.page.call(kOther + "setMessageFlickStatus", {{"messageflick", false}});
        f.settle();
        // The switch is a character whose code is 1 or 0, not the digit "1" or "0". Off is
        // therefore a text of length one holding a null character, which is not the same as an
        // empty text.
        QCOMPARE(f.sentEntries("setNarvBoxAutoRunStatus").value("autoRun"), QString(QChar(1)));
        QCOMPARE(f.sentEntries("setNarvBoxMessageFlickStatus").value("messageflick"), QString(QChar(0)));
    }

    void theCacheSizeIsAskedAgainWhileTheCacheIsNotReadYet()
    {
        SettingsFixture f;
        // The handler below holds this by reference, so setting it again later scripts a new run
        // of failures. Starting at 3, the calls see 3, 2 and 1 and fail, and the fourth sees 0 and
        // is answered.
        int failures = 3;
        f.service.on("getCloudFileCacheSize", [&failures](const cloud::Call& call) {
            if (failures-- <= 0)
                return call.reply(cloud::TextMap{{"size", "4096"}});
            DrelIpcResult failed;
            failed.state = 1;
            // Only this exact word makes the handler ask again; the next test shows that the same
            // word in lower case does not.
            failed.resultMap["error_msg"] = "MetaData_Unload";
            call.fail(failed);
        });
        // The page gets one answer for the four calls, with the size turned from the text "4096"
        // into a number.
        QCOMPARE(f.page.request(kOther + "getCloudFileCacheSize"), (QJsonObject{{"callstatus", "ok"}, {"size", 4096}}));
        QCOMPARE(f.service.calls("getCloudFileCacheSize").size(), 4);
        QCOMPARE(f.sentEntries("getCloudFileCacheSize").value("userId"), "1001");

        // The fourth failure in a row is the answer.
        failures = 4;
        QCOMPARE(f.page.request(kOther + "getCloudFileCacheSize")["callstatus"], "error");
        // Four calls from the first request and four from this one: a first try and three more,
        // then the error goes to the page.
        QCOMPARE(f.service.calls("getCloudFileCacheSize").size(), 8);
    }

    void aSizeQueryWaitingForItsRetryHearsWhenANewOneTakesItsPlace()
    {
        SettingsFixture f;
        // This never succeeds, so a query stays between its tries for as long as the test needs it
        // to.
        f.service.on("getCloudFileCacheSize", [](const cloud::Call& call) {
            DrelIpcResult failed;
            failed.state = 1;
            failed.resultMap["error_msg"] = "MetaData_Unload";
            call.fail(failed);
        });
        // start() gives a number for the callback, which lets the test follow two open queries
        // side by side.
        const int first = f.page.start(kOther + "getCloudFileCacheSize", {});
        f.settle();
        QVERIFY(f.page.callbackTexts(first).isEmpty());
        const int second = f.page.start(kOther + "getCloudFileCacheSize", {});
        // The second query ends the first with an error, so the page is not left with a callback
        // that nobody answers. The second has no answer yet, as it is now the one waiting.
        QCOMPARE(f.page.answer(first)["callstatus"], "error");
        QVERIFY(f.page.callbackTexts(second).isEmpty());

        // Another word for a failure is answered at once.
        f.answer("getCloudFileCacheSize", {{"error_msg", "metadata_unload"}}, false);
        // The second query was still waiting. Its next try meets the new word, which is not one to
        // retry on, and so it ends with an error.
        QCOMPARE(f.page.answer(second)["callstatus"], "error");
        QCOMPARE(f.page.request(kOther + "getCloudFileCacheSize")["callstatus"], "error");
    }

    void radarSourcesAreReadUnderTheNamesThePageWrote()
    {
        SettingsFixture f;
        const QJsonObject read =
            f.page.call(kOther + "getFileRadarItemEnable", {{"itemNames", QJsonArray{"qq", "DESKTOP", "fax"}}});
        QCOMPARE(read["callstatus"], "ok");
        // Sources match whatever their letter case but come back as the page spelled them, and the
        // unknown "fax" is dropped. QJsonObject sorts its keys, so "DESKTOP" comes before "qq".
        QCOMPARE(read["result"].toObject().keys(), (QStringList{"DESKTOP", "qq"}));
        // With no known name left the call is an error, though it still brings an empty result
        // object.
        QCOMPARE(f.page.call(kOther + "getFileRadarSettingsEnable", {{"itemNames", QJsonArray{"fax"}}}),
                 (QJsonObject{{"callstatus", "error"}, {"result", QJsonObject()}}));

        QCOMPARE(f.page.call(kOther + "setFileRadarItemEnable", {{"itemName", "wechat"}, {"enable", false}}),
                 (QJsonObject{{"callstatus", "ok"}}));
        // The event names the source in the handler's own spelling, "Wechat", and not as the page
        // wrote it. Reading it back below shows that the change was kept.
        QCOMPARE(f.page.takeEvent("event.cloudsettings.radarStatusChanged"),
                 (QJsonObject{{"callstatus", "ok"}, {"itemName", "Wechat"}, {"enable", false}}));
        QCOMPARE(f.page.call(kOther + "getFileRadarItemEnable", {{"itemNames", QJsonArray{"Wechat"}}})["result"],
                 (QJsonObject{{"Wechat", false}}));
        QCOMPARE(f.page.call(kOther + "setFileRadarItemEnable", {{"itemName", "fax"}, {"enable", true}})["callstatus"],
                 "error");
    }

    void menuItemsFollowTheirSwitches()
    {
        SettingsFixture f;
        // The first switch bars showing the SendBy item, the second hides UploadToCloud in what is
        // read further down.
        qzr::configs::overrideValue("type.cloud_shellext/drelshellext.sendBy", false);
        qzr::configs::overrideValue("type.cloud_shellext/drelshellext.UploadFile", false);
        f.answer("setRightMenuItemVisible", {});
        QCOMPARE(f.page.call(kOther + "setRightMenuItemVisible", {{"itemName", "SendBy"}, {"visible", true}}),
                 (QJsonObject{{"callstatus", "error"}}));
        f.settle();
        // The refusal shows the person one message and sends the service nothing.
        QCOMPARE(f.core.messages.size(), 1);
        QCOMPARE(f.sent("setRightMenuItemVisible"), 0);
        // The refusal knows the name only as written.
        f.page.request(kOther + "setRightMenuItemVisible", {{"itemName", "sendby"}, {"visible", true}});
        QCOMPARE(f.sentEntries("setRightMenuItemVisible").value("visible"), QString(QChar(1)));

        f.answer("getRightMenuItemVisible",
                 {{"result", R"({"UploadToCloud":{"visible":true,"order":2},"ShareDocument":{"visible":true},)"
                             R"("Other":{"visible":true}})"}});
        const QJsonObject items =
            f.page.request(kOther + "getRightMenuItemVisible", {{"itemNames", QJsonArray{"UploadToCloud"}}})["result"]
                .toObject();
        // The service said visible, but the switch is off: only visible is turned to false, and
        // the order of 2 stays. The two items below have no switch turned off and pass unchanged.
        // They come back although the page asked for UploadToCloud alone, so the reply is not cut
        // to the names asked for.
        QCOMPARE(items["UploadToCloud"], (QJsonObject{{"visible", false}, {"order", 2}}));
        QCOMPARE(items["ShareDocument"], (QJsonObject{{"visible", true}}));
        QCOMPARE(items["Other"], (QJsonObject{{"visible", true}}));
        QCOMPARE(f.sentEntries("getRightMenuItemVisible").value("itemNames"), R"(["UploadToCloud"])");
        // The overrides outlive the fixture, so they are emptied for the tests that follow.
        qzr::configs::overrideValue("type.cloud_shellext/drelshellext.sendBy", {});
        qzr::configs::overrideValue("type.cloud_shellext/drelshellext.UploadFile", {});

        // A switch that changes while the page shows the items tells it to read them again.
        QVERIFY(f.page.eventTexts("event.cloudsettings.rightMenuChanged").isEmpty());
        KicSettings* switches = KCoreApplication::getKicWrapper()->settings();
        switches->setSwitch("drelshellext.ShareFile", "type.cloud_shellext", false);
        // takeEvent() removes the event it finds, and the check above showed that none was there
        // before the switch changed.
        f.page.takeEvent("event.cloudsettings.rightMenuChanged");
        switches->setSwitch("drelshellext.ShareFile", "type.cloud_shellext", true);
    }

    void cloudSyncAsksBeforeItGoesOff()
    {
        SettingsFixture f;
        f.answer("getRoamingMode", {{"roamingmode", "auto"}});
        for (const bool keep : {true, false}) {
            // Made anew in each round, so asked starts at 0 and the old answer is cleared before
            // the next is set.
            RetainAnswer answer(keep);
            const int sent = f.sent("changeRoamingMode");
            f.page.call(kSync + "setCloudFileSyncStatus", {{"autoSync", false}});
            f.settle();
            QCOMPARE(answer.asked, 1);
            QCOMPARE(f.sent("changeRoamingMode"), sent + 1);
            // The mode is sent whichever way the person answers: keeping gives "auto", the mode
            // the service already reported, and not keeping gives "manual".
            QCOMPARE(f.service.calls("changeRoamingMode").last().texts().value(0), keep ? "auto" : "manual");
        }
        // Turning it on asks nothing.
        RetainAnswer answer(false);
        f.page.call(kSync + "setCloudFileSyncStatus", {{"autoSync", true}});
        f.settle();
        QCOMPARE(answer.asked, 0);
        QCOMPARE(f.service.calls("changeRoamingMode").last().texts().value(0), "auto");
    }

    void askingForTheSyncStateMakesThePageReady()
    {
        SettingsFixture f;
        // The sync state comes from the cached login, so the test signs in again with the mode it
        // needs.
        KDrelIpcLoginCache login = test::ScriptedService::signedInUser();
        login.syncMode = "auto";
        f.signIn(login);
        QVERIFY(!f.api->isPageReady());
        QCOMPARE(f.page.call(kSync + "getCloudFileSyncStatus"),
                 (QJsonObject{{"callstatus", "ok"}, {"autoSync", true}}));
        QVERIFY(f.api->isPageReady());

        // Set back so that the next check proves the signed-out call makes the page ready too. A
        // page that waits for this would otherwise stay hidden when nobody is signed in.
        f.api->setPageReady(false);
        f.signOut();
        QCOMPARE(f.page.call(kSync + "getCloudFileSyncStatus"),
                 (QJsonObject{{"callstatus", "error"}, {"errormsg", "user not login"}}));
        QVERIFY(f.api->isPageReady());
        QCOMPARE(f.page.call(kOther + "changeCacheFolderPath"),
                 (QJsonObject{{"callstatus", "error"}, {"errormsg", "user not login"}}));
    }

    void foldersListsTravelAsJsonText()
    {
        SettingsFixture f;
        f.answer("getFolderAutoUpdateType", {{"folderList", "not a list"}});
        // A list that cannot be read as JSON becomes an empty one and not an error.
        QCOMPARE(f.page.request(kDrive + "getCloudFoldersAutoSyncType", {{"folderList", QJsonArray{"7"}}}),
                 (QJsonObject{{"callstatus", "ok"}, {"folderList", QJsonArray()}}));
        QCOMPARE(f.sentEntries("getFolderAutoUpdateType").value("folderList"), R"(["7"])");

        f.answer("updateAutoUpdateFolders", {});
        QCOMPARE(f.page.request(kDrive + "changedAutoSyncCloudFolderList", {{"addFolderList", QJsonArray{"7"}}}),
                 (QJsonObject{{"callstatus", "ok"}}));
        // The page gave only the folders to add. The missing list still travels, as "[]", so the
        // service gets both entries.
        QCOMPARE(f.sentEntries("updateAutoUpdateFolders"),
                 (cloud::TextMap{{"addFolderList", R"(["7"])"}, {"removeFolderList", "[]"}}));

        f.answer("getInfoListFromServer", {{"response", R"({"list":[]})"}});
        QCOMPARE(f.page.request(kDrive + "getInfoListFromServer", {{"parentId", 42}, {"groupId", "9"}}),
                 (QJsonObject{{"callstatus", "ok"}, {"response", R"({"list":[]})"}}));
        // The numeric parent 42 becomes text, and the handler adds a count and an empty after,
        // which asks for the first page. The response goes back to the page as JSON text, not as
        // an object.
        QCOMPARE(f.sentEntries("getInfoListFromServer"),
                 (cloud::TextMap{{"parentId", "42"}, {"groupId", "9"}, {"count", "2500"}, {"after", ""}}));

        f.push(&KDrelEventObject::signal_notifyActionsMapForReadMessage,
               {{"commandline", "NOTIFYAUTOUPDATEFOLDERSCHANGED"}});
        // The service's message becomes an event without data, so the page has to ask again to
        // learn what changed.
        QCOMPARE(f.page.takeEvent("event.cloudsettings.autoUpdateFoldersChanged"), QJsonObject());
    }

    void aFolderOfManyPagesReachesThePageWhole()
    {
        SettingsFixture f;
        // The service's pages, by the name that each comes after.
        const QMap<QString, std::pair<QString, QString>> pages{
            {"", {R"({"list":[{"fileId":"1","name":"a"},{"fileId":"2","name":"b"}]})", "b.txt"}},
            {"b.txt", {R"({"list":[]})", "d.txt"}},
            {"d.txt", {R"({"list":[{"fileId":"5","name":"e"}]})", ""}},
        };
        f.service.on("getInfoListFromServer", [&](const cloud::Call& call) {
            // The walk goes from "" to "b.txt" to "d.txt" and stops at the empty continueAfter.
            // The middle page has no files but still names a next one, so an empty list must not
            // end it.
            const auto [list, next] = pages.value(call.entries().value("after"));
            DrelIpcResult result;
            result.resultMap = {{"response", list.toStdString()}, {"continueAfter", next.toStdString()}};
            call.reply(result);
        });
        const QJsonObject answer = f.page.request(kDrive + "getInfoListFromServer", {{"parentId", 42}});
        QCOMPARE(answer.value("callstatus"), "ok");
        const QJsonArray list = QJsonDocument::fromJson(answer.value("response").toString().toUtf8())["list"].toArray();
        // Two files, none and one, joined in the order of the pages.
        QCOMPARE(list.size(), 3);
        QCOMPARE(list.last()["fileId"], "5");
        QCOMPARE(f.service.calls("getInfoListFromServer").size(), 3);

        // A page that fails fails the whole.
        f.service.on("getInfoListFromServer", [&](const cloud::Call& call) {
            // The first page succeeds and the one after "b.txt" fails, so the page gets an error
            // and not the two files already read.
            if (!call.entries().value("after").isEmpty())
                return call.fail("gone");
            DrelIpcResult result;
            result.resultMap = {{"response", pages.value("").first.toStdString()}, {"continueAfter", "b.txt"}};
            call.reply(result);
        });
        QCOMPARE(f.page.request(kDrive + "getInfoListFromServer", {{"parentId", 42}}).value("callstatus"), "error");
    }
};

NARVBOX_TEST(SettingsHandlersTest)
#include "settings_handlers_test.moc"
