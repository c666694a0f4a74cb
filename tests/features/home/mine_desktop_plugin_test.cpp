#include "core/settings/desktop_plugin.h"
#include "features/home/mine_widget_js_api.h"
#include "features/settings/desktop_plugin_fetch.h"
#include "features/settings/desktop_plugin_loader.h"
#include "features/settings/desktop_plugin_tips.h"
#include "platform/runtime/plugin_manager.h"
#include "platform/ui/compositor.h"
#include "platform/ui/lite_style.h"
#include "platform/web/container.h"
#include "support/base/files.h"
#include "support/base/runner.h"
#include "support/client/usage_events.h"
#include "support/core/test_core.h"
#include "support/scripted/scripted_service.h"
#include "support/web/direct_page.h"
#include "support/web/web_server.h"

#include <QCryptographicHash>
#include <QDir>

using namespace narvbox::settings;

namespace {

struct Fixture
{
    Fixture() { container.setJavaScriptObject("clientAPI", api); }

    QWidget window;
    KxWebViewContainer container{&window, 0, "home"};
    KNewMineWidgetJsApi* api = new KNewMineWidgetJsApi(&container);
    test::DirectPage page{&container};

    KDesktopPluginLoader* loader() const { return api->findChild<KDesktopPluginLoader*>(); }
};

/// A desktop organiser of the test's own: it notes the arguments that it was started with.
QByteArray organiserProgram(const QString& marker)
{
    return QString("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1.part' && mv '%1.part' '%1'\n").arg(marker).toUtf8();
}

QString sha256Of(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

} // namespace

/// The home page's desktop organiser: offered only where it is installed or can be fetched, fetched only when it is
/// what its sum says, and started with the page's source as one argument.
class MineDesktopPluginTest : public QObject
{
    Q_OBJECT

    test::ScriptedService m_service;
    test::TestCore m_core;
    test::WebServer m_server;
    const QString m_marker = test::homePath("organiser-started.txt");
    const QByteArray m_program = organiserProgram(m_marker);

    void configure(const QString& checksum)
    {
        desktopPluginAddress.set(m_server.url("/kdesktop"));
        desktopPluginChecksum.set(checksum);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_core.waitUntilConnected());
        m_server.serve("/kdesktop", m_program);
    }

    void cleanup()
    {
        desktopPluginAddress.remove();
        desktopPluginChecksum.remove();
        QDir(KPluginManager::userPluginFolder(KDesktopPluginLoader::kPluginName)).removeRecursively();
        QFile::remove(m_marker);
    }

    void withNothingInstalledOrConfiguredNoEntryIsOffered()
    {
        const test::UsageEvents usage;
        Fixture f;
        QCOMPARE(f.page.call("isDesktopEntryVisible"), QJsonObject({{"callstatus", "ok"}, {"result", false}}));
        QCOMPARE(f.page.call("isDesktopBannerEntryVisible")["result"], false);

        // Asked to start all the same, it says that it could not, and shows no tip for what is not there.
        desktopPluginVersion.set("1.0");
        QCOMPARE(f.page.call("startDesktopPlugin", {{"source", "homepage"}})["result"], true);
        QCOMPARE(f.page.takeEvent("desktopPluginLoadFinished"), QJsonObject({{"result", false}}));
        QVERIFY(!f.loader()->tips()->isVisible());
        QCOMPARE(desktopPluginVersion.value(), "");
        QCOMPARE(usage.events("cloud_desktop_plugin_downloadfailed").size(), 1);
        QCOMPARE(usage.events("desktopwidget").size(), 1);
        QCOMPARE(usage.events("cloud_desktop_download").size(), 1);
        QCOMPARE(usage.last("cloud_desktop_download").value("downloadtype"), "fail");
    }

    void aFetchedOrganiserWithItsSumIsInstalledAndStarted()
    {
        configure(sha256Of(m_program).toUpper());
        const test::UsageEvents usage;
        Fixture f;
        QCOMPARE(f.page.call("isDesktopEntryVisible")["result"], true);
        const QString source = "homepage; rm -rf ~ /StartFrom=x";
        f.page.call("startDesktopPlugin", {{"source", source}});
        QVERIFY(f.page.takeEvent("desktopPluginLoadProgress").contains("progress"));
        QCOMPARE(f.page.takeEvent("desktopPluginLoadFinished"), QJsonObject({{"result", true}}));
        QVERIFY(KPluginLoader::isInstalled(KDesktopPluginLoader::kPluginName));
        QCOMPARE(usage.last("cloud_desktop_download").value("downloadtype"), "success");
        QVERIFY(usage.last("cloud_desktop_download").contains("_user_type"));
        // The last tip told the whole, and the tips are gone once it is there.
        QCOMPARE(f.loader()->tips()->text(),
                 KDesktopPluginLoader::tr("正在下载NARV桌面整理，当前进度为%1,请稍候").arg("100%"));
        QVERIFY(!f.loader()->tips()->isVisible());

        QVERIFY(test::waitFor([&] { return QFile::exists(m_marker); }));
        QCOMPARE(QString::fromUtf8(test::readFile(m_marker)), "/StartFrom=" + source + "\n");

        // Once installed, it starts at once, and nothing is fetched again.
        const int fetches = m_server.requests("/kdesktop").size();
        QFile::remove(m_marker);
        f.page.call("startDesktopPlugin", {{"source", "banner"}});
        QVERIFY(test::waitFor([&] { return QFile::exists(m_marker); }));
        QCOMPARE(QString::fromUtf8(test::readFile(m_marker)), "/StartFrom=banner\n");
        QCOMPARE(m_server.requests("/kdesktop").size(), fetches);
    }

