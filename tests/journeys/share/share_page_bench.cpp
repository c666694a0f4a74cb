/*
 * Measures how fast a shared folder with very many items is listed, opened and scrolled, and
 * reports the figures. The first benchmark uploads a real folder and times the same listing at
 * three depths: the service alone, the script object without a browser, and the page up to its
 * first drawn rows. It then scrolls the open list, first at rest and then while uploads arrive,
 * and checks that the page has counted every arrival. The second times one larger folder from
 * opening the window to its full count. Counts are verified along the way, so a figure from an
 * incomplete listing is not reported.
 */
#include "cloudclient/cloud_file_proxy.h"
#include "cloudclient/drel_util.h"
#include "features/folders/sharefolder/share_folder_js_api.h"
#include "features/folders/sharefolder/share_folder_widget.h"
#include "platform/web/container.h"
#include "support/base/files.h"
#include "support/base/runner.h"
#include "support/cloud/cloud.h"
#include "support/core/test_core.h"
#include "support/store/stored_files.h"
#include "support/web/direct_page.h"
#include "support/web/local_page.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QTimer>

namespace {

// The page's summary is awaited as the literal "20,000 items", and the figure names repeat the
// number, so they must change together with this.
constexpr int kItems = 20'000;
// An odd count gives the median a true middle value: of five sorted runs, index 5 / 2 = 2.
constexpr int kRuns = 5;
/// Uploads into the folder on show finish about this often while it is scrolled.
constexpr int kUploadIntervalMs = 1000;

// Takes a copy, so sorting leaves the caller's runs in their order. The list must not be empty;
// with an even count the upper of the two middle values is returned, such as index 2 of four.
double median(QVector<double> values)
{
    std::ranges::sort(values);
    return values[values.size() / 2];
}

/// Opens the folder in the row on show and resolves, once its first rows have been drawn, with the time that took.
const QString kOpenFirstRow = QStringLiteral(R"((() => new Promise((resolve) => {
    const start = performance.now();
    document.querySelector('.list-row').dispatchEvent(new MouseEvent('dblclick', {bubbles: true}));
    const drawn = () => /^Scan \d+\.png$/.test(document.querySelector('.list-row .file-name')?.textContent ?? '');
    const wait = () => (drawn() ? requestAnimationFrame(() => resolve(performance.now() - start)) : setTimeout(wait));
    wait();
}))())");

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

} // namespace

