/*
 * Checks that the proxy answers from the configuration while no message-centre service is
 * registered, and from the service once one is. The proxy is one object for both tests, so the
 * test without a service has to stay first, as Qt Test runs the slots in the order of their
 * declaration. The fake service is registered under the name that the proxy looks for; a test
 * emits its signals and reads the calls it received.
 */
#include "features/messages/message_center_proxy.h"
#include "platform/runtime/plugin_manager.h"
#include "platform/runtime/product.h"
#include "support/base/runner.h"

#include <QJsonObject>
#include <QSignalSpy>

namespace {

/// What the suite's message-centre service publishes, for a test to drive.
class FakeMessageCentre : public QObject
{
    Q_OBJECT

public:
    bool unshown = false;
    QList<QPair<QString, QJsonObject>> panels;

    // The proxy cannot know this class, so it reaches the methods and signals by name. A changed
    // name or parameter would still compile and fail only at run time.
    Q_INVOKABLE bool hasUnshownMsg() const { return unshown; }
    Q_INVOKABLE void showMsgPanel(const QString& source, const QJsonObject& params)
    {
        panels << qMakePair(source, params);
    }

signals:
    void unshownMsgFlagChanged(bool unshown);
    void msgCenterV2SwitchChange(bool enable);
    void msgViewConfigChanged(const QJsonObject& config);
};

} // namespace

/// The message centre's proxy with and without the service.
class MessageCenterProxyTest : public QObject
{
    Q_OBJECT

private slots:
    void withoutTheServiceTheConfigurationAnswers()
    {
        KMessagecenterProxy* proxy = KMessagecenterProxy::instance();
        QVERIFY(!proxy->isMsgCenterV2Enable());
        QVERIFY(proxy->isMsgEntryVisible());
        QVERIFY(proxy->isMsgIconEnable() && proxy->isMsgIconPointEnable());
        QVERIFY(!proxy->hasUnshownMsg());
        // With nobody to show the panel the call must simply do nothing.
        proxy->showMsgPanel("test", {});

        qzr::configs::overrideValue("EntryControl/msgcenter/tamselEntry", "hidden");
        QVERIFY(!proxy->isMsgEntryVisible());
        // Takes the override back, since the configuration outlives this test.
        qzr::configs::overrideValue("EntryControl/msgcenter/tamselEntry", {});
    }

    void aServiceThatAppearsIsFollowed()
    {
        KMessagecenterProxy* proxy = KMessagecenterProxy::instance();
        QSignalSpy unshown(proxy, &KMessagecenterProxy::unshownMsgFlagChanged);
        QSignalSpy icons(proxy, &KMessagecenterProxy::msgIconEnableChanged);
        QSignalSpy points(proxy, &KMessagecenterProxy::msgIconPointEnableChanged);
        QSignalSpy v2(proxy, &KMessagecenterProxy::msgCenterV2SwitchChanged);
        FakeMessageCentre service;
        // Set before the registration and without a signal, so the proxy has to ask for the flag
        // when it finds the service.
        service.unshown = true;
        QTest::qWait(0);
        KPluginManager::instance()->registerPluginInstanceObject("kmessagecentersrv_obj", &service);
        QTRY_COMPARE(proxy->apiObject(), &service);
        // The service has emitted nothing yet; the signal comes from the proxy, whose answer went
        // from false to true.
        QCOMPARE(unshown.size(), 1);
        QVERIFY(proxy->hasUnshownMsg());
        // The same object again changes nothing.
        KPluginManager::instance()->registerPluginInstanceObject("kmessagecentersrv_obj", &service);
        QCOMPARE(unshown.size(), 1);

        // Only real changes are told; a missing switch is on.
        const QJsonObject hidden{
            {"viewList", QJsonObject{{"narvbox_msgicon", false}, {"narvbox_msgicon_redpoint", true}}}};
        emit service.msgViewConfigChanged(hidden);
        emit service.msgViewConfigChanged(hidden);
        QCOMPARE(icons.size(), 1);
        QVERIFY(!proxy->isMsgIconEnable());
        emit service.msgViewConfigChanged(QJsonObject{{"viewList", QJsonObject()}});
        QVERIFY(proxy->isMsgIconEnable() && proxy->isMsgIconPointEnable());
        // The red point was on by default, then on by its switch, then on because the switch was
        // missing, so it never changed.
        QCOMPARE(points.size(), 0);

        emit service.msgCenterV2SwitchChange(true);
        emit service.msgCenterV2SwitchChange(true);
        QCOMPARE(v2.size(), 1);
        // With the new message centre on, its switch decides about the entry.
        emit service.msgViewConfigChanged(hidden);
        // In the first test a configured "hidden" decided this; here it is narvbox_msgicon, which
        // is false in the view list.
        QVERIFY(!proxy->isMsgEntryVisible());
        // Leaves the singleton with the switch off again.
        emit service.msgCenterV2SwitchChange(false);

        emit service.unshownMsgFlagChanged(false);
        QVERIFY(!proxy->hasUnshownMsg());
        proxy->showMsgPanel("narvbox", {{"tab", "all"}});
        // The call may reach the service only through the event loop, hence the retrying
        // comparison.
        QTRY_COMPARE(service.panels.size(), 1);
        QCOMPARE(service.panels[0].first, "narvbox");
        QCOMPARE(service.panels[0].second["tab"].toString(), "all");
    }
};

NARVBOX_TEST(MessageCenterProxyTest)
#include "message_center_proxy_test.moc"
