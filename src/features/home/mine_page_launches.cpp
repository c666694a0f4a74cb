// The home page's switches and the programs and pages that it starts.
#include "cloudclient/drel_util.h"
#include "core/cloud_svr.h"
#include "core/core_base.h"
#include "core/helpers/conversions.h"
#include "core/helpers/module_paths.h"
#include "core/helpers/radar_folders.h"
#include "core/helpers/shell_pages.h"
#include "core/helpers/suite_tools.h"
#include "core/helpers/switches.h"
#include "core/helpers/tabs.h"
#include "core/request.h"
#include "core/settings/home.h"
#include "core/usage_event.h"
#include "features/home/mine_widget_js_api.h"
#include "features/home/notes/note_file_web_view_widget.h"
#include "features/home/recapps/app_platform.h"
#include "features/radar/radar_scan_tasks.h"
#include "platform/runtime/process.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/lite_style.h"
#include "routers/radar_router.h"
#include "web/calls/page_call.h"
#include "web/dialogs/common_web_dialog.h"
#include "web/helpers/compact_launcher.h"

namespace {

using namespace narvbox::settings;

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

/// Where a person sees and adds the devices of their account.
QString loginDevicesPage()
{
    const QString site = narvbox::NarvBoxHelper::domainUrl("account");
    return site.isEmpty() ? QString() : site + "/v1/logindevices";
}

/// Empty without a site for it, as the page then shows no banner.
QString defaultBannerPicture()
{
    const QString site = narvbox::NarvBoxHelper::domainUrl("download");
    return site.isEmpty() ? QString() : site + "/odimg/web/2021-02-22/122512/banner02-960x480.svg";
}

QString defaultBannerLink()
{
    const QString site = narvbox::NarvBoxHelper::domainUrl("personalact");
    if (site.isEmpty())
        return {};
    const QJsonObject link{
        {"url", site + "/cloud-act/manage_space?source=narvbox_banner&component=public_narvbox_banner_default"},
        {"toolbar", false}};
    return QString::fromUtf8(QJsonDocument(link).toJson(QJsonDocument::Compact));
}

QString orDefault(const QString& stored, QString (*fallback)())
{
    return stored.isEmpty() ? fallback() : stored;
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

void KNewMineWidgetJsApi::isNoteEntryVisible(KxWebViewJSContext& context)
{
    const bool visible = !KNarvBoxNoteFileWebViewWidget::notesAddress().isEmpty();
    PageCall(this, context).answer(answers::okResult({{"result", visible}}));
}

void KNewMineWidgetJsApi::notifyRenderFinshed(KxWebViewJSContext& context)
{
    PageCall(this, context).answer({});
    emit sigRenderFinished();
}

// The answer says whether the folder could be shown, so that the page can offer its path when no file manager can.
void KNewMineWidgetJsApi::openCloudDisk(KxWebViewJSContext& context)
{
    const PageCall call(this, context);
    PyraLiteUi::KDrelUtil* util = PyraLiteUi::KDrelUtil::instance();
    if (!util || !narvbox::isSignedIn()) {
        call.answer({});
        if (util)
            util->login();
        return;
    }
    call.send(util->openVirtualCloudDiskRequest({}, {}), [](const PageCall& call, bool ok, const StatusResult& result) {
        const bool opened = succeeded(ok, result);
        call.answer({{"opened", opened},
                     {"message", opened ? QString() : narvbox::NarvBoxHelper::stdStringToQString(result.message)}});
    });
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

void KNewMineWidgetJsApi::paymentOpen(KxWebViewJSContext& context)
{
    const PageCall call(this, context);
    call.answer({});
    NarvBoxCloudSvr* service = narvbox::cloudSvr();
    if (!service)
        return;
    // The source leads; the other arguments follow in the order of their names, as the payment window reads them.
    QString text;
    const QVariantMap arguments = call.arguments();
    for (auto argument = arguments.begin(); argument != arguments.end(); ++argument) {
        if (argument.key() == QLatin1String("csource")) {
            text = text.isEmpty() ? argument->toString() : argument->toString() + '&' + text;
        } else {
            if (!text.isEmpty())
                text += '&';
            text += argument.key() + '=' + argument->toString();
        }
    }
    service->requestUpgradeVip(text, {});
}

void KNewMineWidgetJsApi::startMailAttachment(KxWebViewJSContext& context)
{
    PageCall(this, context).answer({});
    qzr::ksafe::KProcess::StartDetach(qzr::dirs::launchExePath(),
                                      {"Run", "/InstanceId=VireDerizSvr", qzr::getLibFileName("narvcloudsvrimp"),
                                       "/run_app", "/app_id=mailattachment", "/src=narbox"});
}

void KNewMineWidgetJsApi::checkMailAttachment(KxWebViewJSContext& context)
{
    PageCall call(this, context);
    const KAppMgr* apps = KAppMgr::getInstance();
    const PyraLiteUi::KDrelUtil* util = PyraLiteUi::KDrelUtil::instance();
    // A company account sends no attachments through the service; signed out, the service is asked all the same.
    const bool company = util && util->isLogined() && util->isCompanyAccount();
    if (!narvbox::cloudSvr() || !apps || !apps->getApp("mailattachment") || company) {
        call.answer({{"result", false}});
        return;
    }
    call.send(genericRequest("getMethodList", {}), this, &KNewMineWidgetJsApi::onGetMethodList);
}

void KNewMineWidgetJsApi::onGetMethodList(const PageCall& call, bool, const DrelIpcResult& result)
{
    const auto& methods = result.resultList;
    call.answer({{"result", std::find(methods.begin(), methods.end(), "uploadMailAttachment(KDrelIpcCallCob*)")
                                != methods.end()}});
}

void KNewMineWidgetJsApi::showAddDeviceDlg(KxWebViewJSContext& context)
{
    const PageCall call(this, context);
    call.answer({});
    postToolClick("device");
    if (!narvbox::cloudSvr())
        return;
    if (call.arguments().value("mobileDeviceArray").toList().isEmpty()) {
        // The service shows its own dialog; the flag is the character 1, not the digit.
        genericRequest("showAddMobileDeviceDlg", {{"taskbarIcon", QString(QChar(1))}}).send();
        return;
    }
    NarvBoxCloudSvr::redirect(loginDevicesPage()).send(this, &KNewMineWidgetJsApi::onRedirectUrlResponse);
}

void KNewMineWidgetJsApi::onRedirectUrlResponse(bool, const QString&, const KRpcResponse& response)
{
    const QString url = response.value("url");
    const QString page = url.isEmpty() ? loginDevicesPage() : url;
    if (!page.isEmpty())
        narvbox::NarvBoxHelper::openUrlInHostBrowserWithToolbar(page, true);
}

void KNewMineWidgetJsApi::showNoteDlg(KxWebViewJSContext& context)
{
    PageCall(this, context).answer({});
    postToolClick("memo");
    emit sigNotifyShowDlg(Tab::NoteFile);
}

void KNewMineWidgetJsApi::showFileShareDlg(KxWebViewJSContext& context)
{
    PageCall(this, context).answer({});
    postToolClick("share_management");
    emit sigNotifyShowDlg(Tab::DocMsg);
}

void KNewMineWidgetJsApi::showSyncFolderDlg(KxWebViewJSContext& context)
{
    PageCall(this, context).answer({});
    emit sigNotifyShowDlg(Tab::SyncFolder);
}

void KNewMineWidgetJsApi::showFileRadarDlg(KxWebViewJSContext& context)
{
    using namespace narvbox::NarvBoxHelper;
    const PageCall call(this, context);
    call.answer({});
    const QString page = call.text("page");
    // The downloads are the folder that every desktop has.
    const int genre = page == "qq" ? TencentRadar : page == "download" ? WebDownloadRadar : WechatRadar;
    emit sigNotifyShowDlg(Tab::FileRadar, genre);
    if (page == "qq" || page == "wechat")
        postToolClick(page + "file");
}

void KNewMineWidgetJsApi::showDeskSyncDlg(KxWebViewJSContext& context)
{
    const PageCall call(this, context);
    const bool fromGuide = call.flag("isGuide");
    call.answer({});
    postToolClick("desktopsync");
    emit sigShowDeskSyncDlg(fromGuide);
}

void KNewMineWidgetJsApi::scanDesktopFiles(KxWebViewJSContext& context)
{
    using namespace narvbox::NarvBoxHelper;
    const PageCall call(this, context);
    KGetDesktopFileListTask(DesktopRadar, NarvBoxRadarRouter::instance()->radarBlackList())
        .start(this, [call](int, const QList<DetectionFileInfo>& files) {
            qint64 total = 0;
            for (const DetectionFileInfo& file : files)
                total += file.fileSize;
            call.answer({{"fileCount", int(files.size())}, {"fileSize", total}});
        });
}

void KNewMineWidgetJsApi::openShareFolder(KxWebViewJSContext& context)
{
    narvbox::postUsageEvent("cloud_syncbox_click", {{"button_name", "sharedfolder"}});
    const PageCall call(this, context);
    NarvBoxCloudSvr* service = narvbox::cloudSvr();
    if (!NarvBoxCoreBase::instance() || !service)
        return call.answer(answers::errorResult("error"));
    call.answer({});
    // The person asks again once signed in.
    if (!narvbox::isSignedIn())
        return service->login(KCloudSvrProxy::AdType::None, {}, {});
    emit sigNotifyShowDlg(Tab::Share);
}

void KNewMineWidgetJsApi::getBannerConfig(KxWebViewJSContext& context)
{
    // Read once: a change of the settings shows at the next start.
    static const QString picture = orDefault(bannerPicUrl.value(), defaultBannerPicture);
    static const QString link = orDefault(bannerJumpUrl.value(), defaultBannerLink);
    static const bool innerOpen = bannerInnerOpen.value();
    PageCall(this, context).answer({{"picUrl", picture}, {"jumpUrl", link}, {"innerOpen", innerOpen}});
}

void KNewMineWidgetJsApi::showBannerRecommandDlg(KxWebViewJSContext& context)
{
    const PageCall call(this, context);
    call.answer({});
    const QString url = call.text("url");
    if (!narvbox::NarvBoxHelper::isUrlWithHost(url))
        return;
    if (!m_bannerRecommendDlg) {
        const QSize size = KLiteStyle::dpiScaledSize(780, 500);
        m_bannerRecommendDlg = new NarvBoxCommonWebDialog(nullptr, size.width(), size.height(), false, false);
        m_bannerRecommendDlg->setAttribute(Qt::WA_DeleteOnClose);
    }
    m_bannerRecommendDlg->init(url, {}, "narvbox_banner_recommand");
    m_bannerRecommendDlg->showWindow();
    m_bannerRecommendDlg->activateWindow();
}
