/*
 * Follows the web container through its life: creation from the event loop, addresses, failed and
 * aborted loads, a killed render process and closing in mid-load. WatchedPage writes the
 * container's signals into one list, and most checks compare that list whole, so a missing,
 * doubled or misplaced report fails as well. The last slot turns to the page driver itself, whose
 * clicks and typing other web tests can build on.
 */
#include "platform/web/container.h"
#include "platform/web/error_view.h"
#include "support/base/files.h"
#include "support/base/profile.h"
#include "support/base/runner.h"
#include "support/web/local_page.h"
#include "support/web/probe_page.h"
#include "support/web/web_server.h"

#include <QNetworkCookie>
#include <QPointer>
#include <QSignalSpy>
#include <QWebEnginePage>

namespace {

/// A page window that notes what its container reports, in order.
class WatchedPage : public test::PageWindow
{
public:
    // The signals come from the container and from its web view; noting both in one list keeps
    // their order relative to each other.
    WatchedPage()
    {
        using Container = KxWebViewContainer;
        connect(container(), &Container::browserCreated, [this] { reports << "created"; });
        connect(container()->getWebView(), &KxWebView::loadError, [this] { reports << "error"; });
        connect(container(), &Container::loadFinishedWithCode,
                [this](const QUrl&, int code) { reports << QString::number(code); });
        connect(container(), &Container::renderProcAbnormalTerminate, [this] { reports << "crash"; });
    }

    bool showsErrorView() const
    {
        // The view may not exist yet, which counts as not shown.
        const auto* view = findChild<KxWebErrorView*>();
        return view && view->isVisible();
    }

    QStringList reports;
};

} // namespace

class ContainerTest : public QObject
{
    Q_OBJECT

private slots:
    void theBrowserStartsFromTheEventLoopWithItsCookieInPlace()
    {
        test::WebServer server;
        WatchedPage page;
        // The cookie is set inside the signal so that it is in place for the very first request,
        // which is the one checked below.
        connect(page.container(), &KxWebViewContainer::browserCreated,
                [&] { page.container()->setCookie(QUrl(server.url()), QNetworkCookie("narv_sid", "s3cret")); });
        page.container()->createBrowser(server.url("/index.html"));
        // Creation is only scheduled here: nothing is reported and no engine process runs until
        // the event loop turns. That holds as long as no earlier slot has started the engine, so
        // this one has to come first.
        QVERIFY(page.reports.isEmpty());
        QVERIFY(test::processes("QtWebEngineProcess").isEmpty());

        QTRY_COMPARE_WITH_TIMEOUT(page.reports, QStringList({"created", "200"}), 60000);
        QVERIFY(server.requests("/index.html").first().contains("narv_sid=s3cret"));
    }

    void addresses()
    {
        // The directory name holds a space and the characters #, % and ?, which have a meaning of
        // their own in an address and must be taken as part of the path.
        const QString path = test::copyProbePage(test::homePath("C# 100%?"));
        WatchedPage page;
        // The suffixes are address text and must arrive unchanged, with %26 still encoded. The
        // fragments move within one document, and the repeated last one must complete too although
        // nothing changes.
        for (const QString suffix : {"", "?a=1%262#/x", "#/Detail", "#/Other", "#/Other"}) {
            QVERIFY2(page.open(path + suffix), qPrintable(suffix));
            QCOMPARE(page.evaluate("location.search + location.hash"), suffix);
        }
    }

