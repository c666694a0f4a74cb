/*
 * Exercises NarvBoxWebViewBase through a small subclass: how an argument becomes an address, how a
 * load ends in the Shown or Failed state, what the bridge answers, and what follows when a page
 * crashes. The pages are real ones, read from a local web root or from a small server within the
 * test. initTestCase sets up the skin and that root before the tests run, and the tests then poll
 * the page host's state, since loading is asynchronous.
 */
#include "core/helpers/module_paths.h"
#include "platform/cloud/cloud_svr_proxy.h"
#include "platform/runtime/product.h"
#include "platform/ui/lite_style.h"
#include "platform/ui/skin/skin.h"
#include "platform/web/container.h"
#include "support/base/files.h"
#include "support/base/runner.h"
#include "support/scripted/scripted_service.h"
#include "support/web/local_page.h"
#include "support/web/probe_page.h"
#include "support/web/web_server.h"
#include "uikit/draw/draw_helper.h"
#include "web/hosts/web_view_base.h"
#include "web/js/web_view_js_obj_base.h"

#include <QSignalSpy>

using State = PageHost::State;

namespace {

class ProbeObject : public NarvBoxWebViewJsObjBase
{
    Q_OBJECT

public:
    using NarvBoxWebViewJsObjBase::NarvBoxWebViewJsObjBase;

public slots:
    // Scripts reach this slot by its name, as in bridge.call('notifyRenderFinshed') below, so the
    // spelling must be the same on both sides.
    void notifyRenderFinshed(KxWebViewJSContext&) { emit sigRenderFinished(); }
};

/// A page of the base that shows the probe page, or whatever path it is given.
class ProbeView : public NarvBoxWebViewBase
{
public:
    QString pageUrlKey() const override { return {}; }
    QString pagePath(const QString& argument) const override { return argument; }

    bool reaches(State state) const
    {
        return test::waitFor([&] { return pageHost()->state() == state; });
    }

protected:
    NarvBoxWebViewJsObjBase* createJsObject(KxWebViewContainer* container) override
    {
        return new ProbeObject(container);
    }
};

struct Window
{
    Window()
    {
        view->resize(600, 400);
        view->show();
        view->open("probe/index.html");
    }

    // The order of these two members matters: page is initialised from view, so view has to be
    // declared first, and it is also destroyed last. Both exist before the constructor's body
    // opens the address.
    std::unique_ptr<ProbeView> view = std::make_unique<ProbeView>();
    test::LocalPage page{view.get()};
};

} // namespace

class WebViewBaseTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        PyraLiteUi::KDrawHelper::setCurrentSkin(static_cast<KSkin*>(KLiteSkin::current()));
        // The override has to come before the copy, whose target folder is asked for only
        // afterwards.
        qzr::configs::overrideValue("Domains/personallocal", test::homePath("web"));
        test::copyProbePage(QDir(narvbox::NarvBoxHelper::localWebPageUrl("probe")));
    }

    void addresses_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("address");
        const QString root = narvbox::NarvBoxHelper::localWebRoot();
        QTest::newRow("path") << "probe/index.html" << root + "probe/index.html";
        // A single query turns the path into a file URL, so that what follows the question mark is
        // kept apart from the file's name. Without a query the address stays a plain path.
        QTest::newRow("query") << "probe/index.html?id=7&x"
                               << QUrl::fromLocalFile(root + "probe/index.html").url() + "?id=7&x";
        // With two question marks nothing is split off: the whole argument is appended to the root
        // as it stands.
        QTest::newRow("two queries") << "probe/index.html?a?b" << root + "probe/index.html?a?b";
        QTest::newRow("remote") << "https://example.com/page?a=1"
                                << "https://example.com/page?a=1";
    }

    void addresses()
    {
        QFETCH(QString, argument);
        QFETCH(QString, address);
        // The view is neither shown nor opened, as building an address needs no page.
        QCOMPARE(ProbeView().buildPageUrl(argument), address);
    }

    void aPageWithAQueryLoadsAndIsAnswered()
    {
        ProbeView view;
        view.show();
        const QSignalSpy finished(&view, &NarvBoxWebViewBase::loadFinished);
        view.open("probe/index.html?id=7");
        // Checked without waiting: open() has to leave the view initialised, with its script
        // object in place, before the page has loaded.
        QVERIFY(view.isInitialised());
        QCOMPARE(view.jsObject()->webView(), &view);
        QVERIFY(view.reaches(State::Shown));
        // value(0) gives an empty list when no signal came, so the comparison fails instead of
        // reading out of range.
        QCOMPARE(finished.value(0), QVariantList({true}));

        test::LocalPage page(&view);
        QCOMPARE(page.evaluate("location.search"), "?id=7");
        // The call is expected to be rejected, and the catch turns the rejection into a plain
        // string that can be compared.
        QCOMPARE(page.evaluate("bridge.call('common.narvbox.resource.getCurSkin', {component: 'Nowhere'})"
                               ".catch((error) => error.message)"),
                 "className not found");
        QCOMPARE(page.evaluate("bridge.call('notifyRenderFinshed').then(() => 'rendered')"), "rendered");

        // Loads the returned path into an image and answers with its natural width. Both onload
        // and onerror settle the promise, so a path that cannot be loaded gives 0 and not an
        // endless wait. The icon is asked for at 24 and must be px(24) wide.
        const QString iconWidth = "bridge.call('common.narvbox.resource.getSkinIcon',"
                                  "  {icons: [{name: 'web_close', width: '24', height: '24'}]})"
                                  ".then((answer) => new Promise((done) => { const image = new Image();"
                                  "  image.onload = image.onerror = () => done(image.naturalWidth);"
                                  "  image.src = answer.data.web_close.path; }))";
        QCOMPARE(page.evaluate(iconWidth), px(24));
    }

    void theCloudDriveAloneGetsTheLoginCookie()
    {
        test::ScriptedService service;
        KCloudSvrProxy proxy;
        // The login is awaited first, so that a missing cookie cannot be put down to a login still
        // under way.
        QVERIFY(test::waitFor([&] { return proxy.isLogined(); }));
        test::WebServer server;
        qzr::configs::overrideValue("Domains/drive", server.url());

        const auto cookieSentTo = [&](const QString& host) {
            ProbeView view;
            view.show();
            view.open(server.url("/index.html").replace("127.0.0.1", host));
            // The state is checked first because last() must not be called on an empty list. The
            // last request is the one that counts, as the second call adds to those of the first.
            return view.reaches(State::Shown) && server.requests("/index.html").last().contains("narv_sid=");
        };
        QVERIFY(cookieSentTo("127.0.0.1"));
        QVERIFY(!cookieSentTo("localhost"));
    }

    void aMissingPageFailsAndShowsTheErrorView()
    {
        ProbeView view;
        view.show();
        const QSignalSpy finished(&view, &NarvBoxWebViewBase::loadFinished);
        view.open("absent.html");
        QVERIFY(view.reaches(State::Failed));
        QCOMPARE(finished.value(0), QVariantList({false}));
        QVERIFY(view.pageHost()->currentView() != view.container()->getWebView());
    }

    void theSizeIsScaledAndAZeroChangesNothing()
    {
        ProbeView view;
        // A zero height leaves the width alone too, so the maximum is still Qt's default. The full
        // size below sets minimum and maximum alike, which fixes the widget's size.
        view.setPageSize(300, 0);
        QCOMPARE(view.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
        view.setPageSize(300, 200);
        QCOMPARE(view.maximumSize(), px(300, 200));
        QCOMPARE(view.minimumSize(), px(300, 200));
    }

    // The allowance is the process's, so this is the one test that crashes pages.
    void threeCrashesInAnyPagesAreMendedAndTheFourthIsLeftToTheOwner()
    {
        Window first;
        Window second;
        QVERIFY(first.view->reaches(State::Shown) && second.view->reaches(State::Shown));

        const QSignalSpy starts(first.view->pageHost(), &PageHost::loadStarted);
        // Nothing has failed yet and no reload is pending, so this request starts no load.
        first.view->reload();
        QCOMPARE(starts.size(), 0);

        // The crashes of both windows are counted together: first, second, first makes three. The
        // next one is only the second window's own second crash, yet it is the fourth in all and
        // is not mended.
        for (Window* window : {&first, &second, &first}) {
            QVERIFY(window->page.crash());
            QVERIFY(window->view->reaches(State::Shown));
            QVERIFY(!window->view->isReloadPending());
        }
        QVERIFY(second.page.crash());
        QVERIFY(second.view->reaches(State::Failed));
        QVERIFY(second.view->isReloadPending());

        // Now a reload is pending, so the same call does load. It returns to the address the
        // window opened at the start, without a new open().
        second.view->reload();
        QVERIFY(second.view->reaches(State::Shown));
        QVERIFY(!second.view->isReloadPending());
        QCOMPARE(second.page.evaluate("location.pathname.endsWith('/probe/index.html')"), true);
    }
};

NARVBOX_TEST(WebViewBaseTest)
#include "web_view_base_test.moc"
