/*
 * Measures how the radar windows and the desktop scan cope with 50,000 files: how long until rows
 * show, and how long the GUI thread stalls meanwhile. Each case first empties the folder it uses
 * and fills it with empty files, because the row counts are compared exactly. It then opens a
 * window or starts a scan, lets the event loop run until the result is there, and reports the
 * elapsed time beside the longest stall that a StallWatch saw.
 */
#include "core/settings/radar.h"
#include "features/radar/desktop_sync_dlg.h"
#include "features/radar/desktop_sync_file_widget.h"
#include "features/radar/file_detection.h"
#include "features/radar/file_radar_dlg.h"
#include "features/radar/radar_dir_scanner.h"
#include "features/radar/radar_file_list.h"
#include "features/radar/radar_scan_tasks.h"
#include "features/radar/radar_sources.h"
#include "features/radar/refresh_model.h"
#include "platform/os/known_folders.h"
#include "routers/radar_router.h"
#include "support/base/files.h"
#include "support/base/runner.h"
#include "support/base/stall_watch.h"
#include "support/client/client.h"
#include "support/web/local_page.h"
#include "uikit/skin/narvbox_skin.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

namespace {

/// Fills the downloads with \a count small documents, and returns their folder.
QString fillDownloads(int count, const QString& prefix = "file")
{
    const QString folder = radar::downloadFolder();
    QDir().mkpath(folder);
    for (int i = 0; i < count; ++i) {
        // Numbers are padded to six digits, as in file-000042.pdf. Opening for writing creates the
        // file, or empties one of the same name, so filling with 100 and then with 50,000 leaves
        // 50,000 files, not 50,100.
        QFile file(QStringLiteral("%1/%2-%3.pdf").arg(folder, prefix).arg(i, 6, 10, QChar('0')));
        file.open(QIODevice::WriteOnly);
    }
    return folder;
}

/// Milliseconds from asking for the radar window on the downloads to its first row on the page.
double firstRowsMs()
{
    // Started before the window is constructed, so the figure includes building it as well as
    // loading its page.
    QElapsedTimer clock;
    clock.start();
    auto* dialog = new KFileRadarDlg;
    dialog->showDlg({.radarId = 3});
    test::LocalPage page(dialog);
    // No row in time gives -1, which the caller tells from a real time by checking that it is
    // above 0.
    if (!page.waitFor(".list-row"))
        return -1;
    // Read before the window is deleted, so that tearing it down is not counted.
    const double elapsed = clock.elapsed();
    delete dialog;
    return elapsed;
}

} // namespace

class RadarBench : public QObject
{
    Q_OBJECT

private slots:
    // Times the same opening with 100 and with 50,000 files and reports the ratio, so that a first
    // row which waits for the whole listing shows up as a larger factor.
    void firstRowsOfManyFilesComeAsSoonAsThoseOfFew()
    {
        test::Client client;
        NarvBoxSkin::instance()->initSkin();
        QDir(radar::downloadFolder()).removeRecursively();
        fillDownloads(100);
        firstRowsMs(); // The first window warms the browser up.
        const double few = firstRowsMs();
        fillDownloads(50000);
        QElapsedTimer scan;
        scan.start();
        // Lists the folder directly on this thread, to show how much time the listing takes
        // without a window. It runs before the watch below exists, so its blocking is not reported
        // as a stall.
        const int listed = int(KRadarDirScanner().loadDownloadFiles().size());
        const double scanMs = scan.elapsed();
        QCOMPARE(listed, 50000);
        const test::StallWatch watch;
        const double many = firstRowsMs();
        // Rules out the -1 of a window that showed no row, and a zero divisor in the ratio.
        QVERIFY(few > 0 && many > 0);
        test::reportFigure("radar first rows, 100 files", few, "ms");
        test::reportFigure("radar first rows, 50,000 files", many, "ms");
        test::reportFigure("radar listing of the 50,000 files alone", scanMs, "ms");
        test::reportFigure("radar first rows, 50,000 against 100 files", many / few, "x", 1.5);
        test::reportFigure("radar longest GUI stall while 50,000 files are listed", watch.longestMs(), "ms", 50);
    }

    // Announces 1000 new files one by one to a window that already lists 50,000, and waits until
    // the page counts them all.
    void aThousandArrivingFilesStallNothing()
    {
        test::Client client;
        NarvBoxSkin::instance()->initSkin();
        QDir(radar::downloadFolder()).removeRecursively();
        fillDownloads(50000);
        auto* dialog = new KFileRadarDlg;
        dialog->showDlg({.radarId = 3});
        test::LocalPage page(dialog);
        QVERIFY(page.waitFor(".list-row"));

        // The other prefix keeps these from overwriting the first files, which makes 50,000 + 1000
        // = 51,000. They are written before the watch starts, since creating them here blocks the
        // GUI thread.
        const QString folder = fillDownloads(1000, "new");
        const test::StallWatch watch;
        QElapsedTimer clock;
        clock.start();
        // One push a file, as they come from the folder watch.
        for (int i = 0; i < 1000; ++i) {
            const QString path = QStringLiteral("%1/new-%2.pdf").arg(folder).arg(i, 6, 10, QChar('0'));
            // The signal is emitted by hand, with the same radar id 3 that the window was opened
            // on.
            emit NarvBoxRadarRouter::instance()->sigRadarFileAdd({{path, 3}});
            // Lets the window handle each push as it comes, instead of all thousand at once after
            // the loop.
            QCoreApplication::processEvents();
        }
        QVERIFY(page.waitFor("text=51,000 files"));
        test::reportFigure("radar 1,000 arriving files until the last shows", clock.elapsed(), "ms");
        test::reportFigure("radar longest GUI stall while 1,000 files arrive", watch.longestMs(), "ms", 50);
        delete dialog;
    }

