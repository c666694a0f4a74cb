/*
 * Checks the company privilege window against a local web server that plays the company's site. A
 * request of a type and parameters goes in as base64 JSON; the window turns it into an address
 * under the Domains/plus setting, loads the page, and then obeys the page's bridge calls to show,
 * resize and close. Tests that need the site set Domains/plus before they call showFor; without it
 * the window shows a message and loads no page. cleanup() deletes the window and takes the setting
 * back after each test.
 */
#include "features/settings/company_privilege_dialog.h"
#include "platform/runtime/product.h"
#include "platform/ui/lite_style.h"
#include "support/base/files.h"
#include "support/base/runner.h"
#include "support/client/client.h"
#include "support/web/local_page.h"
#include "support/web/probe_page.h"
#include "support/web/web_server.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>

namespace {

QString paramsText(const QJsonObject& request)
{
    return QString::fromLatin1(QJsonDocument(request).toJson(QJsonDocument::Compact).toBase64());
}

// The preset holds & and =, which would split the query if they were not escaped. QJsonObject
// keeps its keys sorted, so comp_id comes first in the query although it is written second:
// comp_id=7&preset=a%26b%3Dc.
const QJsonObject kUpgrade{{"type", 1}, {"params", QJsonObject{{"preset", "a&b=c"}, {"comp_id", "7"}}}};

} // namespace

class CompanyPrivilegeTest : public QObject
{
    Q_OBJECT

    test::Client m_client;
    test::WebServer m_server;
    // showFor takes this by reference and points it at the new window, so a test that wants to
    // watch the old one must copy it first.
    QPointer<KCompanySyncPrivilegeDlg> m_dialog;

    // There is no page host while no page is loaded, so it is looked up and tested again on each
    // poll.
    [[nodiscard]] bool pageState(PageHost::State state) const
    {
        return test::waitFor([&] { return m_dialog->pageHost() && m_dialog->pageHost()->state() == state; });
    }

private slots:
    void initTestCase()
    {
        m_client.signIn();
        // The probe page stands in for the company's own.
        for (const QString path : {"/fab/upgrade_privilege/", "/fab/space_limit/"}) {
            // Serves the probe page's whole folder under both paths, so that files it refers to by
            // relative name are found. index.html is served at the bare path, such as
            // /fab/space_limit/, because that is what the window asks for.
            for (const QFileInfo& file : QFileInfo(test::probePage()).dir().entryInfoList(QDir::Files))
                m_server.serve(path + (file.fileName() == "index.html" ? "" : file.fileName()),
                               test::readFile(file.filePath()));
        }
    }

    void cleanup()
    {
        delete m_dialog.data();
        // Left in place, the server's address would reach the tests that count on having no site.
        qzr::configs::overrideValue("Domains/plus", {});
    }

    void takesOnlyATypeWithParameters()
    {
        // The type must be there and not 0, and params must be there and not empty.
        const struct
        {
            QString params;
            bool taken;
        } cases[] = {
            {"", false},
            {"not base64", false},
            {paramsText({{"params", QJsonObject{{"a", "1"}}}}), false},
            {paramsText({{"type", 0}, {"params", QJsonObject{{"a", "1"}}}}), false},
            {paramsText({{"type", 1}, {"params", QJsonObject{}}}), false},
            {paramsText({{"type", 1}}), false},
            {paramsText(kUpgrade), true},
        };
        for (const auto& [params, taken] : cases) {
            // A new dialog for each case, so that nothing taken from one request can affect the
            // next.
            KCompanySyncPrivilegeDlg dialog;
            QCOMPARE(dialog.initParams(params), taken);
        }
        KCompanySyncPrivilegeDlg dialog;
        QVERIFY(dialog.initParams(paramsText(kUpgrade)));
        // Each value stays a value, whatever it holds.
        QCOMPARE(dialog.query(), "comp_id=7&preset=a%26b%3Dc");
        // The request is good, but no site is set here, so there is no address to build.
        QCOMPARE(dialog.buildUrl(), "");
    }