// Each benchmark builds its own core, cloud and window, and takes the window down before it resets
// the cloud.
class SharePageBench : public QObject
{
    Q_OBJECT

private slots:
    void aFolderOfTwentyThousandItems()
    {
        PyraLiteUi::KDrelUtil::instance()->init();
        test::TestCore core;
        // It hears the pushes of the core's service, which the page takes in.
        KCloudFileProxy::instance()->init();
        test::Cloud cloud(core.cloudSvr());
        cloud.signIn();

        // The new group's id comes back in the answer. Together with the id of the group's root it
        // forms the target for the upload.
        const DrelIpcResult shared = cloud.ask("createLinkFolder", {{"name", "Scans"}});
        test::Cloud::Item root;
        root.groupId = cloud::entry(shared.resultMap, "groupid").toStdString();
        root.id = std::to_string(0); // the root of its group
        const QString local = test::homePath("Scans 2026");
        for (int i = 0; i < kItems; ++i)
            test::writeFile(QStringLiteral("Scans 2026/Scan %1.png").arg(i), test::noise(64, i));
        // The folder goes up as one task. Listing before that task ends could find fewer than
        // kItems files.
        cloud.waitForEnd(cloud.startUpload(local, root).taskId);
        // The group was just made and holds nothing but the uploaded folder, so the first entry is
        // that folder.
        const test::Cloud::Item folder = cloud.list(root).front();

        QVector<double> service;
        for (int run = 0; run < kRuns; ++run) {
            narv::drel::GetInfoListArg arg;
            arg.groupId = folder.groupId;
            arg.parentId = folder.id;
            arg.depth = 1;
            QElapsedTimer clock;
            clock.start();
            const auto listed = cloud.call<GetInfoListResult>("getInfoList", arg);
            // Read before the count is checked, so the check is not part of the time. Nanoseconds
            // / 1e6 gives milliseconds: 12,500,000 becomes 12.5.
            service << clock.nsecsElapsed() / 1e6;
            QCOMPARE(int(listed.items.size()), kItems);
        }

        // The object's own answer, on a bridge without a browser, tells the page's share from the object's.
        QVector<double> object;
        {
            // Declared before the container that has it as parent, so it is destroyed after it.
            QWidget bare;
            KxWebViewContainer container{&bare, 0, "drelsharefolder"};
            container.setJavaScriptObject("clientAPI", new ShareFolderJsApi(&container, nullptr));
            test::DirectPage direct(&container);
            const QJsonObject arguments{{"groupId", QString::fromStdString(folder.groupId)},
                                        {"metaId", QString::fromStdString(folder.id)}};
            for (int run = 0; run < kRuns; ++run) {
                QElapsedTimer clock;
                clock.start();
                // Converting the answer to JSON and taking its "files" array fall within the
                // measured time here.
                QCOMPARE(direct.call("getInfoList", arguments)["files"].toArray().size(), kItems);
                object << clock.nsecsElapsed() / 1e6;
            }
        }

        QPointer<ShareFolderWidget> window;
        ShareFolderWidget::open(window, true, {"groupid=" + QString::fromStdString(root.groupId)});
        test::LocalPage page(window);
        QVERIFY(page.waitFor(".list-row text=Scans 2026"));
        QVector<double> shown;
        for (int run = 0; run < kRuns; ++run) {
            // The script takes the time inside the page, so the way from this process to the page
            // and back is not counted.
            shown << page.evaluate(kOpenFirstRow).toDouble();
            QVERIFY(page.waitFor("text=20,000 items"));
            page.press(Qt::Key_Backspace);
            // The folder's row must be back before the next run, because the script double-clicks
            // whatever row comes first.
            QVERIFY(page.waitFor(".list-row text=Scans 2026"));
        }
        // The runs above end in the group's root, so the folder is opened once more and stays open
        // for the scrolling.
        QVERIFY(page.doubleClick("text=Scans 2026"));
        QVERIFY(page.waitFor("text=20,000 items"));
        // Every fling counts: a stall is felt whenever it comes.
        QVector<double> frames;
        for (int run = 0; run < kRuns; ++run) {
            // Each fling starts from the top and covers up to 240 x 200 = 48,000 pixels; without
            // this a later one would continue from where the last stopped.
            page.evaluate("document.querySelector('.list').scrollTop = 0");
            frames << page.evaluate(kFling).toDouble();
        }

        // Uploads into the folder finish as it is scrolled, each told to the page as it ends.
        QVector<double> busyFrames;
        {
            int uploaded = 0;
            std::string lastTask;
            QTimer uploads;
            uploads.setInterval(kUploadIntervalMs);
            // The lambda holds references to the counter and the last task, which are declared
            // before the timer and so outlive it. The first call writes "Arrived 0.png" and passes
            // 20,001 to noise, beyond the 0 to 19,999 used for the first files.
            QObject::connect(&uploads, &QTimer::timeout, [&] {
                const QString name = QStringLiteral("Arrived %1.png").arg(uploaded++);
                test::writeFile("arriving/" + name, test::noise(64, kItems + uploaded));
                lastTask = cloud.startUpload(test::homePath("arriving/" + name), folder).taskId;
            });
            uploads.start();
            for (int run = 0; run < kRuns; ++run) {
                page.evaluate("document.querySelector('.list').scrollTop = 0");
                busyFrames << page.evaluate(kFling).toDouble();
            }
            // No upload may start after this point, since the checks below compare against the
            // final count.
            uploads.stop();
            // At least one upload per fling on average; with fewer, the busy figure would say
            // little about scrolling during uploads.
            QVERIFY(uploaded >= kRuns);
            const test::Cloud::Item last = cloud.waitForEnd(lastTask);
            QVERIFY2(last.fileState == narv::drel::FileState::Uploaded, last.tipDescribe.c_str());
            QCOMPARE(int(cloud.list(folder).size()), kItems + uploaded);
            // They all reached the page.
            const auto listed = [&] {
                // Strips all but the digits, so "20,005 items" becomes 20005. The summary must
                // therefore hold no other number.
                return page.evaluate("Number(document.querySelector('#summary')?.textContent.replace(/[^0-9]/g, ''))")
                    .toInt();
            };
            // The page hears of uploads by push and may lag behind the service, so it gets up to
            // 60 seconds to catch up.
            QVERIFY2(test::waitFor([&] { return listed() >= kItems + uploaded; }, 60'000),
                     qPrintable(page.text("#summary")));
        }

        // Medians keep one slow run from deciding the listing times, while the scrolling figures
        // below take the worst frame of all runs.
        const double listing = median(service);
        const double firstRows = median(shown);
        test::reportFigure("the service's listing of 20,000 items", listing, "ms");
        test::reportFigure("the object's answer with them, without a browser", median(object), "ms");
        test::reportFigure("first rows of the page's folder of 20,000 items", firstRows, "ms");
        // A ratio shows the page's own cost apart from the machine's speed: 150 ms against a
        // listing of 60 ms gives 2.5.
        test::reportFigure("the same, against the service's listing", firstRows / listing, "x", 3);
        test::reportFigure("longest frame while scrolling 20,000 items", *std::ranges::max_element(frames), "ms", 33);
        test::reportFigure("the same while uploads into the folder finish once a second",
                           *std::ranges::max_element(busyFrames), "ms", 33);
        delete window;
        cloud.reset();
    }

    /// More than one answer of the service could carry, listed a page at a time.
    void aFolderOfTwoHundredThousandItems()
    {
        // Has to match the literal "200,000 items" awaited below.
        constexpr int kMany = 200'000;
        PyraLiteUi::KDrelUtil::instance()->init();
        KCloudFileProxy::instance()->init();
        test::TestCore core;
        test::Cloud cloud(core.cloudSvr());
        const QString groupId = test::storeSharedFolder(cloud, "Scans", kMany);

        QElapsedTimer clock;
        // Started before the window is made, so the figure includes creating it and loading the
        // page, unlike the first-rows time above.
        clock.start();
        QPointer<ShareFolderWidget> window;
        ShareFolderWidget::open(window, true, {"groupid=" + groupId});
        test::LocalPage page(window);
        QVERIFY(page.waitFor("text=200,000 items"));
        test::reportFigure("the page's folder of 200,000 items, listed whole", clock.nsecsElapsed() / 1e6, "ms");
        delete window;
        cloud.reset();
    }
};

NARVBOX_TEST(SharePageBench)
#include "share_page_bench.moc"
