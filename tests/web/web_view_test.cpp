/*
 * Tests how NarvboxWebView reports its loads: one result for each load, true or false, sent at
 * once or after a set delay. Host puts a view in a window and records the start and finish signals
 * from its creation on, so a test can compare the whole list of reports. Because a surplus report
 * could come late, the tests wait a while after the first one before they compare. The cases cover
 * missing pages, redirection to another address, and crashes.
 */
#include "platform/web/container.h"
#include "support/base/runner.h"
#include "support/web/local_page.h"
#include "support/web/probe_page.h"
#include "support/web/web_server.h"
#include "web/hosts/web_view.h"

#include <QElapsedTimer>
#include <QSignalSpy>

namespace {

struct Host
{
    // The window is declared before the view and is its parent, so it exists when the view is made
    // and deletes it at the end. The spies are declared later and are gone by then.
    explicit Host(int timeoutMs = 0)
        : view(new NarvboxWebView(&window, "test", timeoutMs))
    {
        window.resize(600, 400);
        view->resize(600, 400);
        window.show();
    }

    /// Waits for the report of the load, and for any that would follow it too soon.
    QList<bool> reports(int settleMs = 200)
    {
        // When no report comes in time the list is empty, which matches none of the expected
        // results.
        if (!test::waitFor([&] { return !finished.isEmpty(); }))
            return {};
        QTest::qWait(settleMs);
        QList<bool> results;
        for (const QVariantList& report : finished)
            results << report.first().toBool();
        return results;
    }

    QWidget window;
    NarvboxWebView* view;
    QSignalSpy finished{view, &NarvboxWebView::sigLoadFinished};
    QSignalSpy starts{view, &NarvboxWebView::sigLoadStart};
    test::LocalPage page{&window};
};

} // namespace

class NarvboxWebViewTest : public QObject
{
    Q_OBJECT

private slots:
    // Registered so that the spy on sigWebViewCreated can store the container pointer and hand it
    // back through value().
    void initTestCase() { qRegisterMetaType<KxWebViewContainer*>(); }

    void aLoadIsReportedOnceAndItsContainerMadeOnce()
    {
        Host host;
        const QSignalSpy created(host.view, &NarvboxWebView::sigWebViewCreated);
        host.view->loadUrl(test::probePage());
        QCOMPARE(host.reports(), QList<bool>({true}));
        host.view->loadUrl(test::probePage() + "?again");
        QTRY_COMPARE(host.finished.size(), 2);
        QCOMPARE(created.size(), 1);
        QCOMPARE(created.first().first().value<KxWebViewContainer*>(), host.view->container());
        QCOMPARE(host.starts.size(), 2);
    }

    void failuresAreReportedEvenWithADelay()
    {
        Host host;
        host.view->setSwitchPageDelay(300);
        host.view->loadUrl(test::probePage() + ".absent");
        // The 400 ms of settling outlast the 300 ms delay, so a second report held back by that
        // delay would show up here.
        QCOMPARE(host.reports(400), QList<bool>({false}));

        // The page itself may still say that it is ready.
        host.view->forceLoadFinished();
        // The spy was not cleared, so the list still begins with the earlier failure.
        QCOMPARE(host.reports(0), QList<bool>({false, true}));
    }

    void aSuccessCanBeHeldBackOrReportedAtOnce()
    {
        Host host;
        host.view->setSwitchPageDelay(300);
        // Makes the container before any load, since the spy on the next line needs it.
        host.view->createWebView();
        const QSignalSpy loaded(host.view->container(), &KxWebViewContainer::loadFinished);
        QElapsedTimer clock;
        host.view->loadUrl(test::probePage());
        QVERIFY(test::waitFor([&] { return !loaded.isEmpty(); }));
        clock.start();
        QCOMPARE(host.reports(400), QList<bool>({true}));
        QVERIFY(clock.elapsed() >= 300);

        host.finished.clear();
        host.view->loadUrl(test::probePage() + "?again");
        // The second load must have started before it is forced to finish. The 600 ms that follow
        // are longer than the 300 ms delay, so the held-back report would be seen if it were sent
        // as well.
        QTRY_COMPARE(host.starts.size(), 2);
        host.view->forceLoadFinished();
        QCOMPARE(host.reports(600), QList<bool>({true}));
    }

    void onlyTheAddressAskedForCounts()
    {
        test::WebServer server;
        server.serve("/away.html", "<script>location.replace('/elsewhere.html')</script>");
        server.serve("/elsewhere.html", "Elsewhere");
        // The page asked for replaces itself with /elsewhere.html. That page does arrive and its
        // text is shown, but the load is still reported as failed. This host gets a limit of 1000,
        // where the others use 0.
        Host host(1000);
        host.view->loadUrl(server.url("/away.html"));
        QCOMPARE(host.reports(), QList<bool>({false}));
        QCOMPARE(host.page.text(), "Elsewhere");

        host.finished.clear();
        // A host in capitals is the same host.
        host.view->loadUrl(server.url("/index.html").replace("127.0.0.1", "LOCALHOST"));
        QCOMPARE(host.reports(), QList<bool>({true}));
    }

    void threeCrashesAreRestartedAndTheFourthFails()
    {
        Host host;
        host.view->loadUrl(test::probePage());
        QCOMPARE(host.reports(0), QList<bool>({true}));
        for (int crash = 1; crash <= 3; ++crash) {
            QVERIFY(host.page.crash());
            // One report comes from the first load and one from each restart, so after the second
            // crash there are three. Waiting for it also ensures that the page is back before it
            // is crashed again.
            QTRY_COMPARE(host.finished.size(), 1 + crash);
            QCOMPARE(host.finished.last().first(), true);
        }
        QVERIFY(host.page.crash());
        // Five reports are the first load, three restarts and the final failure. The starts stay
        // at four, because the fourth crash begins no new load.
        QTRY_COMPARE(host.finished.size(), 5);
        QCOMPARE(host.finished.last().first(), false);
        QCOMPARE(host.starts.size(), 4);
    }
};

NARVBOX_TEST(NarvboxWebViewTest)
#include "web_view_test.moc"
