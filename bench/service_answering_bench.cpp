#include "platform/cloud/connection.h"
#include "platform/os/paths.h"
#include "program_figures.h"
#include "schema/drel_types.h"
#include "schema/wire_types.h"
#include "support/cloud/cloud.h"
#include "support/store/stored_files.h"

#include <QLocalSocket>
#include <QtEndian>

#include <atomic>
#include <thread>

namespace {

constexpr int kListedItems = 50'000;
constexpr int kListingClients = 20;
/// As many as the service gives in a page, as the add-on asks for them.
constexpr int kPage = 2500;
/// After which the service is to have given back what the listings took.
constexpr int kSettlingSeconds = 30;
constexpr int kSmallCalls = 200;
/// Between small calls, so that they meet the listings at every stage, as a person's calls would.
constexpr int kPauseMs = 10;

/// Milliseconds for each of \a count calls of getStorageInfo, each waiting for the one before and a pause.
QVector<double> smallCalls(test::Cloud& cloud, int count, int pauseMs = 0)
{
    QVector<double> times;
    QElapsedTimer clock;
    for (int i = 0; i < count; ++i) {
        if (pauseMs > 0)
            QTest::qWait(pauseMs);
        QEventLoop waiting;
        clock.start();
        cloud.proxy().asyncCall("getStorageInfo", {},
                                {&waiting, [&](bool, const QString&, const KRpcResponse&) { waiting.quit(); }});
        waiting.exec();
        times << clock.nsecsElapsed() / 1e6;
    }
    return times;
}

double percentile(QVector<double> values, double share)
{
    std::ranges::sort(values);
    return values[std::min<qsizetype>(values.size() * share, values.size() - 1)];
}

/// A client on a thread of its own that lists the folder over and over, a page after the other as the add-on does, as
/// fast as the service answers, and reads each answer whole.
class ListingClient
{
public:
    explicit ListingClient(const std::string& userId)
        : m_thread([this, userId] { run(userId); })
    {
    }
    ~ListingClient()
    {
        m_stop = true;
        m_thread.join();
    }

    int listings() const { return m_listings; }
    int pages() const { return m_pages; }

private:
    void run(const std::string& userId)
    {
        QLocalSocket socket;
        socket.connectToServer(os::paths::runtimeFile(cloud::kServiceName));
        narv::drel::GetInfoListArg arg;
        arg.userId = userId;
        arg.count = kPage;
        while (!m_stop && socket.state() == QLocalSocket::ConnectedState) {
            narv::wire::Frame call;
            call.kind = narv::wire::FrameKind::Call;
            call.method = "getInfoList";
            call.callId = "listing";
            call.payload = cloud::encode(arg);
            const std::string body = cloud::encode(call);
            const quint32 size = qToBigEndian<quint32>(body.size());
            socket.write(QByteArray(reinterpret_cast<const char*>(&size), 4) + QByteArray::fromStdString(body));
            GetInfoListResult page;
            while (!m_stop && !readReply(socket, page)) { }
            arg.after = page.continueAfter;
            ++m_pages;
            if (arg.after.empty())
                ++m_listings;
        }
    }

    /// Reads frames until the reply; false when there is none yet.
    static bool readReply(QLocalSocket& socket, GetInfoListResult& page)
    {
        QByteArray received;
        for (;;) {
            while (received.size() < 4 && socket.waitForReadyRead(1000))
                received += socket.read(4 - received.size());
            if (received.size() < 4)
                return false;
            const quint32 size = qFromBigEndian<quint32>(received.constData());
            QByteArray body;
            while (body.size() < qsizetype(size) && (socket.bytesAvailable() > 0 || socket.waitForReadyRead(1000)))
                body += socket.read(size - body.size());
            narv::wire::Frame frame;
            if (cloud::decode(body.toStdString(), frame) && frame.kind == narv::wire::FrameKind::Reply)
                return cloud::decode(frame.payload, page);
            received.clear();
        }
    }

    std::atomic<bool> m_stop = false;
    std::atomic<int> m_listings = 0;
    std::atomic<int> m_pages = 0;
    std::thread m_thread;
};

} // namespace

/// How the service answers a small call while others keep it busy with long listings.
class ServiceAnsweringBench : public QObject
{
    Q_OBJECT

private slots:
    void aSmallCallBesideLongListings()
    {
        test::storeManyFiles(kListedItems);
        test::Cloud cloud;
        cloud.signIn();

        smallCalls(cloud, 50);
        const QList<qint64> service = bench::processesOf({"narvbox-service"});
        const double started = bench::privateMiB(service);
        QElapsedTimer clock;
        clock.start();
        smallCalls(cloud, 1000);
        test::reportFigure("calls a second that one client gets", 1000 / (clock.nsecsElapsed() / 1e9), "calls");
        const QVector<double> idle = smallCalls(cloud, kSmallCalls, kPauseMs);

        const std::string userId = cloud.proxy().loginInfo().userId.toStdString();
        std::vector<std::unique_ptr<ListingClient>> listing;
        for (int i = 0; i < kListingClients; ++i)
            listing.push_back(std::make_unique<ListingClient>(userId));
        QVERIFY(test::waitFor([&] { return listing.back()->listings() > 0; }, 60'000));
        const auto pagesSoFar = [&] {
            int pages = 0;
            for (const auto& client : listing)
                pages += client->pages();
            return pages;
        };
        const int pagesBefore = pagesSoFar();
        clock.start();
        const QVector<double> busy = smallCalls(cloud, kSmallCalls, kPauseMs);
        const double pagesPerSecond = (pagesSoFar() - pagesBefore) / (clock.nsecsElapsed() / 1e9);
        int listings = 0;
        for (const auto& client : listing)
            listings += client->listings();
        listing.clear();
        QVERIFY(listings >= kListingClients);
        QTest::qWait(kSettlingSeconds * 1000);
        const double settled = bench::privateMiB(service);

        test::reportFigure("a small call, 95th percentile on an idle service", percentile(idle, 0.95), "ms", 0);
        test::reportFigure(
            QStringLiteral("the same while %1 clients list %2 items").arg(kListingClients).arg(kListedItems),
            percentile(busy, 0.95), "ms");
        test::reportFigure("the one against the other", percentile(busy, 0.95) / percentile(idle, 0.95), "x", 3);
        test::reportFigure("the slowest small call meanwhile", *std::ranges::max_element(busy), "ms");
        test::reportFigure("whole listings of them meanwhile", listings, "");
        test::reportFigure("pages a second that the listing clients got meanwhile", pagesPerSecond, "pages");
        test::reportFigure("the service's own memory at its start", started, "MiB");
        test::reportFigure(QStringLiteral("the same %1 s after the listings, against its start").arg(kSettlingSeconds),
                           settled - started, "MiB", 50);
    }
};

NARVBOX_TEST(ServiceAnsweringBench)
#include "service_answering_bench.moc"
