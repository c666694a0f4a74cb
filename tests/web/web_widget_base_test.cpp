/*
 * Tests NarvBoxWebWidgetBase on a QDialog: which address it loads, how it switches between the
 * page and its state views, and how Escape on the page closes it. ProbeDialog supplies the page,
 * the query and the settings key through the template's virtual methods and counts the loading and
 * error views it is asked to make. Showing the dialog starts the load. The stored addresses are
 * shared between tests, so they are cleared after each one.
 */
#include "core/settings/page_urls.h"
#include "support/base/runner.h"
#include "support/web/local_page.h"
#include "support/web/probe_page.h"
#include "web/hosts/web_widget_base.h"

#include <QDialog>
#include <QLabel>
#include <QSignalSpy>

namespace {

class ProbeObject : public NarvBoxWebJsObjectBase
{
public:
    using NarvBoxWebJsObjectBase::NarvBoxWebJsObjectBase;

protected:
    QString refreshOnShowEventName() const override { return {}; }
};

/// A dialog that hosts one page, as the template's subclasses do, and counts the state views that it makes.
class ProbeDialog : public NarvBoxWebWidgetBase<QDialog>
{
public:
    // The template gets no parent. The page and key are only kept here and are handed out later
    // through the overrides, so a test can still set the query after construction.
    ProbeDialog(const QString& page, const QString& settingKey)
        : NarvBoxWebWidgetBase<QDialog>(nullptr, "probe")
        , m_page(page)
        , m_settingKey(settingKey)
    {
        resize(500, 300);
    }

    int loadingViews = 0;
    int errorViews = 0;
    QString query;

protected:
    QString defaultPageUrl() const override { return m_page; }
    QString pageQuery() const override { return query; }
    QString pageUrlSettingKey() const override { return m_settingKey; }
    NarvBoxWebJsObjectBase* createJsObject(KxWebViewContainer* container) override
    {
        // The dialog is passed as the page object's owner widget, beside the container it talks
        // through.
        return new ProbeObject(this, container);
    }
    QWidget* createLoadingWidget() override
    {
        // Counted at creation, so the test can tell a view that is shown again from one that is
        // made anew.
        ++loadingViews;
        return new QLabel("Loading", this);
    }
    QWidget* createErrorWidget() override
    {
        ++errorViews;
        return new QLabel("Failed", this);
    }

private:
    const QString m_page;
    const QString m_settingKey;
};

} // namespace

class WebWidgetBaseTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        // Clears both keys the rows below store under. Qt Test runs cleanup after each data row
        // and also after a failed one, so no address leaks into the next.
        for (const char* key : {"probeUrl", "NarvBoxWebWidgetBasePageUrl"})
            narvbox::settings::pageUrls[key].set({});
    }

    void theSettingsMayReplaceThePageButNotWithBlanks_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("storedUnder");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("address");
        QTest::newRow("nothing stored") << "probeUrl"
                                        << "probeUrl"
                                        << ""
                                        << "file:///own.html?a=1";
        // Three spaces count as nothing stored, so the dialog's own page is used.
        QTest::newRow("blanks") << "probeUrl"
                                << "probeUrl"
                                << "   "
                                << "file:///own.html?a=1";
        // The leading space survives in the expected address: a stored value is tested for blanks
        // but not trimmed.
        QTest::newRow("a page under development") << "probeUrl"
                                                  << "probeUrl"
                                                  << " http://localhost/dev.html"
                                                  << " http://localhost/dev.html?a=1";
        // With an empty key the address is looked up under a name taken from the template's class,
        // and the query is still appended.
        QTest::newRow("the host names no key") << ""
                                               << "NarvBoxWebWidgetBasePageUrl"
                                               << "http://localhost/any.html"
                                               << "http://localhost/any.html?a=1";
    }

    void theSettingsMayReplaceThePageButNotWithBlanks()
    {
        QFETCH(QString, key);
        QFETCH(QString, storedUnder);
        QFETCH(QString, stored);
        QFETCH(QString, address);
        // Stored before the dialog asks for its address, because the first answer is the one it
        // keeps.
        narvbox::settings::pageUrls[storedUnder].set(stored);
        ProbeDialog dialog("file:///own.html", key);
        dialog.query = "a=1";
        QCOMPARE(dialog.pageUrl(), address);
        // The address is read once; the query is that of each load.
        narvbox::settings::pageUrls[storedUnder].set("http://localhost/later.html");
        dialog.query = "b=2";
        QCOMPARE(dialog.pageUrl(), QString(address).replace("a=1", "b=2"));
    }

    void aFailedPageShowsItsErrorViewAndAShowLoadsItAgain()
    {
        ProbeDialog dialog(test::probePage() + ".absent", "probeUrl");
        const auto showsError = [&] {
            // The loading view is a QLabel too, so the text has to be compared as well. While the
            // web view is current the cast gives null, which counts as no error shown.
            const auto* view = qobject_cast<QLabel*>(dialog.currentView());
            return view && view->text() == "Failed";
        };
        dialog.show();
        QVERIFY(test::waitFor(showsError));
        // The spy is made after the first failure, so it counts only the load that the second show
        // starts.
        const QSignalSpy loads(dialog.webView(), &NarvboxWebView::sigLoadStart);
        dialog.hide();
        dialog.show();
        QTRY_COMPARE(loads.size(), 1);
        QVERIFY(test::waitFor(showsError));
        // The state views are made once and shown again.
        QCOMPARE(dialog.errorViews, 1);
        // Two loads have run by now, yet each view was made just once.
        QCOMPARE(dialog.loadingViews, 1);
    }

    void escapeOnThePageClosesADialogThatHostsIt()
    {
        ProbeDialog dialog(test::probePage(), "probeUrl");
        dialog.show();
        // Escape is pressed only when the page is the current view and its script object exists,
        // as the key has to travel from the page to the dialog.
        QVERIFY(test::waitFor([&] { return dialog.currentView() == dialog.webView() && dialog.jsObject(); }));
        test::LocalPage page(&dialog);
        QVERIFY(page.waitFor("body"));
        page.press(Qt::Key_Escape);
        QVERIFY(test::waitFor([&] { return !dialog.isVisible(); }));
    }
};

NARVBOX_X11_TEST(WebWidgetBaseTest)
#include "web_widget_base_test.moc"
