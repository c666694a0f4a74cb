#include "platform/os/named_lock.h"
#include "platform/runtime/registry.h"
#include "tests/sharedwindows/module.h"
#include "tests/sharedwindows/support.h"

#include <QLocalServer>

/// A module whose server does not do its part.
class SupervisionTest : public QObject
{
    Q_OBJECT

private slots:
    void showsTheWindowItselfAndThenMovesToTheNextName()
    {
        qzr::RegistryKey::cloud().setValue("KSharedWindowsTaskTimeout", 2000);
        qzr::RegistryKey::cloud().setValue("SharedWindowsManager/maxConnectTimes", 1);
        os::NamedLock ownership("__#_KNARV_SHARE_WINDOWS_SERVER_SHARE_MEMORY_KEY_0_#__");
        QCOMPARE(ownership.tryAcquire(), os::NamedLock::Result::Acquired);
        QLocalServer server;
        QVERIFY(server.listen(os::paths::runtimeFile(sharedServerName())));

        Module module;
        module.init();
        module.show("a");
        QVERIFY(test::waitFor([&] { return server.hasPendingConnections(); }));
        QLocalSocket* client = server.nextPendingConnection();
        QStringList heard;
        QVERIFY(test::waitFor([&] { return !(heard += wire::receive(*client, wire::Framing::Counted)).isEmpty(); }));
        const KVariantObject registration = KVariantObject::fromText(heard.first());
        QCOMPARE(registration.value("taskId").toString().size(), 32);
        QCOMPARE(registration.value("paramsObj").toJson(),
                 "{\"StepName\":\"RegisterUserProperty\",\"userProperty\":{\"userProperty_allowOpenOuterWindow\":false,"
                 "\"userProperty_allowOpenWindowByOuter\":false,\"userProperty_level\":5}}");

        // The server accepts the module and then falls silent.
        const KVariantObject accepted{{"taskId", registration.value("taskId")},
                                      {"actionType", "Action_invokeResult"},
                                      {"result_resultObj", {{"result_resultValue", true}}}};
        wire::send(*client, wire::Framing::Counted, accepted.toText());
        QVERIFY(module.waitFor("shown a"));
        QVERIFY(test::waitFor([&] {
            const KVariantObject last =
                KVariantObject::fromText((heard += wire::receive(*client, wire::Framing::Counted)).last());
            return last.value("paramsObj").value("identificationList").elements().size() == 1;
        }));

        // It stops listening too, yet keeps the name.
        server.close();
        client->abort();
        QVERIFY(RawPeer(wire::Framing::Counted).join(sharedServerName(1)));
        Module other;
        other.init();
        other.show("b");
        QVERIFY(Module::dialog("b"));
    }
};

NARVBOX_TEST(SupervisionTest)
#include "supervision_test.moc"