    // Runs the scan task without a window of the program, then times separately how long its
    // result takes to get into the list model.
    void theDesktopScanOfManyFilesLeavesTheGuiThreadFree()
    {
        test::Client client;
        NarvBoxSkin::instance()->initSkin();
        const QString desktop = os::ownDesktopFolder();
        QDir(desktop).removeRecursively();
        QDir().mkpath(desktop);
        for (int i = 0; i < 50000; ++i) {
            QFile file(QStringLiteral("%1/note-%2.docx").arg(desktop).arg(i, 6, 10, QChar('0')));
            file.open(QIODevice::WriteOnly);
        }
        // With both pauses at zero, no configured waiting enters the measured times.
        KRadarScanTask::setPauses({std::chrono::milliseconds(0), std::chrono::milliseconds(0)});

        RadarFileListViewModel model;
        RadarFileListview view;
        view.setSourceType(4);
        view.setFileModel(&model);
        view.setDelegate(new RadarFileListviewDelegate(&view));
        view.resize(600, 500);
        view.show();
        RefreshModel::setFileModel(4, &model);
        narvbox::settings::newDesktopRadarSwitch.set(true);

        // Empty until the callback has run, which tells a scan still under way from one that
        // finished with no files.
        std::optional<QList<DetectionFileInfo>> scanned;
        QElapsedTimer clock;
        clock.start();
        {
            // The watch lives only in this block, so it covers the scan but not the installing
            // further down.
            const test::StallWatch watch;
            KGetDesktopFileListTask(4, {}).start(&view,
                                                 [&](int, const QList<DetectionFileInfo>& files) { scanned = files; });
            // Waiting this way keeps the event loop turning, so the GUI thread is free to stall
            // only through the scan's own work on it.
            QTRY_VERIFY_WITH_TIMEOUT(scanned.has_value(), 60000);
            test::reportFigure("desktop scan of 50,000 files", clock.elapsed(), "ms");
            test::reportFigure("desktop longest GUI stall while 50,000 files are scanned", watch.longestMs(), "ms", 50);
        }
        QCOMPARE(scanned->size(), 50000);

        QElapsedTimer install;
        install.start();
        // Old nodes of source 4 go first, so that the row count checked below comes from this scan
        // alone.
        NarvBoxFileDetection::instance()->clearNode(4);
        NarvBoxFileDetection::instance()->addNodes(4, *scanned);
        RefreshModel::refreshRadarFileList(4, false);
        view.sortByTime();
        QCOMPARE(model.rowCount(), 50000);
        test::reportFigure("desktop list of 50,000 scanned files installed", install.elapsed(), "ms");
        // The model is a local of this function, so its registration is withdrawn before it is
        // destroyed.
        RefreshModel::setFileModel(4, nullptr);
        QDir(desktop).removeRecursively();
    }

    // Opens the whole window on a full desktop twice, since replacing 50,000 shown rows is
    // different work from filling an empty list.
    void theDesktopSyncWindowListsManyFilesWithoutStalling()
    {
        test::Client client;
        NarvBoxSkin::instance()->initSkin();
        client.service.replyTo("getStorageInfo");
        const QString desktop = os::ownDesktopFolder();
        QDir(desktop).removeRecursively();
        QDir().mkpath(desktop);
        for (int i = 0; i < 50000; ++i) {
            QFile file(QStringLiteral("%1/note-%2.docx").arg(desktop).arg(i, 6, 10, QChar('0')));
            file.open(QIODevice::WriteOnly);
        }
        KRadarScanTask::setPauses({std::chrono::milliseconds(0), std::chrono::milliseconds(0)});
        narvbox::settings::newDesktopRadarSwitch.set(true);

        KDesktopSyncDlg dialog;
        QElapsedTimer clock;
        clock.start();
        const test::StallWatch watch;
        dialog.showDlg("syncAssistant");
        DesktopSyncFileWidget* list = dialog.content()->fileList();
        // Both conditions are needed: the rows must be complete, and the window must have turned
        // to the page that shows them.
        QTRY_VERIFY_WITH_TIMEOUT(dialog.content()->shownPage() == list && list->fileModel()->rowCount() == 50000,
                                 60000);
        test::reportFigure("desktop-sync window: 50,000 desktop files listed", clock.elapsed(), "ms");
        test::reportFigure("desktop-sync window: longest GUI stall while it lists 50,000 files", watch.longestMs(),
                           "ms", 50);

        // Opened again, it lists the desktop anew in place of the fifty thousand rows that it shows.
        const int installed = list->installedScans();
        // A watch of its own, because the first one would still carry the longest stall of the
        // first opening.
        const test::StallWatch again;
        dialog.showDlg("syncAssistant");
        // The row count is already 50,000 from the first opening and cannot tell when the second
        // listing is done; the number of installed scans, noted before reopening, can.
        QTRY_VERIFY_WITH_TIMEOUT(list->installedScans() > installed && dialog.content()->shownPage() == list, 60000);
        QCOMPARE(list->fileModel()->rowCount(), 50000);
        test::reportFigure("desktop-sync window: longest GUI stall while it lists 50,000 files again",
                           again.longestMs(), "ms", 50);
        // Takes back the value set above, so that it does not stay behind in the settings.
        narvbox::settings::newDesktopRadarSwitch.remove();
        QDir(desktop).removeRecursively();
    }
};

NARVBOX_TEST(RadarBench)
#include "radar_bench.moc"
