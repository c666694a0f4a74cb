/*
 * Checks that a call from a page gets exactly one answer, its own, whatever happens on the way.
 * Api offers slots that take the call through the different PageCall entry points; some answer at
 * once, others send a request to the service and answer when the reply comes. Fixture registers
 * Api with a container and a DirectPage plays the page. Where a test needs a service, it is
 * created before the core and the fixture.
 */
#include "platform/web/container.h"
#include "platform/web/js_object.h"
#include "platform/web/json_text_writer.h"
#include "platform/web/page_channel.h"
#include "support/base/runner.h"
#include "support/core/test_core.h"
#include "support/scripted/scripted_service.h"
#include "support/web/direct_page.h"
#include "web/calls/page_call.h"

namespace {

class Api : public KxWebViewAsynJSObject
{
    Q_OBJECT

public:
    using KxWebViewAsynJSObject::KxWebViewAsynJSObject;

public slots:
    void byCallback(KxWebViewJSContext& context)
    {
        // A null result means that the call was refused and has been answered with the reason, so
        // the slot has nothing left to do.
        if (const auto call = PageCall::withCallback(this, context))
            call->send(genericRequest("list", {{"id", call->text("id", "0")}}), &PageCall::answerData);
    }

    void byResult(KxWebViewJSContext& context)
    {
        if (const auto call = PageCall::withArguments(this, context))
            call->send(genericRequest("list"), this, &Api::onList);
    }

    // The call is dropped unanswered at once; the page must still get an error.
    void forgetful(KxWebViewJSContext& context) { PageCall::withCallback(this, context); }

    void written(KxWebViewJSContext& context) { answerWritten(PageCall(this, context)); }

    void writtenByCallback(KxWebViewJSContext& context)
    {
        if (const auto call = PageCall::withCallback(this, context))
            answerWritten(*call);
    }

    void guarded(KxWebViewJSContext& context)
    {
        // The requirements are checked in a fixed order, host, arguments, callback, login, and the
        // first one missing decides the answer.
        const auto call = PageCall::accept(
            this, context, {.host = host.data(), .arguments = true, .callback = true, .signedIn = true});
        if (call)
            call->answer(answers::okResult({{"n", call->number("n")}}));
    }

public:
    // Null until a test sets it, so guarded refuses every call before that. It also turns null
    // when the host is destroyed.
    QPointer<QObject> host;

private:
    static void answerWritten(const PageCall& call)
    {
        // Members in an order of their own, which an object would not keep.
        JsonTextWriter answer;
        answer.beginObject().member(u"z", QStringLiteral("\"季\"")).member(u"a", 1).endObject();
        call.answer(answer);
        // A second answer to the same call must not reach the page.
        call.answer({{"late", true}});
    }

    void onList(const PageCall& call, bool ok, const DrelIpcResult& result)
    {
        // Arguments are still readable when the reply arrives. The number is found in the text "3"
        // as well.
        call.answer({{"result", succeeded(ok, result)}, {"n", call.number("n")}});
    }
};

struct Fixture
{
    Fixture() { container.setJavaScriptObject("clientAPI", api); }

    QWidget window;
    // Declared after the window, its parent, so it is destroyed first and the window does not
    // delete it a second time. The api is created with the container and has to follow it.
    KxWebViewContainer container{&window, 0, "test"};
    Api* api = new Api(&container, &container);
    test::DirectPage page{&container};
};

} // namespace

class PageCallTest : public QObject
{
    Q_OBJECT

private slots:
    void overlappingCallsGetTheirOwnReplies()
    {
        test::ScriptedService service;
        // Held requests stay open until the test replies, so three calls can be under way
        // together.
        service.hold("list");
        test::TestCore core;
        Fixture f;
        const int first = f.page.start("byCallback");
        const int second = f.page.start("byCallback", {{"id", 7}});
        const int third = f.page.start("byResult", {{"n", "3"}}, false);

        const cloud::Call firstSent = service.next("list");
        const cloud::Call secondSent = service.next("list");
        // The first call gave no id and gets the default "0"; the number 7 of the second is read
        // as text.
        QCOMPARE(firstSent.entries()["id"], "0");
        QCOMPARE(secondSent.entries()["id"], "7");
        QVERIFY(!f.page.result(third));
        // The replies come in reverse order, third, second, first, so a mix-up between the calls
        // would show.
        service.next("list").reply();
        secondSent.reply({{"data", R"({"rows":2})"}});
        firstSent.fail("no", -5);

        QCOMPARE(f.page.answer(first), answers::ipcErrorResult(-5));
        QCOMPARE(f.page.answer(second), QJsonObject({{"rows", 2}}));
        QCOMPARE(f.page.answer(third), QJsonObject({{"result", true}, {"n", 3}}));
        QCOMPARE(f.page.callbackTexts(second).size(), 1);
    }

    void aWrittenAnswerGoesToThePageAsItIsAndOnce()
    {
        Fixture f;
        QStringList results;
        connect(f.container.channel(), &zoreroz::PageChannel::resultReady, this,
                [&](int, const QString& json) { results << json; });
        // The quotes are escaped, the other character stays as it is, and z comes before a, where
        // a QJsonObject would sort its keys.
        const QString expected = QStringLiteral("{\"z\":\"\\\"季\\\"\",\"a\":1}");
        f.page.call("written");
        QCOMPARE(results, QStringList{expected});
        const int id = f.page.start("writtenByCallback");
        f.page.answer(id);
        QCOMPARE(f.page.callbackTexts(id), QStringList{expected});
    }

    void everyCallIsAnsweredEvenWithoutACore()
    {
        Fixture f;
        // No callback, then no arguments. The next two calls are complete but have no core to send
        // them, so one gets an error and the other reaches onList with a failure.
        QCOMPARE(f.page.call("byCallback")["errormsg"], "invalid param");
        QCOMPARE(f.page.call("byResult")["errormsg"], "input json invalid");
        QCOMPARE(f.page.request("byCallback")["errormsg"], "ipc call error");
        QCOMPARE(f.page.call("byResult", {{"n", 1}})["result"], false);
        QCOMPARE(f.page.request("forgetful")["callstatus"], "error");
    }

    void aCallThatLacksWhatItNeedsIsRefusedInOrder()
    {
        Fixture f;
        // Each step supplies what the one before lacked: a host, then arguments, then a callback.
        // What remains is the login, which needs a connected core.
        QCOMPARE(f.page.request("guarded", {{"n", 1}}), answers::invalidWebviewResult());
        QObject host;
        f.api->host = &host;
        QCOMPARE(f.page.request("guarded"), answers::inputJsonInvalidResult());
        QCOMPARE(f.page.call("guarded", {{"n", 1}}), answers::invalidParamResult());
        QCOMPARE(f.page.request("guarded", {{"n", 1}}), answers::noLoginResult());

        test::ScriptedService service;
        test::TestCore core;
        QVERIFY(core.waitUntilConnected());
        const int id = f.page.start("guarded", {{"n", 2}});
        QCOMPARE(f.page.answer(id), answers::okResult({{"n", 2}}));
        // The answer went to the callback, so the direct result of the call stays empty.
        QCOMPARE(f.page.result(id), QJsonObject());
    }
};

NARVBOX_TEST(PageCallTest)
#include "page_call_test.moc"
