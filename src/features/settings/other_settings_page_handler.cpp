#include "features/settings/other_settings_page_handler.h"

#include "cloudclient/drel_util.h"
#include "core/cloud_svr.h"
#include "core/core_base.h"
#include "core/helpers/cloud_module_settings.h"
#include "core/helpers/preferences.h"
#include "core/helpers/shell_ext_switch.h"
#include "core/helpers/shortcuts.h"
#include "core/helpers/switches.h"
#include "core/usage_event.h"
#include "features/settings/cloud_settings_js_api.h"
#include "platform/runtime/json_helper.h"
#include "platform/ui/core_application.h"
#include "platform/ui/kic_settings.h"
#include "routers/radar_router.h"

using PyraLiteUi::KDrelUtil;

namespace {

struct RadarItem
{
    const char* name;
    int type;
};

constexpr RadarItem kRadarItems[] = {{"QQ", 1}, {"Wechat", 2}, {"Download", 3}, {"Desktop", 4}};

struct MenuItem
{
    const char* name;
    const char* switchKey;
    /// Setting it is refused while its switch is off.
    bool guarded;
};

constexpr MenuItem kMenuItems[] = {
    {"ShareDocument", "drelshellext.ShareFile", false},
    {"UploadToCloud", "drelshellext.UploadFile", false},
    {"FileTransferAssistant", "drelshellext.FileTransfer", false},
    {"DesktopSync", "drelshellext.DesktopSync", false},
    {"UploadSync", "drelshellext.uploadSync", true},
    {"SendBy", "drelshellext.sendBy", true},
};

const RadarItem* radarItemNamed(const QString& name)
{
    for (const RadarItem& item : kRadarItems) {
        if (name.compare(QLatin1String(item.name), Qt::CaseInsensitive) == 0)
            return &item;
    }
    return nullptr;
}

bool radarSwitch(int type)
{
    const NarvBoxRadarRouter* radar = NarvBoxRadarRouter::instance();
    switch (type) {
    case 1:
        return radar->isQQRadarSwitchOn();
    case 2:
        return radar->isWechatRadarSwitchOn();
    case 3:
        return radar->isWebDownloadRadarSwitchOn();
    default:
        return radar->isNewDesktopRadarSwitchOn();
    }
}

/// Every radar source is offered but the desktop's, which desktop sync takes over where it is.
bool radarSettingOffered(int type)
{
    return type != 4 || !CloudModuleHlp::isDesktopSyncSupported();
}

} // namespace

KOtherSettingsPageHandler::KOtherSettingsPageHandler(QObject* parent, KxWebViewAsynJSObject* jsObject)
    : KCloudSettingsApiHandler(parent, jsObject)
{
    narvbox::serveSwitchedOffNotice();
    KDrelUtil* util = KDrelUtil::instance();
    connect(util, &KDrelUtil::readMsgListArrived, this, &KOtherSettingsPageHandler::onReadMsgListArrived);
    connect(util, &KDrelUtil::userLoginStatusChange, this, [this](bool loggedIn) {
        if (loggedIn)
            m_userId = KDrelUtil::instance()->getUserId();
    });
    connect(NarvBoxRadarRouter::instance(), &NarvBoxRadarRouter::sigRadarSettingChange, this,
            &KOtherSettingsPageHandler::onRadarSettingChange);
    m_retryTimer.setSingleShot(true);
    m_retryTimer.setInterval(kSizeRetryMs);
    connect(&m_retryTimer, &QTimer::timeout, this, &KOtherSettingsPageHandler::onRetryGetCloudFileCacheSize);
    if (auto* api = qobject_cast<KNarvBoxCloudSettingsDlgJsApi*>(parent))
        connect(api, &KNarvBoxCloudSettingsDlgJsApi::sigNotifyShareAndSendChanged, this,
                &KOtherSettingsPageHandler::onNotifyShareAndSendChanged);
    if (KicWrapper* wrapper = KCoreApplication::getKicWrapper(); wrapper && wrapper->settings())
        connect(wrapper->settings(), &KicSettings::switchChanged, this, &KOtherSettingsPageHandler::onKicSwitchChange,
                Qt::UniqueConnection);
}

// ---- Requests of one entry

void KOtherSettingsPageHandler::askEntry(KxWebViewJSContext& context, const QString& method, const QString& entry,
                                         bool asFlag, const QVariantMap& entries)
{
    const auto call = acceptCall(context, true);
    if (!call)
        return;
    call->send(callObjRequest(method, entries),
               [entry, asFlag](const PageCall& call, bool ok, const DrelIpcResult& result) {
                   if (!succeeded(ok, result))
                       return call.answer(errorAnswer());
                   const QString text = replyEntry(result, entry.toStdString());
                   call.answer(answers::okResult({{entry, asFlag ? QJsonValue(flagOf(text)) : QJsonValue(text)}}));
               });
}

void KOtherSettingsPageHandler::setByteFlag(KxWebViewJSContext& context, const QString& method, const QString& entry)
{
    if (const auto call = acceptCall(context, false))
        callObjRequest(method, {{entry, byteFlag(call->flag(entry))}}).send();
}

