#include "platform/cloud/connection.h"
#include "platform/cloud/server.h"
#include "platform/os/named_lock.h"
#include "platform/os/paths.h"
#include "schema/task_codes.h"
#include "schema/wire_types.h"
#include "support/base/files.h"
#include "support/base/profile.h"
#include "support/cloud/cloud.h"
#include "support/cloud/raw_client.h"

#include <QLocalSocket>
#include <QProcess>
#include <QThread>
#include <QTimer>
#include <QtEndian>

#include <csignal>

#include <sys/socket.h>

using narv::wire::FrameKind;

namespace {

using test::connectMany;
using test::RawClients;

/// Waits until every client has been greeted or turned away, and counts those that were turned away.
int refusedAmong(RawClients& clients)
{
    int refused = -1;
    const bool heard = test::waitFor([&] {
        refused = 0;
        for (const auto& client : clients) {
            if (client->greeting() == 0)
                return false;
            refused += client->wasRefused();
        }
        return true;
    });
    return heard ? refused : -1;
}

/// Whether a new client is greeted within a second.
bool greeted()
{
    test::RawClient client;
    return test::waitFor([&] { return client.greeting() != 0 || client.isClosed(); }, 1000)
           && client.greeting() == FrameKind::Login;
}

/// Resident bytes.
[[maybe_unused]] qint64 memoryOf(qint64 process)
{
    const QString status = test::readFile(QStringLiteral("/proc/%1/status").arg(process));
    const QStringList resident = status.section("VmRSS:", 1).trimmed().split(' ');
    return resident.value(0).toLongLong() * 1024;
}

QString serviceProgram()
{
    return os::paths::program("narvbox-service");
}

} // namespace

/// The service goes on answering whatever its clients do to it.
class AnsweringTest : public QObject
{
    Q_OBJECT

    test::Cloud m_cloud;

private slots:
    void cleanup() { m_cloud.reset(); }

