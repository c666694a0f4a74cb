/*
 * Drives the bridge between a page's script and native objects from both ends: the page calls
 * slots by name and gets promises, and native code raises events and answers late. One page window
 * and one Api object are made in initTestCase and serve the whole run, so state such as kept
 * contexts and the count of handler set-ups carries over from slot to slot. Expressions are
 * evaluated in the page, and their settled values come back as JSON text for comparison.
 */
#include "platform/web/container.h"
#include "support/base/runner.h"
#include "support/web/local_page.h"
#include "support/web/probe_page.h"

#include <QEventLoop>

namespace {

class Handler : public KxWebViewJSApiHandler
{
    Q_OBJECT

public:
    using KxWebViewJSApiHandler::KxWebViewJSApiHandler;

public slots:
    void who(KxWebViewJSContext& context) { context.result()["who"] = "handler"; }
};

class Api : public KxWebViewAsynJSObject
{
    Q_OBJECT

public:
    Api(KxWebViewContainer* container, const QString& name = "clientAPI")
        : KxWebViewAsynJSObject(container, container)
    {
        container->setJavaScriptObject(name, this);
    }

    void initHandlers() override
    {
        // The count lets the tests pin down when set-up happens: not at construction, and once by
        // the end of the first load.
        ++initCount;
        setHandler("common.thing", new Handler(this, this));
        KxWebViewAsynJSObject::initHandlers();
    }

    // Invokable through the meta-object but no slot, so a lookup that accepted any invokable
    // method would reach it and fail the test.
    Q_INVOKABLE void notASlot(KxWebViewJSContext&) { QFAIL("reached"); }

    /// A family of names that no slot declares, served by their prefix; the rest go the usual way.
    bool handleMethod(const QString& method, KxWebViewJSContext& context) override
    {
        const QString family = QStringLiteral("narvbox.family.");
        if (!method.startsWith(family))
            return KxWebViewAsynJSObject::handleMethod(method, context);
        // For narvbox.family.open the member is "open".
        context.result()["member"] = method.mid(family.size()).toStdString();
        return true;
    }

    int initCount = 0;
    QList<KxWebViewJSContext> kept;
    QEventLoop dialog;

public slots:
    void echo(KxWebViewJSContext& context)
    {
        context.result()["text"] = parseContextArgs(context).value("text").toString().toStdString();
    }
    void nothing(KxWebViewJSContext&) { }
    void refuse(KxWebViewJSContext& context) { context.setError("invalid param"); }
    void keep(KxWebViewJSContext& context)
    {
        // Without this the call would be answered as the slot returns. The kept copy leaves the
        // answer to a later publishResult.
        context.setDefaultPublishResult(false);
        kept << context;
    }
    void callBackLater(KxWebViewJSContext& context)
    {
        // With a receipt the immediate answer is {"callstatus":"ok"}, without one it is {}. In
        // both cases the caller has to go on waiting for the callback.
        if (context.getValue("receipt").toBool())
            context.result()["callstatus"] = "ok";
        // Capturing by value copies the context, since the reference is good only during the call.
        // The zero timer runs once control is back in the event loop, so the callback comes after
        // the immediate answer.
        QTimer::singleShot(0, this, [=, this] {
            callbackToJS(context.getValue("callback").toString(), context.getValue("answer").toString());
        });
    }
    // The nested loop holds this slot open until closeDialog is called, which itself has to arrive
    // through the bridge.
    void runDialog(KxWebViewJSContext&) { dialog.exec(); }
    void closeDialog(KxWebViewJSContext&) { dialog.quit(); }
    // The name matches but it takes no context, so a lookup by name alone would wrongly reach it.
    void otherSignature() { QFAIL("reached"); }
};

} // namespace

class BridgeTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::PageWindow> m_page;
    Api* m_api = nullptr;

    // The text is appended to the expression, so it must end in something that yields a promise.
    QString json(const QString& promise) { return m_page->evaluate(promise + ".then(JSON.stringify)").toString(); }

