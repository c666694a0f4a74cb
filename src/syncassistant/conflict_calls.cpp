// The page's calls that settle a conflict and turn a sync off before its record goes.
#include "cloudclient/drel_util.h"
#include "core/cloud_svr.h"
#include "core/core_base.h"
#include "core/helpers/display_text.h"
#include "platform/runtime/json_helper.h"
#include "platform/ui/lite_style.h"
#include "syncassistant/cancel_sync_dialog.h"
#include "syncassistant/main_win_handler.h"
#include "syncassistant/page_log.h"
#include "uikit/dialogs/common_msgbox.h"
#include "web/calls/page_call.h"

#include <QCursor>
#include <QFileInfo>
#include <QFontMetrics>
#include <QJsonDocument>

using PyraLiteUi::KDrelUtil;

namespace narvbox {

namespace {

// These numbers are compared with the "type" in a task's record, so they cannot be renumbered here
// alone.
enum TaskType { SyncFolder = 5, Desktop = 6 };

// Unscaled, like the width below; both are scaled for the screen where they are used.
const QSize kCancelDialogSize(420, 210);
constexpr int kFolderNameWidth = 160;

// A single id goes in as the list, which is why firstTask() looks at no more than the first item
// of the reply.
Request<DrelIpcResult> taskInfoRequest(const QString& syncTaskId)
{
    return genericRequest(
        "syncAssistantGetTaskInfo",
        {{"userId", KDrelUtil::instance()->getUserId()}, {"taskIdList", syncTaskId}, {"callFrom", "syncAssistant"}});
}

/// The first task of the reply, if it is an object; none for a failed or empty reply, which \a name logs.
std::optional<QJsonObject> firstTask(const QString& name, bool ok, const DrelIpcResult& result)
{
    if (!succeeded(ok, result)) {
        logHandler(name, JsonHelper::convertQJsonToString(answers::ipcErrorResult(result.state)));
        return std::nullopt;
    }
    const QJsonArray items =
        QJsonDocument::fromJson(replyEntry(result, "data").toUtf8()).object().value("itemList").toArray();
    // Data that is missing or does not parse ends here too, as an empty list. This path returns
    // none without a log line; only a failed request is logged above.
    if (items.isEmpty() || !items.first().isObject())
        return std::nullopt;
    return items.first().toObject();
}

// Tests that the keys are there, not that they hold anything: {"fileId": ""} passes for "fileId".
// Callers that need a value must check it themselves.
bool hasAll(const QJsonObject& item, std::initializer_list<const char*> keys)
{
    return std::all_of(keys.begin(), keys.end(), [&](const char* key) { return item.contains(key); });
}

int px(int value)
{
    return int(KLiteStyle::dpiScaled(value));
}

} // namespace

// Runs two requests in a row: the task's record first, then the conflict dialog with what the
// record holds. Each path through the replies answers the page once. The handlers use the PageCall
// handed to them, since the outer one is a local that may be gone when a reply arrives.
void KSyncAssistantMainWinHandler::showFileConflictDlg(KxWebViewJSContext& context)
{
    const auto call = acceptWithCallback(context, "showFileConflictDlg");
    if (!call)
        return;
    call->send(taskInfoRequest(call->text("syncTaskId")),
               [](const PageCall& call, bool ok, const DrelIpcResult& result) {
                   const std::optional<QJsonObject> item = firstTask("onBeforeShowFileConflictDlg", ok, result);
                   const QJsonObject failure = answers::ipcErrorResult(result.state);
                   if (!item || !hasAll(*item, {"groupId", "fileId", "localPath", "isRoamingFile"}))
                       return call.answer(failure);
                   narv::drel::ShowResolveFileConflictDlgArg argument;
                   argument.fileId = item->value("fileId").toString().toStdString();
                   argument.groupId = item->value("groupId").toString().toStdString();
                   argument.localFilePath = item->value("localPath").toString().toStdString();
                   argument.bIsRoamingFileCache = item->value("isRoamingFile").toBool();
                   // hasAll() lets empty values through, so they are caught here. An id sent as a
                   // JSON number also reads as an empty string and ends in the failure answer.
                   if (argument.fileId.empty() || argument.groupId.empty() || argument.localFilePath.empty())
                       return call.answer(failure);
                   call.send(typedRequest<ShowResolveFileConflictDlgResult>("showResolveFileConflictDlg", argument),
                             [](const PageCall& call, bool ok, const ShowResolveFileConflictDlgResult& result) {
                                 if (succeeded(ok, result))
                                     call.answer(answers::okResult());
                                 else
                                     call.answer(answers::errorResult(tr("The document does not exist")));
                             });
               });
}

// Fetches the task's record, remembers it in m_pendingCancel and opens the question. The button
// slots take no arguments and read that member, so it has to be filled before the dialog is shown.
void KSyncAssistantMainWinHandler::cancelSyncFolderDlg(KxWebViewJSContext& context)
{
    if (!m_owner) {
        logHandler("cancelSyncFolderDlg", "invalid webview");
        return PageCall(this, context).answer(answers::invalidWebviewResult());
    }
    // Taken now, not in the reply, because the pointer may have moved on by the time the record
    // arrives and the dialog should appear where the person clicked.
    m_pendingCancel.cursor = QCursor::pos();
    const auto call = acceptWithCallback(context, "cancelSyncFolderDlg");
    if (!call)
        return;
    call->send(taskInfoRequest(call->text("syncTaskId")),
               [this](const PageCall& call, bool ok, const DrelIpcResult& result) {
                   const std::optional<QJsonObject> item = firstTask("onBeforeShowCancleSyncFolderTipsDlg", ok, result);
                   if (!item || !hasAll(*item, {"localPath", "type"}))
                       return call.answer(answers::ipcErrorResult(result.state));
                   // Accepts the id as a number or a string. It is not among the required keys, so
                   // a record without it leaves an empty id, which then goes out in the event.
                   m_pendingCancel.syncTaskId = item->value("syncTaskId").toVariant().toString();
                   m_pendingCancel.localPath = item->value("localPath").toString();
                   m_pendingCancel.type = item->value("type").toInt();
                   // Opening the dialog does not wait for a choice, so the page's answer comes
                   // first. The choice follows as the event "event.syncAssist.cancelSyncFolder".
                   showCancleSyncFolderTipsDlg(m_pendingCancel.localPath, m_pendingCancel.type);
                   call.answer(answers::okResult());
               });
}

// Puts the question together and shows it; a path that no longer exists gets no dialog.
void KSyncAssistantMainWinHandler::showCancleSyncFolderTipsDlg(const QString& localPath, int type)
{
    if (!QFileInfo::exists(localPath))
        return;
    // One size serves both for measuring the name and for the markup that shows it. If they
    // differed, the shortened name would no longer match the width meant for it.
    const int fontSize = px(14);
    QFont font;
    font.setPixelSize(fontSize);
    // Shortened first, then made safe: an ellipsis in the middle of markup would break it.
    const QString name = NarvBoxCommonMsgbox::escaped(QFontMetrics(font).elidedText(
        NarvBoxHelper::folderDisplayName(localPath), Qt::ElideMiddle, px(kFolderNameWidth)));

    QWidget* owner = ownerWidget();
    auto* dialog = new KCancleSyncFolderDlg(owner, owner);
    connect(dialog, &KCancleSyncFolderDlg::okBtnClicked, this, &KSyncAssistantMainWinHandler::onOkBtnClicked);
    connect(dialog, &KCancleSyncFolderDlg::cancelBtnClicked, this, &KSyncAssistantMainWinHandler::onCancelBtnClicked);
    connect(dialog, &KCancleSyncFolderDlg::closeBtnClicked, this, &KSyncAssistantMainWinHandler::onCloseBtnClicked);
    dialog->setDialogSize(KLiteStyle::dpiScaledSize(kCancelDialogSize));
    dialog->setPopupPos(m_pendingCancel.cursor);
    dialog->setText(type == TaskType::SyncFolder
                        ? tr("To remove this record, you need to deactivate the synchronization folder first")
                        : tr("To remove this record, you need to disable desktop cloud synchronization first"));
    // The name goes in last, so a percent sign in a folder's name is not searched for placeholders
    // by a later arg().
    const QString span = QString("<span style=\"color:#444E63 ;font-size:%1px;\">%2</span>").arg(fontSize).arg(name);
    const QString first = tr("When deactivated, folders %1 will no longer be synchronized").arg(span);
    // Where the person can turn it on again, which differs for the desktop.
    const QString second =
        type == TaskType::SyncFolder
            ? tr("You can restart this function in the NARV cloud disk - transmission panel - settings page.")
            : tr("You can turn desktop sync on again from the Home page's Desktop sync.");
    // The three texts are filled in by one call, which does not look for placeholders inside what
    // it inserts: a folder named "a%3" stays whole. That overload takes strings only, hence the
    // converted number. The first sentence is not escaped because it carries the span, whose name
    // was escaped earlier; the second is plain and is escaped here.
    dialog->setContent(QString("<span style=\"color:#444E63 ;font-size:%1px;\">%2<br>%3</span>")
                           .arg(QString::number(fontSize), first, NarvBoxCommonMsgbox::escaped(second)));
    dialog->setOkButton(tr("disable sync"), KLiteStyle::dpiScaledSize(98, 30));
    dialog->setCancelButton(tr("keep in sync"), KLiteStyle::dpiScaledSize(80, 30));
    dialog->showDlg();
}

// Sends the request that fits the remembered type, then tells the page. The desktop's request
// needs only the user, while a folder's also names its path.
void KSyncAssistantMainWinHandler::onOkBtnClicked()
{
    if (!narvbox::cloudSvr())
        return;
    // Works on a copy, so the type, path and id used here belong together whatever happens to the
    // member meanwhile.
    const PendingCancel pending = m_pendingCancel;
    // Records that a request went out, not that the sync is off: neither request has a reply
    // handler. An empty path, or a type other than 5 and 6, leaves it false.
    bool sent = false;
    if (!pending.localPath.isEmpty() && pending.type == TaskType::Desktop) {
        genericRequest("turnOffDesktopSync", {{"userId", KDrelUtil::instance()->getUserId()}}).send();
        sent = true;
    } else if (!pending.localPath.isEmpty() && pending.type == TaskType::SyncFolder) {
        genericRequest("cancelSyncFolder", {{"userID", KDrelUtil::instance()->getUserId()},
                                            {"appName", "narvbox"},
                                            {"callFrom", "syncAssistant"},
                                            {"folderPath", pending.localPath},
                                            {"showUi", "false"}})
            .send();
        sent = true;
    }
    _noticeToWeb("event.syncAssist.cancelSyncFolder",
                 QJsonObject{{"status", sent}, {"syncTaskId", pending.syncTaskId}});
}

// Uses the same event as the other button, with status false, so the page tells the two apart by
// the status and finds the record by its id.
void KSyncAssistantMainWinHandler::onCancelBtnClicked()
{
    _noticeToWeb("event.syncAssist.cancelSyncFolder",
                 QJsonObject{{"status", false}, {"syncTaskId", m_pendingCancel.syncTaskId}});
}

} // namespace narvbox
