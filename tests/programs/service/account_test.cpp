/*
 * Puts the real service through signing in and out, changes of its account file, bad requests,
 * broken input, and its start and end. The tests compare its answers with what it leaves outside
 * itself: settings, a named lock, files and processes. A call starts the service when none is
 * running, so stop() followed by a call amounts to a restart, and several tests rely on that to
 * see what survives one.
 */
#include "platform/cloud/connection.h"
#include "platform/cloud/service_link.h"
#include "platform/os/local_file.h"
#include "platform/os/named_lock.h"
#include "platform/os/paths.h"
#include "platform/runtime/settings.h"
#include "schema/task_codes.h"
#include "support/base/files.h"
#include "support/base/profile.h"
#include "support/cloud/cloud.h"

#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QStorageInfo>
#include <QTimer>
#include <QtEndian>

#include <csignal>

using namespace narv::drel;
using service::ErrorCode;

namespace {

QString setting(const QString& key)
{
    return qzr::KVIREDerizSettings().value(key).toString();
}

// The signed-in state also shows as a named lock, which can be looked up without a call that would
// start the service.
bool signedInMarkExists()
{
    return os::NamedLock::exists("__#_DREL LOGIN STATUS KEY_#__");
}

} // namespace

/// The real service: its account, its life and what it makes of bad requests.
class AccountTest : public QObject
{
    Q_OBJECT

    test::Cloud m_cloud;

private slots:
    // Qt Test runs this after each test, failed ones included, so every test begins with a fresh
    // cloud.
    void cleanup() { m_cloud.reset(); }

    void signsInAtFirstAndRemembersSigningOut()
    {
        // Nothing has called signIn() yet: the first request alone has to bring up a service that
        // is signed in.
        const auto info = m_cloud.call<KRpcResponse>("getLoginInfo");
        const QString userId = m_cloud.proxy().loginInfo().userId;
        QVERIFY(m_cloud.proxy().isLogined() && signedInMarkExists());
        QCOMPARE(info["userId"], userId);
        QCOMPARE(info["loginInfo"].split('|').size(), 5);
        QCOMPARE(setting("userinfo/userid"), userId);
        QCOMPARE(setting("usertype"), "20");
        QVERIFY(m_cloud.names().isEmpty());
        m_cloud.createFolder("Mine");

        m_cloud.signOut();
        // With the service stopped, the next call meets a new process. That one can know of the
        // signing out only from what was stored.
        m_cloud.stop();
        const auto refused = m_cloud.call("getInfoList", GetInfoListArg());
        QVERIFY(!refused.ok && !m_cloud.proxy().isLogined() && !signedInMarkExists());
        QCOMPARE(ErrorCode(refused.state), ErrorCode::NotSignedIn);
        QCOMPARE(setting("userinfo/userid"), "");

        // Signing in again gives the same user id and finds the folder "Mine", so signing out
        // removed no files.
        m_cloud.signIn();
        QCOMPARE(m_cloud.proxy().loginInfo().userId, userId);
        QCOMPARE(m_cloud.names(), QStringList{"Mine"});
    }

    // The programs watch the settings that the service shares with them, and a start that changes none of them leaves
    // their files as they are: a write of each, synced, came before the first answer.
    void aStartThatChangesNothingWritesNoSettings()
    {
        // The first start may write its settings; only the second one, measured below, has to
        // leave them alone.
        m_cloud.ask("getSyncFolderCount");
        m_cloud.stop();
        QStringList files;
        for (const auto& key : {qzr::RegistryKey::cloud(), qzr::RegistryKey::plugins()})
            files << key.syncedFile();
        const auto stamps = [&] {
            QStringList found;
            for (const QString& file : files) {
                const auto stamp = os::fileStamp(file);
                // The inode shows a file that was replaced and the time one that was rewritten in
                // place. A missing file gives an empty text, so its creation would show as well.
                found << (stamp ? QStringLiteral("%1 %2").arg(stamp->inode).arg(stamp->modifiedNs) : QString());
            }
            return found;
        };
        // Taken while no service runs, so nothing can write between this and the start that is
        // measured.
        const QStringList before = stamps();
        // As the first answer comes; the storage figures, whose space changes with the disk's, follow a second later.
        QVERIFY(m_cloud.ask("getSyncFolderCount").ok);
        QCOMPARE(stamps(), before);
        qzr::KVIREDerizSettings messages;
        // The settings do hold the message groups, so the stamps did not stay equal merely because
        // nothing was ever written.
        messages.beginGroup("msgcenter/msgConfigs/notify");
        QVERIFY(!messages.childGroups().isEmpty());
    }

