/*
 * Times the request for the first page of 20 messages with 50 messages in the store and again with
 * 5,000. The service runs in this process, so messages go straight into its store, while the page
 * is asked for through the client side as a program would. The ratio of the two medians tells
 * whether answers slow down as the store grows.
 */
#include "platform/cloud/cloud_svr_proxy.h"
#include "platform/os/paths.h"
#include "programs/service/service.h"
#include "support/base/runner.h"
#include "support/cloud/cloud.h"

#include <QElapsedTimer>

/// How the message store answers as it fills.
class MessageCentreBench : public QObject
{
    Q_OBJECT

    /// Milliseconds for the first page of a category, the median of many.
    static double firstPage(test::Cloud& cloud)
    {
        QVector<double> times;
        for (int i = 0; i < 101; ++i) {
            QElapsedTimer clock;
            clock.start();
            const auto answer =
                cloud.ask("rpullMsgFromTargetServer", {{"category", "cooperation"}, {"size", "20"}, {"urlType", "71"}});
            times << clock.nsecsElapsed() / 1e6;
            // One failed request spoils the whole series: -1 fails the check that both figures are
            // above zero.
            if (!answer.ok)
                return -1;
        }
        std::ranges::sort(times);
        // Of 101 sorted times, index 50 is the exact middle, so a few slow answers do not move it.
        return times[times.size() / 2];
    }

private slots:
    void theFirstPageOfAFullStore()
    {
        cloud::Server server;
        QCOMPARE(server.listen(), os::NamedLock::Result::Acquired);
        service::Service service(server, os::paths::dataDir());
        test::Cloud cloud;
        QVERIFY(test::waitFor([&] { return cloud.proxy().isConnected(); }));

        const auto fill = [&](int count) {
            service.storage.database.transaction([&] {
                for (int i = 0; i < count; ++i)
                    service.messages.add("cooperation", "share_created", QStringLiteral("Message %1").arg(i));
            });
        };
        fill(50);
        const double few = firstPage(cloud);
        // Adds to the 50 already there, which makes 5,000.
        fill(4950);
        const double many = firstPage(cloud);
        QVERIFY(few > 0 && many > 0);
        test::reportFigure("first page of 5,000 messages", many, "ms");
        test::reportFigure("the same, against 50 messages", many / few, "x", 1.5);
    }
};

NARVBOX_TEST(MessageCentreBench)
#include "message_centre_bench.moc"
