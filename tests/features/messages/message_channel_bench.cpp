/*
 * Measures how long the GUI thread is held by pushed messages, once for 1,000 at a time and once
 * for a single message on top of 5,000. The slot is called directly, so the time covers its work
 * and no transport. The counts are compared too, so a run that was quick because it skipped
 * messages fails. The category's settings must be written before the messages arrive.
 */
#include "cloudclient/drel_util.h"
#include "features/messages/message_channel_js_api.h"
#include "platform/runtime/settings.h"
#include "platform/web/container.h"
#include "support/base/runner.h"
#include "support/core/test_core.h"
#include "support/scripted/scripted_service.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QSignalSpy>

namespace {

QStringList messages(int first, int count)
{
    // The content is the same for each message and is encoded once; only the id differs, which
    // makes each one new to the counter.
    const QByteArray content =
        QJsonDocument(QJsonObject{{"category", "cooperation"},
                                  {"pull_source", "msgsend"},
                                  {"version", 10},
                                  {"template", QJsonObject{{"narvbox_msg_channel", QJsonObject{{"status", true}}}}}})
            .toJson(QJsonDocument::Compact)
            .toBase64();
    QStringList texts;
    // The ids follow from the range: messages(1000, 4000) gives msgsend_1000 to msgsend_4999.
    for (int i = first; i < first + count; ++i) {
        texts << QJsonDocument(QJsonObject{{"mesg_id", QStringLiteral("msgsend_%1").arg(i)},
                                           {"category", "cooperation"},
                                           {"bread", 0},
                                           {"content", "base64:" + QString::fromLatin1(content)}})
                     .toJson(QJsonDocument::Compact);
    }
    return texts;
}

double millisecondsOf(const std::function<void()>& work)
{
    QElapsedTimer clock;
    clock.start();
    work();
    // Keeps fractions of a millisecond: 2,500,000 ns give 2.5, where elapsed() would say 2.
    return clock.nsecsElapsed() / 1e6;
}

} // namespace

/// What pushed messages cost the GUI thread while the object counts them.
class MessageChannelBench : public QObject
{
    Q_OBJECT

private slots:
    void pushesAreCountedWithoutStalling()
    {
        {
            // The block ends the life of the settings object before the service and the core
            // start.
            qzr::KVIREDerizSettings settings;
            settings.setValue("msgcenter/msgConfigs/notify/cooperation/category", "cooperation");
            settings.setValue("msgcenter/msgConfigs/notify/cooperation/remind", true);
        }
        test::ScriptedService service;
        test::TestCore core;
        PyraLiteUi::KDrelUtil::instance()->init();
        QVERIFY(core.waitUntilConnected());
        QWidget window;
        KxWebViewContainer container(&window, 0, "bench");
        auto* api = new KMessageChannelWebviewJsApi(&container);
        // Past the sign-in that the object finds at its start.
        QTest::qWait(100);
        api->onGeMsgSwitchListFinished({});
        QSignalSpy counts(api, &KMessageChannelWebviewJsApi::sigMsgUnreadCountChanged);

        const QStringList thousand = messages(0, 1000);
        const double push = millisecondsOf([&] { api->onNewMsgListArrived(thousand); });
        // The second value is the total; the first leaves out muted categories.
        QCOMPARE(counts.last().at(1).value<quint64>(), quint64(1000));
        // Only fills the counter up to 5,000, so it is not timed.
        api->onNewMsgListArrived(messages(1000, 4000));

        // One more message, with 5,000 counted, against one with 50.
        const QStringList one = messages(9000, 1);
        // The id 9000 lies outside the 0 to 4999 used so far, so the message is new and the total
        // becomes 5,001.
        const double withMany = millisecondsOf([&] { api->onNewMsgListArrived(one); });
        QCOMPARE(counts.last().at(1).value<quint64>(), quint64(5001));
        test::reportFigure("a push of 1,000 new messages on the GUI thread", push, "ms", 50);
        test::reportFigure("one new message with 5,000 unread", withMany, "ms", 5);
    }
};

NARVBOX_TEST(MessageChannelBench)
#include "message_channel_bench.moc"