    void showsTheCompanysPageWithTheSignInOnceThePageIsReady()
    {
        // Has to be set before showFor, which builds the address and starts loading.
        qzr::configs::overrideValue("Domains/plus", m_server.url());
        KCompanySyncPrivilegeDlg::showFor(m_dialog, paramsText(kUpgrade));
        QVERIFY(m_dialog->isVisible());
        QCOMPARE(m_dialog->size(), KLiteStyle::dpiScaledSize(480, 270));
        QCOMPARE(m_dialog->pageFlag(), "companyprivilege");
        QVERIFY(pageState(PageHost::State::Loading));
        // The window is visible before its page has been fetched, so wait until the request has
        // reached the server.
        QVERIFY(test::waitFor([&] { return !m_server.requests("/fab/upgrade_privilege/").isEmpty(); }));
        const QByteArray request = m_server.requests("/fab/upgrade_privilege/").last();
        // The space after the query is part of the check: it shows that nothing follows the two
        // parameters.
        QVERIFY2(request.startsWith("GET /fab/upgrade_privilege/?comp_id=7&preset=a%26b%3Dc "), request.constData());
        QVERIFY(request.contains("Cookie: narv_sid=scripted-secret"));

        test::LocalPage page(m_dialog);
        QVERIFY(page.waitUntil("window.bridge"));
        // The sign-in is the site's alone: the page's scripts cannot read it.
        QCOMPARE(page.evaluate("document.cookie"), "");
        // The page's scripts already run, yet the state is still Loading: it becomes Shown when
        // the page itself calls notifyWebPageInitialed.
        QVERIFY(m_dialog->pageHost()->state() == PageHost::State::Loading);
        page.evaluate("bridge.call('notifyWebPageInitialed')");
        QVERIFY(pageState(PageHost::State::Shown));

        // A 0 keeps that side as it is: 480x270 becomes 480x300, and then a width of 500 with
        // height 0 gives 500x300.
        page.evaluate("bridge.call('adjustDialogSize', {width: 0, height: 300})");
        QTRY_COMPARE(m_dialog->size(), KLiteStyle::dpiScaledSize(480, 300));
        page.evaluate("bridge.call('adjustDialogSize', {width: 500, height: 0})");
        QTRY_COMPARE(m_dialog->size(), KLiteStyle::dpiScaledSize(500, 300));
        // A call without its argument is rejected with a message for the page, and the size stays
        // at 500x300.
        QCOMPARE(page.evaluate("bridge.call('adjustDialogSize').catch((error) => error.message)"),
                 "input json invalid");
        QCOMPARE(m_dialog->size(), KLiteStyle::dpiScaledSize(500, 300));

        page.evaluate("bridge.call('closeWindow')");
        QTRY_VERIFY(!m_dialog->isVisible());
    }

    void aSecondRequestReplacesTheWindow()
    {
        qzr::configs::overrideValue("Domains/plus", m_server.url());
        KCompanySyncPrivilegeDlg::showFor(m_dialog, paramsText(kUpgrade));
        // A copy, because showFor changes m_dialog. It turns null when the first window is
        // destroyed, which may happen after showFor has returned, hence the wait.
        const QPointer<KCompanySyncPrivilegeDlg> first = m_dialog;
        KCompanySyncPrivilegeDlg::showFor(m_dialog,
                                          paramsText({{"type", 2}, {"params", QJsonObject{{"comp_id", "7"}}}}));
        QVERIFY(m_dialog != first);
        QVERIFY(test::waitFor([&] { return !first; }));
        QCOMPARE(m_dialog->pageFlag(), "companyspacefull");
        QCOMPARE(m_dialog->size(), KLiteStyle::dpiScaledSize(480, 254));

        // One that it refuses leaves no window either.
        const QPointer<KCompanySyncPrivilegeDlg> second = m_dialog;
        // Type 0 is refused, yet the earlier window still goes. m_dialog then points at a window
        // that was never shown, not at null, so it can be asked for its visibility.
        KCompanySyncPrivilegeDlg::showFor(m_dialog, paramsText({{"type", 0}}));
        QVERIFY(test::waitFor([&] { return !second; }));
        QVERIFY(!m_dialog->isVisible());
    }

    void withoutTheCompanysSiteItSaysSo()
    {
        // No test sets Domains/plus here, so both types must end at the same message.
        for (const int type : {1, 3}) {
            KCompanySyncPrivilegeDlg::showFor(m_dialog,
                                              paramsText({{"type", type}, {"params", QJsonObject{{"comp_id", "7"}}}}));
            QVERIFY(m_dialog->isVisible());
            // No page is loaded from nowhere.
            QVERIFY(!m_dialog->pageHost());
            QStringList texts;
            for (const QLabel* label : m_dialog->findChildren<QLabel*>())
                texts << label->text();
            QVERIFY2(texts.join(' ').contains("not set up on this computer"), qPrintable(texts.join('|')));
            // Closing only hides the window; it is still there for the next showFor and for the
            // size check after the loop.
            auto* close = m_dialog->findChild<QPushButton*>();
            QVERIFY(close);
            close->click();
            QVERIFY(!m_dialog->isVisible());
        }
        // Measured on the window of the last round, type 3.
        QCOMPARE(m_dialog->size(), KLiteStyle::dpiScaledSize(480, 210));
    }
};

NARVBOX_X11_TEST(CompanyPrivilegeTest)
#include "company_privilege_test.moc"
