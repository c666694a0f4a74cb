#include "platform/cloud/connection.h"
#include "platform/cloud/server.h"
#include "platform/os/named_lock.h"
#include "platform/os/paths.h"
#include "schema/task_codes.h"
#include "schema/wire_types.h"
#include "support/base/files.h"
#include "support/base/profile.h"
#include "support/cloud/cloud.h"

#include <QLocalSocket>
#include <QProcess>
#include <QThread>
#include <QTimer>
#include <QtEndian>

#include <csignal>

#include <sys/socket.h>

using narv::wire::FrameKind;

namespace {

/// A client that only connects, and hears what the service says first.
class BareClient
{
public:
    BareClient() { m_socket.connectToServer(os::paths::runtimeFile(cloud::kServiceName)); }

    /// The kind of the first frame, once it has come; 0 while none has.
    int greeting()
    {
        read();
        return m_kinds.value(0);
    }
    /// Whether the service has said why it turns this client away, and the reason.
    bool wasRefused()
    {
        read();
        return m_kinds.contains(FrameKind::Refused);
    }
    QString refusal() const
    {
        StatusResult result;
        return cloud::decode(m_refusal, result) ? QString::fromStdString(result.message) : QString();
    }
    bool isClosed() const { return m_socket.state() == QLocalSocket::UnconnectedState; }

    /// Sends bytes and waits until they have left.
    void send(const QByteArray& bytes)
    {
        m_socket.write(bytes);
        while (m_socket.bytesToWrite() > 0 && m_socket.waitForBytesWritten(5000)) { }
    }

    /// The process at the other end.
    qint64 peerProcess() const
    {
        ucred credentials = {};
        socklen_t size = sizeof(credentials);
        ::getsockopt(int(m_socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &credentials, &size);
        return credentials.pid;
    }

private:
    void read()
    {
        if (m_socket.isOpen())
            m_received += m_socket.readAll();
        narv::wire::Frame frame;
        while (cloud::readFrame(m_received, m_readUpTo, frame) == cloud::FrameRead::Whole) {
            m_kinds << frame.kind;
            if (frame.kind == FrameKind::Refused)
                m_refusal = frame.payload;
        }
    }

    QLocalSocket m_socket;
    QByteArray m_received;
    int m_readUpTo = 0;
    QVector<int> m_kinds;
    std::string m_refusal;
};

using BareClients = std::vector<std::unique_ptr<BareClient>>;

BareClients connectMany(int count)
{
    BareClients clients;
    for (int i = 0; i < count; ++i)
        clients.push_back(std::make_unique<BareClient>());
    return clients;
}

/// Waits until every client has been greeted or turned away, and counts those that were turned away.
int refusedAmong(BareClients& clients)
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
    BareClient client;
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

    void clientsPastTheLimitAreToldAndTheOthersServed()
    {
        m_cloud.signIn();
        BareClients crowd = connectMany(cloud::Server::kClientLimit + 20);
        // The fixture's own client is one of the limit.
        QCOMPARE(refusedAmong(crowd), 21);
        // A full backlog makes some connect later than others, so the order is not that of the crowd.
        const auto turnedAway = std::ranges::find_if(crowd, [](const auto& client) { return client->wasRefused(); });
        const QString refusal = (*turnedAway)->refusal();
        QCOMPARE(refusal,
                 cloud::Server::tr("The cloud service serves as many clients as it can. Close some windows and "
                                   "try again."));
        QVERIFY(m_cloud.call("getStorageInfo").ok);

        // A client of the add-on that is turned away says why.
        KCloudSvrProxy late;
        const auto answer = test::Cloud(&late).call("getStorageInfo");
        QVERIFY(!answer.ok);
        QCOMPARE(QString::fromStdString(answer.message), refusal);

        crowd.clear();
        QElapsedTimer clock;
        clock.start();
        QVERIFY(test::waitFor(greeted));
        QVERIFY2(clock.elapsed() < 1000, "A new client waited long after the crowd had gone");
        KCloudSvrProxy fresh;
        QVERIFY(test::Cloud(&fresh).call("getStorageInfo").ok);
    }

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
        BareClients unfinished = connectMany(kStarted);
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

    void turnsClientsAwayBeforeDescriptorsRunOut()
    {
        // The fixture ends it.
        QVERIFY(QProcess::startDetached("prlimit", {"--nofile=180:180", serviceProgram()}));
        QVERIFY(test::waitFor(greeted));

        BareClients crowd = connectMany(100);
        QVERIFY(refusedAmong(crowd) > 50);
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
