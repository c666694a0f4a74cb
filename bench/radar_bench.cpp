#include "features/radar/file_radar_dlg.h"
#include "features/radar/radar_dir_scanner.h"
#include "features/radar/radar_sources.h"
#include "routers/radar_router.h"
#include "support/base/files.h"
#include "support/base/runner.h"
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
        QFile file(QStringLiteral("%1/%2-%3.pdf").arg(folder, prefix).arg(i, 6, 10, QChar('0')));
        file.open(QIODevice::WriteOnly);
    }
    return folder;
}

/// The longest time that the GUI thread went without turning its event loop while it was watched.
class StallWatch : public QObject
{
public:
    StallWatch()
    {
        m_timer.setInterval(1);
        connect(&m_timer, &QTimer::timeout, this, [this] { m_longest = std::max(m_longest, m_since.restart()); });
        m_since.start();
        m_timer.start();
    }

    qint64 longestMs() const { return m_longest; }

private:
    QTimer m_timer;
    QElapsedTimer m_since;
    qint64 m_longest = 0;
};

/// Milliseconds from asking for the radar window on the downloads to its first row on the page.
double firstRowsMs()
{
    QElapsedTimer clock;
    clock.start();
    auto* dialog = new KFileRadarDlg;
    dialog->showDlg({.radarId = 3});
    test::LocalPage page(dialog);
    if (!page.waitFor(".list-row"))
        return -1;
    const double elapsed = clock.elapsed();
    delete dialog;
    return elapsed;
}

} // namespace

class RadarBench : public QObject
{
    Q_OBJECT

private slots:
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
        const int listed = int(KRadarDirScanner().loadDownloadFiles().size());
        const double scanMs = scan.elapsed();
        QCOMPARE(listed, 50000);
        StallWatch watch;
        const double many = firstRowsMs();
        QVERIFY(few > 0 && many > 0);
        test::reportFigure("radar first rows, 100 files", few, "ms");
        test::reportFigure("radar first rows, 50,000 files", many, "ms");
        test::reportFigure("radar listing of the 50,000 files alone", scanMs, "ms");
        test::reportFigure("radar first rows, 50,000 against 100 files", many / few, "x", 1.5);
        test::reportFigure("radar longest GUI stall while 50,000 files are listed", watch.longestMs(), "ms", 50);
    }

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

        const QString folder = fillDownloads(1000, "new");
        StallWatch watch;
        QElapsedTimer clock;
        clock.start();
        // One push a file, as they come from the folder watch.
        for (int i = 0; i < 1000; ++i) {
            const QString path = QStringLiteral("%1/new-%2.pdf").arg(folder).arg(i, 6, 10, QChar('0'));
            emit NarvBoxRadarRouter::instance()->sigRadarFileAdd({{path, 3}});
            QCoreApplication::processEvents();
        }
        QVERIFY(page.waitFor("text=51,000 files"));
        test::reportFigure("radar 1,000 arriving files until the last shows", clock.elapsed(), "ms");
        test::reportFigure("radar longest GUI stall while 1,000 files arrive", watch.longestMs(), "ms", 50);
        delete dialog;
    }
};

NARVBOX_TEST(RadarBench)
#include "radar_bench.moc"
