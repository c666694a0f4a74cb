/*
 * Exercises the host that decides which view a window shows: loading, page, error or one of the
 * owner's. The slots load from local files or a small server, wait for the host to reach a state,
 * and then compare the current view, the signal counts and what the page itself says. They cover
 * retries, timeouts, crash reloads, releasing a hidden page and the login cookie. Releasing
 * depends on the window's visibility, so hiding comes before release, and showing the window again
 * is what brings the page back.
 */
#include "platform/web/page_host.h"

#include "platform/cloud/cloud_svr_proxy.h"
#include "platform/runtime/product.h"
#include "platform/ui/widgets/loading_widget.h"
#include "platform/web/container.h"
#include "platform/web/error_view.h"
#include "support/base/files.h"
#include "support/base/runner.h"
#include "support/scripted/scripted_service.h"
#include "support/web/local_page.h"
#include "support/web/probe_page.h"
#include "support/web/web_server.h"

#include <QLabel>
#include <QSignalSpy>
#include <QWebEngineView>

using namespace std::chrono_literals;
using State = PageHost::State;

namespace {

// Members are initialised in the order of their declaration, so the window exists before the host
// and the page driver take its address, and it is destroyed after the driver.
struct Hosted
{
    explicit Hosted(const PagePolicy& policy = {})
        : host(new PageHost(&window, "test", policy))
    {
        window.resize(600, 400);
        window.show();
    }

    bool reaches(State state) const
    {
        return test::waitFor([&] { return host->state() == state; });
    }

    QWidget window;
    PageHost* host;
    test::LocalPage page{&window};
};

} // namespace

class PageHostTest : public QObject
{
    Q_OBJECT

private slots:
    void aMissingPageShowsTheErrorViewWhoseRetryLoadsAgain()
    {
        Hosted hosted;
        const QSignalSpy failures(hosted.host, &PageHost::failed);
        // The file does not exist yet; it is written after the failure, so that the same address
        // succeeds on the retry.
        hosted.host->load(test::homePath("late.html"));
        QVERIFY(qobject_cast<KxCommonLoadingWidget*>(hosted.host->currentView()));
        QVERIFY(hosted.reaches(State::Failed));
        QVERIFY(qobject_cast<KxWebErrorView*>(hosted.host->currentView()));

        test::writeFile("late.html", "Here now");
        QTest::keyClick(hosted.host->currentView()->focusProxy(), Qt::Key_Space);
        QVERIFY(hosted.reaches(State::Shown));
        QCOMPARE(hosted.host->currentView(), hosted.host->container()->getWebView());
        QCOMPARE(hosted.page.text(), "Here now");
        // The retry that succeeded has added no failure.
        QCOMPARE(failures.size(), 1);
    }

    void aPageThatNeverReportsTimesOutAndMayStillComeLate()
    {
        // With this policy a finished load is not enough to show the page. Nobody calls showPage
        // in time, so the host fails after 50 ms although the document has loaded.
        Hosted hosted({.reveal = PagePolicy::Reveal::WhenPageIsReady, .timeout = 50ms});
        const QSignalSpy loads(hosted.host, &PageHost::loaded);
        hosted.host->load(test::probePage());
        QVERIFY(test::waitFor([&] { return !loads.isEmpty(); }));
        QVERIFY(hosted.reaches(State::Failed));
        // Failing by timeout does not throw the page away: a late call still brings it into view.
        hosted.host->showPage();
        QVERIFY(hosted.host->container()->getWebView()->isVisible());
    }

    void aPageWaitingBeneathItsLoadingViewHasTheSizeThatItShowsAt()
    {
        Hosted hosted({.reveal = PagePolicy::Reveal::WhenPageIsReady});
        const QSignalSpy loads(hosted.host, &PageHost::loaded);
        hosted.host->load(test::probePage());
        QVERIFY(test::waitFor([&] { return !loads.isEmpty(); }));
        QWidget* loading = hosted.host->currentView();
        QVERIFY(qobject_cast<KxCommonLoadingWidget*>(loading));
        // The page's own measure of its room, in its pixels: the widget's, over the page's zoom.
        const auto laidOutAt = [&](const QSize& size) {
            const auto* view = hosted.host->container()->getWebView()->findChild<QWebEngineView*>();
            // At a zoom of 1.5, for example, a widget 600 wide gives the page 400 of its own
            // pixels. The comparison allows less than one pixel for rounding.
            const QSizeF room = QSizeF(size) / view->page()->zoomFactor();
            return hosted.page.waitUntil(
                QStringLiteral("Math.abs(innerWidth - %1) < 1 && Math.abs(innerHeight - %2) < 1")
                    .arg(room.width())
                    .arg(room.height()));
        };
        QVERIFY(laidOutAt(loading->size()));
        // The window changes its size while the page still waits.
        hosted.window.resize(720, 480);
        // The window began at 600, so a greater width means that the new size has reached the
        // view. Without this wait the next line could measure against the old size.
        QVERIFY(test::waitFor([&] { return loading->width() > 600; }));
        QVERIFY(laidOutAt(loading->size()));

        hosted.host->showPage();
        QVERIFY(hosted.host->container()->getWebView()->isVisible());
        QVERIFY(laidOutAt(loading->size()));
    }