// ---- Transfer notices

void KOtherSettingsPageHandler::getTransBubbleFrequncySettingsEnable(KxWebViewJSContext& context)
{
    context.setResult(answers::okResult({{"enable", false}}));
}

void KOtherSettingsPageHandler::getTransBubbleFrequncy(KxWebViewJSContext& context)
{
    askEntry(context, "getTransBubbleFrequncy", "frequncy", false, {{"userId", KDrelUtil::instance()->getUserId()}});
}

void KOtherSettingsPageHandler::setTransBubbleFrequncy(KxWebViewJSContext& context)
{
    const auto call = acceptCall(context, true);
    if (!call)
        return;
    call->send(callObjRequest("setTransBubbleFrequncy",
                              {{"userId", KDrelUtil::instance()->getUserId()}, {"frequncy", call->text("frequncy")}}),
               [](const PageCall& call, bool ok, const DrelIpcResult& result) {
                   call.answer(succeeded(ok, result) ? answers::okResult() : errorAnswer());
               });
}

// ---- The file manager's menu

void KOtherSettingsPageHandler::getRightMenuItemVisible(KxWebViewJSContext& context)
{
    const auto call = acceptCall(context, true);
    if (!call)
        return;
    call->send(callObjRequest("getRightMenuItemVisible",
                              {{"itemNames", variantListToJsonText(call->arguments().value("itemNames"))}}),
               this, &KOtherSettingsPageHandler::onGetRightMenuItemVisibleFinished);
}

void KOtherSettingsPageHandler::onGetRightMenuItemVisibleFinished(const PageCall& call, bool ok,
                                                                  const DrelIpcResult& result)
{
    if (!succeeded(ok, result))
        return call.answer(errorAnswer());
    QJsonObject items = JsonHelper::convertStringToQJson(replyEntry(result, "result"));
    for (const MenuItem& row : kMenuItems) {
        if (!items.contains(row.name))
            continue;
        const bool switchOn = narvbox::queryShellExtSwitch(row.switchKey);
        m_shellExtSwitches.insert(row.switchKey, switchOn);
        QJsonObject item = items.value(row.name).toObject();
        item.insert("visible", item.value("visible").toBool() && switchOn);
        items.insert(row.name, item);
    }
    call.answer(answers::okResult({{"result", items}}));
}

void KOtherSettingsPageHandler::setRightMenuItemVisible(KxWebViewJSContext& context)
{
    // The answer goes to the page function that the call names, or else comes at once.
    const auto call = acceptCall(context, !context.getValue("callback").toString().isEmpty());
    if (!call)
        return;
    const QString name = call->text("itemName");
    for (const MenuItem& row : kMenuItems) {
        if (row.guarded && name == QLatin1String(row.name) && !narvbox::queryShellExtSwitch(row.switchKey)) {
            callObjRequest("showKicSwitchMsgBox").send();
            return call->answer(errorAnswer());
        }
    }
    call->send(
        callObjRequest("setRightMenuItemVisible", {{"itemName", name}, {"visible", byteFlag(call->flag("visible"))}}),
        [](const PageCall& call, bool ok, const DrelIpcResult& result) {
            call.answer(succeeded(ok, result) ? answers::okResult() : errorAnswer());
        });
}

// ---- How Narvbox starts

void KOtherSettingsPageHandler::getOfficeAssistantAutoRunStatus(KxWebViewJSContext& context)
{
    askEntry(context, "getNarvBoxAutoRunStatus", "autoRun", true);
}

void KOtherSettingsPageHandler::setOfficeAssistantAutoRunStatus(KxWebViewJSContext& context)
{
    setByteFlag(context, "setNarvBoxAutoRunStatus", "autoRun");
}

void KOtherSettingsPageHandler::getOfficeAssistantMiniAutoRunEntryVisible(KxWebViewJSContext& context)
{
    context.setResult(answers::okResult({{"visible", false}}));
}

void KOtherSettingsPageHandler::getOfficeAssistantMiniAutoRunStatus(KxWebViewJSContext& context)
{
    askEntry(context, "getNarvBoxMiniAutoRunStatus", "autoRun", true);
}

void KOtherSettingsPageHandler::setOfficeAssistantMiniAutoRunStatus(KxWebViewJSContext& context)
{
    setByteFlag(context, "setNarvBoxMiniAutoRunStatus", "autoRun");
}

void KOtherSettingsPageHandler::getOfficeAssistantStartWithNarvStatus(KxWebViewJSContext& context)
{
    askEntry(context, "getNarvBoxStartWithNarv", "startWithNarv", true);
}

void KOtherSettingsPageHandler::setOfficeAssistantStartWithNarvStatus(KxWebViewJSContext& context)
{
    setByteFlag(context, "setNarvBoxStartWithNarv", "startWithNarv");
}

void KOtherSettingsPageHandler::getOfficeAssistantShortcutExist(KxWebViewJSContext& context)
{
    context.setResult(answers::okResult({{"exist", narvbox::NarvBoxHelper::desktopShortcutExists()}}));
}

