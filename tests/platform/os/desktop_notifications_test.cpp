#include "platform/os/desktop_notifications.h"
#include "support/base/runner.h"
#include "support/desktop/notification_daemon.h"

#include <QSignalSpy>

class DesktopNotificationsTest : public QObject
{
    Q_OBJECT

private slots:
    void aNoticeReachesTheDaemonAndItsClickComesBack()
    {
        test::NotificationDaemon daemon;
        QVERIFY(daemon.isRunning());
        os::DesktopNotifications notifications;
        QSignalSpy activated(&notifications, &os::DesktopNotifications::activated);

        const os::DesktopNotice notice{.summary = "Upload finished",
                                       .body = "“a <b>.txt” is in the cloud now.",
                                       .icon = "emblem-default",
                                       .actionLabel = "Show transfers",
                                       .tag = "done"};
        const uint first = notifications.notify(notice);
        QVERIFY(first != 0);
        const auto shown = daemon.waitForNotice("Upload finished");
        QVERIFY(shown);
        // This daemon reads no markup: the text goes as it is.
        QCOMPARE(shown->body, notice.body);
        QCOMPARE(shown->actions, QStringList({"default", "Show transfers", "open", "Show transfers"}));

        // A notice of the same tag takes the place of the one in sight.
        QCOMPARE(notifications.notify(notice), first);
        const uint other = notifications.notify({.summary = "Transfer failed", .actionLabel = "Show"});
        QVERIFY(other != first && other != 0);

        daemon.invoke(first + 100);
        daemon.invoke(other, "open");
        QVERIFY(activated.wait());
        QCOMPARE(activated.size(), 1);
        QCOMPARE(activated.first().first().toUInt(), other);

        // A notice that the daemon closed is no longer ours to act on.
        daemon.invoke(other);
        QTest::qWait(200);
        QCOMPARE(activated.size(), 1);
    }
};

NARVBOX_TEST(DesktopNotificationsTest)
#include "desktop_notifications_test.moc"