    void anOrganiserThatIsNotWhatItsSumSaysIsNeitherInstalledNorStarted()
    {
        configure(sha256Of("something else"));
        Fixture f;
        QCOMPARE(f.page.call("isDesktopEntryVisible")["result"], true);
        f.page.call("startDesktopPlugin", {{"source", "homepage"}});
        QCOMPARE(f.page.takeEvent("desktopPluginLoadFinished"), QJsonObject({{"result", false}}));
        QVERIFY(!KPluginLoader::isInstalled(KDesktopPluginLoader::kPluginName));
        QVERIFY(!QDir(KPluginManager::userPluginFolder(KDesktopPluginLoader::kPluginName)).exists());
        QCOMPARE(f.loader()->tips()->text(), KDesktopPluginLoader::tr("NARV桌面整理下载失败，请检查网络状态后重试"));
        QVERIFY(f.loader()->tips()->isVisible());
        QTest::qWait(300);
        QVERIFY(!QFile::exists(m_marker));
    }

    void theSwitchesOfTheEntry()
    {
        configure(sha256Of(m_program));
        Fixture f;
        const auto visible = [&](const char* call) { return f.page.call(call)["result"].toBool(); };
        const struct
        {
            QString narvbox;
            QString suite;
            int systems;
            bool entry;
            bool banner;
        } cases[] = {
            {"true", "true", 640, true, true},    {"FaLsE", "true", 640, false, true},
            {"true", "FALSE", 640, false, false}, {"true", "true", 0, false, false},
            {"true", "true", 512, true, true},    {"true", "true", 128, false, false},
        };
        for (const auto& [narvbox, suite, systems, entry, banner] : cases) {
            desktopPluginEntryForNarvbox.set(narvbox);
            desktopPluginEntry.set(suite);
            desktopPluginSystems.set(systems);
            QCOMPARE(visible("isDesktopEntryVisible"), entry);
            QCOMPARE(visible("isDesktopBannerEntryVisible"), banner);
        }
        desktopPluginEntryForNarvbox.remove();
        desktopPluginEntry.remove();
        desktopPluginSystems.remove();
        QVERIFY(visible("isDesktopEntryVisible"));
    }

    void theTipsFigureStaysAPercentage()
    {
        const struct
        {
            int percent;
            bool dependencyNeeded;
            bool dependencyLoaded;
            int figure;
        } cases[] = {
            {75, false, false, 50}, {75, true, true, 25},     {75, true, false, 75},   {30, false, false, 0},
            {20, true, true, 0},    {100, false, false, 100}, {120, true, false, 100},
        };
        for (const auto& [percent, needed, loaded, figure] : cases)
            QCOMPARE(KDesktopPluginLoader::tipPercent(percent, needed, loaded), figure);

        KDownloadTipsWidget tips;
        tips.setText("short");
        const int narrow = tips.width();
        tips.setText(QString(80, 'x'));
        QVERIFY(tips.width() > narrow);
        tips.showAt({400, 300}, 1000);
        QVERIFY((tips.geometry().center() - QPoint(400, 300)).manhattanLength() <= 2);
    }

    void theTipIsOpaqueAndRoundedWithoutACompositor()
    {
        if (zoreroz::hasCompositor())
            QSKIP("This screen has a compositor, which lets the tip be translucent");
        KDownloadTipsWidget tips;
        tips.setText("Getting the desktop organiser");
        // What the window leaves transparent would be black, and so would its corners.
        const QImage picture = tips.grab().toImage();
        QCOMPARE(picture.pixelColor(px(8), tips.height() / 2).alpha(), 255);
        QVERIFY(tips.mask().contains(tips.rect().center()));
        QVERIFY(!tips.mask().contains(QPoint(0, 0)));
        QVERIFY(!tips.mask().contains(QPoint(tips.width() - 1, tips.height() - 1)));
    }
};

NARVBOX_TEST(MineDesktopPluginTest)
#include "mine_desktop_plugin_test.moc"
