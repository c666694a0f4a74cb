/*
 * Takes pictures of the settings dialogs in their various states; apart from the waits, nothing
 * about their look is checked here. Each test opens a dialog, brings it into a state, waits until
 * the page shows a text or element of that state, and then saves a picture under a name of its
 * own. The dialogs are held in local QPointers, which do not own them, so each test deletes its
 * dialog at the end.
 */
#include "features/settings/cache_locator_dialog.h"
#include "features/settings/cache_migrate_dialog.h"
#include "features/settings/cache_migrate_page.h"
#include "features/settings/company_privilege_dialog.h"
#include "features/settings/desktop_plugin_loader.h"
#include "features/settings/desktop_plugin_tips.h"
#include "platform/runtime/product.h"
#include "platform/ui/lite_style.h"
#include "support/base/runner.h"
#include "support/base/scaled_shots.h"
#include "support/base/shots.h"
#include "support/client/client.h"
#include "support/web/local_page.h"
#include "support/web/web_server.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

QString encoded(const QJsonObject& object)
{
    return QString::fromLatin1(QJsonDocument(object).toJson(QJsonDocument::Compact).toBase64());
}

// The page paints asynchronously, so a grab without the wait could catch the state before. A
// failed QVERIFY returns from this helper alone: that picture is left out and the test is marked
// as failed, but the calling test carries on.
void shot(test::LocalPage& page, QWidget* dialog, const QString& name)
{
    QVERIFY(page.waitForPaint());
    test::scaledShot(dialog->grab(), name);
}

} // namespace

class SettingsDialogsShots : public QObject
{
    Q_OBJECT

    test::Client m_client;

private slots:
    void initTestCase() { m_client.signIn(); }

    void theGuideToTheCachesPlace()
    {
        QPointer<NarvboxCacheLocatorDialog> dialog;
        NarvboxCacheLocatorDialog::openOnce(dialog);
        QVERIFY(test::waitFor([&] { return dialog->isVisible(); }));
        test::LocalPage page(dialog);
        QVERIFY(page.waitFor("text=Move the cache elsewhere"));
        shot(page, dialog, "cache-locator");

        // The next picture waits for this state's own text; without that it could show the opening
        // state again.
        dialog->setParams(encoded({{"currentState", 1}}));
        QVERIFY(page.waitFor("text=Moving the cache"));
        shot(page, dialog, "cache-locator-moving");

        dialog->setParams(
            encoded({{"currentState", 3}, {"reason", "There is not enough room at /media/usb for the cache."}}));
        QVERIFY(page.waitFor("text=not enough room"));
        shot(page, dialog, "cache-locator-failed");
        delete dialog.data();
    }

    void theMoveOfTheCache()
    {
        m_client.service.replyTo("submitCloudCacheMigrateDlgEvent");
        QPointer<NarvboxCacheMigrateDialog> dialog;
        NarvboxCacheMigrateDialog::showFor(dialog, encoded({{"source", "homepage"}}));
        QVERIFY(test::waitFor([&] { return dialog->isVisible(); }));
        test::LocalPage page(dialog);
        QVERIFY(page.waitFor("#start"));
        shot(page, dialog, "cache-migrate");

        // Progress is set straight on the page's object, with no push from the service. 412 << 20
        // is 432013312 bytes (412 MiB) and 1 << 30 is 1073741824 (1 GiB), so the move stands at
        // about 40 percent; both values still fit in an int.
        dialog->jsObject()->setProgress(
            {.state = CacheMoveProgress::State::Moving, .copiedBytes = 412 << 20, .totalBytes = 1 << 30});
        QVERIFY(page.waitFor("text=copied"));
        shot(page, dialog, "cache-migrate-moving");

        // Fields that are not named keep their defaults, so this replaces the whole progress and
        // does not add to the 412 MiB above.
        dialog->jsObject()->setProgress({.state = CacheMoveProgress::State::Failed,
                                         .failure = "There is not enough room at /media/usb for the cache."});
        QVERIFY(page.waitFor("text=Try again"));
        shot(page, dialog, "cache-migrate-failed");

        // The same page goes from failed to finished, and #finish is the sign that it has changed
        // over.
        dialog->jsObject()->setMigrateFinished(true);
        QVERIFY(page.waitFor("#finish"));
        shot(page, dialog, "cache-migrate-done");
        delete dialog.data();
    }

    void theCompanysWindow()
    {
        const QString request = encoded({{"type", 1}, {"params", QJsonObject{{"comp_id", "7"}}}});
        QPointer<KCompanySyncPrivilegeDlg> dialog;
        // No site is set yet, so the window holds plain widgets and no web page. There is no page
        // to wait for, hence the fixed pause before the grab.
        KCompanySyncPrivilegeDlg::showFor(dialog, request);
        QVERIFY(test::waitFor([&] { return dialog->isVisible(); }));
        QTest::qWait(100);
        test::scaledShot(dialog->grab(), "company-privilege-no-site");

        // A site that has not answered yet.
        test::WebServer server;
        // Must be set before showFor sends the request, so that the page stays unanswered and the
        // waiting state lasts long enough for its picture.
        server.stall("/fab/upgrade_privilege/");
        qzr::configs::overrideValue("Domains/plus", server.url());
        // Replaces the window from the first picture; dialog points to the new one afterwards.
        KCompanySyncPrivilegeDlg::showFor(dialog, request);
        QVERIFY(test::waitFor([&] { return dialog->isVisible(); }));
        QTest::qWait(300);
        test::scaledShot(dialog->grab(), "company-privilege-waiting");
        qzr::configs::overrideValue("Domains/plus", {});
        // Deleted here while server still exists, since server is destroyed when the test returns.
        delete dialog.data();
    }

    void theDesktopOrganisersTips()
    {
        KDownloadTipsWidget tips;
        // tr is called on the loader, so the text is looked up under that class's translations. %1
        // is then replaced with 40%.
        tips.setText(KDesktopPluginLoader::tr("正在下载NARV桌面整理，当前进度为%1,请稍候").arg("40%"));
        tips.showAt(KLiteStyle::dpiScaledPoint(400, 300), 30000);
        QTest::qWait(100);
        test::scaledShot(test::screenPicture(&tips, 16), "desktop-organiser-tip");
    }
};

NARVBOX_X11_TEST(SettingsDialogsShots)
#include "settings_dialogs_shots.moc"