    void crashesAreMendedUntilTheAllowanceIsSpent()
    {
        Hosted hosted({.crashReloads = 2});
        const QSignalSpy gaveUp(hosted.host, &PageHost::gaveUp);
        hosted.host->load(test::probePage());
        // Two reloads are allowed. The first two crashes are mended, which the wait at the top of
        // the next round sees, and the third uses up the allowance.
        for (int crash = 0; crash < 3; ++crash) {
            QVERIFY(hosted.reaches(State::Shown));
            // An answer from the bridge, even a refusal, shows that the reloaded page is connected
            // again and not merely painted.
            QCOMPARE(hosted.page.evaluate("bridge.call('ping')"), "threw: no such method");
            QVERIFY(hosted.page.crash());
        }
        QCOMPARE(hosted.host->state(), State::Failed);
        QCOMPARE(gaveUp.size(), 1);

        // Giving up ends the automatic reloads only; asking for one by hand still works.
        hosted.host->reload();
        QVERIFY(hosted.reaches(State::Shown));
    }

    void theOwnersViewIsNotDisturbed()
    {
        Hosted hosted;
        const QSignalSpy finished(hosted.host->container(), &KxWebViewContainer::loadFinished);
        hosted.host->load(test::probePage());
        auto* signIn = new QLabel("Sign in");
        // The owner's view goes up while the load is still running, so neither the end of that
        // load nor the crash after it may put another view in its place.
        hosted.host->showView(signIn);
        QVERIFY(test::waitFor([&] { return !finished.isEmpty(); }));
        QVERIFY(hosted.page.crash());
        QVERIFY(signIn->isVisible() && hosted.host->needsLoad());
    }

    void aReleasedPageLoadsAgainWhenItsOwnerShowsAndOnlyThen()
    {
        Hosted hosted;
        const QSignalSpy starts(hosted.host, &PageHost::loadStarted);
        hosted.host->load(test::probePage());
        QVERIFY(hosted.reaches(State::Shown));
        // A mark in the page's global object tells this document from a new one: it reads
        // undefined after a real reload.
        QCOMPARE(hosted.page.evaluate("window.before = 'kept'"), "kept");

        hosted.window.hide();
        hosted.host->release();
        QVERIFY(hosted.host->isReleased());
        QCOMPARE(hosted.host->state(), State::Idle);
        QVERIFY(qobject_cast<KxCommonLoadingWidget*>(hosted.host->currentView()));
        QVERIFY(hosted.host->container()->getWebView()->findChildren<QWebEngineView*>().isEmpty());
        // Out of sight it stays gone.
        QTest::qWait(100);
        QCOMPARE(hosted.host->state(), State::Idle);
        // One start so far, from the first load: the released page has not been loaded again
        // behind the hidden window.
        QCOMPARE(starts.size(), 1);

        hosted.window.show();
        QVERIFY(hosted.reaches(State::Shown));
        QVERIFY(!hosted.host->isReleased());
        QCOMPARE(hosted.page.evaluate("typeof window.before"), "undefined");
        QCOMPARE(starts.size(), 2);
        // One engine view, so the released one has left nothing behind.
        QCOMPARE(hosted.host->container()->getWebView()->findChildren<QWebEngineView*>().size(), 1);
    }

    void aPageLetGoBeforeItIsMadeIsNotMadeOutOfSight_data()
    {
        QTest::addColumn<bool>("addressComesLate");
        QTest::newRow("on its way") << false;
        QTest::newRow("its address still asked for") << true;
    }

