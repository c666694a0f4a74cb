#include "cloudclient/drel_util.h"
#include "features/settings/cloud_settings_widget.h"
#include "platform/os/paths.h"
#include "support/base/files.h"
#include "support/base/runner.h"
#include "support/base/stall_watch.h"
#include "support/cloud/cloud.h"
#include "support/core/test_core.h"
#include "support/web/local_page.h"

#include <QElapsedTimer>

namespace {

constexpr int kCachedFiles = 100'000;

} // namespace

/// The settings page of a large cache, with the real service.
class SettingsBench : public QObject
{
    Q_OBJECT

private slots:
    void sizingALargeCacheKeepsTheWindowResponsive()
    {
        for (int i = 0; i < kCachedFiles; ++i)
            test::writeFile(QStringLiteral("%1/files/%2/%3").arg(os::paths::dataDir()).arg(i % 500).arg(i), "x");
        test::TestCore core;
        test::Cloud cloud(core.cloudSvr());
        cloud.signIn();
        PyraLiteUi::KDrelUtil::instance()->init();

        QWidget window;
        window.resize(760, 560);
        auto* widget = new KNarvBoxCloudSettingsWidget("narvboxsettings", &window);
        widget->resize(window.size());
        window.show();
        test::LocalPage page(&window);

        QElapsedTimer clock;
        clock.start();
        widget->activate();
        QVERIFY(page.waitFor("#cache-size-detail text=KB"));
        test::reportFigure("the settings page: from the tab's choice to the size of a cache of 100,000 files",
                           clock.nsecsElapsed() / 1e6, "ms");

        // Clearing walks the cache, which keeps every file here as an edit not stored yet, and the page then asks
        // for both sizes again: all of it while the window goes on.
        QVERIFY(page.click("#clear-cache"));
        clock.restart();
        const test::StallWatch watch;
        QVERIFY(page.click("#dialog-confirm"));
        QVERIFY(page.waitFor("text=The cache is cleared."));
        test::reportFigure("the settings page: clearing and sizing again a cache of 100,000 files",
                           clock.nsecsElapsed() / 1e6, "ms");
        test::reportFigure("the settings page: longest stall of the window meanwhile", watch.longestMs(), "ms", 50);
        test::Cloud(core.cloudSvr()).reset();
    }
};

NARVBOX_TEST(SettingsBench)
#include "settings_bench.moc"
