/*
 * Pushes three notifications through a signed-in client and compares what reaches a test
 * notification daemon: two known kinds arrive, an unknown one does not. It then invokes one bubble
 * and follows the click back to a command line in the core. The daemon is built first and so
 * outlives the client and the bubbles that talk to it.
 */
#include "mainwindow/desktop_bubbles.h"
#include "support/client/client.h"
#include "support/desktop/notification_daemon.h"

class DesktopBubblesTest : public QObject
{
    Q_OBJECT

private slots:
    void aBubbleOfTheServiceOpensItsTab()
    {
        test::NotificationDaemon daemon;
        test::Client client;
        client.signIn();
        NarvBoxDesktopBubbles bubbles;
        const auto bubble = [&](const QString& kind, const QString& title) {
            client.push(&KDrelEventObject::signal_notifyActionsMapDefault,
                        {{"type", "notifyDesktopBubble"}, {"kind", kind}, {"title", title}, {"text", "report.txt"}});
        };
        bubble("transferFailed", "Transfer failed");
        bubble("newMessage", "New message");
        // A kind that this program does not know of is not shown.
        bubble("somethingElse", "Something else");
        const auto failed = daemon.waitForNotice("Transfer failed");
        QVERIFY(failed);
        QCOMPARE(failed->body, "report.txt");
        QVERIFY(daemon.waitForNotice("New message"));
        QCOMPARE(daemon.notices().size(), 2);

        // The first notice is invoked although a later one has been shown since, so the id has to
        // lead back to the command of its own kind, not of the latest bubble.
        daemon.invoke(failed->id);
        QVERIFY(test::waitFor([&] { return !client.core.commandLines.isEmpty(); }));
        QCOMPARE(client.core.commandLines, QStringList{NarvBoxDesktopBubbles::commandOf("transferFailed")});
        QVERIFY(client.core.commandLines.first().startsWith("/tab=FileTransfer /trayState=error"));
    }
};

NARVBOX_TEST(DesktopBubblesTest)
#include "desktop_bubbles_test.moc"