    void aPageLetGoBeforeItIsMadeIsNotMadeOutOfSight()
    {
        QFETCH(bool, addressComesLate);
        test::WebServer server;
        server.serve("/index.html", "<title>Made</title>Made once shown");
        Hosted hosted;
        // In the late case the owner shows the loading view first and learns the address only
        // after the release. In the other case the load is already requested when the page is let
        // go.
        if (addressComesLate)
            hosted.host->showLoading();
        else
            hosted.host->load(server.url("/index.html"));
        // The event loop does not turn between the request and the release, so the page has not
        // been made yet and there is only a pending load to hold back.
        hosted.window.hide();
        hosted.host->release();
        if (addressComesLate)
            hosted.host->load(server.url("/index.html"));

        // The server is asked for nothing while the window is away: no page is made there to be kept.
        QTest::qWait(500);
        QVERIFY(server.requests("/index.html").isEmpty());
        // Calling load on a hidden, released host does not end the release; it waits for the
        // window.
        QVERIFY(hosted.host->isReleased());
        QVERIFY(qobject_cast<KxCommonLoadingWidget*>(hosted.host->currentView()));

        hosted.window.show();
        QVERIFY(hosted.reaches(State::Shown));
        QCOMPARE(hosted.page.text(), "Made once shown");
        QCOMPARE(server.requests("/index.html").size(), 1);
    }

    void anOwnerThatLoadsAsItShowsLoadsOnceAndAnIdleHostHasNothingToRelease()
    {
        Hosted hosted;
        const QString address = test::probePage();
        hosted.host->load(address);
        QVERIFY(hosted.reaches(State::Shown));
        hosted.window.hide();
        hosted.host->release();

        // Created after the first load, so it counts only what happens on showing again.
        const QSignalSpy starts(hosted.host, &PageHost::loadStarted);
        struct LoadsOnShow : QObject
        {
            PageHost* host;
            QString address;
            bool eventFilter(QObject*, QEvent* event) override
            {
                // Both the host and its owner react to the window being shown. Asking needsLoad
                // first keeps the owner from starting a load that the host has already begun.
                if (event->type() == QEvent::Show && host->needsLoad())
                    host->load(address);
                return false;
            }
        } owner;
        owner.host = hosted.host;
        owner.address = address;
        hosted.window.installEventFilter(&owner);
        hosted.window.show();
        QVERIFY(hosted.reaches(State::Shown));
        // Gives a second, unwanted start the time to show up before the count is read.
        QTest::qWait(100);
        QCOMPARE(starts.size(), 1);

        auto* signIn = new QLabel("Sign in");
        hosted.host->showView(signIn);
        // The owner's view is showing and no page stands behind it, so release must leave both the
        // view and the state as they are.
        hosted.host->release();
        QVERIFY(!hosted.host->isReleased());
        QVERIFY(signIn->isVisible());
    }

    void theLoginCookieFollowsTheLoginAndStaysWithItsSite()
    {
        test::ScriptedService service;
        KCloudSvrProxy proxy;
        QVERIFY(test::waitFor([&] { return proxy.isLogined(); }));
        // The session id is there only after the login, hence the wait before it is read.
        const QByteArray cookie = "narv_sid=" + proxy.loginInfo().sessionId.toUtf8();
        test::WebServer server;
        // Makes the local server count as the drive site. The policy's second name gets no address
        // here, and must not spoil the cookie of the first.
        qzr::configs::overrideValue("Domains/drive", server.url());

        Hosted hosted({.cookieDomains = {"drive", "unconfigured"}});
        const auto requestTo = [&](const QString& host) {
            // Both host names reach the same server, so a difference in the cookie can only come
            // from the site it was set for.
            hosted.host->load(server.url("/index.html").replace("127.0.0.1", host));
            // A failed load returns text that contains the bare cookie but no "Cookie: " header.
            // It therefore fails the checks for its absence as well as the check for its presence.
            return hosted.reaches(State::Shown) ? server.requests("/index.html").last() : "failed " + cookie;
        };
        QVERIFY(requestTo("127.0.0.1").contains("Cookie: " + cookie));
        // The server receives the cookie but the page's script cannot read it.
        QCOMPARE(hosted.page.evaluate("document.cookie"), "");
        QVERIFY(!requestTo("localhost").contains(cookie));

        service.setLogin({});
        QVERIFY(test::waitFor([&] { return !proxy.isLogined(); }));
        // The same address that carried the cookie before must lose it after the logout.
        QVERIFY(!requestTo("127.0.0.1").contains(cookie));
    }
};

NARVBOX_TEST(PageHostTest)
#include "page_host_test.moc"