    void unfinishedFramesHoldNoMoreThanTheLimit()
    {
        m_cloud.signIn();
        // The largest call that a client makes passes: an upload of 100,000 names, answered by the service itself.
        QStringList names;
        for (int i = 0; i < 100'000; ++i)
            names << QStringLiteral("/nowhere/a folder with a name of some length/file %1.txt").arg(i);
        const auto upload = m_cloud.ask("operationFile", {{"operation", "3"}, {"sourceFileList", names.join(';')}});
        QVERIFY2(!upload.ok && QString::fromStdString(upload.message).contains("file 0.txt"), upload.message.c_str());

        constexpr int kStarted = 8;
        constexpr qint64 kAnnounced = 60 * 1024 * 1024;
        constexpr qint64 kSent = 40 * 1024 * 1024;
        constexpr qint64 kChunk = 1024 * 1024;
        RawClients unfinished = connectMany(kStarted);
        QCOMPARE(refusedAmong(unfinished), 0);
        const qint64 service = unfinished.front()->peerProcess();
        const qint64 before = memoryOf(service);
        QByteArray header(4, Qt::Uninitialized);
        qToBigEndian<quint32>(kAnnounced, header.data());
        for (const auto& client : unfinished)
            client->send(header);
        for (qint64 sent = 0; sent < kSent; sent += kChunk) {
            for (const auto& client : unfinished)
                client->send(QByteArray(kChunk, 'x'));
            // The well-formed client is answered meanwhile.
            if (sent % (8 * kChunk) == 0)
                QVERIFY(m_cloud.call("getStorageInfo").ok);
        }
        // The address sanitizer keeps freed memory in quarantine, so the figure tells nothing under it.
#ifndef __SANITIZE_ADDRESS__
        const qint64 held = memoryOf(service) - before;
        QVERIFY2(held < cloud::Server::kUnfinishedFrameLimit * 5 / 4, qPrintable(QString::number(held >> 20)));
#else
        Q_UNUSED(service);
        Q_UNUSED(before);
#endif

        // Those that would have gone past the limit were told so.
        QCOMPARE(refusedAmong(unfinished), int(kStarted - cloud::Server::kUnfinishedFrameLimit / kSent));
        unfinished.clear();
        QVERIFY(m_cloud.call("getStorageInfo").ok);
    }

    /// A method that only reads, on a thread of its own, is refused and fails as one on the answering thread does.
    void readersCheckAndFailAsTheWriterDoes()
    {
        using service::ErrorCode;
        m_cloud.signIn();
        narv::drel::GetInfoListArg otherAccount;
        otherAccount.userId = "someone else";
        narv::drel::GetCloudFileInfoArg missing;
        missing.fileId = "424242";
        QCOMPARE(m_cloud.call<GetInfoListResult>("getInfoList", otherAccount).state, int(ErrorCode::AccessDenied));
        QCOMPARE(m_cloud.call<GetCloudFileInfoResult>("getCloudFileInfo", missing).state, int(ErrorCode::NotFound));
        m_cloud.signOut();
        QCOMPARE(m_cloud.call("getStorageInfo").state, int(ErrorCode::NotSignedIn));
    }

    /// Clients list a folder over and over while another fills it: each listing is answered, shows a whole commit,
    /// and the last shows all.
    void readersRunBesideTheWriter()
    {
        constexpr int kFolders = 150;
        constexpr int kReaders = 4;
        m_cloud.signIn();
        const auto parent = m_cloud.createFolder("filled");
        std::vector<std::unique_ptr<KCloudSvrProxy>> readers;
        std::vector<int> seen(kReaders, 0);
        int listings = 0;
        bool orderKept = true;
        bool writing = true;
        std::function<void(int)> list = [&](int reader) {
            narv::drel::GetInfoListArg arg;
            arg.userId = m_cloud.proxy().loginInfo().userId.toStdString();
            arg.groupId = parent.groupId;
            arg.parentId = parent.id;
            readers[reader]->asynCallEx(
                "getInfoList", arg,
                {readers[reader].get(), [&, reader](bool ok, const QString&, const GetInfoListResult& got) {
                     const int count = int(got.items.size());
                     orderKept = orderKept && ok && count >= seen[reader];
                     seen[reader] = count;
                     ++listings;
                     if (writing)
                         list(reader);
                 }});
        };
        for (int i = 0; i < kReaders; ++i) {
            readers.push_back(std::make_unique<KCloudSvrProxy>());
            list(i);
        }
        for (int i = 0; i < kFolders; ++i)
            m_cloud.createFolder(QString::number(i), parent);
        writing = false;
        const int before = listings;
        QVERIFY(test::waitFor([&] { return listings >= before + kReaders; }));
        QVERIFY(orderKept);
        QVERIFY2(listings > 2 * kReaders, qPrintable(QString::number(listings)));
        QCOMPARE(m_cloud.list(parent).size(), size_t(kFolders));
    }

    void makesRoomBeforeDescriptorsRunOut()
    {
        // The fixture ends it.
        QVERIFY(QProcess::startDetached("prlimit", {"--nofile=180:180", serviceProgram()}));
        QVERIFY(test::waitFor(greeted));

        RawClients crowd = connectMany(100);
        // Each is greeted, and those past what the descriptors allow take the places of the quietest.
        QCOMPARE(refusedAmong(crowd), 0);
        QVERIFY(test::waitFor([&] {
            return std::ranges::count_if(crowd, [](const auto& client) { return client->peerHasClosed(); }) > 50;
        }));
        crowd.clear();
        QVERIFY(test::waitFor(greeted));
        m_cloud.signIn();
        QVERIFY(m_cloud.call("getStorageInfo").ok);
    }

    void aSecondStartNeverCallsAnUnreachableServiceRunning()
    {
        const auto startSecond = [](QProcess& second) {
            second.start(serviceProgram(), QStringList());
            return second.waitForFinished(20'000);
        };
        {
            os::NamedLock silent(cloud::kServiceName);
            QCOMPARE(silent.tryAcquire(), os::NamedLock::Result::Acquired);
            QProcess second;
            QVERIFY(startSecond(second));
            QCOMPARE(second.exitCode(), EXIT_FAILURE);
            QVERIFY(second.readAllStandardError().contains("does not answer on its socket"));
        }
        m_cloud.signIn();
        QProcess second;
        QVERIFY(startSecond(second));
        QCOMPARE(second.exitCode(), EXIT_SUCCESS);
        QCOMPARE(second.readAllStandardError(), "The service is running already.\n");
    }

    void aSignalEndsItAsARequestDoes()
    {
        for (const int signal : {SIGTERM, SIGINT}) {
            QProcess service;
            service.start(serviceProgram(), QStringList());
            QVERIFY(test::waitFor(greeted));
            QCOMPARE(::kill(service.processId(), signal), 0);
            QVERIFY(service.waitForFinished());
            QCOMPARE(service.exitStatus(), QProcess::NormalExit);
            QCOMPARE(service.exitCode(), 0);
            QVERIFY(!QFile::exists(os::paths::runtimeFile(cloud::kServiceName)));
        }
    }

    void aClientThatWritesAsTheServiceEndsStillReadsItsLastAnswer()
    {
        m_cloud.signIn();
        KCloudSvrProxy& proxy = m_cloud.proxy();
        QObject receiver;
        std::optional<bool> ended;
        proxy.asyncCall("exitTrayByNarvbox", {},
                        {&receiver, [&](bool ok, const QString&, const StatusResult&) { ended = ok; }});
        // The service answers, says goodbye and goes while this client reads nothing; then it writes.
        QThread::msleep(500);
        proxy.asyncCall("getMethodList", {});
        QVERIFY(test::waitFor([&] { return ended.has_value(); }));
        QVERIFY(*ended);
        // The end was meant, so nobody starts the service again.
        QVERIFY(test::waitFor([&] { return !proxy.isConnected() && test::processes("narvbox-service").isEmpty(); }));
        QVERIFY(!proxy.isServiceLost());
    }

    /// Two clients that find no service start one each. The one that lost the race gives way to the winner once that
    /// greets it, however slow the winner's start, rather than take its place when it is then told to end.
    void aSecondStartGivesWayToAHolderThatGreetsLate()
    {
        // The fixture's client rests after it has ended its service, and greets no holder of the test's.
        m_cloud.stop();
        std::optional<cloud::Server> holder(std::in_place);
        QCOMPARE(holder->listen(), os::NamedLock::Result::Acquired);
        QProcess second;
        second.start(serviceProgram(), QStringList());
        QVERIFY(second.waitForStarted());
        // Still starting, the holder greets nobody; then it greets those who wait, serves, and ends as asked.
        QThread::msleep(2500 + 500 * test::slowdown());
        QTest::qWait(1000);
        holder.reset();
        QVERIFY2(second.state() == QProcess::NotRunning || second.waitForFinished(10'000),
                 "The second start took the place of the service that ended");
        QCOMPARE(second.exitCode(), EXIT_SUCCESS);
        QCOMPARE(second.readAllStandardError(), "The service is running already.\n");
    }

    void aSecondStartTakesOverFromAHolderThatEnds()
    {
        os::NamedLock holder(cloud::kServiceName);
        QCOMPARE(holder.tryAcquire(), os::NamedLock::Result::Acquired);
        QVERIFY(QProcess::startDetached(serviceProgram(), {}));
        QTimer::singleShot(2500, [&] { holder.release(); });
        QVERIFY(test::waitFor(greeted));
        m_cloud.signIn();
        QVERIFY(m_cloud.call("getStorageInfo").ok);
    }
};

NARVBOX_TEST(AnsweringTest)
#include "answering_test.moc"