    void aFailedLoadIsReportedOnceAndCanBeRetried_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("missing file") << test::homePath("missing.html");
        QTest::newRow("not found") << "%server/missing";
        QTest::newRow("refused") << "http://127.0.0.1:2/";
        QTest::newRow("empty") << "";
    }

    void aFailedLoadIsReportedOnceAndCanBeRetried()
    {
        QFETCH(QString, address);
        test::WebServer server;
        WatchedPage page;
        // Only the row with the mark is changed; the server's address is not known until it runs.
        QVERIFY(!page.open(address.replace("%server", server.url())));
        QVERIFY(page.showsErrorView());

        // Space presses the control that the error view gives its focus to, which retries the
        // load. A failure adds "error" and "-2", so after "created" the second one brings the list
        // to five.
        QTest::keyClick(page.findChild<KxWebErrorView*>()->focusProxy(), Qt::Key_Space);
        QVERIFY(test::waitFor([&] { return page.reports.size() >= 5; }));
        QVERIFY(page.open(test::probePage()));
        QCOMPARE(page.reports, QStringList({"created", "error", "-2", "error", "-2", "200"}));
        QVERIFY(!page.showsErrorView());
    }

    void abortedLoadsAndBrokenFramesAreNoFailures()
    {
        test::WebServer server;
        // The request arrives but gets no answer, so the load is still open when the next one
        // replaces it. Being cut off that way must add nothing to the reports.
        server.stall("/slow");
        server.serve("/nothing", "", 204);
        server.serve("/framed", "<iframe src='http://127.0.0.1:2/'></iframe>");
        WatchedPage page;
        page.container()->createBrowser(server.url("/slow"));
        QVERIFY(test::waitFor([&] { return !server.requests("/slow").isEmpty(); }));
        QVERIFY(page.open(server.url("/framed")));
        QVERIFY(page.open(server.url("/index.html")));

        // An answer of 204 has no document, so the page shown before stays. The event that it
        // still hears proves this, and the reports gain no third "200".
        page.container()->createBrowser(server.url("/nothing"));
        (new KxWebViewAsynJSObject(&page, page.container()))->raiseEvent("still", "here");
        QCOMPARE(page.evaluate("new Promise((resolve) => bridge.on('still', resolve))"), "here");
        QCOMPARE(page.reports, QStringList({"created", "200", "200"}));
    }

    void aKilledRenderProcessIsReportedAndThePageComesBack()
    {
        WatchedPage page;
        auto* object = new KxWebViewAsynJSObject(&page, page.container());
        QVERIFY(page.open(test::probePage() + "#/Detail"));
        QVERIFY(page.crash());
        // There is no living page at this point, so the event has to wait until the new page
        // listens for it.
        object->raiseEvent("meanwhile", "held");
        page.container()->refresh();
        QTRY_COMPARE_WITH_TIMEOUT(page.reports, QStringList({"created", "200", "crash", "created", "200"}), 30000);
        QCOMPARE(page.evaluate("new Promise((resolve) => bridge.on('meanwhile', resolve))"), "held");
    }

    void aPageClosedAsItsLoadEndsLeavesNoAnswerBehind()
    {
        auto* page = new WatchedPage;
        // Turns null once the window is deleted, which is how the end of the page is seen.
        const QPointer<WatchedPage> alive(page);
        // Closed before the engine has told whether the document is new: the question is cut short by the close.
        connect(page->container(), &KxWebViewContainer::browserCreated, page, [page] {
            connect(page->container()->findChild<QWebEnginePage*>(), &QWebEnginePage::loadFinished, page,
                    &QObject::deleteLater);
        });
        page->container()->createBrowser(test::probePage());
        QTRY_VERIFY_WITH_TIMEOUT(!alive, 60000);
        // Events run on for a while, so that an answer arriving after the window is gone would do
        // its harm inside this slot.
        QTest::qWait(200);
    }

    void theDriverClicksTypesAndReads()
    {
        test::PageWindow page;
        const QSignalSpy keys(page.container()->getWebView(), &KxWebView::keyBoardEvent);
        QVERIFY(page.open(test::writeFile("form.html", R"html(
            <form onsubmit="out.innerText = 'Hello ' + who.value; return false"><input id=who placeholder=Name></form>
            <p>a.txt <button onclick="out.innerText = 'first'">Open</button>
            <p>b.txt <button onclick="this.parentNode.remove()">Open</button>
            <p hidden>c.txt<div id=out></div>)html")));
        // The third paragraph is hidden and must not be counted.
        QCOMPARE(page.count("p"), 2);
        // Both buttons read Open; the first part picks the paragraph and the second looks inside
        // it.
        QVERIFY(page.click("p text=b.txt >> text=Open"));
        QVERIFY(page.waitForGone("text=b.txt"));
        QVERIFY(page.type("text=Name", "Zoë"));
        page.press(Qt::Key_Return);
        QVERIFY(page.waitFor("#out text=Hello Zoë"));

        page.press(Qt::Key_Escape);
        // The spy has also collected the keys typed before, so the entry is looked up rather than
        // expected at a place.
        QVERIFY(keys.contains({KxWebView::KeyDown, 27, 0}));
        QVERIFY(page.waitForPaint());
    }
};

NARVBOX_TEST(ContainerTest)
#include "container_test.moc"
