// The page's call that asks for the right to download a file of somebody else's.
#include "core/cloud_svr.h"
#include "core/core_base.h"
#include "platform/runtime/logger.h"
#include "platform/ui/widgets/toast_widget.h"
#include "sharedwindows/modal/window_modal.h"
#include "syncassistant/main_win_handler.h"
#include "syncassistant/page_log.h"
#include "web/calls/page_call.h"

#include <QJsonDocument>

namespace narvbox {

namespace {

/// How long the approval window has to reach this one's end of the modal link.
constexpr int kApprovalLinkTimeoutMs = 3000;

// The reply's "response" entry is itself JSON text, so it is parsed here once more. Text that does
// not parse, or that holds an array at the top, gives an empty object, so the callers' one
// isEmpty() test covers broken and empty replies alike.
QJsonObject responseOf(const DrelIpcResult& result)
{
    return QJsonDocument::fromJson(replyEntry(result, "response").toUtf8()).object();
}

} // namespace

// Starts a chain of requests: the file's info, then the approval, then the approval window. The
// page is answered as soon as the first one is on its way, so its ok says nothing about the right
// itself. What happens later reaches the person as a toast.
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

// Picks the next step from the person's rights, download before read. With download 1 the file can
// be fetched already and a toast says so; with download 0 and read 0 the person is refused; only
// download 0 with read 1 goes on to ask for approval.
void KSyncAssistantMainWinHandler::onGetFileInfoForPermApproval(bool ok, const QString&, const DrelIpcResult& result)
{
    const QString name = "KSyncAssistantMainWinHandler::onGetFileInfoForPermApproval";
    if (!narvbox::cloudSvr())
        return;
    if (!succeeded(ok, result))
        return _showServiceErrorToast(QString("invalid result in %1").arg(name));
    // Tested apart from the parsing, so that the log tells a missing entry from one that is empty
    // or unreadable.
    if (!result.resultMap.count("response"))
        return _showServiceErrorToast(QString("missing response in %1").arg(name));
    const QJsonObject response = responseOf(result);
    if (response.isEmpty())
        return _showServiceErrorToast(QString("empty data object in %1").arg(name));
    const QJsonObject rights = response.value("user_acl").toObject();
    const QJsonObject file = response.value("fileinfo").toObject();
    // Going through QVariant accepts the id as a number or as a string of digits. A missing or
    // non-numeric id becomes 0, which the next check turns away.
    const qint64 fileId = file.value("fileid").toVariant().toLongLong();
    if (fileId <= 0)
        return _showServiceErrorToast(QString("fileId <=0 in %1").arg(name));
    // Only the JSON number 1 grants a right. A missing "user_acl", or a value such as true or "1",
    // reads as 0, so doubtful data never counts as permission.
    if (rights.value("download").toInt() == 1)
        return _showToast(tr("The file is ready for download. Please click Retry"));
    if (rights.value("read").toInt() != 1)
        return _showToast(tr("You do not have download permission for the file"));
    genericRequest("filePermissionApproval", {{"fileId", QString::number(fileId)},
                                              {"templateType", "download"},
                                              {"callFrom", "syncAssistant"},
                                              {"permCheck", "true"},
                                              {"linkId", file.value("link_id").toVariant().toString()}})
        .send(this, &KSyncAssistantMainWinHandler::onGetFilePermissionApproval);
}

// The reply comes some time after the request, so the service and the owner are tested again
// before a window is opened for them.
void KSyncAssistantMainWinHandler::onGetFilePermissionApproval(bool ok, const QString&, const DrelIpcResult& result)
{
    const QString name = "KSyncAssistantMainWinHandler::onGetFilePermissionApproval";
    if (!narvbox::cloudSvr() || !m_owner)
        return;
    if (!succeeded(ok, result))
        return _showServiceErrorToast(QString("invalid result in %1").arg(name));
    if (!result.resultMap.count("response"))
        return _showServiceErrorToast(QString("missing response in %1").arg(name));
    const QJsonObject response = responseOf(result);
    if (!result.resultMap.count("fileId"))
        return _showServiceErrorToast(QString("missing fileId in %1").arg(name));
    bool numeric = false;
    // The id comes from an entry beside "response", not from inside it. Text such as "12x" clears
    // the flag, while "0" and "-5" parse but fall below the limit of 1.
    const qint64 fileId = replyEntry(result, "fileId").toLongLong(&numeric);
    if (response.isEmpty() || !numeric || fileId < 1)
        return _showServiceErrorToast(QString("empty data object or invalid fileId in %1").arg(name));
    // A missing or non-boolean "allow" counts as a refusal. The service's own reason is shown as
    // it stands; without one, the general error is all the person sees.
    if (!response.value("allow").toBool()) {
        const QString reason = response.value("fail_reason").toString();
        if (reason.isEmpty())
            return _showServiceErrorToast(QString("rpc return reason is empty in %1").arg(name));
        return _showToast(reason);
    }

    // The approval window is the service's; it stays modal to this one and tells what came of it when it ends.
    QVariantMap arguments{
        {"action", "FilePermissionApproval"}, {"type", "download"}, {"fileId", replyEntry(result, "fileId")}};
    if (result.resultMap.count("cid"))
        arguments.insert("cid", replyEntry(result, "cid"));
    // The link is optional: with no owner, or when the server does not start, the request still
    // goes out, just without "modalConnectName".
    QString connectName;
    QWidget* owner = ownerWidget();
    // The slot is named in a string, so renaming onDownloadApprovalResult means changing this text
    // too; the compiler will not notice a mismatch.
    if (owner
        && KWindowModal::instance()->startServer(owner->window(), connectName, this, "onDownloadApprovalResult",
                                                 kApprovalLinkTimeoutMs, true, true)) {
        arguments.insert("modalConnectName", connectName);
    }
    genericRequest("showDownloadApproval", arguments).send();
}

// Shows the "text" of the window's JSON result. An empty result, unreadable JSON or a missing text
// ends quietly, without an error toast.
void KSyncAssistantMainWinHandler::onDownloadApprovalResult(const QString& result)
{
    if (result.isEmpty())
        return;
    const QString text = QJsonDocument::fromJson(result.toUtf8()).object().value("text").toString();
    if (!text.isEmpty())
        _showToast(text);
}

void KSyncAssistantMainWinHandler::_showToast(const QString& text)
{
    if (QWidget* owner = ownerWidget())
        KLiteToastWidget::showTip(owner->window(), text);
}

// The exact cause goes to the log only; the person gets one translated, general message whatever
// went wrong.
void KSyncAssistantMainWinHandler::_showServiceErrorToast(const QString& logText)
{
    KxLoggerLite::writeInfo("KVelarNarvPage", logText);
    _showToast(tr("Service error, try again later"));
}

} // namespace narvbox
