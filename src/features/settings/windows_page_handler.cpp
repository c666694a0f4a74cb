#include "features/settings/windows_page_handler.h"

#include "cloudclient/drel_util.h"
#include "core/cloud_svr.h"
#include "core/core_base.h"
#include "core/helpers/cloud_module_settings.h"
#include "core/helpers/cloud_node_names.h"
#include "core/helpers/switches.h"
#include "core/main_window_base.h"
#include "core/usage_event.h"
#include "features/conflict/cloud_sync_retain_dlg.h"
#include "features/settings/cloud_settings_js_api.h"
#include "platform/runtime/product.h"
#include "uikit/draw/draw_helper.h"

using PyraLiteUi::KDrelUtil;

namespace {

/// The cloud node whose name titles the module.
constexpr int kCloudFileSyncNode = 105;
/// The platform's version values from which a folder of one's own can be added to sync.
constexpr int kAddSyncFolderVersion = 32;

const QString kMyDeviceEntry = QStringLiteral("entry:mydevice");
const QString kMyDevicePath = QStringLiteral("我的云文档\\我的设备");
const QString kAutoBackupEntry = QStringLiteral("entry:autobackup");
const QString kAutoBackupPath = QStringLiteral("我的企业文档\\自动备份");

bool askRetainDialog(QWidget* parent)
{
    KCommonCloudSyncRetainDlg dialog(parent, {});
    dialog.setIcons(PyraLiteUi::KDrawHelper::loadIcon("close_normal;close_active;close_select"),
                    PyraLiteUi::KDrawHelper::loadIcon("sync_warn_shape"),
                    PyraLiteUi::KDrawHelper::loadIcon("sync_ellipse"), {});
    return dialog.exec() != KCommonCloudSyncRetainDlg::CloseSync;
}

KWindowsPageHandler::RetainQuestion& retainQuestion()
{
    static KWindowsPageHandler::RetainQuestion question = askRetainDialog;
    return question;
}

QString statusText(bool on)
{
    return on ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

KWindowsPageHandler::KWindowsPageHandler(QObject* parent, KxWebViewAsynJSObject* jsObject)
    : KCloudSettingsApiHandler(parent, jsObject)
    , m_jsApi(qobject_cast<KNarvBoxCloudSettingsDlgJsApi*>(jsObject))
{
    connect(KDrelUtil::instance(), &KDrelUtil::roamingModeNotify, this, &KWindowsPageHandler::onRoamingModeNotify);
    connect(KDrelUtil::instance(), &KDrelUtil::readMsgListArrived, this, &KWindowsPageHandler::onReadMsgListArrived);
}

void KWindowsPageHandler::setRetainQuestion(RetainQuestion question)
{
    retainQuestion() = question ? std::move(question) : askRetainDialog;
}

void KWindowsPageHandler::getCloudFileSyncTitle(KxWebViewJSContext& context)
{
    const QString title = CloudModuleHlp::cloudNodeName(kCloudFileSyncNode);
    context.setResult({{"callstatus", title.isEmpty() ? "error" : "ok"}, {"title", title}});
}

void KWindowsPageHandler::getCloudFileSyncStatus(KxWebViewJSContext& context)
{
    const auto call = acceptCall(context, false);
    if (!call)
        return;
    const KDrelIpcLoginCache login = narvbox::loginInfo();
    if (login.loggedIn)
        call->answer(answers::okResult({{"autoSync", login.syncMode == QLatin1String("auto")}}));
    else
        call->answer(answers::errorResult("user not login"));
    if (m_jsApi)
        m_jsApi->setPageReady(true);
}

void KWindowsPageHandler::setCloudFileSyncStatus(KxWebViewJSContext& context)
{
    if (parseContextArgs(context).value("autoSync").toBool()) {
        KDrelUtil::instance()->changeRoamingMode(true);
        return;
    }
    // The page's switch follows the mode that the service reports afterwards, also when the person keeps sync on.
    const bool keep = retainQuestion()(narvbox::mainWindow());
    KDrelUtil::instance()->changeRoamingMode(keep);
}

void KWindowsPageHandler::getRealTimeUploadFuncEnable(KxWebViewJSContext& context)
{
    if (!context.getValue("callback").toString().isEmpty())
        context.setResult(answers::okResult({{"enable", false}, {"defaultOn", false}}));
}

void KWindowsPageHandler::getRealTimeUploadStatus(KxWebViewJSContext& context)
{
    if (acceptCall(context, false))
        callObjRequest("getRealTimeUploadStateAsync").send();
}

void KWindowsPageHandler::setRealTimeUploadStatus(KxWebViewJSContext& context)
{
    if (const auto call = acceptCall(context, false))
        callObjRequest("setRealTimeUploadState", {{"realTimeUpload", call->text("realTimeUpload")}}).send();
}

void KWindowsPageHandler::getAddSyncFolderDlgEnable(KxWebViewJSContext& context)
{
    context.setResult(answers::okResult({{"enable", zoreroz::getOSVersion() > kAddSyncFolderVersion}}));
}

void KWindowsPageHandler::showAddSyncFolderDlg(KxWebViewJSContext& context)
{
    if (!acceptCall(context, false))
        return;
    const QVariantMap params = context.getValue("params").toMap();
    callObjRequest("addSyncFolder", {{"userID", KDrelUtil::instance()->getUserId()},
                                     {"appName", "narvbox"},
                                     {"callFrom", "cloudSettingsDlg"},
                                     {"folderPath", params.value("folderPath").toString()}})
        .send();
}

void KWindowsPageHandler::getDesktopFileSyncEnable(KxWebViewJSContext& context)
{
    context.setResult(answers::okResult({{"enable", CloudModuleHlp::isDesktopSyncSupported()}}));
}

void KWindowsPageHandler::showMainWindowTab(KxWebViewJSContext& context, Tab tab)
{
    NarvBoxMainWindowBase* window = narvbox::mainWindow();
    if (!window)
        return context.setResult({{"callstatus", "error"}});
    window->setShowSource("cloudsettingsdlg");
    window->setCurrentTab(tab, "cloudsettingsdlg", {});
    context.setResult(answers::okResult());
}

void KWindowsPageHandler::showDesktopFileSyncDlg(KxWebViewJSContext& context)
{
    showMainWindowTab(context, Tab::DesktopSync);
}

void KWindowsPageHandler::showSyncFolderDlg(KxWebViewJSContext& context)
{
    showMainWindowTab(context, Tab::SyncFolder);
}

void KWindowsPageHandler::getReceiveFileBackupEnable(KxWebViewJSContext& context)
{
    context.setResult(answers::okResult({{"enable", false}}));
}

void KWindowsPageHandler::showReceiveFileBackupDlg(KxWebViewJSContext& context)
{
    context.setResult(answers::okResult());
}

void KWindowsPageHandler::openVirtualCloudDiskMyDevice(KxWebViewJSContext& context)
{
    const auto call = acceptCall(context, false);
    if (!call)
        return;
    narv::drel::OpenVirtualCloudDiskArg arg;
    arg.userId = KDrelUtil::instance()->getUserId().toStdString();
    arg.openFrom = "cloudSettingsDlg";
    arg.cloudPath = kMyDevicePath.toStdString();
    arg.createWhenNoExists = true;
    arg.entryIdentifier = kMyDeviceEntry.toStdString();
    if (narvbox::NarvBoxHelper::isSupportIPAccessRestrictionCached()
        && context.getValue("params").toMap().value("workspaceId").toString().toULongLong() != 0) {
        arg.entryIdentifier = kAutoBackupEntry.toStdString();
        arg.cloudPath = kAutoBackupPath.toStdString();
    }
    typedRequest<StatusResult>("openVirtualCloudDisk", arg).send();
    call->answer(answers::okResult());
    narvbox::postUsageEvent("narvsetting_filesync_setting_mydeviceclick",
                            {{"usertypenumber", NarvBoxCloudSvr::userType()}});
}

void KWindowsPageHandler::getIsNeedRepairOverlayIcon(KxWebViewJSContext& context)
{
    const auto call = acceptCall(context, true);
    if (!call)
        return;
    call->send(callObjRequest("isNeedRepairOverlayIcon"),
               [](const PageCall& call, bool ok, const DrelIpcResult& result) {
                   if (!succeeded(ok, result))
                       return call.answer(errorAnswer());
                   call.answer(answers::okResult({{"needRepair", replyEntry(result, "needRepair")}}));
               });
}

void KWindowsPageHandler::doRepairOverlayIcon(KxWebViewJSContext& context)
{
    if (acceptCall(context, false))
        callObjRequest("doRepairOverlayIcon", {{"callFrom", "setting"}}).send();
}

void KWindowsPageHandler::askFlag(KxWebViewJSContext& context, const QString& method)
{
    const auto call = acceptCall(context, true);
    if (!call)
        return;
    call->send(callObjRequest(method), [](const PageCall& call, bool ok, const DrelIpcResult& result) {
        if (!succeeded(ok, result))
            return call.answer(errorAnswer());
        call.answer({{"result", flagOf(replyEntry(result, "result"))}});
    });
}

void KWindowsPageHandler::setStatus(KxWebViewJSContext& context, const QString& method)
{
    if (const auto call = acceptCall(context, false))
        callObjRequest(method, {{"status", statusText(call->flag("status"))}}).send();
}

void KWindowsPageHandler::getToDeleteFileSwitchStatus(KxWebViewJSContext& context)
{
    askFlag(context, "getToDeleteFileSwitchStatus");
}

void KWindowsPageHandler::supportToDeleteFileWidget(KxWebViewJSContext& context)
{
    askFlag(context, "supportToDeleteFileWidget");
}

void KWindowsPageHandler::setToDeleteFileSwitchStatus(KxWebViewJSContext& context)
{
    const QVariant status = parseContextArgs(context).value("status");
    setStatus(context, "setToDeleteFileSwitchStatus");
    if (narvbox::cloudSvr())
        narvbox::postUsageEvent("narvsetting_foldersync_delfiletip",
                                {{"usertypenumber", NarvBoxCloudSvr::userType()}, {"click", status.toString()}});
}

void KWindowsPageHandler::getToDeleteFileGuidePopStatus(KxWebViewJSContext& context)
{
    askFlag(context, "getToDeleteFileGuidePopStatus");
}

void KWindowsPageHandler::setToDeleteFileGuidePopStatus(KxWebViewJSContext& context)
{
    setStatus(context, "setToDeleteFileGuidePopStatus");
}

void KWindowsPageHandler::getWorkspaceStatus(KxWebViewJSContext& context)
{
    if (!acceptCall(context, false))
        return;
    narv::drel::GetWorkspaceStatusArg arg;
    arg.statusList = {"active"};
    arg.fields = "name,role_id,logo,file_corp_icon";
    arg.extraParam = {{"forceGetFromServer", "true"}, {"withPrivate", "true"}, {"onlyCache", "true"}};
    typedRequest<GetWorkspaceStatusResult>("getWorkspaceStatus", arg)
        .send(this, [this](bool, const QString&, const GetWorkspaceStatusResult& result) {
            broadcastEvent("event.cloudsettings.getWorkspaceStatusFinished",
                           {{"workspaceId", QString::fromStdString(result.workspaceId)}});
        });
}

void KWindowsPageHandler::supportSyncFolderLocalBatchDeleteWidget(KxWebViewJSContext& context)
{
    if (const auto call = acceptCall(context, true))
        call->send(callObjRequest("supportSyncFolderLocalBatchDeleteWidget"), onBoolResultFinished);
}

void KWindowsPageHandler::getLocalBatchDeleteWidgetSwitchStatus(KxWebViewJSContext& context)
{
    if (const auto call = acceptCall(context, true))
        call->send(callObjRequest("getLocalBatchDeleteWidgetSwitchStatus"), onBoolResultFinished);
}

void KWindowsPageHandler::setLocalBatchDeleteWidgetSwitchStatus(KxWebViewJSContext& context)
{
    setStatus(context, "setLocalBatchDeleteWidgetSwitchStatus");
}

void KWindowsPageHandler::getCompanySyncFolderEnable(KxWebViewJSContext& context)
{
    context.setResult({{"companySyncFolderEnable", narvbox::NarvBoxHelper::isLiteFeatureSupported32768()}});
}

void KWindowsPageHandler::onRoamingModeNotify(bool autoSync, const QString&)
{
    broadcastEvent("event.cloudsettings.cloudFileSyncStatusChanged", {{"autoSync", autoSync}});
}

void KWindowsPageHandler::onReadMsgListArrived(const QMap<QString, QString>& message)
{
    if (message.value("commandline").compare("notifyRealTimeUploadSwitchStateUpdate", Qt::CaseInsensitive) != 0)
        return;
    broadcastEvent("event.cloudsettings.realTimeUploadStatusChanged",
                   {{"realTimeUpload", flagOf(message.value("realTimeUpload"))}});
}
