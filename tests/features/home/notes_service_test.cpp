/*
 * Checks how the notes tab gets its page through the real service. The redirect request is sent
 * directly with good and bad addresses, and the tab is driven by its refresh handler until its
 * page host reports Shown or Failed. One core, signed in before the tests, is shared by them, and
 * each test of the tab sets the site's address before it makes its widget.
 */
#include "cloudclient/drel_util.h"
#include "core/cloud_svr.h"
#include "features/home/notes/note_file_pages.h"
#include "features/home/notes/note_file_web_view_widget.h"
#include "platform/runtime/product.h"
#include "platform/web/page_host.h"
#include "support/base/runner.h"
#include "support/core/test_core.h"
#include "support/web/local_page.h"
#include "support/web/web_server.h"

using State = PageHost::State;

/// The notes tab with the real service of the profile, which signs in to no site: it loads the notes site as it is,
/// and an address that is no web address not at all.
class NotesServiceTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_core.waitUntilConnected());
        PyraLiteUi::KDrelUtil::instance()->init();
        PyraLiteUi::KDrelUtil::instance()->login();
        // The core may see the sign-in some time after login() returns, so the tests must not
        // start before it does.
        QVERIFY(test::waitFor([&] { return m_core.cloudSvr()->isLogined(); }));
    }

    void theNotesSiteLoadsAsItIs()
    {
        m_server.serve("/notes/", "<!doctype html><title>Notes</title><p>My notes</p>");
        qzr::configs::overrideValue("Domains/note", m_server.url("/notes"));
        KNarvBoxNoteFileWebViewWidget notes;
        notes.show();
        notes.onRefreshBtnClicked();
        QVERIFY(test::waitFor([&] { return notes.pageHost()->state() == State::Shown; }));
        test::LocalPage page(&notes);
        // The slash and the query are added on the way: a configured /notes is opened as
        // /notes/?ch=narvbox, which the server answers with what it serves under /notes/.
        QCOMPARE(page.evaluate("location.href"), m_server.url("/notes/?ch=narvbox"));
        QCOMPARE(page.text(), "My notes");
    }

    void onlyAWebAddressIsAnswered_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("answer");
        QTest::newRow("https") << "https://notes.example.org/?ch=narvbox"
                               << "https://notes.example.org/?ch=narvbox";
        QTest::newRow("http") << "http://127.0.0.1:8080/notes/"
                              << "http://127.0.0.1:8080/notes/";
        QTest::newRow("a local file") << "file:///etc/passwd" << QString();
        // The form that a configured /etc takes, which the last test sends through the whole tab.
        QTest::newRow("a plain path") << "/etc/?ch=narvbox" << QString();
        QTest::newRow("a script") << "javascript:alert(1)" << QString();
    }

    void onlyAWebAddressIsAnswered()
    {
        QFETCH(QString, address);
        QFETCH(QString, answer);
        // Has no value until the answer comes, so a refusal, whose address is empty, still ends
        // the wait.
        std::optional<std::pair<bool, QString>> reply;
        QObject receiver;
        NarvBoxCloudSvr::redirect(address).send(&receiver, [&](bool ok, const QString&, const KRpcResponse& response) {
            reply.emplace(ok, response.value("url"));
        });
        QVERIFY(test::waitFor([&] { return reply.has_value(); }));
        // An empty expected answer stands for a refusal: the local file row needs ok to be false,
        // the https row needs it to be true.
        QCOMPARE(reply->first, !answer.isEmpty());
        QCOMPARE(reply->second, answer);
    }

    void anAddressThatIsRefusedShowsTheErrorPage()
    {
        qzr::configs::overrideValue("Domains/note", "/etc");
        KNarvBoxNoteFileWebViewWidget notes;
        notes.show();
        notes.onRefreshBtnClicked();
        QVERIFY(test::waitFor([&] { return notes.pageHost()->state() == State::Failed; }));
        QVERIFY(qobject_cast<NarvBoxNoteFileNetErrorWidget*>(notes.pageHost()->currentView()));
    }

private:
    test::TestCore m_core;
    test::WebServer m_server;
};

NARVBOX_TEST(NotesServiceTest)
#include "notes_service_test.moc"
