// The cache of cloud files, as the other-settings section shows it: its place, its size, clearing it, moving it.
#include "cloudclient/drel_util.h"
#include "core/core_base.h"
#include "core/helpers/cloud_roots.h"
#include "core/main_window_base.h"
#include "core/protocol_links.h"
#include "features/settings/other_settings_page_handler.h"

using PyraLiteUi::KDrelUtil;

namespace {

/// The service's word for a cache whose records are still being read.
const QString kNotReadYet = QStringLiteral("MetaData_Unload");

} // namespace

void KOtherSettingsPageHandler::getCloudFileCachePath(KxWebViewJSContext& context)
{
    const auto call = acceptCall(context, false);
    if (!call)
        return;
    const QString path = narvbox::NarvBoxHelper::cacheFolder();
    call->answer({{"callstatus", path.isEmpty() ? "error" : "ok"}, {"path", path}});
}

void KOtherSettingsPageHandler::getCloudFileCacheSize(KxWebViewJSContext& context)
{
    // A new query takes the place of one that waits for its retry, which then hears that it failed.
    m_retryTimer.stop();
    m_retryCount = 0;
    if (m_waitingContext)
        std::exchange(m_waitingContext, std::nullopt)->answer(errorAnswer());
    if (const auto call = acceptCall(context, true))
        sendCacheSize(*call);
}

void KOtherSettingsPageHandler::sendCacheSize(const PageCall& call)
{
    call.send(callObjRequest("getCloudFileCacheSize", {{"userId", KDrelUtil::instance()->getUserId()}}), this,
              &KOtherSettingsPageHandler::onGetCloudFileCacheSizeFinished);
}

void KOtherSettingsPageHandler::onGetCloudFileCacheSizeFinished(const PageCall& call, bool ok,
                                                                const DrelIpcResult& result)
{
    if (succeeded(ok, result))
        return call.answer(answers::okResult({{"size", numberOf(replyEntry(result, "size"))}}));
    if (replyEntry(result, "error_msg") == kNotReadYet && m_retryCount < kSizeRetries) {
        ++m_retryCount;
        if (m_waitingContext)
            std::exchange(m_waitingContext, call)->answer(errorAnswer());
        else
            m_waitingContext = call;
        m_retryTimer.start();
        return;
    }
    call.answer(errorAnswer());
}

void KOtherSettingsPageHandler::onRetryGetCloudFileCacheSize()
{
    if (!m_waitingContext)
        return;
    const PageCall call = *std::exchange(m_waitingContext, std::nullopt);
    if (!narvbox::cloudSvr())
        return call.answer(errorAnswer());
    sendCacheSize(call);
}

void KOtherSettingsPageHandler::getUncleanedFileCacheSize(KxWebViewJSContext& context)
{
    const auto call = acceptCall(context, true);
    if (!call)
        return;
    call->send(callObjRequest("getUncleanedFileCacheSize"),
               [](const PageCall& call, bool ok, const DrelIpcResult& result) {
                   if (!succeeded(ok, result))
                       return call.answer(errorAnswer());
                   call.answer(answers::okResult(
                       {{"uncleanedFileCacheSize", numberOf(replyEntry(result, "uncleanedFileCacheSize"))}}));
               });
}

void KOtherSettingsPageHandler::clearCloudFileCache(KxWebViewJSContext& context)
{
    const auto call = acceptCall(context, false);
    if (!call)
        return;
    // What was cleared, and what was left, come as the push that every page hears.
    callObjRequest("clearCloudFileCache", {{"userId", KDrelUtil::instance()->getUserId()}}).send();
    call->answer(answers::okResult());
}

void KOtherSettingsPageHandler::changeCacheFolderPath(KxWebViewJSContext& context)
{
    const QString userId = narvbox::isSignedIn() ? KDrelUtil::instance()->getUserId() : QString();
    if (userId.isEmpty())
        return context.setResult(answers::errorResult("user not login"));
    m_userId = userId;
    const NarvBoxMainWindowBase* window = narvbox::mainWindow();
    const quint64 parentId = window ? quint64(window->winId()) : 0;
    ProtocolLinkHlp::openLink(ProtocolLinkHlp::cacheFolderLink(userId, parentId),
                              "narvbox::KOtherSettingsPageHandler::changeCacheFolderPath");
    context.setResult(answers::okResult());
}
