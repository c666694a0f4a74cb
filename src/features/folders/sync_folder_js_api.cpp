#include "features/folders/sync_folder_js_api.h"

#include "cloudclient/cloud_file_proxy.h"
#include "cloudclient/drel_util.h"
#include "core/cloud_svr.h"
#include "core/core_base.h"
#include "core/helpers/switches.h"
#include "core/usage_event.h"
#include "features/folders/folder_page_facts.h"
#include "features/folders/sync_folder_action.h"
#include "features/folders/sync_folder_dialog.h"
#include "platform/runtime/json_helper.h"
#include "web/calls/page_call.h"

using PyraLiteUi::KDrelUtil;

namespace {

const char* const kFolderLists[] = {"localSyncFolderList", "cloudSyncFolderList", "dissociateSyncFolderList"};

int countOf(const QString& listText)
{
    const QJsonDocument list = QJsonDocument::fromJson(listText.toUtf8());
    return list.isArray() ? list.array().size() : 0;
}

bool isCompanyUser()
{
    return KDrelUtil::instance()->getCompanyId().toULongLong() != 0;
}

} // namespace

SyncFolderJsApi::SyncFolderJsApi(KxWebViewJsApiRunner* runner, SyncFolderCentralWidget* centralWidget)
    : narvboxCommonwebJsApi(runner)
    , m_userId(KDrelUtil::instance()->getUserId())
    , m_centralWidget(centralWidget)
    , m_closeRecords(m_userId)
{
    connect(KDrelUtil::instance(), &KDrelUtil::sigNotifyActionsMapDefault, this,
            &SyncFolderJsApi::slot_notifyActionsMapDefault);
    if (const NarvBoxCloudSvr* service = narvbox::cloudSvr())
        connect(service, &NarvBoxCloudSvr::signal_vipInfoChanged, this, &SyncFolderJsApi::onVipInfoChange);
    const KCloudFileProxy* files = KCloudFileProxy::instance();
    connect(files, &KCloudFileProxy::sigNotifyAddSyncFolder, this, &SyncFolderJsApi::onNotifyAddSyncFolder);
    connect(files, &KCloudFileProxy::sigNotifyCancelFolderSync, this, &SyncFolderJsApi::onNotifyCancelFolderSync);
    connect(files, &KCloudFileProxy::sigNotifySyncFolderChanged, this, &SyncFolderJsApi::onNotifySyncFolderChanged);
    connect(files, &KCloudFileProxy::sigNotifySyncFolderItemChange, this,
            &SyncFolderJsApi::onNotifySyncFolderItemChange);
}

void SyncFolderJsApi::onVipInfoChange(const QMap<QString, QString>& info)
{
    if (const QString text = folderpage::vipInfoEventText(info); !text.isEmpty())
        callbackToJS("onVipInfoChange", text);
}

void SyncFolderJsApi::getElidedText(KxWebViewJSContext& context)
{
    folderpage::answerElidedText(this, context);
}

void SyncFolderJsApi::getCurrentTime(KxWebViewJSContext& context)
{
    folderpage::answerCurrentTime(this, context);
}

void SyncFolderJsApi::getUserType(KxWebViewJSContext& context)
{
    PageCall(this, context).answer({{"userType", NarvBoxCloudSvr::userType()}});
}

void SyncFolderJsApi::getUserTypeList(KxWebViewJSContext& context)
{
    folderpage::answerUserTypeList(this, context);
}

void SyncFolderJsApi::enableShowEduPage(KxWebViewJSContext& context)
{
    PageCall(this, context).answer({{"result", true}});
}

void SyncFolderJsApi::getMachineInfo(KxWebViewJSContext& context)
{
    PageCall(this, context).answer({{"isLocalMachine", true}});
}

void SyncFolderJsApi::isCompanyAccount(KxWebViewJSContext& context)
{
    folderpage::answerIsCompanyAccount(this, context);
}

void SyncFolderJsApi::enableShowSyncFolderDetailInfo(KxWebViewJSContext& context)
{
    const NarvBoxCloudSvr* service = narvbox::cloudSvr();
    const bool enabled = narvbox::NarvBoxHelper::isSupportShowSyncFolderDetailInfo() && service
                         && service->isFeatureSupported("support_syncfolder_detail");
    PageCall(this, context).answer({{"result", enabled}});
}

void SyncFolderJsApi::getSyncPageFlag(KxWebViewJSContext& context)
{
    PageCall(this, context).answer({{"pageFlag", m_centralWidget ? m_centralWidget->pageFlag() : QString()}});
}

void SyncFolderJsApi::getSyncFolderList(KxWebViewJSContext& context)
{
    const auto call = PageCall::accept(this, context, {.signedIn = true});
    if (call)
        call->send(genericRequest("getSyncFolderList", {{"userID", KDrelUtil::instance()->getUserId()}}), this,
                   &SyncFolderJsApi::onSyncFolderList);
}

