/*
 * Sends the person's settings to the service as the pages would, and checks what it answers, keeps
 * and announces. get() and set() wrap one call each; a test writes through set(), often stops the
 * service, then reads through get() or the raw JSON of an answer. Pushes come on their own time,
 * so init() gathers those of three switches in m_pushed, and the tests wait for them with
 * QTRY_COMPARE. The tests share one m_cloud, which cleanup() resets, so each test begins with the
 * settings at their first values.
 */
#include "platform/os/desktop_entry.h"
#include "platform/runtime/registry.h"
#include "support/base/files.h"
#include "support/cloud/cloud.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

/// How the pages send a switch: one byte.
const QString kOn(QChar(1));
// One null character, not an empty string: QString keeps its length of 1, so switching off differs
// from sending no value.
const QString kOff(QChar(0));

} // namespace

/// The person's settings as the real service keeps them: stored, read back after a restart, told to every client
/// when they change, and carried out where this desktop can.
class SettingsTest : public QObject
{
    Q_OBJECT

    test::Cloud m_cloud;
    /// "commandline value" of each settings push.
    QStringList m_pushed;

    // Gives one entry of the answer, or "failed" when the call is refused, so that a comparison
    // then shows the refusal instead of an odd value.
    QString get(const QString& method, const QString& entry)
    {
        const auto answer = m_cloud.ask(method);
        return answer.ok ? cloud::entry(answer.resultMap, entry.toStdString()) : "failed";
    }

    // Tells whether the service accepted the call, not whether anything changed: repeating a value
    // is accepted too. The tests that expect a refusal also log its message.
    bool set(const QString& method, const cloud::TextMap& entries)
    {
        const auto answer = m_cloud.ask(method, entries);
        if (!answer.ok)
            qInfo() << method << "failed:" << QString::fromStdString(answer.message);
        return answer.ok;
    }

private slots:
    void init()
    {
        m_pushed.clear();
        connect(m_cloud.events(), &KDrelEventObject::signal_notifyActionsMapForReadMessage, this,
                [this](const QMap<QString, QString>& push) {
                    // Pushes with none of these entries are passed over, so a test can compare the
                    // whole of m_pushed without listing unrelated ones.
                    for (const char* entry : {"messageflick", "realTimeUpload", "switch"}) {
                        if (push.contains(entry))
                            m_pushed << push.value("commandline") + ' ' + push.value(entry);
                    }
                });
    }

    void cleanup()
    {
        // Cuts the connections that a test made itself as well, since they too have this object as
        // their receiver. Their lambdas hold references to locals of the finished test, so this
        // has to come before the reset, during which a push could still arrive.
        disconnect(m_cloud.events(), nullptr, this, nullptr);
        m_cloud.reset();
    }

    void switchesOutliveARestart()
    {
        struct Case
        {
            // The setter and the getter may name the same setting differently: what goes in as
            // "status" can come back as "result".
            const char* setter;
            const char* entry;
            QString value;
            const char* getter;
            const char* answer;
            const char* expected;
        };
        // A switch sent as one byte is answered as a word: kOn for "autoRun" comes back as "true",
        // kOff for "messageflick" as "false".
        const Case cases[] = {
            {"setToDeleteFileSwitchStatus", "status", "false", "getToDeleteFileSwitchStatus", "result", "false"},
            {"setToDeleteFileGuidePopStatus", "status", "false", "getToDeleteFileGuidePopStatus", "result", "false"},
            {"setLocalBatchDeleteWidgetSwitchStatus", "status", "false", "getLocalBatchDeleteWidgetSwitchStatus",
             "result", "false"},
            {"setCloudDiskEntryVisible", "visible", "false", "getCloudDiskEntryVisible", "visible", "false"},
            {"setNarvBoxMiniAutoRunStatus", "autoRun", kOn, "getNarvBoxMiniAutoRunStatus", "autoRun", "true"},
            {"setNarvBoxStartWithNarv", "startWithNarv", kOn, "getNarvBoxStartWithNarv", "startWithNarv", "true"},
            {"setNarvBoxMessageFlickStatus", "messageflick", kOff, "getNarvBoxMessageFlickStatus", "messageflick",
             "false"},
            {"setTransBubbleFrequncy", "frequncy", "3", "getTransBubbleFrequncy", "frequncy", "3"},
        };
        // Everything is set before the one stop below, so the test also shows that no setter
        // undoes the value of another.
        for (const Case& each : cases)
            QVERIFY2(set(each.setter, {{each.entry, each.value}}), each.setter);
        // This call takes its values by position, not by name. Only the first, the mode, is read
        // back below.
        QVERIFY(m_cloud.call("changeRoamingMode", QStringList{"auto", "Cloud", "false", "cloudsetting"}).ok);

        m_cloud.stop();
        for (const Case& each : cases)
            QCOMPARE(get(each.getter, each.answer), each.expected);
        QCOMPARE(get("getRoamingMode", "roamingmode"), "auto");
        // The client learns the mode from its login info, which may follow later than the answers,
        // so this waits.
        QTRY_COMPARE(m_cloud.proxy().loginInfo().syncMode, "auto");
    }

