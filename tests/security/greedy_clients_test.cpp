#include "platform/cloud/server.h"
#include "platform/os/paths.h"
#include "schema/drel_types.h"
#include "schema/wire_types.h"
#include "support/base/files.h"
#include "support/base/profile.h"
#include "support/base/runner.h"
#include "support/cloud/cloud.h"
#include "support/cloud/raw_client.h"
#include "support/store/stored_files.h"

#include <QDir>
#include <QProcess>
#include <QtEndian>

#include <atomic>
#include <thread>

namespace {

/// Enough for a listing's answer of some 7 MiB.
constexpr int kListedItems = 20'000;

using test::connectMany;
using test::RawClients;

int closedAmong(const RawClients& clients)
{
    return int(std::ranges::count_if(clients, [](const auto& client) { return client->peerHasClosed(); }));
}

/// A call of the whole top folder of the person's documents, as a client that knows nothing of pages makes it.
QByteArray wholeListing(const std::string& userId, const std::string& callId = "listing")
{
    narv::drel::GetInfoListArg arg;
    arg.userId = userId;
    return test::RawClient::call("getInfoList", cloud::encode(arg), callId);
}

/// A client on a thread of its own that sends its calls all at once, and then reads the answers as they come, until it
/// is dropped or ends.
class Pipeliner
{
public:
    /// Waits \a pauseMs after it has read what had come, as a client busy with what it read would.
    Pipeliner(QByteArray calls, int pauseMs = 0)
        : m_thread([this, calls = std::move(calls), pauseMs] {
            test::RawClient client;
            client.send(calls);
            while (!m_stop && !m_dropped) {
                const bool closed = client.peerHasClosed();
                client.readMore(100);
                // What was sent before the end is read first.
                while (closed && client.readMore(100)) { }
                m_replies = client.replies();
                m_dropped = closed;
                std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
            }
        })
    {
    }
    ~Pipeliner()
    {
        m_stop = true;
        m_thread.join();
    }

    int replies() const { return m_replies; }
    /// Whether the service has closed it, once it has read what came before.
    bool wasDropped() const { return m_dropped; }

private:
    std::atomic<bool> m_stop = false;
    std::atomic<int> m_replies = 0;
    std::atomic<bool> m_dropped = false;
    std::thread m_thread;
};

/// What the system tells of each of a process's threads: its name, the time that it has run, in ticks, and its
/// niceness.
struct ThreadState
{
    QByteArray name;
    qint64 ticks = 0;
    int niceness = 0;
};

QMap<qint64, ThreadState> threadsOf(qint64 process)
{
    QMap<qint64, ThreadState> threads;
    const QString tasks = QStringLiteral("/proc/%1/task").arg(process);
    for (const QString& thread : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        // The fields after the name, which may hold spaces, from the state on.
        const QByteArray line = test::readFile(tasks + '/' + thread + "/stat");
        const qsizetype nameEnd = line.lastIndexOf(')');
        const qsizetype nameStart = line.indexOf('(') + 1;
        const QList<QByteArray> fields = line.mid(nameEnd + 2).split(' ');
        if (fields.size() > 16)
            threads[thread.toLongLong()] = {line.mid(nameStart, nameEnd - nameStart),
                                            fields[11].toLongLong() + fields[12].toLongLong(), fields[16].toInt()};
    }
    return threads;
}

QString serviceProgram()
{
    return os::paths::program("narvbox-service");
}

/// Whether a new client of the add-on is served within \a ms.
bool servedWithin(int ms)
{
    KCloudSvrProxy fresh;
    QElapsedTimer clock;
    clock.start();
    const auto answer = test::Cloud(&fresh).call("getStorageInfo");
    return answer.ok && clock.elapsed() < ms;
}

} // namespace

/// The person's own programs, gone greedy or stuck, keep neither the service nor each other from working.
class GreedyClientsTest : public QObject
{
    Q_OBJECT

    static constexpr int kIdleSeconds = 3;
    static constexpr int kStallSeconds = 1;

    test::Cloud m_cloud;

    std::string userId() const { return m_cloud.proxy().loginInfo().userId.toStdString(); }

    /// \a count calls of the whole top folder, to be sent at once.
    QByteArray wholeListings(int count) const
    {
        QByteArray calls;
        for (int i = 0; i < count; ++i)
            calls += wholeListing(userId(), std::to_string(i));
        return calls;
    }