    void followsItsAccountFile()
    {
        m_cloud.upload("a", "12345");
        QVERIFY(!m_cloud.ask("getCompanySpaceWithApp").ok);
        // The spy has to listen before the account file changes, or the signal could pass unseen.
        QSignalSpy membership(m_cloud.events(), &KDrelEventObject::signal_vipInfoChanged);

        // The service picks the file up while it runs. The member type 20 becomes 10, and the
        // company id turns the account into a company's, which makes the request refused above
        // succeed.
        test::writeFile(os::paths::configDir() + "/account.json",
                        R"({"member": false, "companyId": "77", "quota": 9})");
        QVERIFY(test::waitFor([&] { return !membership.isEmpty(); }));
        QCOMPARE(membership[0][0].toMap()["oldUserType"], "20");
        QCOMPARE(setting("usertype") + ',' + setting("multi_usertype"), "10,100");
        QVERIFY(m_cloud.proxy().loginInfo().companyAccount);
        // The numbers come from this test: company 77, the quota of 9 and the five bytes of
        // "12345".
        QCOMPARE(cloud::entry(m_cloud.ask("getCompanySpaceWithApp").resultMap, "response"),
                 R"({"comp_id":77,"total":9,"usage":5})");
        const QString remembered = "usercenter/" + m_cloud.proxy().loginInfo().userId + "/totalsize";
        QVERIFY(test::waitFor([&] { return setting(remembered) == "9"; }));

        // The name comes with the login record, and without the file the defaults hold again.
        test::writeFile(os::paths::configDir() + "/account.json", R"({"name": "Ada", "quota": 9})");
        QVERIFY(test::waitFor([&] { return m_cloud.proxy().loginInfo().userName == "Ada"; }));
        QVERIFY(QFile::remove(os::paths::configDir() + "/account.json"));
        QVERIFY(test::waitFor([&] { return m_cloud.proxy().loginInfo().userName != "Ada"; }));
        const auto storage = m_cloud.call<KRpcResponse>("getStorageInfo", QStringList{"0"});
        QCOMPARE(storage["onDisk"], "1");
        // Without a quota the space is what the store holds and what the disk has free for this user beside it.
        const qint64 free = storage["totalSize"].toLongLong() - storage["usedSize"].toLongLong();
        const qint64 disk = QStorageInfo(os::paths::dataDir()).bytesAvailable();
        // Other programs may write to the disk between the two measurements, so a difference of
        // less than 256 MiB is accepted.
        QVERIFY2(std::abs(free - disk) < 256 * 1024 * 1024, qPrintable(QStringLiteral("%1 %2").arg(free).arg(disk)));
        QVERIFY(!m_cloud.proxy().loginInfo().companyAccount);
    }

    void refusesWhatItCannotDo()
    {
        GetInfoListArg foreign;
        foreign.userId = "somebody else";
        NarvBoxAsynCommandLineArg command;
        command.commandline = "/openNothing /type=1";
        // The calls are made while this table is built, so all the answers are in before the first
        // is checked. An argument of the wrong shape gives InvalidArgument, while an empty
        // RemoveArg has the right shape but names no file and gives NotFound.
        const std::pair<test::Answer<StatusResult>, ErrorCode> cases[] = {
            {m_cloud.call("turnOnNothing"), ErrorCode::UnknownMethod},
            {test::outcomeOf(m_cloud.ask("noSuchMethod")), ErrorCode::UnknownMethod},
            {test::outcomeOf(m_cloud.call<NarvBoxAsynCommandLineResult>("narvBoxAsynCommandLine", command)),
             ErrorCode::UnknownMethod},
            {m_cloud.call("remove", QStringList{"not the structure"}), ErrorCode::InvalidArgument},
            {m_cloud.call("remove", RemoveArg()), ErrorCode::NotFound},
            {m_cloud.call("rename", RenameArg()), ErrorCode::NotFound},
            {m_cloud.call("uploadFileToCloud", UploadFileArg()), ErrorCode::InvalidArgument},
            {m_cloud.call("cancelTask", QStringList{"7"}), ErrorCode::NotFound},
            {m_cloud.call("getInfoList", foreign), ErrorCode::AccessDenied},
        };
        for (const auto& [answer, code] : cases) {
            QVERIFY(!answer.ok && !answer.message.empty());
            QCOMPARE(ErrorCode(answer.state), code);
        }
    }

