/*
 * Compares what one round trip from a page to C++ costs in three ways: a plain QWebChannel slot, a
 * slot on the container's script object, and such a slot answering through PageCall. Each way only
 * echoes a short text, so the figures show the call itself rather than work done in it. Both pages
 * stay open side by side and are timed in alternating rounds, whose medians give the reported
 * figures and ratios.
 */
#include "platform/web/browser.h"
#include "platform/web/container.h"
#include "support/base/files.h"
#include "support/base/runner.h"
#include "support/web/local_page.h"
#include "support/web/probe_page.h"
#include "web/calls/page_call.h"

#include <QWebChannel>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>

namespace {

class BareObject : public QObject
{
    Q_OBJECT

public slots:
    QString echo(const QString& text) { return text; }
};

class Api : public KxWebViewAsynJSObject
{
    Q_OBJECT

public:
    using KxWebViewAsynJSObject::KxWebViewAsynJSObject;

public slots:
    void echo(KxWebViewJSContext& context)
    {
        context.result()["text"] = context.getValue("text").toString().toStdString();
    }

    /// The same through the mechanism that the add-on's slots use.
    void echoCall(KxWebViewJSContext& context)
    {
        if (const auto call = PageCall::withArguments(this, context))
            call->answer({{"text", call->text("text")}});
    }
};

/// Microseconds for one call, each waiting for the one before.
double measure(test::PageDriver& page, const QString& call)
{
    // A thousand calls are timed in milliseconds, so the elapsed number is already the
    // microseconds of one call: 250 ms for 1000 calls is 250 us each.
    const QString script = "(async () => { const start = performance.now();"
                           "for (let i = 0; i < 1000; ++i) await %1;"
                           "return performance.now() - start; })()";
    return page.evaluate(script.arg(call)).toDouble();
}

// Sorts its own copy and needs at least one value. Of 15 rounds it returns index 7, the eighth
// smallest, so a few slow rounds do not move it.
double median(QVector<double> values)
{
    std::ranges::sort(values);
    return values[values.size() / 2];
}

} // namespace

class PageCallBench : public QObject
{
    Q_OBJECT

private slots:
    void againstABareWebChannelCall()
    {
        test::PageWindow page;
        page.container()->setJavaScriptObject("clientAPI", new Api(&page, page.container()));
        QVERIFY(page.open(test::probePage()));

        // Declared before the window, so that the object and the channel outlive the view whose
        // page uses them.
        BareObject object;
        QWebChannel channel;
        channel.registerObject("bare", &object);
        QWidget window;
        auto* view = new QWebEngineView(&window);
        // The page's own markup does not define QWebChannel, so the script that brings it must be
        // in place before the load.
        view->page()->scripts().insert(zoreroz::bridgeScript());
        view->page()->setWebChannel(&channel);
        view->load(QUrl::fromLocalFile(test::writeFile(
            "bare.html",
            "<script>new QWebChannel(qt.webChannelTransport, (c) => (window.bare = c.objects.bare))</script>")));
        window.show();
        test::LocalPage barePage(&window);
        // The channel hands over its objects asynchronously; a call made before that would find no
        // window.bare.
        QVERIFY(barePage.waitUntil("window.bare"));

        // In turns, so that the machine's other work weighs on both alike.
        QVector<double> bare;
        QVector<double> ours;
        QVector<double> throughPageCall;
        for (int round = 0; round < 15; ++round) {
            bare << measure(barePage, "new Promise((done) => bare.echo('hello', done))");
            ours << measure(page, "bridge.call('echo', { text: 'hello' })");
            throughPageCall << measure(page, "bridge.call('echoCall', { text: 'hello' })");
        }
        // An evaluation that yields no number counts as 0, which would also spoil the ratios
        // below.
        QVERIFY(median(bare) > 0 && median(ours) > 0 && median(throughPageCall) > 0);
        test::reportFigure("bare web-channel call", median(bare), "us");
        test::reportFigure("page call", median(ours), "us");
        test::reportFigure("page call / bare web-channel call", median(ours) / median(bare), "x", 2);
        test::reportFigure("page call through PageCall", median(throughPageCall), "us");
        test::reportFigure("page call through PageCall / bare web-channel call", median(throughPageCall) / median(bare),
                           "x", 2);
    }
};

NARVBOX_TEST(PageCallBench)
#include "page_call_bench.moc"
