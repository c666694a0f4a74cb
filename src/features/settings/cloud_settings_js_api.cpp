#include "features/settings/cloud_settings_js_api.h"

#include "cloudclient/drel_util.h"
#include "core/cloud_svr.h"
#include "core/core_base.h"
#include "core/helpers/preferences.h"
#include "core/helpers/switches.h"
#include "features/messages/message_center_proxy.h"
#include "features/settings/cloud_disk_page_handler.h"
#include "features/settings/other_settings_page_handler.h"
#include "features/settings/windows_page_handler.h"
#include "platform/runtime/domain_manager.h"
#include "platform/runtime/json_helper.h"
#include "platform/runtime/product.h"
#include "platform/runtime/runtime.h"
#include "web/calls/answers.h"
#include "web/helpers/compact_launcher.h"

#include <QFileInfo>
#include <QUrl>

using PyraLiteUi::KDrelUtil;

namespace {

QString flagText(bool on)
{
    return on ? QStringLiteral("true") : QStringLiteral("false");
}

bool launcherExists()
{
    const QString path = qzr::dirs::compactLaunchExePath();
    return !path.isEmpty() && QFileInfo::exists(path);
}

void setAnswer(KxWebViewJSContext& context, const QJsonObject& answer)
{
    context.setResult(answer);
}

} // namespace

KNarvBoxCloudSettingsDlgJsApi::KNarvBoxCloudSettingsDlgJsApi(QObject* parent, KxWebViewJsApiRunner* runner)
    : KxWebViewAsynJSObject(parent, runner)
{
    if (NarvBoxCloudSvr* service = narvbox::cloudSvr()) {
        connect(service, &KCloudSvrProxy::userInfoChanged, this,
                [this] { raiseEvent("event.cloudsettings.userInfoChanged", QJsonObject()); });
        connect(service, &NarvBoxCloudSvr::signal_vipInfoChanged, this,
                [this] { raiseEvent("event.cloudsettings.vipInfoChanged", QJsonObject()); });
        connect(service, &KCloudSvrProxy::eventNotify, this, &KNarvBoxCloudSettingsDlgJsApi::onEventNotify);
    }
    if (KMessagecenterProxy* messages = KMessagecenterProxy::instance())
        connect(messages, &KMessagecenterProxy::msgCenterV2SwitchChanged, this,
                &KNarvBoxCloudSettingsDlgJsApi::slot_msgCenterV2SwitchChanged);
}

void KNarvBoxCloudSettingsDlgJsApi::initHandlers()
{
    if (isHandlersValid())
        return;
    setHandler("cloudsettings.mywindow", new KWindowsPageHandler(this, this));
    setHandler("cloudsettings.narvclouddisk", new KCloudDiskPageHandler(this, this));
    setHandler("cloudsettings.othersettings", new KOtherSettingsPageHandler(this, this));
    KxWebViewAsynJSObject::initHandlers();
}

void KNarvBoxCloudSettingsDlgJsApi::setPageReady(bool ready)
{
    if (std::exchange(m_pageReady, ready) != ready && ready)
        emit pageReady();
}

void KNarvBoxCloudSettingsDlgJsApi::webLoadFinish(KxWebViewJSContext&)
{
    m_webLoadFinished = true;
    if (m_scrollPending)
        onScrollToModule(m_pendingPage, m_pendingModule);
}

void KNarvBoxCloudSettingsDlgJsApi::close(KxWebViewJSContext&)
{
    emit sigCloseSettingsDlg();
}

void KNarvBoxCloudSettingsDlgJsApi::upgradeVip(KxWebViewJSContext& context)
{
    NarvBoxCloudSvr* service = narvbox::cloudSvr();
    if (!service)
        return setAnswer(context, answers::errorResult("cloud service error"));
    if (!narvbox::isSignedIn())
        return KDrelUtil::instance()->login();
    const QVariantMap arguments = parseContextArgs(context);
    // In one pass, so that a "%2" of the page's stays as it is.
    const QString source = QStringLiteral("%1&position=%2&payconfig=%3&component=daziva_vevereze_narvsetting")
                               .arg(arguments.value("csource").toString(), arguments.value("position").toString(),
                                    arguments.value("payconfig").toString());
    service->requestUpgradeVip(source, {});
    setAnswer(context, answers::okResult());
}

void KNarvBoxCloudSettingsDlgJsApi::openUserCenter(KxWebViewJSContext& context)
{
    if (!qzr::kcmc::support("NarvBoxCloudSettingsDlgOpenUserCenter") && !qzr::kcmc::enable("CloudDocOnline"))
        return setAnswer(context, answers::errorResult("CloudDocOnline is false"));
    if (!launcherExists())
        return setAnswer(context, answers::errorResult("exe not exist"));
    narvbox::NarvBoxHelper::launchCompactLauncher("/velarium plugin://pageUserCenter?index /:showtofront");
    setAnswer(context, answers::okResult());
}