private slots:
    void initTestCase()
    {
        m_page = std::make_unique<test::PageWindow>();
        m_api = new Api(m_page->container());
        // Raised before any page exists, so it must be held for a later listener.
        m_api->raiseEvent("early", "1");
        QCOMPARE(m_api->initCount, 0);
        // This connection outlives the set-up: later loads in the run raise "early" again and
        // check that the handlers were not set up twice.
        connect(m_page->container(), &KxWebViewContainer::loadFinished, this, [this] {
            QCOMPARE(m_api->initCount, 1);
            m_api->callbackToJS("early", "2");
        });
        QVERIFY(m_page->open(test::probePage() + "#/Detail"));
    }

    void earlyEventsWaitForTheirListener()
    {
        m_page->evaluate("(window.heard = [], window.stop = bridge.on('early', (data) => heard.push(data)))");
        m_api->raiseEvent("early", R"({"n":3})");
        QVERIFY(m_page->waitUntil(R"(JSON.stringify(heard) === '[1,2,{"n":3}]')"));

        m_page->evaluate("stop()");
        m_api->raiseEvent("early", "4");
        // A round trip gives the event time to arrive; otherwise a count of 3 could just mean that
        // it was still on its way.
        json("bridge.call('nothing')");
        QCOMPARE(m_page->evaluate("heard.length"), 3);
    }

    void answers_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("expected");
        const QString unknown = "threw: no such method";
        // The four backslashes are two in the script and one in the text, which JSON writes as two
        // again. The quote and the closing tag would break out of a script that was pasted
        // together from raw text.
        QTest::newRow("texts are data") << "call('echo', {text: '\");</script>\\\\é😀'})"
                                        << "{\"text\":\"\\\");</script>\\\\é😀\"}";
        QTest::newRow("empty") << "call('nothing')"
                               << "{}";
        QTest::newRow("handler") << "call('common.thing.who')"
                                 << R"({"who":"handler"})";
        QTest::newRow("error") << "call('refuse')"
                               << "threw: invalid param";
        QTest::newRow("callback") << R"(request('callBackLater', {answer: '{"n":1}'}))"
                                  << R"({"n":1})";
        QTest::newRow("callback after ok") << "request('callBackLater', {answer: '[]', receipt: true})"
                                           << "[]";
        // An empty answer is no valid JSON, so it has to reach the page as an empty string.
        QTest::newRow("empty callback") << "request('callBackLater', {answer: ''})"
                                        << R"("")";
        QTest::newRow("failed callback") << R"(request('callBackLater', {answer: '{"callstatus":"failed"}'}))"
                                         << "threw: callBackLater failed";
        // A refused request gets no callback, so waiting for one would leave its promise open for
        // good.
        QTest::newRow("immediate error is final") << "request('refuse')"
                                                  << "threw: invalid param";
        QTest::newRow("served by its prefix") << "call('narvbox.family.open')"
                                              << R"({"member":"open"})";
        QTest::newRow("other slot") << "call('otherSignature')" << unknown;
        QTest::newRow("inherited slot") << "call('deleteLater')" << unknown;
        // The name carries a whole signature and a NUL character, which must not let it match the
        // inherited slot.
        QTest::newRow("spelt signature") << "call('deleteLater()\\0')" << unknown;
        QTest::newRow("not a slot") << "call('notASlot')" << unknown;
        QTest::newRow("no handler") << "call('common.who')" << unknown;
        QTest::newRow("no object") << "nativeObject('other').call('echo')" << unknown;
    }

    void answers()
    {
        QFETCH(QString, call);
        QTEST(json("bridge." + call), "expected");
    }

    void aKeptContextIsAnsweredOnceAndOnlyToItsOwnPage()
    {
        const QString keep = "void bridge.call('keep').then((answer) => (window.answer = answer.n))";
        // Each load replaces the page before it, so kept[0] belongs to a page that is gone and
        // kept[1] to the current one.
        for (int load = 1; load <= 2; ++load) {
            QVERIFY(m_page->open(test::probePage() + "#/Detail"));
            m_page->evaluate(keep);
            QVERIFY(test::waitFor([&] { return m_api->kept.size() == load; }));
        }
        int n = 0;
        // Trace of n: 1 goes to the replaced page's context, 2 answers the current page, and 3
        // repeats an answer already given. The page must therefore end up with 2.
        for (const int index : {0, 1, 1}) {
            m_api->kept[index].result()["n"] = ++n;
            m_api->publishResult(m_api->kept[index]);
        }
        json("bridge.call('nothing')");
        QCOMPARE(m_page->evaluate("window.answer"), 2);
    }

    void callsAreServedWhileASlotRunsADialog()
    {
        // If calls were not served while runDialog is open, closeDialog would never get through
        // and the dialog would never end. The pause of 20 ms sends it from a later turn of the
        // page.
        QCOMPARE(json("Promise.all([bridge.call('runDialog'),"
                      "bridge.call('nothing').then(() => new Promise((go) => setTimeout(go, 20)))"
                      ".then(() => bridge.call('closeDialog'))])"),
                 "[{},{}]");
    }

    void anIdlePageWakesNothingOfItsContainer()
    {
        QCOMPARE(json("bridge.call('nothing')"), "{}");
        struct TimerCount : QObject
        {
            QObject* container;
            int count = 0;
            bool eventFilter(QObject* watched, QEvent* event) override
            {
                // The walk goes from the receiver up through its parents, so a timer of the
                // container or of anything beneath it counts once.
                for (QObject* object = watched; event->type() == QEvent::Timer && object; object = object->parent())
                    count += object == container;
                return false;
            }
        } timers;
        timers.container = m_page->container();
        qApp->installEventFilter(&timers);
        QTest::qWait(500);
        qApp->removeEventFilter(&timers);
        QCOMPARE(timers.count, 0);
        // Signals still reach it.
        m_api->raiseEvent("late", "5");
        m_page->evaluate("(window.late = [], bridge.on('late', (data) => late.push(data)))");
        QVERIFY(m_page->waitUntil("late[0] === 5"));
    }

    void anObjectSetLaterIsReached()
    {
        // The page is already loaded, so the object has to become known to a running page.
        new Api(m_page->container(), "late");
        QCOMPARE(json("bridge.nativeObject('late').call('common.thing.who')"), R"({"who":"handler"})");
    }
};

NARVBOX_TEST(BridgeTest)
#include "bridge_test.moc"
