/*
 * Opens pages in a real web view container and checks what their script can reach through its
 * bridge: which calls are served, which are refused and what comes back. The suite's first step
 * copies the probe page into a temporary folder under the module's own folder and waits for the
 * login. The tests then open that copy as the shipped page, and use a local web server or the
 * probe page at its source path as foreign ones. A refused call comes back as text that begins
 * with "threw: ", so one comparison covers both outcomes.
 */
#include "platform/cloud/cloud_svr_proxy.h"
#include "platform/os/paths.h"
#include "platform/web/container.h"
#include "support/base/files.h"
#include "support/base/runner.h"
#include "support/scripted/scripted_service.h"
#include "support/web/local_page.h"
#include "support/web/probe_page.h"
#include "support/web/web_server.h"

#include <QFileDialog>
#include <QTemporaryDir>

namespace {

class EchoObject : public KxWebViewAsynJSObject
{
    Q_OBJECT

public:
    explicit EchoObject(KxWebViewContainer* container)
        : KxWebViewAsynJSObject(container, container)
    {
        // Registration is part of construction, and the tests construct the object before they
        // open a page.
        container->setJavaScriptObject("clientAPI", this);
    }

    // Counts the calls that got as far as C++, so a test can tell a call that was refused from one
    // that was served and then lost its answer.
    int served = 0;

public slots:
    void echo(KxWebViewJSContext& context)
    {
        ++served;
        context.result()["text"] = "echo";
    }
};

} // namespace

class ShippedPageTest : public QObject
{
    Q_OBJECT

    test::ScriptedService m_service;
    // Members are built in the order of declaration, so the scripted service exists before the
    // proxy does and outlives it.
    KCloudSvrProxy m_proxy;
    // Qt appends random characters to this path, which gives a folder such as mui/probeAb12Cd. The
    // folder mui has to exist already, or isValid() is false.
    QTemporaryDir m_shippedFolder{os::paths::moduleDir() + "/mui/probe"};
    QString m_shippedPage;

private slots:
    void initTestCase()
    {
        QVERIFY(m_shippedFolder.isValid());
        m_shippedPage = test::copyProbePage(m_shippedFolder.path());
        // The login completes on its own time, and the tests compare the page's answers with
        // loginInfo().
        QVERIFY(test::waitFor([this] { return m_proxy.isLogined(); }));
    }

    void onlyShippedPagesGetThePlatformsCalls()
    {
        test::WebServer server;
        test::PageWindow page;
        // Begins with the shipped folder's path yet names a file outside it: for the folder
        // /m/mui/probeX and the page /src/p.html it is /m/mui/probeX/../../../src/p.html.
        // filePath() keeps the dots.
        const QString dotted =
            m_shippedFolder.filePath(QDir(m_shippedFolder.path()).relativeFilePath(test::probePage()));
        for (const QString& foreign : {server.url("/index.html"), test::probePage(), dotted}) {
            QVERIFY(page.open(foreign));
            QCOMPARE(page.evaluate("bridge.platform.user()"), "threw: not allowed");
            QCOMPARE(page.evaluate("bridge.platform.closeWindow()"), "threw: not allowed");
        }
        QVERIFY(page.open(m_shippedPage));
        const QString user = page.evaluate("bridge.platform.user().then(JSON.stringify)").toString();
        QVERIFY(user.contains(m_proxy.loginInfo().userName));
        // The answer was turned into JSON as a whole, so the session id is looked for in all its
        // fields.
        QVERIFY(!user.contains(m_proxy.loginInfo().sessionId));

        // The same call answers true and then false, so the answer follows the window's state and
        // is no mere sign of success.
        QCOMPARE(page.evaluate("bridge.platform.maximizeWindow()"), true);
        QCOMPARE(page.evaluate("bridge.platform.maximizeWindow()"), false);
        page.evaluate("bridge.platform.closeWindow()");
        QVERIFY(!page.isVisible());
    }