void KNarvBoxCloudSettingsDlgJsApi::openVelariumBrowser(KxWebViewJSContext& context)
{
    const QVariantMap arguments = parseContextArgs(context);
    const QString url = arguments.value("url").toString();
    if (url.trimmed().isEmpty())
        return setAnswer(context, answers::errorResult("url is empty"));
    const QUrl parsed(url, QUrl::TolerantMode);
    if (!parsed.isValid() || parsed.host(QUrl::FullyDecoded).isEmpty())
        return setAnswer(context, answers::errorResult("url is invalid"));
    if (!launcherExists())
        return setAnswer(context, answers::errorResult("exe not exist"));
    const bool toolbar = arguments.value("toolbar", true).toBool();
    const QByteArray page = JsonHelper::convertQJsonToString({{"url", url}, {"toolbar", toolbar}}).toUtf8().toBase64();
    narvbox::NarvBoxHelper::launchCompactLauncher(
        QStringLiteral("/velarium plugin://pageBrowser?%1 /:showtofront").arg(QString::fromLatin1(page)));
    setAnswer(context, answers::okResult());
}

void KNarvBoxCloudSettingsDlgJsApi::getProductVersion(KxWebViewJSContext& context)
{
    setAnswer(context, answers::okResult({{"enterprise", "yes"}}));
}

void KNarvBoxCloudSettingsDlgJsApi::getSupportCloudDisk(KxWebViewJSContext& context)
{
    const NarvBoxCloudSvr* service = narvbox::cloudSvr();
    const int flags = service ? service->vipFlags() : NarvBoxCloudSvr::VipUnset;
    if (flags == NarvBoxCloudSvr::VipUnset)
        return;
    if (NarvBoxCloudSvr::isSuperVipFlag(flags))
        return setAnswer(context, answers::okResult());
    setAnswer(context, {{"callstatus", "error"}});
    emit sigShowCloudDiskSettingsHint();
}

void KNarvBoxCloudSettingsDlgJsApi::logout(KxWebViewJSContext&)
{
    KDrelUtil::instance()->logout("appLogout-detailLoginSrc=;loginPage=;bizSrc=|||vip|dl_narvbox");
}

void KNarvBoxCloudSettingsDlgJsApi::getAutoSaveRemindVisible(KxWebViewJSContext& context)
{
    setAnswer(context, answers::okResult({{"visible", narvbox::NarvBoxHelper::isAutoSaveGuideEnabled()}}));
}

void KNarvBoxCloudSettingsDlgJsApi::setAutoSaveRemindState(KxWebViewJSContext& context)
{
    narvbox::NarvBoxHelper::setAutoSaveGuideRemindSwitch(parseContextArgs(context).value("state").toBool());
}

void KNarvBoxCloudSettingsDlgJsApi::getAutoSaveRemindState(KxWebViewJSContext& context)
{
    setAnswer(context, answers::okResult({{"state", narvbox::NarvBoxHelper::isAutoSaveGuideRemindOn()}}));
}

void KNarvBoxCloudSettingsDlgJsApi::getIntranetVersion(KxWebViewJSContext& context)
{
    setAnswer(context, answers::okResult({{"IntranetVersion", flagText(narvbox::NarvBoxHelper::isIntranetVersion())},
                                          {"NewIntranet", flagText(KDomainMgr::instance()->isIntranet())}}));
}

void KNarvBoxCloudSettingsDlgJsApi::getVipTypeCompanyVip(KxWebViewJSContext& context)
{
    const NarvBoxCloudSvr* service = narvbox::cloudSvr();
    const bool company = service && NarvBoxCloudSvr::isCompanyUserFlag(service->vipFlags());
    setAnswer(context, answers::okResult({{"result", flagText(company)}}));
}

void KNarvBoxCloudSettingsDlgJsApi::getOemSupport(KxWebViewJSContext& context)
{
    const QVariantMap arguments = parseContextArgs(context);
    if (arguments.isEmpty())
        return;
    setAnswer(context,
              answers::okResult({{"result", flagText(qzr::kcmc::support(arguments.value("key").toString()))}}));
}

void KNarvBoxCloudSettingsDlgJsApi::isMsgCenterV2Enable(KxWebViewJSContext& context)
{
    const KMessagecenterProxy* messages = KMessagecenterProxy::instance();
    setAnswer(context, {{"isMsgCenterV2Enable", messages && messages->isMsgCenterV2Enable()}});
}

void KNarvBoxCloudSettingsDlgJsApi::onScrollToModule(const QString& page, const QString& module)
{
    if (!m_webLoadFinished) {
        m_scrollPending = true;
        m_pendingPage = page;
        m_pendingModule = module;
        return;
    }
    m_scrollPending = false;
    raiseEvent("event.cloudsettings.scrollToModule",
               answers::okResult({{"result", QJsonObject{{"page", page}, {"module", module}}}}));
}

void KNarvBoxCloudSettingsDlgJsApi::onDialogAboutToShow()
{
    raiseEvent("event.cloudsettings.dialogShow", QJsonObject());
}

void KNarvBoxCloudSettingsDlgJsApi::onEventNotify(const QString& event)
{
    if (event == QLatin1String("thumbnailChange"))
        raiseEvent("event.cloudsettings.userAvatarChanged", QJsonObject());
}

void KNarvBoxCloudSettingsDlgJsApi::slot_msgCenterV2SwitchChanged(bool enable)
{
    raiseEvent("event.syncAssistSetting.msgcenterv2EnableChanged", QJsonObject{{"isMsgCenterV2Enable", enable}});
}
