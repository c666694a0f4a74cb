// The page's call that asks for the right to download a file of somebody else's.
#include "core/cloud_svr.h"
#include "core/core_base.h"
#include "platform/runtime/logger.h"
#include "platform/ui/widgets/toast_widget.h"
#include "syncassistant/main_win_handler.h"
#include "syncassistant/page_log.h"
#include "web/calls/page_call.h"

#include <QJsonDocument>

namespace narvbox {

namespace {

QJsonObject responseOf(const DrelIpcResult& result)
{
    return QJsonDocument::fromJson(replyEntry(result, "response").toUtf8()).object();
}

} // namespace

void KSyncAssistantMainWinHandler::filePermApproval(KxWebViewJSContext& context)
{
    if (refuseWithoutOwner(context, "filePermApproval"))
        return;
    const PageCall call(this, context);
    const QString fileId = call.text("fileId");
    if (fileId.isEmpty())
        return call.answer(answers::invalidParamResult());
    if (narvbox::cloudSvr()) {
        genericRequest("getFileInfoV5", {{"fileId", fileId},
                                         {"callFrom", "syncAssistant"},
                                         {"reqKeyExtend", "filePermApproval"},
                                         {"widthLink", "true"}})
            .send(this, &KSyncAssistantMainWinHandler::onGetFileInfoForPermApproval);
    }
    call.answer(answers::okResult());
}

void KSyncAssistantMainWinHandler::onGetFileInfoForPermApproval(bool ok, const QString&, const DrelIpcResult& result)
{
    const QString name = "KSyncAssistantMainWinHandler::onGetFileInfoForPermApproval";
    if (!succeeded(ok, result))
        return _showServiceErrorToast(QString("invalid result in %1").arg(name));
    if (!result.resultMap.count("response"))
        return _showServiceErrorToast(QString("missing response in %1").arg(name));
    const QJsonObject response = responseOf(result);
    if (response.isEmpty())
        return _showServiceErrorToast(QString("empty data object in %1").arg(name));
    const QJsonObject rights = response.value("user_acl").toObject();
    const qint64 fileId = response.value("fileinfo").toObject().value("fileid").toVariant().toLongLong();
    if (fileId == 0)
        return _showServiceErrorToast(QString("empty data object or invalid fileId in %1").arg(name));
    if (rights.value("download").toInt() == 1)
        return _showToast(tr("The file is ready for download. Please click Retry"));
    if (rights.value("read").toInt() != 1)
        return _showToast(tr("You do not have download permission for the file"));
    genericRequest("filePermissionApproval", {{"fileId", fileId},
                                              {"templateType", "download"},
                                              {"callFrom", "syncAssistant"},
                                              {"permCheck", "true"},
                                              {"linkId", response.value("link_id").toVariant().toString()}})
        .send(this, &KSyncAssistantMainWinHandler::onGetFilePermissionApproval);
}

void KSyncAssistantMainWinHandler::onGetFilePermissionApproval(bool ok, const QString&, const DrelIpcResult& result)
{
    const QString name = "KSyncAssistantMainWinHandler::onGetFilePermissionApproval";
    if (!m_owner)
        return;
    if (!succeeded(ok, result))
        return _showServiceErrorToast(QString("invalid result in %1").arg(name));
    const QJsonObject response = responseOf(result);
    if (response.isEmpty() || !result.resultMap.count("fileId"))
        return _showServiceErrorToast(QString("missing response in %1").arg(name));
    if (replyEntry(result, "fileId").toLongLong() < 1)
        return _showServiceErrorToast(QString("fileId <=0 in %1").arg(name));
    if (!response.value("allow").toBool()) {
        const QString reason = response.value("fail_reason").toString();
        if (reason.isEmpty())
            return _showServiceErrorToast(QString("rpc return reason is empty in %1").arg(name));
        return _showToast(reason);
    }
    // The approval itself is asked for in a window of the suite's, modal to this one, which this system has not.
    _showServiceErrorToast(QString("kwindowmodal not found in %1").arg(name));
}

void KSyncAssistantMainWinHandler::_showToast(const QString& text)
{
    if (QWidget* owner = ownerWidget())
        KLiteToastWidget::showTip(owner->window(), text);
}

void KSyncAssistantMainWinHandler::_showServiceErrorToast(const QString& logText)
{
    KxLoggerLite::writeInfo("KVelarNarvPage", logText);
    _showToast(tr("Service error, try again later"));
}

} // namespace narvbox