void KOtherSettingsPageHandler::addOfficeAssistantShortcut(KxWebViewJSContext& context)
{
    context.setResult({{"callstatus", narvbox::NarvBoxHelper::createDesktopShortcut() ? "ok" : "error"}});
}

// ---- The radar's sources

void KOtherSettingsPageHandler::answerRadarItems(KxWebViewJSContext& context, bool settingOffered)
{
    const QJsonObject params = QJsonObject::fromVariantMap(context.getValue("params").toMap());
    QJsonObject items;
    for (const QJsonValue& name : params.value("itemNames").toArray()) {
        if (const RadarItem* item = radarItemNamed(name.toString()))
            items.insert(name.toString(), settingOffered ? radarSettingOffered(item->type) : radarSwitch(item->type));
    }
    context.setResult({{"callstatus", items.isEmpty() ? "error" : "ok"}, {"result", items}});
}

void KOtherSettingsPageHandler::getFileRadarSettingsEnable(KxWebViewJSContext& context)
{
    answerRadarItems(context, true);
}

void KOtherSettingsPageHandler::getFileRadarItemEnable(KxWebViewJSContext& context)
{
    answerRadarItems(context, false);
}

void KOtherSettingsPageHandler::setFileRadarItemEnable(KxWebViewJSContext& context)
{
    const QVariantMap arguments = parseContextArgs(context);
    const RadarItem* item = radarItemNamed(arguments.value("itemName").toString());
    if (!item)
        return context.setResult(errorAnswer());
    NarvBoxRadarRouter::instance()->setRadarSwitch(item->type, arguments.value("enable").toBool());
    context.setResult(answers::okResult());
}

void KOtherSettingsPageHandler::onKicSwitchChange()
{
    QMap<QString, bool> now;
    for (const MenuItem& row : kMenuItems)
        now.insert(row.switchKey, narvbox::queryShellExtSwitch(row.switchKey));
    // What the page was told stays as it was until it asks again: until then each change is told.
    if (now != m_shellExtSwitches)
        broadcastEvent("event.cloudsettings.rightMenuChanged");
}

void KOtherSettingsPageHandler::onRadarSettingChange(int type, bool on)
{
    for (const RadarItem& item : kRadarItems) {
        if (item.type == type)
            return broadcastEvent("event.cloudsettings.radarStatusChanged",
                                  answers::okResult({{"itemName", item.name}, {"enable", on}}));
    }
}

// ---- Messages

void KOtherSettingsPageHandler::getMessageFlickStatus(KxWebViewJSContext& context)
{
    askEntry(context, "getNarvBoxMessageFlickStatus", "messageflick", true);
}

void KOtherSettingsPageHandler::setMessageFlickStatus(KxWebViewJSContext& context)
{
    setByteFlag(context, "setNarvBoxMessageFlickStatus", "messageflick");
}

// ---- Share and send

QJsonObject KOtherSettingsPageHandler::shareAndSendInfo(bool on) const
{
    return answers::okResult({{"show", narvbox::NarvBoxHelper::isDragShareSettingShown()}, {"switch", on}});
}

void KOtherSettingsPageHandler::getShareAndSendInfo(KxWebViewJSContext& context)
{
    if (const auto call = acceptCall(context, true))
        call->answer(shareAndSendInfo(narvbox::NarvBoxHelper::isDragShareEngineEnabled()
                                      && narvbox::NarvBoxHelper::isDragShareSwitchNotLocal()));
}

void KOtherSettingsPageHandler::setShareAndSendInfo(KxWebViewJSContext& context)
{
    const bool on = parseContextArgs(context).value("switch").toBool();
    narvbox::postUsageEvent("narvsetting_imshare_click", {{"checkbox", on ? "check" : "clear"}});
    narvbox::NarvBoxHelper::setDragShareSwitch(on);
    context.setResult(answers::okResult());
}

void KOtherSettingsPageHandler::onNotifyShareAndSendChanged()
{
    broadcastEvent("event.cloudsettings.shareAndSendChanged",
                   shareAndSendInfo(narvbox::NarvBoxHelper::isDragShareEngineEnabled()
                                    && narvbox::NarvBoxHelper::isDragShareSwitchNotLocal()));
}

// ---- The service's news

void KOtherSettingsPageHandler::onReadMsgListArrived(const QMap<QString, QString>& message)
{
    const QString commandLine = message.value("commandline");
    const auto is = [&](const char* name) {
        return commandLine.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
    };
    if (is("notifyCacheFileClear"))
        broadcastEvent("event.cloudsettings.cacheFileClear");
    else if (is("notifyCloudFileCacheChanged"))
        broadcastEvent("event.cloudsettings.cacheChanged");
    else if (is("notifyNarvBoxMessageFlickStatusChanged"))
        broadcastEvent("event.cloudsettings.messageFlickChanged",
                       answers::okResult({{"result", QJsonObject{{"messageflick", message.value("messageflick")}}}}));
    else if (is("shareAndSendSwitch"))
        broadcastEvent("event.cloudsettings.shareAndSendChanged", shareAndSendInfo(flagOf(message.value("switch"))));
}
