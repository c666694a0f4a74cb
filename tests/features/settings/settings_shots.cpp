/*
 * Takes pictures of the two settings tabs, the settings dialog, the error box and its bubble, in
 * one run. The skin, the service, the sign-in and the sample files come first, because the pages
 * show what is there when they load. Before each picture of a page the code waits for its elements
 * and then for a paint, since an element can exist before it is drawn.
 */
#include "cloudclient/drel_util.h"
#include "features/settings/cloud_mgr_error_dlg.h"
#include "features/settings/cloud_settings_dlg.h"
#include "features/settings/cloud_settings_widget.h"
#include "platform/runtime/product.h"
#include "platform/ui/lite_style.h"
#include "support/base/files.h"
#include "support/base/runner.h"
#include "support/base/scaled_shots.h"
#include "support/base/shots.h"
#include "support/cloud/cloud.h"
#include "support/core/test_core.h"
#include "support/desktop/fake_desktop.h"
#include "support/web/local_page.h"
#include "uikit/skin/narvbox_skin.h"
#include "uikit/widgets/arrow_widget.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>

class SettingsShots : public QObject
{
    Q_OBJECT

    test::FakeDesktop m_desktop;

private slots:
    void tabsAndDialog()
    {
        NarvBoxSkin::instance()->initSkin();
        test::TestCore core;
        test::Cloud cloud(core.cloudSvr());
        cloud.signIn();
        PyraLiteUi::KDrelUtil::instance()->init();
        cloud.upload("Plans.txt", QByteArray(180'000, 'p'));
        cloud.open(cloud.upload("Budget.txt", QByteArray(520'000, 'b')));
        cloud.createFolder("Reports");
        cloud.createFolder("Photos");

        {
            // Each tab has its own block, so its window is gone before the next one opens.
            QWidget window;
            window.resize(KLiteStyle::dpiScaledSize(760, 560));
            auto* widget = new KNarvBoxCloudSettingsWidget("cloudsettings", &window);
            widget->resize(window.size());
            window.show();
            widget->activate();
            test::LocalPage page(&window);
            QVERIFY(page.waitFor("#cloud-sync"));
            // The tab's controls can be there before its folder list, so the list is waited for on
            // its own.
            QVERIFY(page.waitFor("text=My Cloud Documents"));
            QVERIFY(page.waitForPaint());
            test::scaledShot(window.grab(), "settings-cloud-manager");
        }
        {
            QWidget window;
            window.resize(KLiteStyle::dpiScaledSize(760, 560));
            auto* widget = new KNarvBoxCloudSettingsWidget("narvboxsettings", &window);
            widget->resize(window.size());
            window.show();
            // Asked for before activate(); the widget keeps the request until its page is there.
            widget->scrollToModule(QJsonDocument(QJsonObject{{"page", "setting"}, {"module", "cloudFileCache"}})
                                       .toJson(QJsonDocument::Compact)
                                       .toBase64());
            widget->activate();
            test::LocalPage page(&window);
            QVERIFY(page.waitFor("#auto-run"));
            QVERIFY(page.waitFor("#cache-size-detail text=KB"));
            // Without this wait the picture could show the page before it has scrolled to the
            // cache.
            QVERIFY(page.waitUntil("document.querySelector('.settings').scrollTop > 0"));
            QVERIFY(page.waitForPaint());
            test::scaledShot(window.grab(), "settings-narvbox-cache");
            // The second picture reuses the loaded page, moved back to its top.
            page.evaluate("document.querySelector('.settings').scrollTop = 0");
            QVERIFY(page.waitForPaint());
            test::scaledShot(window.grab(), "settings-narvbox");
        }
        QPointer<KNarvBoxCloudSettingsDlg> dialog;
        KNarvBoxCloudSettingsDlg::showFor(dialog, KNarvBoxCloudSettingsDlg::Instance::Settings, {});
        test::LocalPage page(dialog);
        QVERIFY(page.waitFor("#cloud-sync"));
        // The dialog holds both pages at once, so an element of each is waited for.
        QVERIFY(page.waitFor("#auto-run"));
        QVERIFY(page.waitForPaint());
        test::shot(dialog, "settings-dialog");
        delete dialog;

        // Must come before the box is made, or there would be no bubble to picture.
        qzr::configs::overrideValue("Product/AfterSalesHotline", "400-100-2000");
        KNarvBoxCloudMgrErrorDlg hint;
        hint.show();
        QVERIFY(QTest::qWaitForWindowExposed(&hint));
        test::shot(&hint, "settings-drive-hint");
        emit hint.messageLabel()->linkHovered("#");
        // Gives the bubble time to appear and paint.
        QTest::qWait(200);
        // The bubble lies outside the box's own picture, so it is taken separately.
        test::shot(hint.afterSalesTips(), "settings-drive-hint-bubble");
    }
};

NARVBOX_TEST(SettingsShots)
#include "settings_shots.moc"
