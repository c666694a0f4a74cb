/*
 * Drives the window server with hand-written protocol messages and checks which module it asks, in
 * which order, and what it answers. A RawModule joins and registers its level in its constructor;
 * after that the test alternates between a request, serve() for the side that the server asks, and
 * result() for the side that waits. Messages are read one at a time in order of arrival, so the
 * order of these calls is part of each check. Later cases start and stop server objects themselves
 * to test the socket names, and the last one uses the real client.
 */
#include "platform/runtime/registry.h"
#include "sharedwindows/broker/client.h"
#include "sharedwindows/broker/server.h"
#include "sharedwindows/settings.h"
#include "tests/sharedwindows/support.h"

#include <QDir>
#include <QElapsedTimer>

using namespace std::chrono_literals;

namespace {

// The one identification that the raw modules use. serve() compares the server's copy with it, so
// it also shows whether the server passes it on unchanged.
const KVariantObject kHistory{{"handlerName", "h"}, {"windowTypeName", "KSharedWindowType_HistoryDlg"}};

/// A module written against the wire alone, so that a changed key or name shows.
class RawModule : public RawPeer
{
public:
    RawModule(int level, bool delegates = false, bool serves = false)
        : RawPeer(wire::Framing::Counted)
    {
        QVERIFY(join(sharedServerName()));
        const KVariantObject property{{"userProperty_level", level},
                                      {"userProperty_allowOpenOuterWindow", delegates},
                                      {"userProperty_allowOpenWindowByOuter", serves}};
        request("Action_registerUserProperty", {{"userProperty", property}});
        // Level 30 is the highest that the server accepts. A test that passes 31 expects the
        // refusal at this point.
        QCOMPARE(result(), level <= 30 ? "resultValue=true" : "resultValue=false");
    }

    void request(const char* action, const KVariantObject& params)
    {
        say(KVariantObject{{"taskId", QString::number(++s_lastId)}, {"actionType", action}, {"paramsObj", params}}
                .toText());
    }

    void askForWindow()
    {
        request(
            "Action_activeWindowByIdentification",
            {{"StepName", "TryActiveWindowByServer"}, {"registerIdIfNotExist", true}, {"identification", kHistory}});
    }

    void registerWindow()
    {
        // The first entry has a type name that cannot be resolved. It must not keep the valid
        // entry behind it from being registered.
        KVariantObject list;
        list.append({{"windowTypeName", "nonsense"}});
        list.append(kHistory);
        request("Action_registerExistWindows", {{"identificationList", list}});
        QCOMPARE(result(), "resultValue=true");
    }

    QString unregisterWindow()
    {
        request("Action_unregisterWindowByIdentification", {{"identification", kHistory}});
        return result();
    }

    /// The members of the next result, without the prefix that they share.
    QString result()
    {
        // The members are joined in key order, which is why the expected strings below are
        // alphabetical: result_resultValue with the value true becomes "resultValue=true".
        const auto members = KVariantObject::fromText(hear()).value("result_resultObj").toStringMap();
        QStringList words;
        for (auto it = members.begin(); it != members.end(); ++it)
            words << it.key().mid(int(qstrlen("result_"))) + '=' + it.value();
        return words.join(' ');
    }

    /// Returns the step that the server asks for next; without an \a outcome, it stays unanswered.
    QString serve(std::optional<bool> outcome)
    {
        const KVariantObject message = KVariantObject::fromText(hear());
        if (outcome) {
            // The reply repeats the task id of the server's message, which is what ties it to the
            // question.
            say(KVariantObject{{"taskId", message.value("taskId")},
                               {"actionType", "Action_invokeResult"},
                               {"result_resultObj", {{"result_resultValue", *outcome}}}}
                    .toText());
        }
        const KVariantObject params = message.value("paramsObj");
        const bool unchanged = params.value("identification").toText() == kHistory.toText();
        // If the identification was altered, the whole message is returned instead of the step, so
        // that the failed comparison prints what really came.
        return unchanged ? params.value("StepName").toString() : message.toJson();
    }

private:
    // Shared by all raw modules of the process, so that two of them never use the same task id.
    static inline int s_lastId = 0;
};

// The answer when nobody else shows the window: the requester is to open it and is entered as its
// owner in the same step.
const char kShowItYourself[] = "activeWinById=false regIdIfNotExist=true resultValue=true";
// The answer when the requester is itself the registered owner.
const char kAlreadyYours[] = "activeWinById=false activeWinSelf=true regIdIfNotExist=false resultValue=true";

} // namespace

class ServerTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<KSharedWindowsServer> m_server;

private slots:
    // In milliseconds. The test of the volunteers derives its time limits from this value.
    void initTestCase() { qzr::RegistryKey::cloud().setValue("KSharedWindowsTaskTimeout", 6000); }

    void init()
    {
        // The old server has to go before the new one is built. The assignment below alone would
        // destroy it only after the construction, while it still held the name.
        m_server.reset();
        // An earlier case may have moved on to another name; this returns to the first one.
        sharedwindows::setServerKeySerial(0);
        m_server = std::make_unique<KSharedWindowsServer>(1, nullptr);
        QString name;
        QVERIFY(m_server->startListening(false, name));
        QCOMPARE(name, sharedServerName());
    }

    void theFirstToAskOwnsTheWindowUntilItUnregisters()
    {
        RawModule first(5), second(5);
        first.askForWindow();
        QCOMPARE(first.result(), kShowItYourself);
        first.askForWindow();
        QCOMPARE(first.result(), kAlreadyYours);

        // A module that does not own the window cannot unregister it, and the failed attempt
        // leaves the first owner in place, as the next request shows.
        QCOMPARE(second.unregisterWindow(), "resultValue=false");
        second.askForWindow();
        QCOMPARE(first.serve(true), "TryActiveWindowByClient");
        QCOMPARE(second.result(), "activeWinById=true resultValue=true");

        QCOMPARE(first.unregisterWindow(), "resultValue=true");
        second.askForWindow();
        QCOMPARE(second.result(), kShowItYourself);
    }

    void passesOverOwnersThatAreLowerGoneOrUnwilling()
    {
        // With the requester at level 5, the owner at level 3 is told to close its window, whereas
        // the one at level 9 is asked to raise its own.
        RawModule lower(3), gone(9), unwilling(9), requester(5);
        for (RawModule* owner : {&lower, &gone, &unwilling})
            owner->registerWindow();
        gone.abort();
        // Four modules joined and one hung up. Waiting for three makes sure that the server has
        // noticed before the request goes out.
        QVERIFY(test::waitFor([&] { return m_server->users().size() == 3; }));

        requester.askForWindow();
        // The lower module never answers, and the request must go on to the next owner all the
        // same. Its registration is gone afterwards, as the last check shows.
        QCOMPARE(lower.serve({}), "TryCloseWindowByClient");
        QCOMPARE(unwilling.serve(false), "TryActiveWindowByClient");
        QCOMPARE(requester.result(), kShowItYourself);
        QCOMPARE(lower.unregisterWindow(), "resultValue=false");
    }

    void movesOnAtOnceFromAnOwnerThatGoesWhileAsked()
    {
        RawModule owner(9), requester(5);
        owner.registerWindow();
        requester.askForWindow();
        QCOMPARE(owner.serve({}), "TryActiveWindowByClient");
        owner.abort();
        // The request to the owner has no time-out of its own.
        QCOMPARE(requester.result(), kShowItYourself);
    }

    void triesVolunteersInTurnAndRegistersTheOneThatShows()
    {
        // All four volunteers offer to show windows for others, but level 4 is below the
        // requester's 5. That one must not be asked, which the empty socket at the end confirms.
        RawModule tooLow(4, false, true), silent(5, false, true), refusing(5, false, true), willing(5, false, true);
        RawModule requester(5, true);
        requester.askForWindow();
        QCOMPARE(silent.serve({}), "TryShowWindowByClient");
        // Five modules share 6000 ms, so the silent one gets about 1200 ms. The limits of 600 and
        // 3000 leave room for a slow machine.
        QElapsedTimer silence;
        silence.start();
        QCOMPARE(refusing.serve(false), "TryShowWindowByClient");
        // Each of the five modules gets its share of the requester's wait.
        QVERIFY2(silence.elapsed() > 6000 / 10 && silence.elapsed() < 6000 / 2,
                 qPrintable(QString::number(silence.elapsed())));
        QCOMPARE(willing.serve(true), "TryShowWindowByClient");
        QCOMPARE(requester.result(), "activeWinById=true regIdIfNotExist=true resultValue=true");
        // The volunteer never registered the window itself. That it can unregister it proves that
        // the server entered it as the owner.
        QCOMPARE(willing.unregisterWindow(), "resultValue=true");

        // This module does not allow its window to be opened by others, so it is told to show the
        // window itself although volunteers are connected.
        RawModule independent(5);
        independent.askForWindow();
        QCOMPARE(independent.result(), kShowItYourself);
        QCOMPARE(tooLow.bytesAvailable(), 0);
    }

    void refusesAModuleWithoutAValidLevelAndIgnoresWhatItDoesNotKnow()
    {
        RawModule module(31);
        module.request("Action_invalid", {});
        module.request("Action_invokeResult", {});
        module.request("Action_activeWindowByIdentification", {{"StepName", "Dance"}});
        module.askForWindow();
        QCOMPARE(module.result(), "resultValue=false");
    }

    void aFailedListenFreesTheName()
    {
        m_server.reset();
        // A directory at the path of the socket makes listening fail.
        const QString obstacle = os::paths::runtimeFile(sharedServerName());
        QVERIFY(QDir().mkdir(obstacle));
        KSharedWindowsServer failing(1, nullptr), next(2, nullptr);
        QString name;
        QVERIFY(!failing.startListening(false, name));
        QVERIFY(QDir().rmdir(obstacle));
        // The failed server object still exists, so this succeeds only if its failure gave the
        // name back. Afterwards the name is taken, and the first object fails again.
        QVERIFY(next.startListening(false, name));
        QVERIFY(!failing.startListening(false, name));
        QVERIFY(RawPeer(wire::Framing::Counted).join(name));
    }

    void allMoveToTheNextNameTogether()
    {
        KSharedWindowsServer other(2, nullptr);
        QString name;
        // The client joins the name before the current one: for serial 1 that is (1 + 4) % 5 = 0,
        // and for serial 0 it is 4. The move has to hang up on it, and a second server that moves
        // too fails but learns the same new name.
        for (const int serial : {1, 2, 3, 4, 0}) {
            RawPeer client(wire::Framing::Counted);
            QVERIFY(client.join(sharedServerName((serial + 4) % 5)));
            QVERIFY(m_server->startListening(true, name));
            QCOMPARE(name, sharedServerName(serial));
            QVERIFY(client.waitForHangUp());
            QVERIFY(!other.startListening(true, name));
            QCOMPARE(name, sharedServerName(serial));
        }
        // All five names have been used. A further move fails with an empty name, and this server
        // cannot start again, while another server object can.
        QVERIFY(!m_server->startListening(true, name));
        QCOMPARE(name, "");
        QVERIFY(!m_server->startListening(false, name));
        QVERIFY(other.startListening(false, name));
    }

    void aHeldRequestFailsOnceWithItsLatestArguments()
    {
        KSharedWindowsClient client(1, nullptr);
        QStringList failed;
        connect(&client, &KSharedWindowsClient::sigShowWindowFailed, this,
                [&](QWidget*, int, const QMap<QString, QString>& arguments) { failed << arguments.value("file"); });
        // There is no connection yet, so the requests are held. The second one has the same window
        // type and replaces the arguments of the first; the third has another type and is kept
        // beside it.
        QVERIFY(!client.showWindow(KSharedWindowType::KSharedWindowType_HistoryDlg, nullptr, {{"file", "a"}}));
        QVERIFY(!client.showWindow(KSharedWindowType::KSharedWindowType_HistoryDlg, nullptr, {{"file", "b"}}));
        QVERIFY(!client.showWindow(KSharedWindowType::KSharedWindowType_FileConflictDlg, nullptr, {{"file", "c"}}));
        client.connectToServer(0ms, sharedServerName());
        QVERIFY(test::waitFor([&] { return client.isConnected(); }));
        // The server refuses level 31, and that makes the held requests fail.
        QVERIFY(client.registerUserProperty({.level = 31}));
        QVERIFY(test::waitFor([&] { return failed.size() >= 2; }));
        // The order in which the two types fail is not part of the check.
        failed.sort();
        QCOMPARE(failed, QStringList({"b", "c"}));
    }
};

NARVBOX_TEST(ServerTest)
#include "server_test.moc"
