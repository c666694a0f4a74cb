#include "features/folders/sync_folder_detail_js_api.h"

#include "cloudclient/drel_util.h"
#include "core/core_base.h"
#include "features/folders/folder_page_facts.h"
#include "features/folders/sync_folder_action.h"
#include "features/folders/sync_folder_detail_page.h"
#include "platform/runtime/json_helper.h"
#include "web/calls/page_call.h"
#include "web/schemes/resource_handler.h"

using PyraLiteUi::KDrelUtil;

namespace {

QString comparablePath(const QString& path)
{
    return QDir::toNativeSeparators(path).toLower();
}

SyncFolderDetailJsApi::MainWinHandlerMaker& mainWinHandlerMaker()
{
    static SyncFolderDetailJsApi::MainWinHandlerMaker maker;
    return maker;
}

} // namespace

void SyncFolderDetailJsApi::setMainWinHandlerMaker(MainWinHandlerMaker maker)
{
    mainWinHandlerMaker() = std::move(maker);
}

SyncFolderDetailJsApi::SyncFolderDetailJsApi(SyncFolderDetailPage* window, KxWebViewJsApiRunner* runner)
    : narvboxCommonwebJsApi(runner)
    , m_window(window)
{
    connect(KDrelUtil::instance(), &KDrelUtil::sigNotifyActionsMapDefault, this,
            &SyncFolderDetailJsApi::slot_notifyActionsMapDefault);
}

void SyncFolderDetailJsApi::initHandlers()
{
    if (!isHandlersValid()) {
        if (const MainWinHandlerMaker& make = mainWinHandlerMaker())
            m_mainWinHandler = make(this, m_window);
        setHandler("narvbox.resource", new NarvboxWebResourceHandler(this, container(), this));
        if (m_mainWinHandler)
            setHandler("syncAssist.mainwin", m_mainWinHandler);
    }
    narvboxCommonwebJsApi::initHandlers();
}

void SyncFolderDetailJsApi::setDetailParams(const QVariantMap& params)
{
    if (params.isEmpty())
        return;
    m_localPath.clear();
    m_fileName = params.value("fileName").toString();
    m_fileId = params.value("fileId").toString();
    m_groupId = params.value("groupId").toString();
    notifyWebEvent("syncFolderInfoChange",
                   QJsonObject{{"fileName", m_fileName}, {"fileId", m_fileId}, {"groupId", m_groupId}});
}

void SyncFolderDetailJsApi::notifyWebEvent(const QString& notifyType, const QJsonValue& notifyData)
{
    if (eventHandler())
        raiseEvent("SyncFolderDetail.Event.Notify",
                   QJsonObject{{"notifyType", notifyType}, {"notifyData", notifyData}});
}

void SyncFolderDetailJsApi::getSyncFolderDetailInfo(KxWebViewJSContext& context)
{
    if (context.getValue("callback").toString().isEmpty())
        return PageCall(this, context).answer(answers::inputJsonInvalidResult());
    const auto call = PageCall::withCallback(this, context);
    if (!call)
        return;
    if (!narvbox::cloudSvr())
        return call->answer(answers::errorResult("internal error"));
    const QString userId = KDrelUtil::instance()->getUserId();
    if (userId.isEmpty())
        return call->answer(answers::errorResult("userId is empty"));
    call->send(genericRequest("getSyncFolderDetailInfo", {{"userId", userId}, {"fileId", call->text("fileId")}}), this,
               &SyncFolderDetailJsApi::onGetSyncFolderDetailInfo);
}

void SyncFolderDetailJsApi::onGetSyncFolderDetailInfo(const PageCall& call, bool ok, const DrelIpcResult& result)
{
    if (!succeeded(ok, result))
        return call.answer(answers::ipcErrorResult(result.state));
    const QString text = replyEntry(result, "detailInfo");
    if (text.isEmpty())
        return call.answer(answers::errorResult("detail info empty"));
    const QJsonObject detail = JsonHelper::convertStringToQJson(text);
    if (detail.isEmpty())
        return call.answer(answers::errorResult("detail info parse error"));
    m_localPath = detail.value("localPath").toString();
    call.answer(answers::okResult(detail));
}

void SyncFolderDetailJsApi::doSyncFolderAction(KxWebViewJSContext& context)
{
    syncfolder::doSyncFolderAction(this, context);
}

void SyncFolderDetailJsApi::getElidedText(KxWebViewJSContext& context)
{
    folderpage::answerElidedText(this, context);
}

void SyncFolderDetailJsApi::isCompanyAccount(KxWebViewJSContext& context)
{
    folderpage::answerIsCompanyAccount(this, context);
}

void SyncFolderDetailJsApi::slot_notifyActionsMapDefault(const QMap<QString, QString>& actions)
{
    const QString type = actions.value("type");
    if (type == "notifySyncFolderDetailChange")
        onDetailChange(actions.value("detailInfo"));
    else if (type == "notifyCancelFolderSync")
        onCancelFolderSync(actions.value("cancelPath"));
}

void SyncFolderDetailJsApi::onDetailChange(const QString& detailText)
{
    QJsonObject detail = JsonHelper::convertStringToQJson(detailText);
    if (detail.isEmpty() || detail.value("fileId").toVariant().toString() != m_fileId)
        return;
    m_localPath = syncfolder::decodePushedPath(detail.value("localPath").toString());
    detail.insert("localPath", m_localPath);
    notifyWebEvent("syncFolderStatusChange", detail);
}

void SyncFolderDetailJsApi::onCancelFolderSync(const QString& cancelPath)
{
    const QString path = syncfolder::decodePushedPath(cancelPath);
    if (!path.isEmpty() && !m_localPath.isEmpty() && comparablePath(path) == comparablePath(m_localPath))
        emit sig_closeWindow();
}
