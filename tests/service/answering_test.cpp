/*
 * Starts the real service program and checks that it still answers after more clients than it
 * takes, after it has run out of file descriptors, and when a second copy is started. BareClient
 * opens a raw socket and keeps the first frame it is sent, so a test can tell a greeting from a
 * refusal. The helpers poll such clients through test::waitFor, while m_cloud makes full calls to
 * prove that real work is still served.
 */
#include "platform/cloud/connection.h"
#include "platform/cloud/server.h"
#include "platform/os/named_lock.h"
#include "platform/os/paths.h"
#include "schema/wire_types.h"
#include "support/cloud/cloud.h"

#include <QLocalSocket>
#include <QProcess>
#include <QTimer>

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
        // The read is skipped once the socket is closed, but what came earlier stays in
        // m_received, so a refusal followed by a hang-up can still be parsed.
        if (m_socket.isOpen())
            m_received += m_socket.readAll();
        // The buffer is never trimmed, so each call parses from its start until one whole frame is
        // there. After that m_kind is set and later frames are ignored.
        int offset = 0;
        narv::wire::Frame frame;
        if (m_kind == 0 && cloud::readFrame(m_received, offset, frame) == cloud::FrameRead::Whole) {
            m_kind = frame.kind;
            m_payload = frame.payload;
        }
        return m_kind;
    }
    QString refusal() const
    {
        StatusResult result;
        return cloud::decode(m_payload, result) ? QString::fromStdString(result.message) : QString();
    }
    bool isClosed() const { return m_socket.state() == QLocalSocket::UnconnectedState; }

private:
    QLocalSocket m_socket;
    QByteArray m_received;
    int m_kind = 0;
    std::string m_payload;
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
    // A timeout gives -1, which differs from 0, where all were heard and none was refused.
    int refused = -1;
    const bool heard = test::waitFor([&] {
        refused = 0;
        for (const auto& client : clients) {
            const int kind = client->greeting();
            if (kind == 0)
                return false;
            // The comparison adds 1 for a refusal and 0 for any other kind.
            refused += kind == FrameKind::Refused;
        }
        return true;
    });
    return heard ? refused : -1;
}

/// Whether a new client is greeted within a second.
bool greeted()
{
    BareClient client;
    // A hang-up ends the wait early, so the kind is checked again: only a Login frame counts as a
    // greeting.
    return test::waitFor([&] { return client.greeting() != 0 || client.isClosed(); }, 1000)
           && client.greeting() == FrameKind::Login;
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
        // With the fixture's client, limit + 20 + 1 clients want a place, so 21 are one too many
        // each.
        BareClients crowd = connectMany(cloud::Server::kClientLimit + 20);
        // The fixture's own client is one of the limit.
        QCOMPARE(refusedAmong(crowd), 21);
        QVERIFY(test::waitFor([&] { return crowd.back()->isClosed(); }));
        QCOMPARE(crowd.back()->refusal(), cloud::Server::tr("The cloud service serves as many clients as it can. "
                                                            "Close some windows and try again."));
        QVERIFY(m_cloud.call("getStorageInfo").ok);

        // A client of the add-on that is turned away says why.
        KCloudSvrProxy late;
        const auto answer = test::Cloud(&late).call("getStorageInfo");
        QVERIFY(!answer.ok);
        QCOMPARE(QString::fromStdString(answer.message), crowd.back()->refusal());

        // Destroying the clients closes their sockets; their places must be free again within the
        // second measured below.
        crowd.clear();
        QElapsedTimer clock;
        clock.start();
        QVERIFY(test::waitFor(greeted));
        QVERIFY2(clock.elapsed() < 1000, "A new client waited long after the crowd had gone");
        KCloudSvrProxy fresh;
        QVERIFY(test::Cloud(&fresh).call("getStorageInfo").ok);
    }

    void keepsListeningWhenNoDescriptorIsLeft()
    {
        // The fixture ends it.
        QVERIFY(QProcess::startDetached("prlimit", {"--nofile=48:48", serviceProgram()}));
        QVERIFY(test::waitFor(greeted));

        // Eighty connections cannot fit into 48 descriptors. A result above 0 also proves that
        // every client heard something, since silence would give -1.
        BareClients crowd = connectMany(80);
        QVERIFY(refusedAmong(crowd) > 0);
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
            // The test holds the service's lock but listens on no socket, so the second start
            // finds a holder that never answers. The inner scope ends this lock before the real
            // service is needed.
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

    void aSecondStartTakesOverFromAHolderThatEnds()
    {
        os::NamedLock holder(cloud::kServiceName);
        QCOMPARE(holder.tryAcquire(), os::NamedLock::Result::Acquired);
        QVERIFY(QProcess::startDetached(serviceProgram(), {}));
        // The holder lets go only after 2.5 seconds, so the started service meets a taken lock
        // first and has to keep trying.
        QTimer::singleShot(2500, [&] { holder.release(); });
        QVERIFY(test::waitFor(greeted));
        m_cloud.signIn();
        QVERIFY(m_cloud.call("getStorageInfo").ok);
    }
};

NARVBOX_TEST(AnsweringTest)
#include "answering_test.moc"
