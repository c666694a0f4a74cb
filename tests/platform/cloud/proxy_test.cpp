/*
 * Tests the client's proxy against a scripted service that it reaches over a local socket. Answers
 * come in while the event loop runs, so a test makes its calls, then waits for a condition, and
 * what it checks straight after a call is the state before any answer. Receiver gathers the
 * answers in the order of their arrival. Tests that replace the service end the old one before
 * they start the next, as both use the same socket name.
 */
#include "platform/cloud/cloud_svr_proxy.h"
#include "platform/cloud/connection.h"
#include "platform/cloud/online_notice.h"
#include "platform/os/paths.h"
#include "support/base/runner.h"
#include "support/scripted/scripted_service.h"

#include <QApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMessageBox>
#include <QSignalSpy>
#include <QtEndian>

using namespace std::chrono_literals;

namespace {

// Collects the answers to calls. A reply is bound to this object, so an answer for a receiver that
// has been destroyed is not delivered.
class Receiver : public QObject
{
public:
    struct Got
    {
        bool ok;
        QString callId;
        DrelIpcResult result;
    };

    cloud::Reply reply() { return {this, &Receiver::onReply}; }
    // The count is the total since the receiver was made, not the number still to come, so
    // successive waits ask for 1, then 2.
    bool waitFor(int count)
    {
        return test::waitFor([&] { return got.size() >= count; });
    }

    QList<Got> got;

private:
    void onReply(bool ok, const QString& callId, const DrelIpcResult& result) { got << Got{ok, callId, result}; }
};

// Puts the length in front of the body as four bytes, highest first, not counting themselves: the
// 12 bytes of "hello, world" make a frame of 16, and an empty body gives four zero bytes.
QByteArray framed(const QByteArray& body)
{
    const quint32 size = qToBigEndian<quint32>(body.size());
    return QByteArray(reinterpret_cast<const char*>(&size), sizeof size) + body;
}

} // namespace

class ProxyTest : public QObject
{
    Q_OBJECT

private slots:
    void greetsThenSendsQueuedCalls()
    {
        test::ScriptedService service;
        service.on("echo", [](const cloud::Call& call) { call.reply({{"text", call.texts().value(0)}}); });
        KCloudSvrProxy proxy;
        QStringList order;
        connect(&proxy, &KCloudSvrProxy::drelInited, this, [&] { order << "inited"; });
        connect(&proxy, &KCloudSvrProxy::loginStatusChanged, this, [&] { order << "login"; });

        // What waits for the greeting finds the account that it told.
        QList<bool> greeted;
        proxy.whenGreeted(this, [&] { greeted << (proxy.loginInfo() == service.login()); });
        Receiver receiver;
        // The length is given because the text holds a null character, at which the literal would
        // otherwise end. Seven bytes of UTF-8, three of them for the last character, make five
        // characters, which the echo must return in full.
        const QString text = QString::fromStdString(std::string("a\0b 文", 7));
        const QString callId = proxy.asyncCall("echo", {text}, receiver.reply());
        QVERIFY(receiver.got.isEmpty() && greeted.isEmpty());
        QVERIFY(receiver.waitFor(1));
        QCOMPARE(greeted, QList<bool>{true});
        // With the greeting already over, the callback runs at once: the second entry is there
        // with no wait in between.
        proxy.whenGreeted(this, [&] { greeted << proxy.isConnected(); });
        QCOMPARE(greeted, QList<bool>({true, true}));

        QVERIFY(receiver.got[0].ok);
        QCOMPARE(receiver.got[0].callId, callId);
        QCOMPARE(cloud::entry(receiver.got[0].result.resultMap, "text").size(), 5);
        QCOMPARE(order, QStringList({"inited", "login"}));
        QVERIFY(proxy.loginInfo() == service.login());
    }

    void pushesReachEveryClient()
    {
        test::ScriptedService service;
        KCloudSvrProxy first;
        KCloudSvrProxy second;
        QStringList seen;
        for (auto* proxy : {&first, &second}) {
            connect(proxy->drelEventObject(), &KDrelEventObject::signal_notifyActionsMapDefault, this,
                    [&](const cloud::TextMap& map) { seen << map["type"]; });
        }
        QVERIFY(test::waitFor([&] { return first.isConnected() && second.isConnected(); }));
        // A push that carries nothing and that no one here listens to must not disturb the next
        // one.
        service.push(&KDrelEventObject::signal_notifyRecycleBinClear);
        service.push(&KDrelEventObject::signal_notifyActionsMapDefault, {{"type", "x"}});
        QVERIFY(test::waitFor([&] { return seen == QStringList({"x", "x"}); }));
    }

