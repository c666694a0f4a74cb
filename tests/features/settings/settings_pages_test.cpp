/*
 * Loads the real settings pages, in a tab and in the dialog, before one signed-in service that the
 * whole class shares. initTestCase starts that service, and each test then makes and drops its own
 * window. A tab loads its page on activate(), and its page host reports when the page is shown.
 * The scroll tests cover both how a request is decoded and how it is kept until the page is there.
 */
#include "cloudclient/drel_util.h"
#include "features/settings/cloud_settings_dlg.h"
#include "features/settings/cloud_settings_widget.h"
#include "platform/web/page_host.h"
#include "support/base/runner.h"
#include "support/cloud/cloud.h"
#include "support/core/test_core.h"
#include "support/web/local_page.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>

namespace {

// Packs a request the way decodeScrollRequest() and scrollToModule() take it: compact JSON in
// Base64.
QString scrollRequest(const QJsonObject& request)
{
    return QJsonDocument(request).toJson(QJsonDocument::Compact).toBase64();
}

/// A settings tab of the main window's size, before the real service.
struct SettingsTab
{
    explicit SettingsTab(const QString& pageName)
        : widget(new KNarvBoxCloudSettingsWidget(pageName, &window))
    {
        window.resize(760, 560);
        widget->resize(window.size());
        window.show();
    }

    // Members are made in the order they are declared, and the widget and the page both take this
    // window, so it must stay first. As the parent it also deletes the widget, which is why that
    // is a bare pointer.
    QWidget window;
    KNarvBoxCloudSettingsWidget* widget;
    test::LocalPage page{&window};
};

} // namespace

class SettingsPagesTest : public QObject
{
    Q_OBJECT

    std::optional<test::TestCore> m_core;
    // Made from the core's service, so it is declared after the core and goes before it.
    std::optional<test::Cloud> m_cloud;

private slots:
    void initTestCase()
    {
        m_core.emplace();
        m_cloud.emplace(m_core->cloudSvr());
        m_cloud->signIn();
        PyraLiteUi::KDrelUtil::instance()->init();
    }

    void scrollRequestsNameAPage_data()
    {
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("module");
        QTest::newRow("page and module") << scrollRequest({{"page", "setting"}, {"module", "cloudFileCache"}})
                                         << "setting"
                                         << "cloudFileCache";
        QTest::newRow("no module") << scrollRequest({{"page", "setting"}}) << "setting"
                                   << "";
        // A module alone counts for nothing: without a page both parts come back empty.
        QTest::newRow("no page") << scrollRequest({{"module", "cloudFileCache"}}) << ""
                                 << "";
        QTest::newRow("no JSON") << QString("not Base64 at all") << ""
                                 << "";
    }

    void scrollRequestsNameAPage()
    {
        QFETCH(QString, request);
        QFETCH(QString, page);
        QFETCH(QString, module);
        QCOMPARE(narvbox::settings_page::decodeScrollRequest(request), std::make_pair(page, module));
    }

    void theCloudManagerShowsOnceItsPageKnowsTheSyncState()
    {
        SettingsTab tab("cloudsettings");
        tab.widget->activate();
        // The wait is long because a real page loads here and is shown only after it has asked for
        // the sync state.
        QTRY_COMPARE_WITH_TIMEOUT(tab.widget->pageHost()->state(), PageHost::State::Shown, 20000);
        QVERIFY(tab.widget->jsApi()->isPageReady());
        QVERIFY(tab.page.waitFor("#cloud-sync"));
        // A second choice of the tab loads nothing more.
        QSignalSpy loads(tab.widget->pageHost(), &PageHost::loadStarted);
        tab.widget->activate();
        QCOMPARE(loads.size(), 0);
    }

    void aScrollRequestWaitsForThePage()
    {
        SettingsTab tab("narvboxsettings");
        tab.widget->scrollToModule(scrollRequest({{"page", "setting"}, {"module", "x"}}));
        // The later request takes the place of the earlier one.
        tab.widget->scrollToModule(scrollRequest({{"page", "setting"}, {"module", "cloudFileCache"}}));
        tab.widget->activate();
        QTRY_COMPARE_WITH_TIMEOUT(tab.widget->pageHost()->state(), PageHost::State::Shown, 20000);
        // This page does not wait for the sync state.
        QVERIFY(!tab.widget->jsApi()->isPageReady());
        // Any offset above 0 will do, as the exact one depends on the layout.
        QVERIFY(tab.page.waitUntil("document.querySelector('.settings').scrollTop > 0"));
        QVERIFY(tab.page.waitFor("#cache-size-detail"));
    }

    void theSettingsWindowIsOneAndTellsOtherProcessesWhileItShows()
    {
        QPointer<KNarvBoxCloudSettingsDlg> dialog;
        KNarvBoxCloudSettingsDlg::showFor(dialog, KNarvBoxCloudSettingsDlg::Instance::Settings, {});
        // Kept to show that the second showFor() finds the window through the same pointer and
        // makes no new one.
        KNarvBoxCloudSettingsDlg* first = dialog;
        KNarvBoxCloudSettingsDlg::showFor(dialog, KNarvBoxCloudSettingsDlg::Instance::Settings, {});
        QCOMPARE(dialog.data(), first);
        QVERIFY(dialog->holdsStatusLock());
        test::LocalPage page(dialog);
        QVERIFY(page.waitFor("#auto-run"));
        // The page's close button closes the window.
        QVERIFY(page.click("[title=Close]"));
        QTRY_VERIFY(!dialog->isVisible());
        QVERIFY(!dialog->holdsStatusLock());
        // Looks the lock up by name, as another process would, and not through the dialog.
        QVERIFY(!os::NamedLock::exists(KNarvBoxCloudSettingsDlg::kStatusLockName));
        // Closing only hides the window, so it still exists and the test has to delete it.
        delete dialog;
    }
};

NARVBOX_TEST(SettingsPagesTest)
#include "settings_pages_test.moc"
