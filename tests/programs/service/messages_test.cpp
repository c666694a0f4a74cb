/*
 * Checks that a large batch of new messages reaches a client complete and in order, although the
 * service parts it into several pushes. Server, service and client proxy live in this process, so
 * the test hands lists straight to the notifier and collects what the proxy signals.
 */
#include "platform/cloud/cloud_svr_proxy.h"
#include "platform/cloud/events.h"
#include "platform/os/paths.h"
#include "programs/service/service.h"
#include "support/base/runner.h"

#include <optional>

/// The messages that the service tells its clients of, from a service in this process.
class MessagesTest : public QObject
{
    Q_OBJECT

private slots:
    void newMessagesReachTheClientsWholeAndInParts()
    {
        cloud::Server server;
        QCOMPARE(server.listen(), os::NamedLock::Result::Acquired);
        std::optional<service::Service> service(std::in_place, server, os::paths::dataDir());
        KCloudSvrProxy proxy;
        QList<QStringList> pushes;
        connect(proxy.drelEventObject(), &KDrelEventObject::signal_notifyNewMsgList, this,
                [&](const QStringList& messages) { pushes << messages; });
        // Connected first, so that the pushes below have a client to go to.
        QVERIFY(test::waitFor([&] { return proxy.isConnected(); }));

        QStringList many;
        // One more than the 2000 that a push carries, so the last message travels alone in a
        // second push.
        for (int i = 0; i < 2001; ++i)
            many << QStringLiteral(R"({"mesg_id":"%1","category":"0","bread":false,"content":"报告"})").arg(i);
        // Long ones are parted by their length too.
        const QStringList longOnes{QString(3'000'000, 'a'), QString(3'000'000, 'b')};
        service->notifier().pushNewMessages(many);
        service->notifier().pushNewMessages(longOnes);

        QVERIFY(test::waitFor([&] { return pushes.size() == 4; }));
        QCOMPARE(pushes[0].size(), 2000);
        QCOMPARE(pushes[0] + pushes[1], many);
        // Joining the parts in order of arrival must give the list that was sent.
        QCOMPARE(pushes[2] + pushes[3], longOnes);
    }
};

NARVBOX_TEST(MessagesTest)
#include "messages_test.moc"