    void garbageEndsOnlyItsOwnConnection()
    {
        m_cloud.createFolder("Kept");
        // The process ids, not just their number: the link would start a new service after a
        // crash, and names() would then still answer.
        const QList<qint64> before = test::processes("narvbox-service");
        for (quint32 seed = 0; seed < 20; ++seed) {
            QByteArray bytes = test::noise(400, seed);
            // The first four bytes announce the length of what follows. Odd seeds say 396, which
            // is the 400 bytes less these four, so the noise is read as a complete message. Even
            // seeds announce 0xffffffff bytes, far more than ever come, and must not keep the
            // service waiting.
            qToBigEndian<quint32>(seed % 2 ? 396 : 0xffffffff, bytes.data());
            QLocalSocket socket;
            socket.connectToServer(os::paths::runtimeFile(cloud::kServiceName));
            QVERIFY(socket.waitForConnected());
            QCOMPARE(socket.write(bytes), bytes.size());
            // The service has to close the connection itself; the test never does.
            QVERIFY(test::waitFor([&] { return socket.state() == QLocalSocket::UnconnectedState; }));
        }
        QCOMPARE(m_cloud.names(), QStringList{"Kept"});
        QCOMPARE(test::processes("narvbox-service"), before);
    }

    void aServiceStartedAheadIsTheOneThatTheLinkWaitsFor()
    {
        m_cloud.stop();
        // This folder makes the later answer recognisable as coming from the stored data. The stop
        // after it leaves no service running for the start that is tested.
        m_cloud.createFolder("Kept");
        m_cloud.stop();
        qsizetype most = 0;
        QTimer count;
        // Looks every millisecond while the event loop runs and keeps the highest number, so a
        // second service that ended quickly could still be noticed.
        connect(&count, &QTimer::timeout,
                [&] { most = std::max<qsizetype>(most, test::processes("narvbox-service").size()); });
        count.start(1);
        cloud::ServiceLink::startServiceUnlessRunning();
        // Asked at once, before the service can take connections.
        QCOMPARE(m_cloud.names(), QStringList{"Kept"});
        // With a service already running this must start nothing; the wait below gives a surplus
        // process time to appear and be counted.
        cloud::ServiceLink::startServiceUnlessRunning();
        QTest::qWait(300);
        QCOMPARE(most, 1);
        QCOMPARE(test::processes("narvbox-service").size(), 1);
    }

    void endsWhenIdleWithoutAClient()
    {
        m_cloud.stop();
        // execute() waits for the program and returns its exit code, so 0 means that the service
        // ended by itself, and in order, once its tenth of a second without a client had passed.
        QCOMPARE(QProcess::execute(os::paths::program("narvbox-service"), {"--idle-timeout", "0.1"}), 0);
    }

    void aSignalToEndIsAGoodbye()
    {
        m_cloud.createFolder("Kept");
        // Set before the signal, to show that the client does not take an orderly end for a change
        // of user.
        QSignalSpy lost(&m_cloud.proxy(), &KCloudSvrProxy::userInfoChanged);
        QCOMPARE(::kill(test::processes("narvbox-service").value(0), SIGTERM), 0);
        QVERIFY(test::waitFor([] { return test::processes("narvbox-service").isEmpty(); }));
        // Time for the link to start the service again, which it must not do until something is
        // asked of it. The call to names() below then brings it back with its data.
        QTest::qWait(1000);
        QVERIFY(test::processes("narvbox-service").isEmpty());
        QVERIFY(lost.isEmpty() && !m_cloud.proxy().isServiceLost());
        QCOMPARE(m_cloud.names(), QStringList{"Kept"});
    }

    void leavesADamagedDatabaseAlone()
    {
        // The file is swapped only while no service has it open.
        m_cloud.stop();
        const QString database = os::paths::dataDir() + "/store/metadata.sqlite";
        const QByteArray whole = test::readFile(database);
        test::writeFile(database, test::noise(8192));

        const auto answer = m_cloud.call("getInfoList", GetInfoListArg());
        QVERIFY(!answer.ok && answer.message.starts_with("The list of files"));
        // noise() gives the same bytes for the same arguments, so a second call serves as the
        // record of what was written. The service must neither repair nor replace the file.
        QCOMPARE(test::readFile(database), test::noise(8192));
        // The sound database goes back before the service that met the damaged one is ended, so
        // the next service finds a store that it can read.
        test::writeFile(database, whole);
        m_cloud.kill();
    }
};

NARVBOX_TEST(AccountTest)
#include "account_test.moc"
