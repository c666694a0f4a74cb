/*
 * Measures how long the settings page waits for the cache size when 100,000 files lie on disk, and
 * how long the GUI thread stalls meanwhile. The files are written first, then the service, core
 * and page are brought up, and the clock covers the request alone.
 */
#include "platform/os/paths.h"
#include "platform/web/container.h"
#include "support/base/files.h"
#include "support/base/runner.h"
#include "support/base/stall_watch.h"
#include "support/cloud/cloud.h"
#include "support/core/test_core.h"
#include "support/web/direct_page.h"
#include "syncassistant/sync_assistant_js_api.h"

#include <QElapsedTimer>

namespace {

constexpr int kCachedFiles = 100'000;

} // namespace

/// The settings view's cache size beside the real service.
class SettingsBench : public QObject
{
    Q_OBJECT

private slots:
    void theSizeOfALargeCacheLeavesTheWindowResponsive()
    {
        const QString root = os::paths::dataDir() + "/files";
        // One byte per file, so the expected size in bytes equals the file count. The remainder
        // spreads them over 500 folders of 200; file 501 lands in folder 1.
        for (int i = 0; i < kCachedFiles; ++i)
            test::writeFile(QStringLiteral("%1/%2/%3").arg(root).arg(i % 500).arg(i), "x");
        test::Cloud cloud;
        cloud.signIn();
        test::TestCore core;
        QVERIFY(core.waitUntilConnected());
        QWidget window;
        KxWebViewContainer container(&window, 0, "bench");
        container.setJavaScriptObject("clientAPI", new narvbox::KSyncAssistantJsApi(&container, &window));
        test::DirectPage page(&container);

        // Started after the setup, so neither writing files nor connecting counts.
        QElapsedTimer clock;
        clock.start();
        const test::StallWatch watch;
        const QJsonObject answer = page.request("syncAssist.setting.getCloudFileCacheSize");
        const double elapsed = clock.elapsed();
        QCOMPARE(answer["callstatus"], "ok");
        QCOMPARE(qint64(answer["size"].toDouble()), kCachedFiles);
        test::reportFigure("settings view: the size of a cache of 100,000 files", elapsed, "ms");
        test::reportFigure("settings view: longest GUI stall meanwhile", watch.longestMs(), "ms", 50);
        cloud.reset();
    }
};

NARVBOX_TEST(SettingsBench)
#include "settings_bench.moc"
