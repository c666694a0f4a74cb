#include "features/radar/file_radar_dlg.h"
#include "features/radar/file_radar_page.h"
#include "radar_fixture.h"
#include "support/base/scaled_shots.h"
#include "support/web/local_page.h"
#include "uikit/skin/narvbox_skin.h"

namespace {

/// The radar window on a source, with a few received files in the downloads.
struct Scene : test::Client
{
    explicit Scene(const KFileRadarDlg::Request& request)
    {
        NarvBoxSkin::instance()->initSkin();
        const QString downloads = test::emptyDownloads();
        test::writeFileAged(downloads + "/Quarterly report 2026.docx", 90, QByteArray(48000, 'x'));
        test::writeFileAged(downloads + "/Invoice 4711.pdf", 4000, QByteArray(230000, 'x'));
        test::writeFileAged(downloads + "/Team photo.jpg", 90000, QByteArray(2400000, 'x'));
        test::writeFileAged(downloads + "/Budget.xlsx", 400000, QByteArray(12000, 'x'));
        dialog = new KFileRadarDlg;
        dialog->showDlg(request);
        page.emplace(dialog);
    }

    void shoot(const QString& waitFor, const QString& name)
    {
        QVERIFY(page->waitFor(waitFor));
        QVERIFY(page->waitForPaint());
        test::scaledShot(dialog->grab(), name);
    }

    QPointer<KFileRadarDlg> dialog;
    std::optional<test::LocalPage> page;
};

} // namespace

class RadarShots : public QObject
{
    Q_OBJECT

private slots:
    /// First: the guide shows once for each source, which the other pictures enter too.
    void backupGuide()
    {
        Scene scene({.radarId = 3});
        QVERIFY(scene.page->waitFor(".list-row text=Budget.xlsx"));
        FileBackupGuide20& guide = scene.dialog->radarPage()->backupGuide();
        QTRY_VERIFY(guide.isVisible());
        test::scaledShot(guide.grab(), "radar_backup_guide");
    }

    void downloads() { Scene({.radarId = 3}).shoot(".list-row text=Budget.xlsx", "radar_downloads"); }

    void emptySource() { Scene({.radarId = 6}).shoot("text=Nothing has arrived yet", "radar_empty"); }

    void messengerWithoutFolder()
    {
        Scene({.radarId = 2}).shoot("text=WeChat has no folder on this computer", "radar_no_folder");
    }

    void folderChange()
    {
        Scene scene({.radarId = 1, .page = "modifydir"});
        scene.shoot("#choose-folder", "radar_folder_change");
    }

    void atScaleTwo() { QVERIFY(test::shootAtScaleTwo("radar_shots")); }
};

NARVBOX_TEST(RadarShots)
#include "radar_shots.moc"