    void fillTheTopFolder(int count)
    {
        m_cloud.reset();
        test::storeManyFiles(count);
        m_cloud.signIn();
    }

    /// A service that drops clients after kIdleSeconds of silence, or kStallSeconds of a frame or answers left
    /// unfinished, or as many times that as a slower build takes.
    void startImpatientService()
    {
        // The fixture's client rests after it has ended its service, and would otherwise start one of its own.
        m_cloud.stop();
        // The fixture ends it.
        QVERIFY(QProcess::startDetached(serviceProgram(),
                                        {"--client-idle-timeout", QString::number(kIdleSeconds * test::slowdown()),
                                         "--client-stall-timeout", QString::number(kStallSeconds * test::slowdown())}));
        QVERIFY(test::waitFor([] {
            test::RawClient first;
            return test::waitFor([&] { return first.greeting() != 0 || first.isClosed(); }, 1000)
                   && first.greeting() == narv::wire::FrameKind::Login;
        }));
    }

private slots:
    void cleanup() { m_cloud.reset(); }

    /// One client's hundred listings at once delay another's small call by a few of them, not by all.
    void aClientsManyCallsKeepNoOtherWaiting()
    {
        constexpr int kListings = 100;
        fillTheTopFolder(kListedItems);
        const Pipeliner greedy(wholeListings(kListings));
        QVERIFY(test::waitFor([&] { return greedy.replies() > 0; }, 60'000));
        // A read that runs on the readers' threads, as the listings do: the storage figures are read where they come.
        QVERIFY(m_cloud.ask("getCloudFileCacheSize").ok);
        const int before = greedy.replies();
        QVERIFY2(before < kListings / 2, qPrintable(QString::number(before)));
        QVERIFY(test::waitFor([&] { return greedy.replies() == kListings; }, 120'000));
    }

    /// The calls of a client that keeps the readers busy run on threads of the lowest priority, and the answering
    /// thread, with the others' calls, keeps the usual one.
    void aBusyClientsCallsGiveWay()
    {
        constexpr int kListings = 100;
        fillTheTopFolder(kListedItems);
        // It reads its answers as they come: one that paused between reads would get a socket's buffer of them at a
        // time, and the readers would rightly make no more while what waits for it passes the mark.
        const Pipeliner greedy(wholeListings(kListings));
        // Its first calls ran before anything told that it was busy.
        QVERIFY(test::waitFor([&] { return greedy.replies() >= 8; }, 60'000));
        // A service of the test before may still be ending beside this one.
        const QList<qint64> services = test::processes("narvbox-service");
        QMap<qint64, ThreadState> before;
        for (const qint64 service : services)
            before.insert(threadsOf(service));
        QTest::qWait(1000);
        QMap<qint64, ThreadState> after;
        for (const qint64 service : services)
            after.insert(threadsOf(service));
        QVERIFY(greedy.replies() < kListings);

        // The threads that worked meanwhile, beside the answering thread, with those among them of the usual priority.
        QStringList working;
        QStringList usual;
        for (auto thread = after.begin(); thread != after.end(); ++thread) {
            if (services.contains(thread.key()) || thread->ticks - before.value(thread.key()).ticks < 5)
                continue;
            working << QString::number(thread.key());
            // The thread that frees the answers once they have been sent runs no call, and keeps the usual priority
            // so that it gives them back as soon as it can.
            if (thread->niceness < 19 && thread->name != "spent-frames")
                usual << QString::number(thread.key());
        }
        QVERIFY(!working.isEmpty());
        QVERIFY2(usual.isEmpty(), qPrintable(usual.join(' ') + " of " + working.join(' ')));
        for (const qint64 service : services)
            QVERIFY(after.value(service).niceness < 19);
        QVERIFY(m_cloud.call("getStorageInfo").ok);
    }

    /// A client that sends many calls with long answers and reads none of them is dropped once what waits for it
    /// passes the limit, and the others are served meanwhile.
    void aClientThatReadsNothingIsDropped()
    {
        constexpr int kListings = 60;
        static_assert(kListings * kListedItems * 300LL > 2 * cloud::Server::kOutgoingLimit);
        fillTheTopFolder(kListedItems);
        test::RawClient greedy;
        greedy.stopReading();
        greedy.send(wholeListings(kListings));
        QVERIFY(servedWithin(5000));
        QVERIFY(test::waitFor([&] { return greedy.peerHasClosed(); }, 60'000));
        QVERIFY(servedWithin(5000));
    }

    /// A client that reads its many answers slowly, and says nothing meanwhile, is neither stalled nor idle, nor
    /// dropped for what waits for it: no more of its answers are made than may wait.
    void aClientThatReadsSlowlyIsKept()
    {
        constexpr int kListings = 24;
        static_assert(kListings * kListedItems * 300LL > cloud::Server::kOutgoingLimit);
        m_cloud.stop();
        test::storeManyFiles(kListedItems);
        startImpatientService();
        m_cloud.signIn();
        const QByteArray calls = wholeListings(kListings);
        QElapsedTimer clock;
        clock.start();
        {
            const Pipeliner slow(calls, 5);
            QVERIFY(test::waitFor([&] { return slow.replies() == kListings || slow.wasDropped(); }, 60'000));
            QVERIFY(!slow.wasDropped());
            // Quiet since its calls, it has just been served, and has as long as any other client to say more.
            QVERIFY(!test::waitFor([&] { return slow.wasDropped(); }, kIdleSeconds * 1000 / 2));
        }
        // Longer than the service's patience with silence.
        QVERIFY2(clock.elapsed() > kIdleSeconds * 1000 * test::slowdown(),
                 qPrintable(QString::number(clock.elapsed())));
    }

    /// With every place taken by clients that say nothing, a new client takes the place of the one quiet longest.
    void staleClientsMakeRoomForAFreshOne()
    {
        m_cloud.signIn();
        constexpr int kPast = 10;
        RawClients stale = connectMany(cloud::Server::kClientLimit + kPast);
        QVERIFY(test::waitFor(
            [&] { return std::ranges::all_of(stale, [](const auto& client) { return client->greeting() != 0; }); }));
        QVERIFY(std::ranges::none_of(stale, [](const auto& client) { return client->wasRefused(); }));
        QVERIFY(test::waitFor([&] { return closedAmong(stale) >= kPast; }));
        QVERIFY(servedWithin(5000));
        QVERIFY(m_cloud.call("getStorageInfo").ok);
    }

    /// A client that sends nothing, and one that leaves a frame unfinished, are dropped after their time, so that
    /// those holding most of what unfinished frames may hold keep a large call out no longer. The add-on's own client,
    /// which the service told its patience, gives a sign of life within it and is kept.
    void idleAndStalledClientsAreTimedOut()
    {
        startImpatientService();
        m_cloud.signIn();
        QObject watching;
        int lost = 0;
        connect(m_cloud.events(), &KDrelEventObject::SocketDisConnected, &watching, [&] { ++lost; });
        test::RawClient idle;
        RawClients stalled = connectMany(2);
        // Together they hold so much of what unfinished frames may hold that the large call below does not fit.
        constexpr qint64 kStalledBytes = 47 * 1024 * 1024;
        constexpr qint64 kLargeCall = 5 * 1024 * 1024;
        static_assert(2 * kStalledBytes + kLargeCall > cloud::Server::kUnfinishedFrameLimit);
        for (const auto& client : stalled) {
            QByteArray header(4, Qt::Uninitialized);
            qToBigEndian<quint32>(cloud::Connection::kFrameLimit, header.data());
            client->send(header + QByteArray(kStalledBytes, 'x'));
        }
        QVERIFY(test::waitFor([&] { return closedAmong(stalled) == 2; }, 10'000));
        QVERIFY(!idle.peerHasClosed());

        // A call of more than kLargeCall, answered by the service itself.
        QStringList names;
        for (int i = 0; i < 100'000; ++i)
            names << QStringLiteral("/nowhere/a folder with a name of some length/file %1.txt").arg(i);
        QVERIFY(names.join(';').size() > kLargeCall);
        const auto upload = m_cloud.ask("operationFile", {{"operation", "3"}, {"sourceFileList", names.join(';')}});
        QVERIFY2(!upload.ok && QString::fromStdString(upload.message).contains("file 0.txt"), upload.message.c_str());

        QVERIFY(test::waitFor([&] { return idle.peerHasClosed(); }, 10'000));
        QVERIFY(!test::waitFor([&] { return lost > 0; }, kIdleSeconds * 1000));
    }
};

NARVBOX_TEST(GreedyClientsTest)
#include "greedy_clients_test.moc"
