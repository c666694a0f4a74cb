// The home page's entry of the desktop organiser.
#include "core/usage_event.h"
#include "features/home/mine_widget_js_api.h"
#include "features/settings/desktop_plugin_fetch.h"
#include "features/settings/desktop_plugin_loader.h"
#include "web/calls/answers.h"
#include "web/calls/page_call.h"

KDesktopPluginLoader* KNewMineWidgetJsApi::desktopPluginLoader()
{
    if (m_desktopPluginLoader)
        return m_desktopPluginLoader;
    m_desktopPluginLoader = new KDesktopPluginLoader(this, false);
    m_desktopPluginLoader->setShowTips(true);
    connect(m_desktopPluginLoader, &KDesktopPluginLoader::loadProgress, this, [this](double progress) {
        notify("desktopPluginLoadProgress", {{"progress", progress}});
    });
    connect(m_desktopPluginLoader, &KDesktopPluginLoader::pluginLoadFinished, this, [this](bool ok) {
        notify("desktopPluginLoadFinished", {{"result", ok}});
        narvbox::postUsageEvent("cloud_desktop_download", {{"downloadtype", ok ? "success" : "fail"}});
    });
    return m_desktopPluginLoader;
}

void KNewMineWidgetJsApi::isDesktopEntryVisible(KxWebViewJSContext& context)
{
    const bool visible = desktopPluginLoader()->isPluginConfiged() && isDesktopPluginEntryEnabledForNarvbox();
    PageCall(this, context).answer(answers::okResult({{"result", visible}}));
}

void KNewMineWidgetJsApi::isDesktopBannerEntryVisible(KxWebViewJSContext& context)
{
    const bool visible = desktopPluginLoader()->isPluginConfiged() && isDesktopPluginEntryEnabled();
    PageCall(this, context).answer(answers::okResult({{"result", visible}}));
}

void KNewMineWidgetJsApi::startDesktopPlugin(KxWebViewJSContext& context)
{
    const PageCall call(this, context);
    narvbox::postUsageEvent("desktopwidget");
    const QString source = call.text("source");
    KDesktopPluginLoader* loader = desktopPluginLoader();
    if (KPluginLoader::isInstalled(KDesktopPluginLoader::kPluginName)) {
        // Nothing to fetch, so nothing to wait for.
        loader->setSilent(true);
        loader->load(false);
        launchDesktopPlugin(source);
    } else {
        // The person waits for the download, which tells its course, and the organiser starts once it is there.
        loader->setSilent(false);
        loader->setStartSource(source);
        loader->load(false);
    }
    call.answer(answers::okResult({{"result", true}}));
}
