// The page's calls that open other windows, and the membership that it shows.
#include "cloudclient/drel_util.h"
#include "core/cloud_svr.h"
#include "core/core_base.h"
#include "core/helpers/display_text.h"
#include "core/helpers/shell_pages.h"
#include "core/helpers/shortcuts.h"
#include "core/helpers/switches.h"
#include "core/helpers/tamsel_instance.h"
#include "core/usage_event.h"
#include "features/messages/message_center_proxy.h"
#include "platform/runtime/json_helper.h"
#include "platform/runtime/product.h"
#include "platform/ui/lite_style.h"
#include "syncassistant/main_win_handler.h"
#include "syncassistant/page_log.h"
#include "syncassistant/remote_values.h"
#include "syncassistant/sync_assistant_web_dialog.h"
#include "web/calls/page_call.h"
#include "web/dialogs/common_web_dialog.h"

#include <QJsonDocument>

using PyraLiteUi::KDrelUtil;

namespace narvbox {

namespace {

const QString kCallFrom = "syncAssistant";

/// A number of the reply's map; 0 when it is none.
qint64 numberEntry(const DrelIpcResult& result, const std::string& key)
{
    return replyEntry(result, key).toLongLong();
}

} // namespace

void KSyncAssistantMainWinHandler::postClick(const QString& event, const QString& button, bool navigation) const
{
    const KDrelUtil* util = KDrelUtil::instance();
    UsageFields fields{{"button_name", button},
                       {"usertype", util->isCompanyAccount() ? "1" : "2"},
                       {"company_id", util->getCompanyId()},
                       {"app", "syncbox"}};
    if (navigation)
        fields.insert("entrance", "syncbox");
    narvbox::postUsageEvent(event, fields);
}

void KSyncAssistantMainWinHandler::openToolBox(KxWebViewJSContext& context)
{
    postClick("cloud_syncbox_click", "toolbox");
    if (!m_owner) {
        logHandler("openToolBox", "invalid webview");
        return PageCall(this, context).answer(answers::invalidWebviewResult());
    }
    emit sigNotifyShowSubDlg(SubDialog::ToolPage);
}

void KSyncAssistantMainWinHandler::openMsgChannel(KxWebViewJSContext& context)
{
    postClick("cloud_syncbox_messageclick", "message");
    if (!m_owner) {
        logHandler("openMsgChannel", "invalid webview");
        return PageCall(this, context).answer(answers::invalidWebviewResult());
    }
    emit sigNotifyShowSubDlg(SubDialog::MessagePage);
    narvbox::NarvBoxHelper::hideMessageTrayIcon();
}

void KSyncAssistantMainWinHandler::openMessagePanel(KxWebViewJSContext& context)
{
    KMessagecenterProxy* messages = KMessagecenterProxy::instance();
    if (!messages || !messages->isMsgCenterV2Enable())
        return PageCall(this, context).answer(answers::errorResult("new messagecenter not enabled"));
    messages->showMsgPanel(KDrelUtil::instance()->isCompanyCloudDrive() ? "cloudDriveCompany" : "cloudDrivePerson", {});
    PageCall(this, context).answer({{"callstatus", "ok"}, {"errormsg", ""}});
}

void KSyncAssistantMainWinHandler::openSignedInDialog(KxWebViewJSContext& context, const QString& name,
                                                      const QString& button, SubDialog dialog)
{
    postClick("cloud_syncbox_click", button);
    if (!m_owner) {
        logHandler(name, "invalid webview");
        return PageCall(this, context).answer(answers::invalidWebviewResult());
    }
    NarvBoxCloudSvr* service = narvbox::cloudSvr();
    if (!service)
        return PageCall(this, context).answer(answers::errorResult("error"));
    if (!service->isLogined())
        return service->login(KCloudSvrProxy::AdType::None, {}, {});
    emit sigNotifyShowSubDlg(dialog);
}

void KSyncAssistantMainWinHandler::openSyncFolder(KxWebViewJSContext& context)
{
    openSignedInDialog(context, "openSyncFolder", "localsyncfolder", SubDialog::SyncFolderCheck);
}

void KSyncAssistantMainWinHandler::openShareFolder(KxWebViewJSContext& context)
{
    openSignedInDialog(context, "openShareFolder", "sharedfolder", SubDialog::ShareFolder);
}

void KSyncAssistantMainWinHandler::openSearchPage(KxWebViewJSContext& context)
{
    const auto call = acceptWithCallback(context, "openSearchPage");
    if (!call)
        return;
    if (NarvBoxCoreBase* core = NarvBoxCoreBase::instance())
        core->showMiniSearch(true, true);
    call->answer(answers::okResult());
}

void KSyncAssistantMainWinHandler::sendCrossPageMsg(KxWebViewJSContext& context)
{
    if (!m_owner) {
        logHandler("sendCrossPageMsg", "invalid webview");
        return PageCall(this, context).answer(answers::invalidWebviewResult());
    }
    const PageCall call(this, context);
    const QString data = call.text("data", "{}");
    _noticeToWeb("crossPageMsg", data);
    if (narvbox::cloudSvr())
        genericRequest("sendCrossPageMsg",
                       {{"data", data}, {"callFrom", call.text("callFrom")}, {"sender", m_crossPageSender}})
            .send();
    call.answer(answers::okResult());
}

void KSyncAssistantMainWinHandler::supportSyncAssistantOpt(KxWebViewJSContext& context)
{
    const auto call = acceptWithCallback(context, "supportSyncAssistantOpt");
    if (call)
        call->answer(answers::okResult({{"status", narvbox::NarvBoxHelper::enableSyncAssistantOpt()}}));
}

void KSyncAssistantMainWinHandler::requestVipExpireInfo()
{
    if (m_vipExpireInfoFetched || !narvbox::cloudSvr())
        return;
    genericRequest("getVipExpireInfoEx", {{"callFrom", kCallFrom}})
        .send(this, &KSyncAssistantMainWinHandler::onGetVipExpireInfoExFinished);
}

void KSyncAssistantMainWinHandler::getVipExpiredInfoList(KxWebViewJSContext& context)
{
    if (!narvbox::cloudSvr())
        return PageCall(this, context).answer(answers::invalidParamResult());
    genericRequest("getVipExpireInfoEx", {{"callFrom", kCallFrom}})
        .send(this, &KSyncAssistantMainWinHandler::onGetVipExpireInfoExFinished);
}

void KSyncAssistantMainWinHandler::getCompanyVipInfo(KxWebViewJSContext& context)
{
    if (!m_owner) {
        logHandler("getCompanyVipInfo", "invalid webview");
        return PageCall(this, context).answer(answers::invalidWebviewResult());
    }
    if (!narvbox::cloudSvr())
        return PageCall(this, context).answer(answers::invalidParamResult());
    if (!KDrelUtil::instance()->isCompanyAccount())
        return PageCall(this, context).answer(answers::errorResult("error"));
    genericRequest("getCompanyVipInfo", {{"callFrom", kCallFrom}})
        .send(this, &KSyncAssistantMainWinHandler::onGetCompanyVipInfoFinished);
}

void KSyncAssistantMainWinHandler::getCompanyInfo(KxWebViewJSContext& context)
{
    const auto call = acceptWithCallback(context, "getCompanyInfo");
    if (!call)
        return;
    KDrelUtil* util = KDrelUtil::instance();
    if (util->getUserId().isEmpty() || !util->isCompanyAccount())
        return call->answer(answers::invalidParamResult());
    KCompanyInfoCache company;
    if (NarvBoxCloudSvr* service = narvbox::cloudSvr())
        service->getUserCompanyInfo(company);
    const QJsonObject data{{"companyid", company.companyId},
                           {"name", company.companyName},
                           {"email", company.email},
                           {"phonenumber", company.phoneNumber},
                           {"description", company.description},
                           {"address", company.address},
                           {"city", company.city},
                           {"country", company.country},
                           {"province", company.province},
                           {"postal", company.postalCode},
                           {"fax", company.fax},
                           {"adminid", company.adminId}};
    call->answer(answers::okResult({{"data", data}}));
}

void KSyncAssistantMainWinHandler::getValueFromVltcomb(KxWebViewJSContext& context)
{
    const PageCall call(this, context);
    const qint64 project = call.longNumber("moduleId");
    const QString key = call.text("configKey");
    if (project < 1 || key.isEmpty())
        return call.answer(answers::invalidParamResult());
    KVltcombValuePtr value;
    if (KVltcomb* remote = KVltcomb::getInstance()) {
        if (const auto data = remote->getData(project))
            value = data->items.value(key);
    }
    call.answer(answers::okResult({{"configValue", remoteValueToJson(value)}}));
}

void KSyncAssistantMainWinHandler::getNARVDriveDisplayName(KxWebViewJSContext& context)
{
    PageCall(this, context)
        .answer({{"result", tr("transer assistant")}, {"short", qzr::product::getNARVDriveShortName()}});
}

void KSyncAssistantMainWinHandler::isNeedBlockEnterprise(KxWebViewJSContext& context)
{
    /// The platform's feature of a suite that lets companies in.
    constexpr int kEnterpriseFeature = 0x40000;
    const bool blocked =
        qzr::kcmc::support("NarvBoxSyncAssistantBlockEnterprise") && !zoreroz::isSupported(kEnterpriseFeature);
    PageCall(this, context).answer({{"result", blocked}});
}

void KSyncAssistantMainWinHandler::onGetVipExpireInfoExFinished(bool ok, const QString&, const DrelIpcResult& result)
{
    if (!succeeded(ok, result)) {
        const QString failure = JsonHelper::convertQJsonToString(answers::ipcErrorResult(result.state));
        logHandler("onGetVipExpireInfoExFinished", failure);
        return _noticeToWeb("event.syncAssist.vipExpiredDataChange", failure);
    }
    m_vipExpireInfoFetched = true;
    QJsonObject data{{"callstatus", true},
                     {"memberId", int(numberEntry(result, "memberId"))},
                     {"isExpiring", numberEntry(result, "isExpiring") != 0},
                     {"isExpired", numberEntry(result, "isExpired") != 0},
                     {"expireDays", int(numberEntry(result, "expireDays"))},
                     {"isLessthan24Hours", numberEntry(result, "isLessthan24Hours") != 0}};
    const QJsonObject expiries = QJsonDocument::fromJson(replyEntry(result, "expireList").toUtf8()).object();
    if (expiries.contains("expireList"))
        data.insert("expireList", expiries.value("expireList"));
    _noticeToWeb("event.syncAssist.vipExpiredDataChange", data);
}

void KSyncAssistantMainWinHandler::onGetCompanyVipInfoFinished(bool ok, const QString&, const DrelIpcResult& result)
{
    if (!succeeded(ok, result))
        return _noticeToWeb("event.syncAssist.companyVipInfo", answers::ipcErrorResult(result.state));
    _noticeToWeb("event.syncAssist.companyVipInfo",
                 QJsonObject{{"callstatus", true},
                             {"name", replyEntry(result, "name")},
                             {"expireTime", qint64(replyEntry(result, "expireTime").toULongLong())}});
}

void KSyncAssistantMainWinHandler::openCloudDisk(KxWebViewJSContext& context)
{
    postClick("cloud_syncbox_click", "cloud_yunpan");
    if (refuseWithoutOwner(context, "openCloudDisk"))
        return;
    if (!narvbox::cloudSvr())
        return PageCall(this, context).answer(answers::errorResult("error"));
    genericRequest("openVirtualCloudDiskRootPath", {{"openFrom", "syncAssistantSettingPage"}}).send();
    PageCall(this, context).answer(answers::okResult());
}

void KSyncAssistantMainWinHandler::openDlgWithUrl(KxWebViewJSContext& context)
{
    const PageCall call(this, context);
    if (call.arguments().isEmpty())
        return;
    auto* dialog = new KSyncassistantWebDlg(nullptr, int(KLiteStyle::dpiScaled(call.number("width", 1036))),
                                            int(KLiteStyle::dpiScaled(call.number("height", 600))),
                                            call.flag("bModal", true), call.flag("closeBtn", true));
    dialog->init(call.text("url"), {}, "syncassistant");
    dialog->showWindow();
}

void KSyncAssistantMainWinHandler::openInnerUrl(KxWebViewJSContext& context)
{
    if (refuseWithoutOwner(context, "openInnerUrl"))
        return;
    const PageCall call(this, context);
    const QString address = call.text("url");
    const QUrl url(address, QUrl::TolerantMode);
    // Only pages of a site: the host's browser is no way to open a file or a program.
    bool opened = _tryLaunchDiagnosticTool(address);
    if (!opened && url.isValid() && !url.host(QUrl::FullyDecoded).isEmpty())
        opened = narvbox::NarvBoxHelper::openUrlInHostBrowserWithToolbar(url.toString(), false);
    // A link that opened nothing says so, and the page can tell the person.
    const QJsonObject answer = opened ? answers::okResult() : answers::errorResult("The link opens nothing here.");
    if (!call.callbackName().isEmpty())
        jsObject()->callbackToJS(call.callbackName(), answers::text(answer));
    call.answer(answer);
}

void KSyncAssistantMainWinHandler::showBannerRecommandDlg(KxWebViewJSContext& context)
{
    if (refuseWithoutOwner(context, "showBannerRecommandDlg"))
        return;
    const PageCall call(this, context);
    const QUrl url(call.text("url"), QUrl::TolerantMode);
    if (!url.isValid() || url.host(QUrl::FullyDecoded).isEmpty())
        return;
    auto* dialog = qobject_cast<NarvBoxCommonWebDialog*>(m_bannerDialog.data());
    if (!dialog) {
        dialog = new NarvBoxCommonWebDialog(nullptr, int(KLiteStyle::dpiScaled(780)), int(KLiteStyle::dpiScaled(500)),
                                            false, false);
        m_bannerDialog = dialog;
    }
    dialog->init(url.toString(), {}, "syncAssistant_banner_recommand");
    dialog->showWindow();
    dialog->activateWindow();
}

void KSyncAssistantMainWinHandler::showMyCloudDlg(KxWebViewJSContext&)
{
    narvbox::NarvBoxHelper::openCloudServicesPage("mainbox");
}

void KSyncAssistantMainWinHandler::showSyncFolderDetailDlg(KxWebViewJSContext& context)
{
    const PageCall call(this, context);
    if (call.arguments().isEmpty())
        return call.answer(answers::inputJsonInvalidResult());
    NarvBoxCoreBase* core = NarvBoxCoreBase::instance();
    if (!core)
        return call.answer(answers::errorResult("NarvBoxCore is null"));
    core->showSyncFolderDetailPage(call.arguments());
}

void KSyncAssistantMainWinHandler::showFuncNotAvailableTips(KxWebViewJSContext& context)
{
    const auto call = acceptWithCallback(context, "showFuncNotAvailableTips");
    if (!call)
        return;
    if (NarvBoxCoreBase* core = NarvBoxCoreBase::instance())
        core->showMessage(tr("Operation tips"), tr("Function development in progress"));
    call->answer(answers::okResult());
}

void KSyncAssistantMainWinHandler::openTamselSetting(KxWebViewJSContext&)
{
    CloudModuleHlp::launchOrActivateTamselInstance("/tab:assistantsettings /from:syncbox_setting", {});
}

void KSyncAssistantMainWinHandler::openTamselStartPage(KxWebViewJSContext&)
{
    CloudModuleHlp::launchOrActivateTamselInstance("/tab:recentfile /from:syncbox_open_narvbox", {});
}

void KSyncAssistantMainWinHandler::openTamselSyncFolder(KxWebViewJSContext&)
{
    CloudModuleHlp::launchOrActivateTamselInstance("/tab:syncfolder /from:syncbox_folder", {});
}

} // namespace narvbox
