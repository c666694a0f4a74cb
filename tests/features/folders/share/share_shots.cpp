/*
 * Takes pictures of the share dialog in its different states: a filled list, an empty one, a
 * failed list, signed out, loading and failed to load. A shot sets the service, login or site
 * first and calls the scene's open() after that, since the dialog starts loading when shown.
 * shoot() waits for an element of the page, shootView() for a native view shown in place of the
 * page, and both save a picture of the whole dialog.
 */
#include "core/helpers/module_paths.h"
#include "features/folders/share/share_channel_dialog.h"
#include "features/folders/share/share_content_widget.h"
#include "features/folders/share/share_loading_frame_widget.h"
#include "platform/runtime/product.h"
#include "support/base/scaled_shots.h"
#include "support/web/local_page.h"
#include "support/web/web_server.h"
#include "tests/features/folders/folders_fixture.h"

#include <QDateTime>
#include <QJsonArray>

namespace {

QString someShares()
{
    // Times are counted back from now, so the ages stay the same whenever the pictures are taken:
    // 26 * 3600 is always a little over a day ago.
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    const auto share = [now](const char* id, const char* name, const char* location, qint64 ago, bool folder = false) {
        return QJsonObject{{"fileId", id},
                           {"groupId", "7"},
                           {"fileName", name},
                           {"isFolder", folder},
                           {"location", location},
                           {"sharedTime", now - ago},
                           {"url", QString("zykdrel:////type=open&fileid=%1&groupid=7&from=narvbox_share/").arg(id)}};
    };
    const QJsonArray shares{
        share("1", "Quarterly report 2026.docx", "My Cloud Documents/Reports", 600),
        share("2", "Budget 2026 — final figures for the board meeting.xlsx", "My Cloud Documents/Finance", 3 * 3600),
        share("3", "Launch plan.pptx", "My Cloud Documents", 26 * 3600),
        share("4", "季度总结.pdf", "My Cloud Documents/季度 2026", 9 * 24 * 3600),
        share("5", "Team photos", "My Cloud Documents", 40 * 24 * 3600, true),
        share("6", "Whiteboard.png", "My Cloud Documents/Meetings", 400 * 24 * 3600),
    };
    return QString::fromUtf8(QJsonDocument(shares).toJson(QJsonDocument::Compact));
}

/// The share dialog before a scripted service.
struct Scene : FoldersFixture
{
    void open()
    {
        dialog.showDlg();
        page.emplace(&dialog);
    }

    // The element can be there before it is drawn, so the wait for painting comes before the grab.
    void shoot(const QString& waitFor, const QString& name)
    {
        QVERIFY(page->waitFor(waitFor));
        QVERIFY(page->waitForPaint());
        test::scaledShot(dialog.grab(), name);
    }

    /// A native view of the dialog's body.
    template <typename View>
    void shootView(const QString& name)
    {
        // The cast makes the view's type the condition. With QWidget it holds for a view of any
        // kind, so a caller that passes it has to wait for the right state first.
        QTRY_VERIFY(qobject_cast<View*>(dialog.content()->currentView()));
        QTest::qWait(100);
        test::scaledShot(dialog.grab(), name);
    }

    // The fixture is a base class and so is built before the dialog, with its service ready. page
    // comes after the dialog and is destroyed before it.
    KShareChannelDlg dialog;
    std::optional<test::LocalPage> page;
};

} // namespace

class ShareShots : public QObject
{
    Q_OBJECT

private slots:
    void shares()
    {
        Scene scene;
        scene.service.replyTo("getFileShareList", {{"data", someShares()}});
        scene.open();
        scene.shoot(".list-row text=Team photos", "share-list");
        QVERIFY(scene.page->rightClick(".list-row text=Launch plan.pptx"));
        scene.shoot(".menu text=Show in cloud drive", "share-menu");
    }

    // From a fresh start, with the row whose sharing stops highlighted.
    void stopSharing()
    {
        Scene scene;
        scene.service.replyTo("getFileShareList", {{"data", someShares()}});
        scene.open();
        QVERIFY(scene.page->click(".list-row text=Quarterly report"));
        QVERIFY(scene.page->click(".list-row text=Quarterly report >> [aria-label='Stop sharing']"));
        scene.shoot("#dialog-confirm", "share-stop");
    }

    void empty()
    {
        Scene scene;
        scene.service.replyTo("getFileShareList", {{"data", "[]"}});
        scene.open();
        scene.shoot("text=Nothing shared yet", "share-empty");
    }

    void listFailed()
    {
        Scene scene;
        scene.service.on("getFileShareList", [](const cloud::Call& call) { call.fail("The store is locked"); });
        scene.open();
        scene.shoot("text=could not be listed", "share-list-error");
    }

    void signedOut()
    {
        Scene scene;
        scene.setLogin({});
        scene.open();
        scene.shoot("text=You are signed out", "share-signed-out");
    }

    void loading()
    {
        // Declared before the scene, so the server outlives the dialog that loads from it. The
        // stalled path is the share page itself, which keeps the loading view in place.
        test::WebServer server;
        server.stall("/cloud_static_pages/narv_share_mgr/share-manager/share-manager.html");
        const QString shipped = narvbox::NarvBoxHelper::domainUrl("razoridov");
        qzr::configs::overrideValue("Domains/razoridov", server.url());
        Scene scene;
        scene.open();
        scene.shootView<KShareLoadingFrameWidget>("share-loading");
        // The override is not tied to the scene; without this the next shots would look for the
        // page on the stalled server.
        qzr::configs::overrideValue("Domains/razoridov", shipped);
    }

    void loadFailed()
    {
        const QString shipped = narvbox::NarvBoxHelper::domainUrl("razoridov");
        qzr::configs::overrideValue("Domains/razoridov", {});
        Scene scene;
        scene.open();
        QTRY_VERIFY(scene.dialog.content()->errorPage());
        scene.shootView<QWidget>("share-load-error");
        qzr::configs::overrideValue("Domains/razoridov", shipped);
    }

    void atScaleTwo() { QVERIFY(test::shootAtScaleTwo("share_shots")); }
};

NARVBOX_TEST(ShareShots)
#include "share_shots.moc"