    /// The page key is what tells a shipped page's own calls from those of a document that lacks it.
    void aShippedPagesObjectsServeOnlyCallsThatBearThePageKey()
    {
        test::PageWindow page;
        auto* object = new EchoObject(page.container());
        QVERIFY(page.open(m_shippedPage));
        QCOMPARE(page.evaluate("bridge.call('echo').then((answer) => answer.text)"), "echo");
        const QString key = page.evaluate("window.narvboxPageKey").toString();
        // The last wrong key is the right one with a letter added, so a match of the beginning
        // alone would not pass. The comma expression sets the key first and then yields the call's
        // promise.
        for (const QString& wrong : QStringList{"undefined", "''", "'wrong'", "'" + key + "x'"}) {
            QCOMPARE(page.evaluate("(window.narvboxPageKey = " + wrong + ", bridge.call('echo'))"),
                     "threw: not allowed");
        }
        // The echo before the loop was served, and the four calls with wrong keys left the count
        // at 1.
        QCOMPARE(object->served, 1);

        // A remote page has no key, and its objects are its own.
        test::WebServer server;
        QVERIFY(page.open(server.url("/index.html")));
        QCOMPARE(page.evaluate("window.narvboxPageKey === undefined"), true);
        QCOMPARE(page.evaluate("bridge.call('echo').then((answer) => answer.text)"), "echo");
        QCOMPARE(object->served, 2);
    }

    /// A remote page has no key: what tells its own calls is the site that the container was asked to show.
    void aRemotePagesObjectsServeThatSiteAlone()
    {
        test::WebServer site;
        test::WebServer elsewhere;
        test::PageWindow page;
        auto* object = new EchoObject(page.container());
        QVERIFY(page.open(site.url("/index.html")));
        const QString echo = "bridge.call('echo').then((answer) => answer.text)";
        QCOMPARE(page.evaluate(echo), "echo");

        // A document of another site that the page leads to, as a link of the page could, is not served.
        const auto go = [&](const QString& address, bool withBridge = true) {
            // The assignment only starts the navigation, so the address is polled, and the bridge
            // too unless the page has none, as framed.html below.
            page.evaluate("void (location.href = '" + address + "')");
            return test::waitFor([&] {
                return page.evaluate("location.href") == address
                       && (!withBridge || page.evaluate("typeof bridge") == "object");
            });
        };
        QVERIFY(go(elsewhere.url("/index.html")));
        QCOMPARE(page.evaluate(echo), "threw: not allowed");
        QCOMPARE(object->served, 1);
        // The query differs from the address that was opened, so it is the site that counts and
        // not the whole address.
        QVERIFY(go(site.url("/index.html?again")));
        QCOMPARE(page.evaluate(echo), "echo");
        QCOMPARE(object->served, 2);

        // A frame of another site inside a page of the site reaches no object: the channel is the page's alone.
        elsewhere.serve("/frame.html", "<script>parent.postMessage(typeof qt === 'object' && qt.webChannelTransport"
                                       " ? 'reached' : 'none', '*')</script>");
        // The listener stands before the frame in the markup, so it is in place when the frame's
        // message comes. The title stays empty until then.
        site.serve("/framed.html", "<script>addEventListener('message', (event) => document.title = event.data)"
                                   "</script><iframe src='"
                                       + elsewhere.url("/frame.html").toUtf8() + "'></iframe>");
        QVERIFY(go(site.url("/framed.html"), false));
        QVERIFY(test::waitFor([&] { return !page.evaluate("document.title").toString().isEmpty(); }));
        QCOMPARE(page.evaluate("document.title"), "none");
    }

    void queriesGoToTheService()
    {
        test::PageWindow page;
        QVERIFY(page.open(m_shippedPage));
        // A folder in two pages, the second after the last name of the first.
        m_service.on("listFolder", [](const cloud::Call& call) {
            // The first request has an empty "after" and gets a.txt with a name to continue after;
            // the second sends that name back and gets an empty one, which ends the listing.
            const bool first = call.entries().value("after").isEmpty();
            call.reply({{"data", first ? R"({"trail":[],"items":[{"name":"a.txt"}],"continueAfter":"a.txt"})"
                                       : R"({"trail":[],"items":[{"name":"b.txt"}],"continueAfter":""})"}});
        });
        // The script sees one listing with the items of both replies, and continueAfter is gone
        // from it.
        QCOMPARE(page.evaluate("bridge.platform.listFolder('7', 0).then((listing) => JSON.stringify(listing))"),
                 R"({"items":[{"name":"a.txt"},{"name":"b.txt"}],"trail":[]})");
        const QList<cloud::Call> pages = m_service.calls("listFolder");
        QCOMPARE(pages.size(), 2);
        QCOMPARE(pages[1].entries(),
                 cloud::TextMap({{"groupId", "7"}, {"folderId", "0"}, {"count", "2500"}, {"after", "a.txt"}}));
        // This test sets no reply for listVersions, and the failure reaches the script as an
        // exception, not as an empty list.
        QCOMPARE(page.evaluate("bridge.platform.listVersions('7', '8')"), "threw: ipc call error");
    }