    void messageStatusPushesArriveWhole()
    {
        test::ScriptedService service;
        KCloudSvrProxy proxy;
        std::optional<NotifyMsgStatusChangedArg> seen;
        connect(proxy.drelEventObject(), &KDrelEventObject::signal_notifyMsgStatusChanged, this,
                [&](const NotifyMsgStatusChangedArg& arg) { seen = arg; });
        QVERIFY(test::waitFor([&] { return proxy.isConnected(); }));

        NotifyMsgStatusChangedArg arg;
        arg.msgStatus = narv::drel::MsgStatus::Deleted;
        // Two items, with one field shared and one different, show that the list inside the
        // message arrives in full and in order.
        arg.msgItemList.resize(2);
        arg.msgItemList[0].category = arg.msgItemList[1].category = "50";
        arg.msgItemList[0].msgId = "m1";
        arg.msgItemList[1].msgId = "m2";
        service.push(&KDrelEventObject::signal_notifyMsgStatusChanged, arg);
        QVERIFY(test::waitFor([&] { return seen.has_value(); }));
        QCOMPARE(seen->msgStatus, narv::drel::MsgStatus::Deleted);
        QCOMPARE(seen->msgItemList.size(), 2u);
        QCOMPARE(seen->msgItemList[1].msgId, "m2");
        QCOMPARE(seen->msgItemList[1].category, "50");
    }

    void repliesArriveInsideAModalLoopAndSkipDeadReceivers()
    {
        test::ScriptedService service;
        service.replyTo("m");
        KCloudSvrProxy proxy;
        Receiver inner;
        bool arrivedInside = false;
        // The first answer waits inside its own callback, in a nested event loop, for the third.
        // It gets it only if the proxy goes on handing out answers while that callback has not
        // returned.
        proxy.asyncCall("m", {},
                        {this, [&](bool, const QString&, const KRpcResponse&) { arrivedInside = inner.waitFor(1); }});
        // This receiver is gone by the end of the statement, before any answer, which must then be
        // passed over and not hold up the third.
        proxy.asyncCall("m", {}, std::make_unique<Receiver>()->reply());
        proxy.asyncCall("m", {}, inner.reply());
        QVERIFY(inner.waitFor(1));
        QVERIFY(arrivedInside);
    }

    void aLostServiceFailsCallsOnceAndIsFoundAgain()
    {
        auto service = std::make_unique<test::ScriptedService>();
        service->hold("slow");
        KCloudSvrProxy proxy;
        Receiver receiver;
        proxy.asyncCall("slow", {}, receiver.reply());
        // Waits until the service has the call, so that it is under way and not merely queued when
        // the service goes.
        const cloud::Call held = service->next("slow");

        QList<bool> lost;
        connect(&proxy, &KCloudSvrProxy::userInfoChanged, this, [&] { lost << proxy.isServiceLost(); });
        // Ends the old service first; a plain assignment would build the new one while the old is
        // still alive.
        service.reset();
        service = std::make_unique<test::ScriptedService>();
        QVERIFY(test::waitFor([&] { return lost == QList({true, false}); }));
        // An answer to a call that has already failed: the receiver must still have just the one
        // result.
        held.reply();
        QCOMPARE(receiver.got.size(), 1);
        QVERIFY(!receiver.got[0].ok && receiver.got[0].result.state != 0);
    }

    void callsAfterAGoodbyeGoToTheNextService()
    {
        auto service = std::make_unique<test::ScriptedService>();
        service->hold("sent");
        KCloudSvrProxy proxy;
        Receiver receiver;
        const QString sent = proxy.asyncCall("sent", {}, receiver.reply());
        service->next("sent");
        service->sayGoodbye();
        // Sent before the goodbye was read, it reaches the service after the goodbye, which takes nothing more.
        const QString crossing = proxy.asyncCall("crossing", {}, receiver.reply());
        // Makes sure the goodbye has been read, so that the next call is made with no service at
        // hand.
        QVERIFY(test::waitFor([&] { return !proxy.isConnected(); }));

        const QString later = proxy.asyncCall("later", {}, receiver.reply());
        service.reset();
        service = std::make_unique<test::ScriptedService>();
        service->replyTo("crossing");
        service->replyTo("later");
        QVERIFY(receiver.waitFor(3));
        // Looked up by call id, so that the test does not depend on the order in which the three
        // outcomes arrive.
        QMap<QString, bool> succeeded;
        for (const Receiver::Got& got : std::as_const(receiver.got))
            succeeded.insert(got.callId, got.ok);
        // The call that the service took may have done its work, and is not asked for again.
        QCOMPARE(succeeded, (QMap<QString, bool>{{sent, false}, {crossing, true}, {later, true}}));
        QVERIFY(service->calls("sent").isEmpty());
    }

    void aLiveServiceMayTakeLongButASilentOneMayNot()
    {
        Receiver receiver;
        {
            test::ScriptedService service;
            // Answers after 600 ms, three times the patience set below, yet the call succeeds: a
            // live service may take longer over a call than the patience.
            service.on("slow",
                       [this](const cloud::Call& call) { QTimer::singleShot(600, this, [call] { call.reply(); }); });
            KCloudSvrProxy proxy;
            proxy.setPatience(200ms);
            proxy.asyncCall("slow", {}, receiver.reply());
            QVERIFY(receiver.waitFor(1));
            QVERIFY(receiver.got[0].ok);
        }
        // Takes connections but never says a word, under the name the service had; the block above
        // has to end first to free it.
        QLocalServer mute;
        QVERIFY(mute.listen(os::paths::runtimeFile(cloud::kServiceName)));
        KCloudSvrProxy proxy;
        proxy.setPatience(200ms);
        proxy.asyncCall("any", {}, receiver.reply());
        QVERIFY(receiver.waitFor(2));
        QVERIFY(!receiver.got[1].ok);
        QVERIFY(proxy.isServiceLost());
    }