    void aFlagThatIsNeitherOnNorOffChangesNothing()
    {
        QVERIFY(!set("setNarvBoxMessageFlickStatus", {{"messageflick", "maybe"}}));
        // A missing entry is refused just like an unreadable one; it does not count as off.
        QVERIFY(!set("setNarvBoxMessageFlickStatus", {}));
        // "true" and "manual" are the values before anybody sets them, which is why the restart
        // test sets "false" and "auto".
        QCOMPARE(get("getNarvBoxMessageFlickStatus", "messageflick"), "true");
        QVERIFY(!m_cloud.call("changeRoamingMode", QStringList{"sometimes"}).ok);
        QCOMPARE(get("getRoamingMode", "roamingmode"), "manual");
    }

    void driveEntriesAreKeptByAccountAndCompanyAndAnnounced()
    {
        int announced = 0;
        connect(m_cloud.events(), &KDrelEventObject::signal_notifyActionsMapForReadMessage, this,
                [&](const QMap<QString, QString>& push) {
                    // The comparison adds 1 for a matching push and 0 for another.
                    announced += push.value("commandline") == "notifyCloudDiskEntryStateChanged";
                });
        const QString user = m_cloud.call<KRpcResponse>("getLoginInfo").value("userId");
        const cloud::TextMap company{
            {"userId", user}, {"companyId", "7"}, {"companyName", "Acme"}, {"visible", "true"}};
        QVERIFY(set("setDriveCloudDiskEntryVisible", company));
        // The same entry again is accepted but announces nothing.
        QVERIFY(set("setDriveCloudDiskEntryVisible", company));
        cloud::TextMap hidden = company;
        hidden.insert("visible", "false");
        QVERIFY(set("setDriveCloudDiskEntryVisible", hidden));
        QVERIFY(set("setCloudDiskEntryVisible", {{"visible", "false"}}));
        // Without a user and a company there is no entry to keep, so the call is refused.
        QVERIFY(!set("setDriveCloudDiskEntryVisible", {{"visible", "true"}}));

        m_cloud.stop();
        const auto answer = m_cloud.ask("getDriveCloudDiskEntryVisible", {{"userId", user}});
        const QJsonArray entries = QJsonDocument::fromJson(QByteArray::fromStdString(answer.resultText)).array();
        // User and company together make the key: hiding the entry replaced the visible one
        // instead of adding a second.
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries.first()["companyName"], "Acme");
        QCOMPARE(entries.first()["visible"], false);
        // Four calls were accepted and three announced: the new entry, its hiding and the general
        // switch. The repeat and the refused call add none.
        QCOMPARE(announced, 3);
    }

    void automaticStartIsTheDesktopsAutostartEntry()
    {
        const QString entry = os::autostartEntryPath("narvbox");
        QCOMPARE(get("getNarvBoxAutoRunStatus", "autoRun"), "false");

        QVERIFY(set("setNarvBoxAutoRunStatus", {{"autoRun", kOn}}));
        QVERIFY(test::readFile(entry).contains("Exec="));
        QVERIFY(test::readFile(entry).contains("/narvbox"));
        QCOMPARE(get("getNarvBoxAutoRunStatus", "autoRun"), "true");

        QVERIFY(set("setNarvBoxAutoRunStatus", {{"autoRun", kOff}}));
        // Off means that the file is gone, not that it stays with a mark in it.
        QVERIFY(!QFile::exists(entry));
        QCOMPARE(get("getNarvBoxAutoRunStatus", "autoRun"), "false");
    }

    void realChangesArePushedOnce()
    {
        QVERIFY(set("setNarvBoxMessageFlickStatus", {{"messageflick", kOff}}));
        QVERIFY(set("setNarvBoxMessageFlickStatus", {{"messageflick", kOff}}));
        QVERIFY(set("setRealTimeUploadState", {{"realTimeUpload", "false"}}));
        // set() serves here for a getter, as only its success matters. The value is answered by a
        // push, so the third line comes though nothing changed.
        QVERIFY(set("getRealTimeUploadStateAsync", {}));
        QTRY_COMPARE(m_pushed, (QStringList{"notifyNarvBoxMessageFlickStatusChanged false",
                                            "notifyRealTimeUploadSwitchStateUpdate false",
                                            "notifyRealTimeUploadSwitchStateUpdate false"}));
    }

    void whoeverChangesSharingByDraggingItIsHeardOf()
    {
        // An answered call shows that the service is running before the values change without it
        // being asked.
        QVERIFY(m_cloud.ask("getNarvBoxMessageFlickStatus").ok);
        const qzr::RegistryKey settings = qzr::RegistryKey::cloud().child("usercenter");
        settings.setValue("dragShareEngine21", "true");
        settings.setValue("dragShareSwitch21", "link");
        qzr::RegistryKey::flush();
        // Two values are written but one push comes. "link" gives true, and below "local" gives
        // false while the other value stays as it is.
        QTRY_COMPARE(m_pushed, QStringList{"shareAndSendSwitch true"});
        settings.setValue("dragShareSwitch21", "local");
        qzr::RegistryKey::flush();
        QTRY_COMPARE(m_pushed, (QStringList{"shareAndSendSwitch true", "shareAndSendSwitch false"}));
    }

    void contextMenuItemsAreKeptByName()
    {
        QVERIFY(set("setRightMenuItemVisible", {{"itemName", "SendBy"}, {"visible", kOff}}));
        QVERIFY(!set("setRightMenuItemVisible", {{"itemName", "Unknown"}, {"visible", kOff}}));
        // The unknown name is left out of the answer without failing the call, unlike in the
        // setter above.
        const auto answer =
            m_cloud.ask("getRightMenuItemVisible", {{"itemNames", R"(["SendBy", "ShareDocument", "Unknown"])"}});
        const QJsonObject items = QJsonDocument::fromJson(cloud::entry(answer.resultMap, "result").toUtf8()).object();
        QCOMPARE(items.keys(), (QStringList{"SendBy", "ShareDocument"}));
        // The default is the opposite of what is expected, here and in the next check, so a
        // missing or non-boolean value fails the test.
        QCOMPARE(items["SendBy"]["visible"].toBool(true), false);
        QCOMPARE(items["ShareDocument"]["visible"].toBool(false), true);
    }

    void theCacheKeepsAutomaticFoldersCurrent()
    {
        const auto folder = m_cloud.createFolder("Auto");
        const auto other = m_cloud.createFolder("Other");
        m_cloud.upload("a.txt", "1", folder);
        const QString cached = QString::fromStdString(folder.cache);
        int pushes = 0;
        connect(m_cloud.events(), &KDrelEventObject::signal_notifyActionsMapForReadMessage, this,
                [&](const QMap<QString, QString>& push) {
                    pushes += push.value("commandline") == "notifyAutoUpdateFoldersChanged";
                });
        const QString added = QStringLiteral(R"([{"fileId": "%1"}])").arg(folder.fileId.c_str());
        QVERIFY(set("updateAutoUpdateFolders", {{"addFolderList", added}}));
        // Adding the folder a second time is accepted, but it counts as no change: pushes stays at
        // 1.
        QVERIFY(set("updateAutoUpdateFolders", {{"addFolderList", added}}));
        // The file was uploaded before the folder became automatic, so adding a folder also
        // fetches what it already holds.
        QTRY_COMPARE(test::readFile(cached + "/a.txt"), "1");
        QCOMPARE(pushes, 1);

        m_cloud.upload("a.txt", "2", folder);
        m_cloud.upload("b.txt", "b", folder);
        m_cloud.upload("c.txt", "c", other);
        QTRY_COMPARE(test::readFile(cached + "/a.txt"), "2");
        QTRY_COMPARE(test::readFile(cached + "/b.txt"), "b");
        // That a file stays away cannot be waited for, so this looks only after both files of the
        // automatic folder have arrived.
        QVERIFY(!QFile::exists(QString::fromStdString(other.cache) + "/c.txt"));

        m_cloud.stop();
        // One id is sent as a string and the other as a number; the service takes both and answers
        // in the order asked.
        const QString asked = QStringLiteral("[\"%1\", %2]").arg(folder.fileId.c_str(), other.fileId.c_str());
        const auto types = m_cloud.ask("getFolderAutoUpdateType", {{"folderList", asked}});
        const QJsonArray folders =
            QJsonDocument::fromJson(cloud::entry(types.resultMap, "folderList").toUtf8()).array();
        QCOMPARE(folders.size(), 2);
        QCOMPARE(folders[0]["autoUpdateType"].toInt(), 1);
        QCOMPARE(folders[1]["autoUpdateType"].toInt(), 0);
        const auto listed = m_cloud.ask("getInfoListFromServer", {{"parentId", QString::fromStdString(folder.parentId)},
                                                                  {"groupId", QString::fromStdString(folder.groupId)}});
        // Compares the raw text, so it needs "autoUpdateType" directly before "fileId" and no
        // spaces between them.
        QVERIFY(cloud::entry(listed.resultMap, "response")
                    .contains("\"autoUpdateType\":1,\"fileId\":\"" + QString(folder.fileId.c_str())));
        QVERIFY(cloud::entry(m_cloud.ask("getSpecialInfoList").resultMap, "response").contains("\"name\""));

        QVERIFY(set("updateAutoUpdateFolders", {{"removeFolderList", added}}));
        QTRY_COMPARE(pushes, 2);
    }

    void theFoldersOfAFolderComeAPageAtATime()
    {
        const auto top = m_cloud.createFolder("Paged");
        for (const QString name : {"a", "b", "c"})
            m_cloud.createFolder(name, top);
        m_cloud.upload("b.txt", "a file is no folder, but takes its place in a page", top);
        // Gives the names of the folders in one page of two, and the name to send as "after" for
        // the next page, empty when nothing follows.
        const auto page = [&](const QString& after) {
            const auto answer =
                m_cloud.ask("getInfoListFromServer",
                            {{"parentId", QString::fromStdString(top.fileId)}, {"count", "2"}, {"after", after}});
            QStringList names;
            for (const QJsonValue& folder :
                 QJsonDocument::fromJson(cloud::entry(answer.resultMap, "response").toUtf8())["list"].toArray())
                names << folder["name"].toString();
            return std::pair(names, cloud::entry(answer.resultMap, "continueAfter"));
        };
        QCOMPARE(page(""), std::pair(QStringList{"a", "b"}, QString("b")));
        // After "b" come b.txt and c, which fill the page of two. The file is not listed, so one
        // name is left, and nothing follows it.
        QCOMPARE(page("b"), std::pair(QStringList{"c"}, QString()));
        // Without a count, the whole folder.
        const auto whole = m_cloud.ask("getInfoListFromServer", {{"parentId", QString::fromStdString(top.fileId)}});
        QCOMPARE(QJsonDocument::fromJson(cloud::entry(whole.resultMap, "response").toUtf8())["list"].toArray().size(),
                 3);
    }

    void whatThisDesktopLacksIsSaidSo()
    {
        QCOMPARE(get("isNeedRepairOverlayIcon", "needRepair"), "false");
        QCOMPARE(get("supportToDeleteFileWidget", "result"), "false");
        narv::drel::GetWorkspaceStatusArg arg;
        arg.statusList = {"active"};
        QCOMPARE(m_cloud.call<GetWorkspaceStatusResult>("getWorkspaceStatus", arg).workspaceId, "");
        m_cloud.setAccount({{"companyId", "42"}});
        // The argument is the same as before; the account's company alone makes the difference.
        QCOMPARE(m_cloud.call<GetWorkspaceStatusResult>("getWorkspaceStatus", arg).workspaceId, "42");
    }
};

NARVBOX_TEST(SettingsTest)
#include "settings_test.moc"
