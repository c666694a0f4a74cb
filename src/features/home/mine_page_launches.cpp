// The home page's switches and the programs and pages that it starts.
#include "cloudclient/drel_util.h"
#include "core/helpers/shell_pages.h"
#include "core/helpers/suite_tools.h"
#include "core/helpers/switches.h"
#include "core/settings/setting.h"
#include "core/usage_event.h"
#include "features/home/mine_widget_js_api.h"
#include "platform/runtime/process.h"
#include "platform/runtime/runtime.h"
#include "web/calls/page_call.h"
#include "web/helpers/compact_launcher.h"

namespace {

const narvbox::Setting<QString> docCollectionEntry(narvbox::Store::Addon, "docCollectionEntry", "true");

const QStringList kAppModes{"desk_helper"};
const QStringList kFunctions{"desk_sync", "file_sync", "folder_sync"};

/// In sync-assistant mode, which of the tools the person chose.
void postToolClick(const QString& buttonName)
{
    if (!narvbox::NarvBoxHelper::isSyncAssistantMode())
        return;
    const PyraLiteUi::KDrelUtil* util = PyraLiteUi::KDrelUtil::instance();
    const bool company = util && util->isCompanyAccount();
    narvbox::postUsageEvent("cloud_syncbox_toolfunctionclick", {{"button_name", buttonName},
                                                                {"usertype", company ? "1" : "2"},
                                                                {"company_id", util ? util->getCompanyId() : QString()},
                                                                {"app", "syncbox"}});
}

bool isListed(const QStringList& ids, const QString& id)
{
    return !id.isEmpty() && ids.contains(id, Qt::CaseSensitive);
}

} // namespace

void KNewMineWidgetJsApi::isSupportSyncAssistant(KxWebViewJSContext& context)
{
    PageCall(this, context).answer(answers::okResult({{"state", narvbox::NarvBoxHelper::isSyncAssistantMode()}}));
}

void KNewMineWidgetJsApi::isDocCollectionEntryVisible(KxWebViewJSContext& context)
{
    const bool visible = docCollectionEntry.value().compare("false", Qt::CaseInsensitive) != 0;
    PageCall(this, context).answer(answers::okResult({{"result", visible}}));
}

void KNewMineWidgetJsApi::showDeskSync(KxWebViewJSContext& context)
{
    static const bool supported = narvbox::NarvBoxHelper::isDesktopSyncSupportedCached();
    const QJsonObject result{{"callstatus", true}, {"data", QJsonObject{{"showdeskentry", supported}}}};
    PageCall(this, context).answer({{"result", result}});
}

void KNewMineWidgetJsApi::checkAppModeSupportByAppid(KxWebViewJSContext& context)
{
    const PageCall call(this, context);
    call.answer({{"issupported", isListed(kAppModes, call.text("appid"))}});
}

void KNewMineWidgetJsApi::checkFuncSupportByAppid(KxWebViewJSContext& context)
{
    const PageCall call(this, context);
    call.answer({{"issupported", isListed(kFunctions, call.text("appid"))}});
}

void KNewMineWidgetJsApi::notifyRenderFinshed(KxWebViewJSContext& context)
{
    PageCall(this, context).answer({});
    emit sigRenderFinished();
}

void KNewMineWidgetJsApi::openCloudDisk(KxWebViewJSContext& context)
{
    PageCall(this, context).answer({});
    PyraLiteUi::KDrelUtil* util = PyraLiteUi::KDrelUtil::instance();
    if (!util)
        return;
    if (util->isLogined())
        util->openVirtualCloudDisk({}, {});
    else
        util->login();
}

void KNewMineWidgetJsApi::showMyCloudDlg(KxWebViewJSContext& context)
{
    PageCall(this, context).answer({});
    narvbox::NarvBoxHelper::openCloudServicesPage("mainbox");
}

void KNewMineWidgetJsApi::openPrivateFolder(KxWebViewJSContext& context)
{
    PageCall(this, context).answer({});
    postToolClick("privacyfolder");
    const QJsonObject page{{"action", "showPrivateFolderPage"}, {"source", "narvbox"}};
    const QByteArray encoded = QJsonDocument(page).toJson(QJsonDocument::Compact).toBase64();
    CloudModuleHlp::startCompactLauncher({"/velarium", "plugin://pageStartPage?" + QString::fromLatin1(encoded)});
}

void KNewMineWidgetJsApi::innerOpenUrl(KxWebViewJSContext& context)
{
    const PageCall call(this, context);
    call.answer({});
    // The launcher judges the address; here it is only one argument among others.
    const QByteArray encoded = call.text("url").toUtf8().toBase64();
    qzr::ksafe::KProcess::StartDetach(
        qzr::dirs::launchExePath(),
        {"/velarium", "plugin://pageBrowser?" + QString::fromLatin1(encoded), "/:showtofront"});
}

void KNewMineWidgetJsApi::runTessary(KxWebViewJSContext& context)
{
    const PageCall call(this, context);
    call.answer({{"result", narvbox::NarvBoxHelper::launchCompactLauncher(call.text("args"))}});
}
