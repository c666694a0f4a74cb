// The settings view's cloud-file cache: where it lies, how large it is, clearing it and choosing another folder.
#include "cloudclient/drel_util.h"
#include "core/core_base.h"
#include "core/helpers/cloud_roots.h"
#include "core/main_window_base.h"
#include "core/protocol_links.h"
#include "platform/runtime/json_helper.h"
#include "platform/runtime/process.h"
#include "syncassistant/page_log.h"
#include "syncassistant/settings/setting_handler.h"
#include "web/calls/page_call.h"

using PyraLiteUi::KDrelUtil;

namespace narvbox {

namespace {

/// The service has not read what it knows of its files yet: the size is asked for again a little later.
const char kMetaDataUnloaded[] = "MetaData_Unload";
constexpr int kMaxCacheSizeRetries = 3;

} // namespace

void KSyncAssistantSettingHandler::getCloudFileCachePath(KxWebViewJSContext& context)
{
    PageCall call(this, context);
    if (!narvbox::cloudSvr())
        return call.answer(QJsonObject{{"callstatus", "error"}});
    const QString root = narvbox::NarvBoxHelper::cacheFolder();
    call.answer(QJsonObject{{"callstatus", root.isEmpty() ? "error" : "ok"}, {"path", root}});
}

void KSyncAssistantSettingHandler::changeCacheFolderPath(KxWebViewJSContext& context)
{
    PageCall call(this, context);
    if (!narvbox::cloudSvr())
        return call.answer(QJsonObject{{"callstatus", "error"}});
    const KDrelUtil* util = KDrelUtil::instance();
    const QString userId = util->isLogined() ? util->getUserId() : QString();
    if (userId.isEmpty())
        return call.answer(answers::noLoginResult());
    const QWidget* window = narvbox::mainWindow();
    const QString link = ProtocolLinkHlp::cacheFolderLink(userId, window ? quint64(window->winId()) : 0);
    // The page hears when no dialog could come: a refused link is no change of folder under way.
    const bool opened =
        qzr::ksafe::KProcess::checkUrl(link)
        && ProtocolLinkHlp::openLink(link, "narvbox::KSyncAssistantSettingHandler::changeCacheFolderPath");
    call.answer(opened ? answers::okResult() : answers::errorResult("the folder dialog could not be opened"));
}

void KSyncAssistantSettingHandler::getCloudFileCacheSize(KxWebViewJSContext& context)
{
    m_cacheSizeRetryTimer.stop();
    m_cacheSizeCall.reset();
    const auto call = acceptRequest(context);
    if (call)
        sendCacheSize(*call);
}

void KSyncAssistantSettingHandler::sendCacheSize(const PageCall& call)
{
    call.send(callObjRequest("getCloudFileCacheSize", {{"userId", KDrelUtil::instance()->getUserId()}}), this,
              &KSyncAssistantSettingHandler::onGetCloudFileCacheSizeFinished);
}

void KSyncAssistantSettingHandler::onGetCloudFileCacheSizeFinished(const PageCall& call, bool ok,
                                                                   const DrelIpcResult& result)
{
    if (succeeded(ok, result)) {
        bool number = false;
        const qint64 size = replyEntry(result, "size").toLongLong(&number);
        return call.answer(answers::okResult({{"size", number ? size : 0}}));
    }
    if (replyEntry(result, "error_msg") == QLatin1String(kMetaDataUnloaded)
        && m_cacheSizeRetries++ < kMaxCacheSizeRetries) {
        m_cacheSizeCall = call;
        return m_cacheSizeRetryTimer.start();
    }
    const QJsonObject failure = answers::ipcErrorResult(result.state);
    logHandler("onGetCloudFileCacheSizeFinished", JsonHelper::convertQJsonToString(failure));
    call.answer(failure);
}

void KSyncAssistantSettingHandler::onRetryGetCloudFileCacheSize()
{
    const std::optional<PageCall> call = std::exchange(m_cacheSizeCall, std::nullopt);
    if (!call)
        return;
    if (!narvbox::cloudSvr())
        return call->answer(QJsonObject{{"callstatus", "error"}});
    sendCacheSize(*call);
}

void KSyncAssistantSettingHandler::clearCloudFileCache(KxWebViewJSContext& context)
{
    sendWithoutReply(context, callObjRequest("clearCloudFileCache", {{"userId", KDrelUtil::instance()->getUserId()}}),
                     answers::okResult());
}

} // namespace narvbox
