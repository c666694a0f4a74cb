/*
 * Takes pictures of the desktop-sync window in its main states. The Scene constructor fills the
 * desktop, scripts the service to report the wanted sync state, opens the window and waits until
 * rows and band have settled; shoot() then grabs it. Tests that need a page the scripted replies
 * do not lead to push the window there between these two steps.
 */
#include "core/settings/radar.h"
#include "features/radar/desktop_sync_dlg.h"
#include "features/radar/desktop_sync_file_widget.h"
#include "features/radar/desktop_sync_state.h"
#include "features/radar/space_full_tips.h"
#include "radar_fixture.h"
#include "support/base/scaled_shots.h"
#include "uikit/guides/loading_page.h"
#include "uikit/skin/narvbox_skin.h"

#include <QDir>
#include <QTest>

namespace {

/// The desktop-sync window over a desktop of a few files, with desktop sync in \a state.
struct Scene : test::Client
{
    explicit Scene(int state, const QStringList& names)
    {
        NarvBoxSkin::instance()->initSkin();
        KRadarScanTask::setPauses({.early = {}, .late = {}});
        narvbox::settings::newDesktopRadarSwitch.set(true);
        DesktopSyncStateWidget::resetForTests();
        const QString desktop = QDir::homePath() + "/Desktop";
        QDir(desktop).removeRecursively();
        QDir().mkpath(desktop);
        // The ages grow with the square of the position, 3600, 14400, 32400 and so on, so the rows
        // show clearly different times in the order of the names. The sizes start over after five
        // files.
        const int sizes[] = {48000, 230000, 2400000, 12000, 640000};
        for (int i = 0; i < names.size(); ++i)
            test::writeFileAged(desktop + '/' + names.at(i), 90 * (i + 1) * (i + 1) * 40,
                                QByteArray(sizes[i % 5], 'x'));
        service.replyTo("getStorageInfo", {{"ResultCode", "0"}, {"usedSize", "1"}, {"totalSize", "100"}});
        service.on("queryDesktopSyncState", [state](const cloud::Call& call) {
            QueryDesktopSyncStateResult result;
            result.syncState = state;
            call.reply(result);
        });
        dialog.showDlg("syncAssistant");
        DesktopSyncFileWidget* list = dialog.content()->fileList();
        QTRY_VERIFY(list->installedScans() > 0);
        QTRY_VERIFY(!qobject_cast<NarvBoxDocMsgLoadingWidget*>(dialog.content()->shownPage()));
        // The state arrives with the service's reply, independently of the scan, so it needs a
        // wait of its own.
        QTRY_COMPARE(dialog.content()->titleWidget()->stateWidget()->state(), state);
    }
    ~Scene() { narvbox::settings::newDesktopRadarSwitch.remove(); }

    void shoot(const QString& name)
    {
        // Gives painting that is still pending time to finish before the window is grabbed.
        QTest::qWait(300);
        // The warm-up goes through the same steps but leaves no picture.
        if (!name.endsWith("warm_up"))
            test::scaledShot(dialog.grab(), name);
    }

    // As a member of the derived struct the window is destroyed before the client underneath it.
    KDesktopSyncDlg dialog;
};

const QStringList kFiles{"Quarterly report 2026.docx", "Invoice 4711.pdf", "Team photo.jpg", "Budget.xlsx",
                         "Meeting notes.txt"};

} // namespace

class DesktopSyncShots : public QObject
{
    Q_OBJECT

private slots:
    /// The head's icons come from the skin once it has loaded them; a first window makes them ready.
    void initTestCase() { Scene(0, {}).shoot("desktop_sync_warm_up"); }

    void list() { Scene(0, kFiles).shoot("desktop_sync_list"); }

    void loading()
    {
        Scene scene(0, kFiles);
        // The scan has ended by now and the loading page is gone, so it is called back to hold
        // still for the picture.
        scene.dialog.content()->onShowRadarFileLoadingGuide();
        scene.shoot("desktop_sync_loading");
    }

    void syncing() { Scene(1, kFiles).shoot("desktop_sync_syncing"); }

    void empty() { Scene(2, {}).shoot("desktop_sync_empty"); }

    void spaceTips()
    {
        Scene scene(2, kFiles);
        // 88 percent used, above the 85 of 100 at which the window's own test expects the tips.
        scene.dialog.content()->onGetCloudStorageFinished(
            true, {}, {{"ResultCode", "0"}, {"usedSize", "8800000000"}, {"totalSize", "10000000000"}});
        scene.shoot("desktop_sync_space_tips");
    }

    void atScaleTwo() { QVERIFY(test::shootAtScaleTwo("desktop_sync_shots")); }
};

NARVBOX_TEST(DesktopSyncShots)
#include "desktop_sync_shots.moc"
