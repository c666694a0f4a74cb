/*
 * Takes the place of the window server and withholds its answers, to check that a module still
 * shows its windows and later finds its way to a working server. The test first occupies the
 * server's lock and socket name, then starts a module, reads its messages through next() and
 * replies through answer(). It goes from a registration that is accepted, through requests left
 * unanswered and one answered too late, to a connection that breaks. The steps depend on each
 * other, because next() discards the messages that it passes over.
 */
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
        // The settings are written before the module starts. The short time-out of 2000 ms keeps
        // the wait for the unanswered requests brief.
        qzr::RegistryKey::cloud().setValue("KSharedWindowsTaskTimeout", 2000);
        qzr::RegistryKey::cloud().setValue("SharedWindowsManager/maxConnectTimes", 1);
        // With the lock and the socket both in the test's hands, the module cannot become the
        // server under the first name and connects to the one below.
        os::NamedLock ownership("__#_KNARV_SHARE_WINDOWS_SERVER_SHARE_MEMORY_KEY_0_#__");
        QCOMPARE(ownership.tryAcquire(), os::NamedLock::Result::Acquired);
        QLocalServer server;
        QVERIFY(server.listen(os::paths::runtimeFile(sharedServerName())));

        Module module;
        module.init();
        // Both requests are made before the module is accepted, and the higher type comes first on
        // purpose: the order in which they are sent later must not be the order in which they were
        // made.
        module.showSharedWindow(KSharedWindowType::KSharedWindowType_FileConflictDlg, nullptr, {{"file", "c"}});
        module.show("a");
        QVERIFY(test::waitFor([&] { return server.hasPendingConnections(); }));
        QLocalSocket* client = server.nextPendingConnection();
        QList<KVariantObject> heard;
        // The next message that has \a value at \a path; those before it are dropped.
        const auto next = [&](const QStringList& path, const QString& value) {
            const auto has = [&](KVariantObject message) {
                for (const QString& key : path)
                    message = message.value(key);
                return message.toString() == value;
            };
            // Stays empty if nothing suitable comes in time, and the comparisons that follow then
            // fail.
            KVariantObject found;
            const bool came = test::waitFor([&] {
                for (const QString& text : wire::receive(*client, wire::Framing::Counted))
                    heard << KVariantObject::fromText(text);
                // Stops at the first match. Messages behind it remain in heard for the next call,
                // since one read can bring several.
                while (found.isEmpty() && !heard.isEmpty()) {
                    if (const KVariantObject message = heard.takeFirst(); has(message))
                        found = message;
                }
                return !found.isEmpty();
            });
            return came ? found : KVariantObject();
        };
        const QStringList kind{"actionType"};
        const QStringList requestedType{"paramsObj", "identification", "windowTypeName"};

        const KVariantObject registration = next(kind, "Action_registerUserProperty");
        QCOMPARE(registration.value("taskId").toString().size(), 32);
        QCOMPARE(registration.value("paramsObj").toJson(),
                 "{\"StepName\":\"RegisterUserProperty\",\"userProperty\":{\"userProperty_allowOpenOuterWindow\":false,"
                 "\"userProperty_allowOpenWindowByOuter\":false,\"userProperty_level\":5}}");

        // The server accepts the module, which sends the requests that it held, the lower type first. Then the
        // server falls silent.
        const auto answer = [&](const KVariantObject& request, const KVariantObject& result) {
            wire::send(*client, wire::Framing::Counted,
                       KVariantObject{{"taskId", request.value("taskId")},
                                      {"actionType", "Action_invokeResult"},
                                      {"result_resultObj", result}}
                           .toText());
        };
        // Requests are held until the registration is accepted, so this answer is what releases
        // them.
        answer(registration, {{"result_resultValue", true}});
        const KVariantObject request = next(kind, "Action_activeWindowByIdentification");
        QCOMPARE(request.value("paramsObj").value("identification").value("windowTypeName").toString(),
                 "KSharedWindowType_HistoryDlg");
        QVERIFY(!next(requestedType, "KSharedWindowType_FileConflictDlg").isEmpty());
        // Neither request was answered. The module has to give up waiting and show both windows
        // itself, after which it reports them to the server as existing.
        QVERIFY(module.waitFor("shown a") && module.waitFor("shown c"));
        QVERIFY(!next({"paramsObj", "StepName"}, "RegisterExistWindows").isEmpty());

        // The answer that comes too late would open the dialog again.
        module.closeSelfWindow(kHistoryDlg);
        QVERIFY(module.waitFor("closed a"));
        answer(request, {{"result_resultValue", true}, {"result_activeWinById", false}});
        // This message follows the late answer on the same connection. Once its own reply arrives,
        // the late answer has been dealt with, and counting the events is conclusive.
        wire::send(*client, wire::Framing::Counted,
                   KVariantObject{{"taskId", "after"}, {"actionType", "Action_registerExistWindows"}}.toText());
        QCOMPARE(next({"taskId"}, "after").value("result_resultObj").toJson(), "{\"result_resultValue\":false}");
        QCOMPARE(module.events.count("shown a"), 1);

        // It stops listening too, yet keeps the name.
        server.close();
        client->abort();
        // Joining succeeds only when something listens under the second name. A module created
        // after the move must be served as well.
        QVERIFY(RawPeer(wire::Framing::Counted).join(sharedServerName(1)));
        Module other;
        other.init();
        other.show("b");
        QVERIFY(Module::dialog("b"));
    }
};

NARVBOX_TEST(SupervisionTest)
#include "supervision_test.moc"
