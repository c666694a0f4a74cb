#include "cloudclient/drel_util.h"
#include "features/transfer/file_transfer_widget.h"
#include "support/base/files.h"
#include "support/base/profile.h"
#include "support/base/runner.h"
#include "support/base/stall_watch.h"
#include "support/cloud/cloud.h"
#include "support/core/test_core.h"
#include "support/web/local_page.h"

#include <QElapsedTimer>

namespace {

struct TransferTab
{
    TransferTab()
    {
        // The page hears the service's pushes through the core's service, which is there only now.
        PyraLiteUi::KDrelUtil::instance()->init();
        window.resize(640, 720);
        widget->resize(window.size());
        window.show();
    }

    /// From the tab's selection until the page shows a whole first row.
    double msUntilFirstRows()
    {
        QElapsedTimer clock;
        clock.start();
        widget->showPage();
        if (!page.waitUntil("document.querySelector('.list-row:not(.pending) .file-name')"))
            return -1;
        return clock.nsecsElapsed() / 1e6;
    }

    QWidget window;
    FileTransferWidget* widget = new FileTransferWidget(&window);
    test::LocalPage page{&window};
};

/// Queues uploads of the files named from \a first to before \a end in \a folder, each a top-level task.
void queueUploads(test::Cloud& cloud, const QString& folder, int first, int end)
{
    constexpr int kPerCall = 10'000;
    for (int done = first; done < end; done += kPerCall) {
        narv::drel::BatchCopyArg arg;
        arg.dirPath = folder.toStdString();
        for (int i = done; i < std::min(end, done + kPerCall); ++i)
            arg.params.push_back(std::to_string(i));
        QVERIFY(cloud.call("batchCopy", arg).ok);
    }
}

QString smallFiles(const QString& name, int count)
{
    for (int i = 0; i < count; ++i)
        test::writeFile(QStringLiteral("%1/%2").arg(name).arg(i), test::noise(4096, qHash(name) + i));
    return test::homePath(name);
}

double median(QVector<double> values)
{
    std::ranges::sort(values);
    return values[values.size() / 2];
}

/// Scrolls down the list as a fast fling does, 200 pixels a frame, and resolves with the longest frame.
const QString kFling = QStringLiteral(R"((() => new Promise((resolve) => {
    const list = document.querySelector('.list');
    let last = performance.now();
    let longest = 0;
    let frame = 0;
    const step = (now) => {
        longest = Math.max(longest, now - last);
        last = now;
        list.scrollTop += 200;
        if (++frame < 240 && list.scrollTop + list.clientHeight < list.scrollHeight) requestAnimationFrame(step);
        else resolve(longest);
    };
    requestAnimationFrame((now) => { last = now; requestAnimationFrame(step); });
}))())");

/// Of a few tabs, one after the other.
double medianUntilFirstRows()
{
    QVector<double> times;
    for (int i = 0; i < 5; ++i)
        times << TransferTab().msUntilFirstRows();
    return median(times);
}

} // namespace

