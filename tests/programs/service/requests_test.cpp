/*
 * Calls the service over the test cloud the way its clients do and checks the exact entries, error
 * codes and notification marks that come back. A request goes out as a string list, a filled
 * argument struct or a generic text map, and small helpers bring the answers to a form that can be
 * compared. The test functions share one cloud object, which is reset after each, so none may
 * count on files, quota or sign-in from another. The last one depends on its order of steps:
 * transfers must end while the transfer page is hidden before there is a mark to clear.
 */
#include "schema/task_codes.h"
#include "support/base/files.h"
#include "support/cloud/cloud.h"
#include "support/desktop/fake_desktop.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace narv::drel;
using service::ErrorCode;

/// The real service's answers to the pages' smaller requests and to command lines, and the marks that it keeps of
/// what the person has not looked at.
class RequestsTest : public QObject
{
    Q_OBJECT

    // The service that the first call starts opens what it shows with the fake.
    test::FakeDesktop m_desktop;
    // Members are built in the order they are declared and destroyed in reverse, so the fake
    // desktop is there before the cloud object and outlives it.
    test::Cloud m_cloud;

    // Reduces the answer to its plain outcome, so that command lines can be checked by ok, state
    // and message alone.
    test::Answer<StatusResult> command(const QString& line)
    {
        NarvBoxAsynCommandLineArg arg;
        arg.commandline = line.toStdString();
        return test::outcomeOf(m_cloud.call<NarvBoxAsynCommandLineResult>("narvBoxAsynCommandLine", arg));
    }

    // The state travels as text, so it is compared with the word "true", and other text counts as
    // unmarked.
    bool marked(const QString& tab)
    {
        return m_cloud.call<KRpcResponse>("getTabNotifyingState", QStringList{tab}).value("state") == "true";
    }

    /// The entries of a generic request's answer, or of a string-list request's.
    cloud::TextMap generic(const QString& method, const cloud::TextMap& entries = {})
    {
        const auto answer = m_cloud.ask(method, entries);
        // A failure becomes a map with the single entry "failed", which equals none of the
        // expected maps; a comparison then fails and prints the service's message.
        return answer.ok ? cloud::toQt(answer.resultMap) : cloud::TextMap{{"failed", answer.message.c_str()}};
    }
    cloud::TextMap listed(const QString& method, const QStringList& arguments = {})
    {
        const auto answer = m_cloud.call<KRpcResponse>(method, arguments);
        return answer.ok ? static_cast<const KRpcResponse&>(answer) : cloud::TextMap{{"failed", "?"}};
    }

private slots:
    // Qt Test runs this after each test function, also after one that a failed check ended early.
    void cleanup() { m_cloud.reset(); }

    void answersWithWhatTheAccountHas()
    {
        // This figure comes back below as the "filesize_limit" of the account's privileges.
        m_cloud.setQuota(5000);
        const auto file = m_cloud.upload("a.txt", "a");
        // The "data" entry is JSON inside a text value, so it is parsed before its parts are read.
        // A missing "vips" would be undefined, not an empty array, and would fail. The server's
        // time changes from run to run and is only held to be positive.
        const auto vipExpiry = [](const cloud::TextMap& answer) {
            const QJsonObject data = QJsonDocument::fromJson(answer.value("data").toUtf8()).object();
            return answer.value("result") == "ok" && answer.value("ResultCode") == "0" && data["vips"] == QJsonArray()
                   && data["server_time"].toDouble() > 0;
        };
        // The header asks in the generic form, the message router as a string list.
        QVERIFY(vipExpiry(generic("getVipExpireInfo")));
        QVERIFY(vipExpiry(listed("getVipExpireInfo")));
        QCOMPARE(generic("getUserPrivilegeData", {{"userId", m_cloud.proxy().loginInfo().userId}}),
                 cloud::TextMap({{"filesize_limit", "5000"}}));
        // Whole maps are compared, so an entry too many fails as well as one missing.
        QCOMPARE(generic("checkCloudFileCopyAuthority", {{"id", file.id.c_str()}, {"groupId", file.groupId.c_str()}}),
                 cloud::TextMap({{"canCopy", "true"}, {"id", file.id.c_str()}}));
        QCOMPARE(generic("getVipUpgradeBtnRecommandInfo"), cloud::TextMap({{"result", "ok"}}));
        // An empty map means success without entries, since a failure would have left "failed" in
        // it.
        QCOMPARE(listed("changeRoamingMode", QStringList{"manual", "Cloud", "false", "cloudsetting"}),
                 cloud::TextMap());
        // Reads back the first argument of the change above, which shows that the change took hold
        // and was not merely accepted.
        QCOMPARE(listed("getRoamingMode").value("roamingmode"), "manual");

        QueryDesktopSyncSwitchStateArg desktop;
        desktop.userId = m_cloud.proxy().loginInfo().userId.toStdString();
        const auto switchState =
            m_cloud.call<QueryDesktopSyncSwitchStateResult>("queryDesktopSyncSwitchState", desktop);
        QVERIFY(switchState.ok && !switchState.switchOn);

        // The cloud drive on this computer shows the folder.
        const auto folder = m_cloud.createFolder("Shown");
        QVERIFY(m_cloud.call("openCloudFolder", QStringList{"", folder.id.c_str()}).ok);
        QCOMPARE(m_desktop.next(), QString::fromStdString(folder.cache));
    }