    void pickersAnswerWithTheChoiceOrNothing()
    {
        const QString file = test::writeFile("pick/me.txt");
        test::PageWindow page;
        QVERIFY(page.open(m_shippedPage));
        const auto pick = [&](const QString& call, const std::function<void(QFileDialog*)>& choose) {
            // The promise is kept in the page and not returned, so evaluate() does not wait for a
            // choice that the test has yet to make.
            page.evaluate("void (window.picked = bridge.platform." + call + ')');
            if (test::waitFor([&] { return page.findChild<QFileDialog*>(); }))
                choose(page.findChild<QFileDialog*>());
            // String turns null into "null" and a list of one path into that path, so both
            // outcomes compare as text.
            return page.evaluate("picked.then(String)");
        };
        QCOMPARE(pick("pickFolder()", &QDialog::reject), "null");
        const auto chooseFile = [&](QFileDialog* dialog) {
            QTest::keyClicks(dialog->focusWidget(), file);
            // QFileDialog's own accept() is protected; through QDialog it is public, and the
            // virtual call still ends in the file dialog's version.
            static_cast<QDialog*>(dialog)->accept();
        };
        QCOMPARE(pick("pickFiles()", chooseFile), file);
    }

    void linksLeaveForTheDesktopsBrowser()
    {
        // Takes the place of the desktop's opener and appends each address it is given as a line
        // to a file in the home folder.
        const QString opener = test::writeFile("bin/xdg-open", "#!/bin/sh\necho \"$1\" >> \"$HOME/opened\"\n");
        QFile::setPermissions(opener, QFile::ReadOwner | QFile::ExeOwner);
        // The colon is part of the name given to homePath(), so the old PATH can follow directly.
        // The test's folder comes first and its xdg-open is found before another.
        qputenv("PATH", test::homePath("bin:").toUtf8() + qgetenv("PATH"));
        const auto opened = [] { return test::readFile(test::homePath("opened")); };

        test::PageWindow page;
        QVERIFY(page.open(m_shippedPage));
        page.evaluate(
            "document.body.innerHTML = '<a href=file:///etc/passwd>file</a> <a href=http://localhost/a>same</a>"
            "<a href=https://localhost/b target=_blank>new</a>'");
        QVERIFY(page.click("text=file"));
        QVERIFY(page.click("text=same"));
        // The file link was clicked first, so if it had been opened its address would stand above
        // this one.
        QTRY_COMPARE_WITH_TIMEOUT(opened(), "http://localhost/a\n", 30000);
        // A new window needs a real key press or click.
        page.evaluate("document.links[2].focus()");
        page.press(Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(opened(), "http://localhost/a\nhttps://localhost/b\n", 30000);
        // The page still answers, so none of the links has replaced it.
        QCOMPARE(page.evaluate("bridge.platform.user().then((user) => user.signedIn)"), true);
    }

    void skinPicturesReachThePage()
    {
        test::PageWindow page;
        QVERIFY(page.open(m_shippedPage));
        const auto widthOf = [&](const QString& path) {
            // Load and error both settle the promise, and an image that failed has a natural width
            // of 0.
            return page.evaluate("new Promise((done) => { const image = new Image();"
                                 "image.onload = image.onerror = () => done(image.naturalWidth);"
                                 "image.src = 'darovozo://"
                                 + path + "'; })");
        };
        QCOMPARE(widthOf("skin/icon/24/24/narvbox_logo"), 24);
        // A huge size is answered with a picture 512 wide, not with a failure.
        QCOMPARE(widthOf("skin/icon/99999/99999/narvbox_logo"), 512);
        QCOMPARE(widthOf("other/icon/24/24/narvbox_logo"), 0);
    }
};

NARVBOX_TEST(ShippedPageTest)
#include "shipped_page_test.moc"