    void garbageEndsOnlyItsOwnConnection_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("oversized") << QByteArray("\xff\xff\xff\xff");
        QTest::newRow("empty") << framed({});
        QTest::newRow("no frame") << framed("hello, world");
        QTest::newRow("unknown kind") << framed(QByteArray::fromHex("0800010000006300"));
        QTest::newRow("huge text") << framed(QByteArray::fromHex("0b00027fffffff"));
        QTest::newRow("deep") << framed(QByteArray::fromHex("0c0063").repeated(50000));
    }

    void garbageEndsOnlyItsOwnConnection()
    {
        QFETCH(QByteArray, bytes);
        test::ScriptedService service;
        service.replyTo("m");
        KCloudSvrProxy proxy;
        QLocalSocket vandal;
        vandal.connectToServer(os::paths::runtimeFile(cloud::kServiceName));
        QVERIFY(vandal.waitForConnected());
        QCOMPARE(vandal.write(bytes), bytes.size());
        // The test does not hang up itself, so this state means that the service ended the
        // connection. The proxy made before it must still get its call answered.
        QVERIFY(test::waitFor([&] { return vandal.state() == QLocalSocket::UnconnectedState; }));

        Receiver receiver;
        proxy.asyncCall("m", {}, receiver.reply());
        QVERIFY(receiver.waitFor(1));
        QVERIFY(receiver.got[0].ok);
    }

    void windowRequestsAreServedHereOrRefused()
    {
        test::ScriptedService service;
        KCloudSvrProxy proxy;
        QSignalSpy notices(&proxy, &KCloudSvrProxy::onlineAccountNeeded);
        proxy.serveLocally("pick", [](const cloud::Call& call) { call.reply(call.entries()); });
        // Drops its call without an answer. The caller still gets one, a refusal, so a handler
        // that forgets does not leave it waiting.
        proxy.serveLocally("forget", [](const cloud::Call&) {});

        Receiver receiver;
        narv::drel::DrelIpcArg envelope;
        envelope.argMap = {{"k", "v"}};
        for (const char* operation : {"pick", "forget", "showPayGuideWindow"}) {
            envelope.method = operation;
            const int before = receiver.got.size();
            proxy.asynCallEx("drelIpcCall", envelope, receiver.reply());
            // Waiting for each answer in turn keeps them in the order of the operations: 0 is
            // pick, 1 forget, 2 the window that has no handler here.
            QVERIFY(receiver.waitFor(before + 1));
        }
        QVERIFY(receiver.got[0].ok && receiver.got[0].result.resultMap == envelope.argMap);
        QVERIFY(!receiver.got[1].ok && !receiver.got[2].ok);
        // The refusal of forget raises no notice; the one counted is for the operation without a
        // handler.
        QCOMPARE(notices.size(), 1);

        // Asked again, the person sees the same notice once more, not a second one.
        proxy.asyncCall("showAccountListDlg", {"{}"}, receiver.reply());
        QVERIFY(receiver.waitFor(4));
        QVERIFY(!receiver.got[3].ok);
        QList<QMessageBox*> shown;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(window); box && box->isVisible())
                shown << box;
        }
        QCOMPARE(shown.size(), 1);
        QVERIFY(shown[0]->text().contains("online account"));
        QCOMPARE(notices.size(), 2);
        // Left open, it would be counted by the next test, which looks through the same top-level
        // windows.
        shown[0]->close();
    }

    // A notice closed a moment ago is on its way out; asked for again before it is gone, as by the next click of a
    // menu's row, a notice shows and stays.
    void aNoticeAskedForAsTheLastOneClosesStays()
    {
        const auto visibleNotices = [] {
            qsizetype count = 0;
            for (QWidget* window : QApplication::topLevelWidgets())
                count += qobject_cast<QMessageBox*>(window) && window->isVisible();
            return count;
        };
        cloud::showNotOffered("Cloud services");
        QCOMPARE(visibleNotices(), 1);
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (qobject_cast<QMessageBox*>(window))
                window->close();
        }
        cloud::showNotOffered("Cloud space");
        // Carries out the deletions that closing may have put off, which processEvents alone need
        // not do. Had the second notice reused a box about to be deleted, it would go with it and
        // the count be 0.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        QCOMPARE(visibleNotices(), 1);
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(window); box && box->isVisible()) {
                QCOMPARE(box->windowTitle(), "Cloud space");
                box->close();
            }
        }
    }
};

NARVBOX_TEST(ProxyTest)
#include "proxy_test.moc"