void SyncFolderJsApi::onSyncFolderList(const PageCall& call, bool ok, const DrelIpcResult& result)
{
    if (!succeeded(ok, result))
        return call.answer(answers::ipcErrorResult(result.state));

    QJsonObject answer;
    QList<int> counts;
    for (const char* key : kFolderLists) {
        const auto entry = result.resultMap.find(key);
        const QString text = entry == result.resultMap.end() ? QString() : QString::fromStdString(entry->second);
        if (entry != result.resultMap.end())
            answer.insert(key, text);
        counts << countOf(text);
    }
    if (result.resultMap.count("recommendedDownloadPath"))
        answer.insert("recommendedDownloadPath", replyEntry(result, "recommendedDownloadPath"));
    call.answer(answers::okResult(answer));

    narvbox::postUsageEvent("cloud_yunpan_syncfolder_managepage",
                            {{"page_type", "independence"},
                             {"total_folder_count", QString::number(counts[0] + counts[1] + counts[2])},
                             {"tosyn_folder_count", QString::number(counts[0])},
                             {"alreadysyn_folder_count", QString::number(counts[1])},
                             {"synerror_folder_count", QString::number(counts[2])},
                             {"user_type", isCompanyUser() ? "company" : "personal"}});
}

void SyncFolderJsApi::getLastChangeFolderInfo(KxWebViewJSContext& context)
{
    PageCall(this, context).answer({{"id", m_lastAddedFolder.id}, {"localPath", m_lastAddedFolder.localPath}});
}

void SyncFolderJsApi::recordUserCloseBar(KxWebViewJSContext& context)
{
    if (const auto call = PageCall::withArguments(this, context)) {
        m_closeRecords.recordBarClose(call->text("restDay").toInt());
        call->answer({{"callstatus", "success"}, {"errormsg", "none"}});
    }
}

void SyncFolderJsApi::getUserCloseBarInfo(KxWebViewJSContext& context)
{
    PageCall(this, context).answer({{"expireDate", m_closeRecords.barDate()}});
}

void SyncFolderJsApi::recordUserCloseInfo(KxWebViewJSContext&)
{
    m_closeRecords.recordNoticeClose();
}

void SyncFolderJsApi::getUserCloseInfo(KxWebViewJSContext& context)
{
    PageCall(this, context)
        .answer({{"closeDate", m_closeRecords.closeDate()}, {"closeTimes", m_closeRecords.closeCount()}});
}

void SyncFolderJsApi::notify(const QString& event, const QVariantMap& payload)
{
    callbackToJS(event, formatResult(payload));
}

void SyncFolderJsApi::onNotifyAddSyncFolder(const KSyncFolderInfo& folder)
{
    m_lastAddedFolder = folder;
    notify("notifySyncFolderListChange", {{"success", true}});
}

void SyncFolderJsApi::onNotifyCancelFolderSync()
{
    notify("notifySyncFolderListChange", {{"success", true}});
}

void SyncFolderJsApi::onNotifySyncFolderChanged()
{
    notify("notifySyncFolderStatusChange", {{"success", false}});
}

void SyncFolderJsApi::onNotifySyncFolderItemChange()
{
    notify("notifySyncFolderStatusChange", {{"success", true}});
}

void SyncFolderJsApi::slot_notifyActionsMapDefault(const QMap<QString, QString>& actions)
{
    const QString type = actions.value("type");
    if (type == "notifyAddSyncFolder")
        onNotifyAddSyncFolder(KSyncFolderInfo::fromActionsMap(actions));
    else if (type == "notifyCancelFolderSync")
        onNotifyCancelFolderSync();
    else if (type == "notifySyncFolderChanged")
        onNotifySyncFolderChanged();
    else if (type == "notifySyncFolderItemChange")
        onNotifySyncFolderItemChange();
    else if (type == "notifySyncFolderDetailChange")
        onNotifySyncFolderDetailChange(actions);
}

void SyncFolderJsApi::onNotifySyncFolderDetailChange(const QMap<QString, QString>& actions)
{
    QJsonObject detail = JsonHelper::convertStringToQJson(actions.value("detailInfo"));
    if (detail.isEmpty())
        return;
    detail.insert("localPath", syncfolder::decodePushedPath(detail.value("localPath").toString()));
    QVariantMap payload = detail.toVariantMap();
    payload.insert("success", true);
    notify("syncFolderStatusChange", payload);
}

void SyncFolderJsApi::onUpdatePageFlag(const QString& flag)
{
    notify("notifyUpdatePageFlag", {{"pageFlag", flag}});
}
