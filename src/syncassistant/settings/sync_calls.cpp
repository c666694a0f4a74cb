// The settings view's sync behaviour: cloud sync with its upload control, the scene, the upload tip, the reminders
// before deletes, and which of the view's entries are offered.
#include "cloudclient/drel_util.h"
#include "core/cloud_svr.h"
#include "core/core_base.h"
#include "core/helpers/cloud_module_settings.h"
#include "core/helpers/cloud_node_names.h"
#include "core/helpers/preferences.h"
#include "core/helpers/switches.h"
#include "core/main_window_base.h"
#include "core/settings/local_config_backup.h"
#include "core/settings/sync_assistant.h"
#include "core/usage_event.h"
#include "features/conflict/cloud_sync_retain_dlg.h"
#include "platform/runtime/json_helper.h"
#include "platform/runtime/kcc.h"
#include "platform/runtime/product.h"
#include "platform/runtime/remote_config.h"
#include "platform/ui/os_version.h"
#include "syncassistant/page_log.h"
#include "syncassistant/settings/setting_handler.h"
#include "uikit/draw/draw_helper.h"
#include "web/calls/page_call.h"

using PyraLiteUi::KDrelUtil;
namespace Draw = PyraLiteUi::KDrawHelper;

namespace narvbox {

namespace {

// One name serves the retain dialog, the mode change and the usage event's scene, so all three
// report the same source.
const char kRetainSource[] = "yunpan_tray";
// This key and the next two are used with userOptions(), so each account has its own upload tip
// state.
const char kUploadTipKey[] = "narvoffice/plugins/quenlo/loadtamsel/loadtamseldirectly";
const char kUploadTipSetByUserKey[] = "narvoffice/plugins/quenlo/loadtamsel/setbyuser";
const char kUploadTipConfigIdKey[] = "narvoffice/plugins/quenlo/loadtamsel/vltconfigid";
/// The copy texts of the upload tip as they first came, for every account.
const char kCopyTextsKey[] = "narvoffice/plugins/quenlo/loadtamsel/copywriting";
// The getter and the setter must pass this key together with the backup name below, so that both
// work on the same entry.
const char kLocalDeleteReminderKey[] = "narvoffice/plugins/drel/LocalDeleteReminder";
const char kLocalDeleteReminderBackup[] = "deleteTip";
/// The cloud tree's node of synchronised documents, whose name the view takes for its title.
constexpr int kSyncNodeType = 105;
/// The first system version on which a sync folder can be added from the view.
constexpr int kAddSyncFolderOSVersion = 33;
constexpr qint64 kCopyTextProject = 60;
constexpr qint64 kCopyTextGroup = 65998;
constexpr int kCopyTextProjectType = 0;

// The numbers leave the program: the page receives them from getSceneModel and sends them to
// setSceneModel, and the service gets them in the switch request. They must keep their values.
enum SceneModel { MainWindow = 0, SyncAssistant = 1 };

QString userId()
{
    return KDrelUtil::instance()->getUserId();
}

// The account is looked up on each call, so reads and writes follow a change of user.
qzr::kcc::Options userOptions()
{
    return {KDrelUtil::instance()->getUserId()};
}

bool deleteNotifyEnabled()
{
    // The switch is asked for once, at the first call, and the result holds until the program
    // ends. A change of the switch in between has no effect here.
    static const bool enabled = qzr::product::getFuncSwitchState("enableDeleteNotify", true);
    return enabled;
}

/// A copy text in the person's language, or else the plain one that a group may have instead.
QString copyText(const QVariantMap& texts, const QString& key)
{
    // Only real strings count. A number, a list or a missing entry gives an empty text instead of
    // being converted, which lets the fallback below take over.
    const auto textAt = [&](const QString& name) {
        const QVariant value = texts.value(name);
        return value.userType() == QMetaType::QString ? value.toString() : QString();
    };
    // For the key "title", the field named for the current language is tried first, and "title"
    // itself only if that one is missing or empty. If both are, the result is empty and the caller
    // leaves the text out.
    const QString local = textAt(KVltcomb::i18nFieldName(key));
    return local.isEmpty() ? textAt(key) : local;
}

} // namespace

void KSyncAssistantSettingHandler::getSyncConfigInfo(KxWebViewJSContext& context)
{
    // Without an accepted call nothing is sent to the service.
    const auto call = acceptRequest(context);
    if (!call)
        return;
    call->send(genericRequest("syncAssistantGetConfigInfo", {{"userId", userId()}}),
               [](const PageCall& call, bool ok, const DrelIpcResult& result) {
                   // A failed request and a failure reported in the reply are treated alike: the
                   // page gets the same object that goes to the log.
                   if (!succeeded(ok, result)) {
                       const QJsonObject failure = answers::ipcErrorResult(result.state);
                       logHandler("onSyncAssistantGetConfigInfo", JsonHelper::convertQJsonToString(failure));
                       return call.answer(failure);
                   }
                   QJsonObject answer = answers::okResult();
                   // The count is passed on only if the service sent it, so the page can tell a
                   // missing limit from a limit of zero.
                   if (result.resultMap.contains("maxPageDataCount"))
                       answer.insert("maxPageDataCount", replyEntry(result, "maxPageDataCount"));
                   call.answer(answer);
               });
}

void KSyncAssistantSettingHandler::getCloudFileSyncStatus(KxWebViewJSContext& context)
{
    PageCall call(this, context);
    // Without the service object nobody would run the callback below, so the page gets its error
    // at once.
    NarvBoxCloudSvr* service = narvbox::cloudSvr();
    if (!service)
        return call.answer(QJsonObject{{"callstatus", "error"}});
    // A page opened as the program starts may ask before the service has told who is signed in.
    service->whenGreeted(this, [call] {
        // The login is read inside the callback, not before it, because it may be unknown until
        // the service has greeted. The lambda holds its own copy of the call, as this method may
        // have returned by then.
        const KDrelIpcLoginCache login = narvbox::loginInfo();
        if (!login.loggedIn)
            return call.answer(answers::noLoginResult());
        // Only the mode "auto" counts as on; any other text, an empty one included, is shown as
        // off.
        call.answer(
            answers::okResult({{"autoSync", login.syncMode == "auto"}, {"fileUploadControl", fileUploadControl()}}));
    });
}

void KSyncAssistantSettingHandler::setCloudFileSyncStatus(KxWebViewJSContext& context)
{
    const bool autoSync = parseContextArgs(context).value("autoSync").toBool();
    KDrelUtil* util = KDrelUtil::instance();
    // Only switching off needs the person's consent; switching on goes straight to the mode
    // change.
    if (!autoSync) {
        KCommonCloudSyncRetainDlg dialog(narvbox::mainWindow(), kRetainSource);
        dialog.setIcons(Draw::loadIcon("close_normal;close_active;close_select"), Draw::loadIcon("sync_warn_shape"),
                        Draw::loadIcon("sync_ellipse"), Draw::loadIcon("cloudsync_retaindlg_feedback"));
        // exec() blocks here until the dialog closes. Anything but CloseSync, such as dismissing
        // the dialog, keeps sync on: the mode is set to true again so that it is announced, and no
        // usage event is posted here.
        if (dialog.exec() != KCommonCloudSyncRetainDlg::CloseSync) {
            // The page's switch springs back with the mode that the service then announces.
            util->changeRoamingMode(true, kRetainSource);
            return;
        }
    }
    util->changeRoamingMode(autoSync, kRetainSource);
    // The mode has already been changed at this point; this return only leaves out the usage
    // event, when sync is switched on in storage mode 1. Switching off is reported in each storage
    // mode.
    if (narvbox::cloudSvr() && narvbox::loginInfo().storageMode == 1 && autoSync)
        return;
    const QString accountType = KCommonCloudSyncRetainDlg::accountType();
    // The status before is taken as the opposite of the new one, not read from the service:
    // switching on reports "0" to "1", switching off "1" to "0".
    narvbox::postUsageEvent("cloud_roaming_switch", {{"account_type", accountType},
                                                     {"before_status", autoSync ? "0" : "1"},
                                                     {"status", autoSync ? "1" : "0"},
                                                     {"report_scene", "switch"},
                                                     {"scene", kRetainSource}});
}

void KSyncAssistantSettingHandler::getCloudFileSyncTitle(KxWebViewJSContext& context)
{
    // An empty name is the only sign that the node could not be named. The status is then "error",
    // and the title is still in the answer as an empty string.
    const QString title = CloudModuleHlp::cloudNodeName(kSyncNodeType);
    PageCall(this, context).answer(QJsonObject{{"callstatus", title.isEmpty() ? "error" : "ok"}, {"title", title}});
}

void KSyncAssistantSettingHandler::getSceneModel(KxWebViewJSContext& context)
{
    // The answer is fixed, since the page that asks belongs to the compact window.
    PageCall(this, context).answer(QJsonObject{{"sceneModel", SceneModel::SyncAssistant}});
}

void KSyncAssistantSettingHandler::setSceneModel(KxWebViewJSContext& context)
{
    const QVariantMap params = parseContextArgs(context).value("params").toMap();
    // The check is needed because a missing number reads as 0, which is MainWindow: without it, a
    // call with no model would switch the mode.
    if (!params.contains("sceneModel"))
        return logHandler("setSceneModel", "invalid params");
    const int model = params.value("sceneModel").toInt();
    // Only the way out of the compact mode is offered here. A request for model 1 is logged as
    // "model=1" and goes no further.
    if (model != SceneModel::MainWindow)
        return logHandler("setSceneModel", QString("model=%1").arg(model));
    // The event is posted before the service is asked, so it counts the clicks, including those
    // whose switch then fails.
    narvbox::postUsageEvent("cloud_syncbox_window", {{"click", "deskapp"}});
    narv::drel::SwitchSceneModelArg argument;
    argument.model = model;
    // Once the choice is kept, the windows of the compact mode close, and the person is told what comes next.
    PageCall(this, context)
        .send(typedRequest("switchSceneModel", argument),
              [](const PageCall& call, bool ok, const StatusResult& result) {
                  // The page hears the outcome in both cases, and before the command below starts
                  // to close windows. On failure the method ends there and the mode stays as it
                  // is.
                  call.answerStatus(ok, result);
                  if (!succeeded(ok, result))
                      return;
                  if (NarvBoxCoreBase* core = NarvBoxCoreBase::instance())
                      core->handleCommandLine("/action=switchSceneModel", false);
              });
}

void KSyncAssistantSettingHandler::isShowUploadProgressTip(KxWebViewJSContext& context)
{
    // The tip is shown unless this account has a stored choice against it: the default is true.
    PageCall(this, context)
        .answer(QJsonObject{{"show", qzr::kcc::flushRead(kUploadTipKey, true, userOptions()).toBool()}});
}

void KSyncAssistantSettingHandler::setShowUploadProgressTip(KxWebViewJSContext& context)
{
    const QVariantMap params = parseContextArgs(context).value("params").toMap();
    // A missing "show" would read as false and be stored as the person's own choice, so such a
    // call is turned away first.
    if (!params.contains("show"))
        return logHandler("setShowUploadProgressTip", "invalid params");
    const bool show = params.value("show").toBool();
    // The mark is set on each valid call, even if the value stays the same: it records that the
    // person chose, while the next line records what.
    qzr::kcc::flushWrite(kUploadTipSetByUserKey, true, userOptions());
    qzr::kcc::flushWrite(kUploadTipKey, show, userOptions());
    // The id is only read here, for the usage event; it is empty if none has been stored for this
    // account.
    const QString configId = qzr::kcc::flushRead(kUploadTipConfigIdKey, QString(), userOptions()).toString();
    narvbox::postUsageEvent("cloud_syncbox_settings", {{"company_id", KDrelUtil::instance()->getCompanyId()},
                                                       {"button_name", "upload_prompt_status"},
                                                       {"palvane_config_id", configId},
                                                       {"entrance", "syncbox"},
                                                       {"action", "click"},
                                                       {"operate", show ? "on" : "off"}});
}

void KSyncAssistantSettingHandler::getLocalDeleteReminderEnable(KxWebViewJSContext& context)
{
    // This tells whether the product offers the reminder at all; the person's own choice comes
    // from getLocalDeleteReminderStatus.
    PageCall(this, context).answer(answers::okResult({{"enable", deleteNotifyEnabled()}}));
}

void KSyncAssistantSettingHandler::getLocalDeleteReminderStatus(KxWebViewJSContext& context)
{
    // Where the system's delete confirmation can be queried and is off, the reminder counts as off
    // whatever is stored: a stored true still gives enable = false. Where it cannot be queried,
    // the stored value alone decides, and it is true by default.
    const bool confirmationOff =
        NarvBoxHelper::isSupportShowDeleteConfirmDialogV3() && !NarvBoxHelper::isShowDeleteConfirmDialog();
    const bool enable =
        !confirmationOff
        && m_configBackup->readConfig(kLocalDeleteReminderKey, true, kLocalDeleteReminderBackup).toBool();
    PageCall(this, context).answer(answers::okResult({{"enable", enable}}));
}

void KSyncAssistantSettingHandler::setLocalDeleteReminderStatus(KxWebViewJSContext& context)
{
    const bool enable = parseContextArgs(context).value("enable").toBool();
    // Both places are written because the getter needs both to be on. With only the stored value
    // set to true, a confirmation that is off would make the switch read as off again.
    if (NarvBoxHelper::isSupportShowDeleteConfirmDialogV3())
        NarvBoxHelper::setShowDeleteConfirmDialog(enable);
    m_configBackup->writeConfig(kLocalDeleteReminderKey, enable, kLocalDeleteReminderBackup);
    PageCall(this, context).answer(answers::okResult());
}

void KSyncAssistantSettingHandler::getLocalSyncFolderDeleteReminderStatus(KxWebViewJSContext& context)
{
    const bool enable = QVariant(settings::syncFolderDeleteReminder.value()).toBool();
    PageCall(this, context).answer(answers::okResult({{"enable", enable}}));
}

void KSyncAssistantSettingHandler::setLocalSyncFolderDeleteReminderStatus(KxWebViewJSContext& context)
{
    const bool enable = parseContextArgs(context).value("enable").toBool();
    // The words match what the getter turns into a bool, and the sense is direct, unlike the tray
    // icon's setting, which stores the opposite.
    settings::syncFolderDeleteReminder.set(enable ? "true" : "false");
    PageCall(this, context).answer(answers::okResult());
}

void KSyncAssistantSettingHandler::supportToDeleteFileWidget(KxWebViewJSContext& context)
{
    forwardFlag(context, callObjRequest("supportToDeleteFileWidget"), "onSupportToDeleteFileWidget", "result",
                "result");
}

void KSyncAssistantSettingHandler::getToDeleteFileSwitchStatus(KxWebViewJSContext& context)
{
    forwardFlag(context, callObjRequest("getToDeleteFileSwitchStatus"), "onGetToDeleteFileSwitchStatus", "result",
                "result");
}

void KSyncAssistantSettingHandler::setToDeleteFileSwitchStatus(KxWebViewJSContext& context)
{
    const bool status = parseContextArgs(context).value("status").toBool();
    // This request takes the words "true" and "false", not the one-character flags that the start
    // options use.
    sendWithoutReply(context, callObjRequest("setToDeleteFileSwitchStatus", {{"status", status ? "true" : "false"}}));
}

void KSyncAssistantSettingHandler::getAddSyncFolderDlgEnable(KxWebViewJSContext& context)
{
    // The bound is inclusive: version 33 gets the entry, version 32 does not.
    PageCall(this, context).answer(answers::okResult({{"enable", zoreroz::getOSVersion() >= kAddSyncFolderOSVersion}}));
}

void KSyncAssistantSettingHandler::getDesktopFileSyncEnable(KxWebViewJSContext& context)
{
    PageCall(this, context).answer(answers::okResult({{"enable", CloudModuleHlp::isDesktopSyncSupported()}}));
}

void KSyncAssistantSettingHandler::getCompanySyncFolderEnable(KxWebViewJSContext& context)
{
    PageCall(this, context)
        .answer(QJsonObject{{"companySyncFolderEnable", NarvBoxHelper::isLiteFeatureSupported32768()}});
}

void KSyncAssistantSettingHandler::getLoadTamselCopywriting(KxWebViewJSContext& context)
{
    PageCall call(this, context);
    KVltcomb* remote = KVltcomb::getInstance();
    QJsonObject answer;
    // Without the remote configuration there is nothing to fetch or translate with, so the page
    // gets an empty object and must do without the texts.
    if (!remote) {
        call.answer(answer);
        return;
    }
    // Once kept, the texts stay as they first came, whatever the group says later.
    QVariantMap texts = qzr::kcc::value(kCopyTextsKey).toMap();
    // This is settled before the fetch fills the map, because the loop below needs to know where
    // the texts came from, not whether there are any now.
    const bool cached = !texts.isEmpty();
    if (!cached) {
        // The whole map is kept, with its fields for other languages, so a later change of
        // language can pick another text from it. An empty result is not stored, so the next call
        // asks the group again.
        texts = remote->getMostApplicableGroupConfig(kCopyTextProject, kCopyTextGroup).toVariantMap();
        if (!texts.isEmpty())
            qzr::kcc::flushWrite(kCopyTextsKey, texts);
    }
    for (const char* key : {"title", "desc"}) {
        const QString text = copyText(texts, key);
        // A text that is missing is left out of the answer instead of being sent empty; the other
        // one is still delivered.
        if (text.isEmpty())
            continue;
        // Kept texts are looked up in the translation cache. Fresh ones are first entered there
        // and then translated, which prepares the lookup for later calls. All three calls must use
        // the same project type.
        if (cached) {
            answer.insert(key, remote->getI18nCacheFromConfigCenter(text, kCopyTextProjectType));
        } else {
            remote->setI18nCacheToConfigCenter(text, kCopyTextProjectType);
            answer.insert(key, remote->translateContext(text, kCopyTextProjectType));
        }
    }
    call.answer(answer);
}

} // namespace narvbox