    void refusesWhatOnlyAnOnlineAccountOrAWindowCouldDo()
    {
        ShowResolveFileConflictDlgArg conflict;
        // A file that exists, so that the dialog request below is refused as Failed for its own
        // sake and not as NotFound for an unknown id.
        conflict.fileId = m_cloud.upload("b.txt", "b").id;
        // The calls run while this array is filled, from top to bottom; the loop after it only
        // looks at the stored outcomes.
        const std::pair<test::Answer<StatusResult>, ErrorCode> cases[] = {
            {m_cloud.call("changeRoamingMode", QStringList{"sometimes"}), ErrorCode::InvalidArgument},
            {test::outcomeOf(m_cloud.ask("getCompanyVipInfo")), ErrorCode::NotFound},
            {test::outcomeOf(m_cloud.ask("showHasBeenSentToShareFolderDlg", {{"fileid", conflict.fileId.c_str()}})),
             ErrorCode::Failed},
            {test::outcomeOf(m_cloud.ask("exitSelectMode", {{"callFrom", "sendToShareFolder"}})), ErrorCode::Failed},
            {test::outcomeOf(m_cloud.ask("checkCloudFileCopyAuthority", {{"id", "999999"}})), ErrorCode::NotFound},
            {m_cloud.call("openCloudFolder", QStringList{"", "999999"}), ErrorCode::NotFound},
            {m_cloud.call("removeCloudFolder", QStringList{"999999", "1"}), ErrorCode::NotFound},
            {m_cloud.call("getTabNotifyingState", QStringList()), ErrorCode::InvalidArgument},
            {m_cloud.call("cmdNotify", QStringList{"somethingelse"}), ErrorCode::UnknownMethod},
        };
        for (const auto& [answer, code] : cases) {
            QVERIFY(!answer.ok && !answer.message.empty());
            QCOMPARE(ErrorCode(answer.state), code);
        }
        // The same method with an argument that it knows succeeds, so the UnknownMethod above was
        // about the argument.
        QVERIFY(m_cloud.call("cmdNotify", QStringList{"cancelsilent"}).ok);
    }

    void theMethodListNamesWhatTheServiceAnswersAlsoToNobody()
    {
        // Signing out comes first, so the list has to be answered without an account.
        m_cloud.signOut();
        const auto answer = m_cloud.ask("getMethodList");
        QVERIFY(answer.ok);
        const std::vector<std::string>& names = answer.resultList;
        // The order is that of std::string, by bytes, in which capitals come before small letters.
        QVERIFY(std::is_sorted(names.begin(), names.end()));
        // A few samples instead of the whole list, so that a new method does not break the test.
        for (const char* name : {"getMethodList", "getSyncFolderCount", "getCompanyUserAllocatedSpaceInfo"})
            QVERIFY2(std::find(names.begin(), names.end(), name) != names.end(), name);
        // What an online account alone could do is not among them.
        QVERIFY(std::find(names.begin(), names.end(), "showUpgradeVip") == names.end());
    }