class TransferBench : public QObject
{
    Q_OBJECT

private slots:
    void firstRowsOfALongList()
    {
        test::TestCore core;
        test::Cloud cloud(core.cloudSvr());
        cloud.signIn();
        // Nothing runs, so that every task waits in the list.
        cloud.setSpeedLimit(1);
        const QString folder = test::homePath("many");
        test::writeFile("many/0", "a");
        for (int i = 1; i < 100'000; ++i)
            QFile::link(folder + "/0", QStringLiteral("%1/%2").arg(folder).arg(i));
        queueUploads(cloud, folder, 0, 100);
        TransferTab().msUntilFirstRows(); // the browser starts
        const double few = medianUntilFirstRows();
        queueUploads(cloud, folder, 100, 100'000);
        QVERIFY(test::waitFor([&] { return cloud.ask("getTransFileListInfo", {{"filter", "1"}, {"count", "1"}}).ok; }));
        const double many = medianUntilFirstRows();

        qint64 longestStall = 0;
        QVector<double> frames;
        {
            TransferTab tab;
            const test::StallWatch watch;
            tab.msUntilFirstRows();
            // Down the list, as a person scrolls.
            for (int step = 1; step <= 20; ++step) {
                tab.page.evaluate(QStringLiteral("document.querySelector('.list').scrollTop = %1").arg(step * 40'000));
                QVERIFY(tab.page.waitUntil("document.querySelector('.list-row:not(.pending) .file-name')"));
            }
            longestStall = watch.longestMs();
            // Every fling counts: a stall is felt whenever it comes.
            for (int run = 0; run < 5; ++run) {
                tab.page.evaluate(QStringLiteral("document.querySelector('.list').scrollTop = %1").arg(run * 400'000));
                QVERIFY(tab.page.waitUntil("document.querySelector('.list-row:not(.pending) .file-name')"));
                frames << tab.page.evaluate(kFling).toDouble();
            }
        }
        test::reportFigure("first rows of 100 tasks", few, "ms");
        test::reportFigure("first rows of 100,000 tasks", many, "ms");
        test::reportFigure("the same, against 100 tasks", many / few, "x", 1.5);
        test::reportFigure("longest stall of the GUI thread, with 100,000 tasks", longestStall, "ms", 50);
        test::reportFigure("longest frame while scrolling 100,000 tasks", *std::ranges::max_element(frames), "ms", 33);
        // Only once no page is left: a page that still refreshes its rows would start the service again, with every
        // task of this test still waiting in it for the next one.
        cloud.reset();
    }

    void uploadsWithThePageOpen()
    {
        constexpr int kFiles = 10'000;
        constexpr int kRounds = 7;
        test::TestCore core;
        test::Cloud cloud(core.cloudSvr());
        cloud.signIn();
        QVector<double> shown;
        QVector<double> hidden;
        QVector<double> ratios;
        // The service's answering thread stores every file, and answers the page as well: its processor time tells what
        // the page costs the uploads apart from the rest of the machine's work.
        QVector<double> busyShown;
        QVector<double> busyHidden;
        const auto upload = [&](const QString& name, QVector<double>& busy) {
            const QString folder = smallFiles(name, kFiles);
            const qint64 service = test::processes("narvbox-service").value(0);
            const double busyBefore = test::mainThreadSeconds(service);
            QElapsedTimer clock;
            clock.start();
            cloud.waitForEnd(cloud.startUpload(folder).taskId);
            const double ms = clock.nsecsElapsed() / 1e6;
            busy << (test::mainThreadSeconds(service) - busyBefore) * 1e3;
            return ms;
        };

        {
            TransferTab tab;
            tab.widget->showPage();
            QVERIFY(tab.page.waitFor("text=Nothing is being transferred"));
            QVector<double> warmUp;
            upload("warm-up", warmUp);
            const auto uploadWithPage = [&](bool open, int round) {
                if (open) {
                    tab.window.show();
                    tab.widget->onCurrentTabChanged(Tab::FileTransfer, Tab::RecentFile);
                    tab.widget->showPage();
                } else {
                    tab.widget->onCurrentTabChanged(Tab::RecentFile, Tab::FileTransfer);
                    tab.window.hide();
                }
                return upload(QStringLiteral("%1%2").arg(open ? "shown" : "hidden").arg(round),
                              open ? busyShown : busyHidden);
            };
            // Both in each round, in turns, so that neither always follows the other; the figures of one round met the
            // same load of the machine.
            for (int round = 0; round < kRounds; ++round) {
                const bool openFirst = round % 2 == 1;
                const double first = uploadWithPage(openFirst, round);
                const double second = uploadWithPage(!openFirst, round);
                shown << (openFirst ? first : second);
                hidden << (openFirst ? second : first);
                ratios << shown.last() / hidden.last();
            }
            // The page followed them all to their end, the warm-up's too.
            QVERIFY(tab.page.waitFor(QStringLiteral("[role=tab] text=Finished >> text=%1").arg(2 * kRounds + 1)));
        }
        test::reportFigure("10,000 small uploads with the transfer page open", median(shown), "ms");
        test::reportFigure("the same with the window hidden", median(hidden), "ms");
        test::reportFigure("open against hidden, in the same round", median(ratios), "x", 1.05);
        test::reportFigure("the service's answering thread busy meanwhile, the page open", median(busyShown), "ms");
        test::reportFigure("the service's answering thread busy meanwhile, the window hidden", median(busyHidden),
                           "ms");
        cloud.reset();
    }
};

NARVBOX_TEST(TransferBench)
#include "transfer_bench.moc"