    void commandLinesAreLookedUpByTheirFirstSwitch()
    {
        // A switch needs a leading slash or dash, ignores case and takes its value after "=" or
        // ":"; a later unknown switch does no harm. An unknown value of fileTransfer counts as an
        // unknown method, while a known switch with unsuitable arguments is an invalid argument.
        const std::pair<QString, ErrorCode> cases[] = {
            {"/fileTransfer=hideTransferUI", ErrorCode::None},
            {"-FILETRANSFER:showTransferUI /extra", ErrorCode::None},
            {"/ClearAllTrayUnread=TeamFile /MessageType=", ErrorCode::None},
            {"/openNothing /type=1", ErrorCode::UnknownMethod},
            {"/fileTransfer=explode", ErrorCode::UnknownMethod},
            {"fileTransfer=showTransferUI", ErrorCode::UnknownMethod},
            {"", ErrorCode::UnknownMethod},
            {"/ClearAllTrayUnread /MessageType=x", ErrorCode::InvalidArgument},
        };
        for (const auto& [line, code] : cases) {
            const auto outcome = command(line);
            QVERIFY2(outcome.ok == (code == ErrorCode::None), qPrintable(line));
            QCOMPARE(ErrorCode(outcome.state), code);
            // A message is there exactly when the command was refused.
            QCOMPARE(outcome.message.empty(), outcome.ok);
        }
    }

    void transfersThatEndUnseenMarkTheTabUntilThePersonLooks()
    {
        QVERIFY(command("/fileTransfer=showTransferUI").ok);
        m_cloud.upload("seen.txt", "a");
        m_cloud.upload("marker.txt", "m");
        // A mark that should not come cannot be waited for, so the state is read once, after both
        // uploads.
        QVERIFY(!marked("FileTransfer"));

        QVERIFY(command("/fileTransfer=hideTransferUI").ok);
        m_cloud.upload("unseen.txt", "b");
        // The mark may appear some time after the upload call has returned, hence the wait.
        QVERIFY(test::waitFor([&] { return marked("FileTransfer"); }));
        // A mark stays while the service is away.
        m_cloud.stop();
        // This call starts the service again, so the mark must come from what was kept and not
        // from the memory of the stopped process.
        QVERIFY(marked("FileTransfer"));

        // Each way of clearing it: the tab, the tray with and without the detail, and the transfer page.
        QVERIFY(m_cloud.call("clearTabNotifyingState", QStringList{"FileTransfer"}).ok);
        QVERIFY(!marked("FileTransfer"));
        m_cloud.upload("unseen.txt", "c");
        // With a quota of 1, the nine bytes of large.txt cannot go up, so this transfer ends in an
        // error beside the finished one before it.
        m_cloud.setQuota(1);
        test::writeFile(test::homePath("large.txt"), "too large");
        m_cloud.waitForEnd(m_cloud.startUpload(test::homePath("large.txt")).taskId);
        QVERIFY(command("/ClearAllTrayUnread=FileTransfer /MessageType=finish").ok);
        // Clearing "finish" leaves the mark of the failed transfer, so the tab stays marked until
        // "error" is cleared too.
        QVERIFY(test::waitFor([&] { return marked("FileTransfer"); }));
        QVERIFY(command("/ClearAllTrayUnread=FileTransfer /MessageType=error").ok);
        QVERIFY(!marked("FileTransfer"));
        // Room again, or the uploads that follow would fail as large.txt did.
        m_cloud.setQuota(1'000'000);
        m_cloud.upload("unseen.txt", "d");
        QVERIFY(test::waitFor([&] { return marked("FileTransfer"); }));
        QVERIFY(command("/ClearAllTrayUnread=FileTransfer /MessageType=").ok);
        QVERIFY(!marked("FileTransfer"));
        m_cloud.upload("unseen.txt", "e");
        QVERIFY(test::waitFor([&] { return marked("FileTransfer"); }));
        QVERIFY(command("/fileTransfer=clearErrorAndFinishStatus").ok);
        QVERIFY(!marked("FileTransfer"));
    }
};

NARVBOX_TEST(RequestsTest)
#include "requests_test.moc"
