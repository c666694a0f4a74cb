// The page's calls that list the service's tasks and act on them.
#include "cloudclient/drel_util.h"
#include "core/cloud_svr.h"
#include "core/core_base.h"
#include "core/helpers/cloud_module_settings.h"
#include "core/helpers/cloud_roots.h"
#include "core/helpers/cloud_space.h"
#include "core/helpers/open_cloud.h"
#include "core/helpers/open_local.h"
#include "core/helpers/preferences.h"
#include "core/helpers/switches.h"
#include "core/protocol_links.h"
#include "core/usage_event.h"
#include "features/transfer/private_folder_link.h"
#include "features/transfer/transfer_requests.h"
#include "platform/runtime/json_helper.h"
#include "platform/ui/lite_style.h"
#include "syncassistant/main_win_handler.h"
#include "syncassistant/page_log.h"
#include "syncassistant/sync_list_summary.h"
#include "web/calls/page_call.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>

using PyraLiteUi::KDrelUtil;

namespace narvbox {

namespace {

// Names the caller in most requests below; the transfer request in openFileAction() gives another
// name.
const QString kCallFrom = "syncAssistant";
/// A top-level list that the service did not answer for this long is asked for again, once the page has waited.
constexpr qint64 kListRetryAfterSeconds = 14;

// Only these two are told apart here, for the usage event; any other number goes to the service as
// it came.
enum TaskAction { Pause = 1, Resume = 2 };

// Asked for at each request rather than kept, so a change of account takes effect with the next
// one.
QString userId()
{
    return KDrelUtil::instance()->getUserId();
}

/// The object that the entry "data" holds; empty when it holds none.
QJsonObject dataObject(const DrelIpcResult& result)
{
    // Broken JSON, a missing entry and an array all give the same empty object, so callers need
    // only one check.
    return QJsonDocument::fromJson(replyEntry(result, "data").toUtf8()).object();
}

// Case does not matter: "OPENFILE" matches "openFile".
bool is(const QString& text, const char* name)
{
    return text.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

// The top level has two spellings. getSyncListTaskIdList() fills in "0" when the page names no
// parent, while a repeated request passes an empty string.
bool isTopLevel(const QString& parentTaskId)
{
    return parentTaskId.isEmpty() || parentTaskId == "0";
}

} // namespace

// Shows the course that most calls here take: without an accepted call the method stops; otherwise
// the request goes out, and the handler named with it answers the page later through the same
// PageCall.
void KSyncAssistantMainWinHandler::getSyncListSummary(KxWebViewJSContext& context)
{
    const auto call = acceptWithCallback(context, "getSyncListSummary");
    if (!call)
        return;
    call->send(genericRequest("syncAssistantGetTotalStatus", {{"userId", userId()}}), this,
               &KSyncAssistantMainWinHandler::onSyncAssistantGetTotalStatus);
}

void KSyncAssistantMainWinHandler::getSyncListTaskIdList(KxWebViewJSContext& context)
{
    const auto call = acceptWithCallback(context, "syncAssistantGetTaskIdList");
    if (!call)
        return;
    // A page that names no parent gets the top of the list.
    sendTaskIdList(*call, call->number("beginOffset"), call->number("endOffset"), call->number("filter"),
                   call->text("searchKey"), call->text("parentTaskId", "0"));
}

// A search is a listing whose arguments carry a searchKey, so both take the same path and get the
// same form of answer.
void KSyncAssistantMainWinHandler::searchRecord(KxWebViewJSContext& context)
{
    getSyncListTaskIdList(context);
}

// Kept apart from the page's call so that it can run again for the same PageCall. The page gets
// one answer, from the last request of the chain.
void KSyncAssistantMainWinHandler::sendTaskIdList(const PageCall& call, int beginOffset, int endOffset, int filter,
                                                  const QString& searchKey, const QString& parentTaskId)
{
    const Request<DrelIpcResult> request = genericRequest("syncAssistantGetTaskIdList", {{"userId", userId()},
                                                                                         {"parentTaskId", parentTaskId},
                                                                                         {"beginOffset", beginOffset},
                                                                                         {"endOffset", endOffset},
                                                                                         {"filter", filter},
                                                                                         {"searchKey", searchKey},
                                                                                         {"callFrom", kCallFrom}});
    // Taken anew for each request, so a repeated one is measured from its own start. If the first
    // fails after 15 seconds it is sent again; if the second then fails after one second, the page
    // gets the failure.
    const qint64 sentAt = QDateTime::currentSecsSinceEpoch();
    // The lambda runs after this method has returned, so it holds copies of the arguments for a
    // possible repeat.
    call.send(request, [=, this](const PageCall& call, bool ok, const DrelIpcResult& result) {
        // A reply that came with ok set but that succeeded() rejects is answered as a failure at
        // once; only a request without ok can be repeated.
        if (!succeeded(ok, result)) {
            const QJsonObject failure = answers::ipcErrorResult(result.state);
            logHandler("onSyncAssistantGetTaskIdList", JsonHelper::convertQJsonToString(failure));
            // A service that was lost for a while has come back by now: the top of the list is asked for again,
            // and the page waits for that answer.
            const bool longAgo = QDateTime::currentSecsSinceEpoch() - sentAt > kListRetryAfterSeconds;
            // The times are whole seconds and the comparison is strict: a difference of 14 is
            // answered, 15 is sent again. Lists below the top level are not repeated. The empty
            // parent ID still counts as top level, so a repeat can itself be repeated.
            if (!ok && isTopLevel(parentTaskId) && longAgo)
                return sendTaskIdList(call, beginOffset, endOffset, filter, searchKey, {});
            return call.answer(failure);
        }
        QJsonArray taskIds;
        // Empty entries are left out: "a", "", "b" gives two IDs.
        for (const std::string& id : result.resultList) {
            if (!id.empty())
                taskIds.append(QString::fromStdString(id));
        }
        // totalCount is the service's own figure, passed on as it came, so it need not equal the
        // number of IDs in this answer.
        call.answer(answers::okResult({{"taskIds", taskIds}, {"totalCount", replyEntry(result, "totalCount")}}));
    });
}

void KSyncAssistantMainWinHandler::getSyncListRecord(KxWebViewJSContext& context)
{
    const auto call = acceptWithCallback(context, "getSyncListRecord");
    if (!call)
        return;
    // The IDs travel as one string: "12" and "15" become "12|15".
    call->send(genericRequest("syncAssistantGetTaskInfo", {{"userId", userId()},
                                                           {"taskIdList", call->texts("taskIds").join('|')},
                                                           {"parentTaskId", call->text("parentTaskId")},
                                                           {"callFrom", kCallFrom}}),
               this, &KSyncAssistantMainWinHandler::onSyncAssistantGetTaskInfo);
}

void KSyncAssistantMainWinHandler::doFileAction(KxWebViewJSContext& context)
{
    const auto call = acceptWithCallback(context, "doFileAction");
    if (!call)
        return;
    const int action = call->number("action");
    // A page that leaves them out gets "0" as the parent task and 1 as the filter.
    call->send(genericRequest("syncAssistantDoAction", {{"userId", userId()},
                                                        {"syncParentTaskId", call->text("syncParentTaskId", "0")},
                                                        {"taskIdList", call->texts("taskIds").join('|')},
                                                        {"action", action},
                                                        {"filter", call->number("filter", 1)},
                                                        {"callFrom", kCallFrom}}),
               this, &KSyncAssistantMainWinHandler::onSyncAssistantDoAction);
    // Other actions have been sent to the service by now; they are just not counted as a click.
    if (action != TaskAction::Pause && action != TaskAction::Resume)
        return;
    const KDrelUtil* util = KDrelUtil::instance();
    // Posted without waiting for the reply, so it records the press of the button and not whether
    // the action worked.
    narvbox::postUsageEvent("cloud_syncbox_click", {{"button_name", action == TaskAction::Pause ? "pause" : "resume"},
                                                    {"usertype", util->isCompanyAccount() ? "1" : "2"},
                                                    {"company_id", util->getCompanyId()},
                                                    {"app", "syncbox"}});
}

void KSyncAssistantMainWinHandler::explorerTo(KxWebViewJSContext& context)
{
    const auto call = acceptWithCallback(context, "explorerTo");
    if (!call)
        return;
    // The reply goes to the handler that openFileAction() also uses for its "browse" request, so a
    // change there affects both calls.
    call->send(genericRequest("syncAssistantExplorerTo",
                              {{"userId", userId()}, {"taskId", call->text("taskId", "0")}, {"callFrom", kCallFrom}}),
               this, &KSyncAssistantMainWinHandler::onTransFileExplorerTo);
}

void KSyncAssistantMainWinHandler::openFile(KxWebViewJSContext& context)
{
    const auto call = acceptWithCallback(context, "openFile");
    if (!call)
        return;
    // The service decides how the file is opened; onTransOpenFile() acts on the openType that it
    // returns.
    call->send(genericRequest("syncAssistantOpenFile",
                              {{"userId", userId()}, {"taskId", call->text("taskId", "0")}, {"callFrom", kCallFrom}}),
               this, &KSyncAssistantMainWinHandler::onTransOpenFile);
}

namespace {

/// The private folder opens in the suite's start page, through a signed link; false when the link did not open.
bool openPrivateFolder(const char* source)
{
    return ProtocolLinkHlp::openLink(ProtocolLinkHlp::signProtocolLink(transfer::privateFolderLink()), source);
}

// Asked once for the process, so a later change in support is not noticed until a restart.
bool isSecretFolderSupported()
{
    static const bool supported = narvbox::NarvBoxHelper::isSupportSecretFolder();
    return supported;
}

// "/d/p" becomes "/d/p/"; a folder that already ends in either kind of slash is left alone. An
// empty one stays empty, since adding the slash would turn it into the root folder.
QString withSeparator(const QString& folder)
{
    return folder.isEmpty() || folder.endsWith('/') || folder.endsWith('\\') ? folder : folder + '/';
}

} // namespace

// Handles an item in one of three ways: one in the private folder opens that folder, one on this
// computer outside the cloud root is handled directly, and the rest is left to the service by task
// ID.
void KSyncAssistantMainWinHandler::openFileAction(KxWebViewJSContext& context)
{
    const auto call = acceptWithCallback(context, "openFileAction");
    if (!call)
        return;
    const int type = call->number("type");
    QString localPath = call->text("localPath");
    // The page may give the file itself instead of its folder. "/d/a.txt" is cut to "/d", so that
    // adding the file name below gives "/d/a.txt" and not "/d/a.txt/a.txt".
    if (QFileInfo(localPath).isFile())
        localPath = QFileInfo(localPath).path();
    const QString action = call->text("action");
    const QString taskId = call->text("taskId");
    const QString fileName = call->text("fileName");
    // Comes before every branch that opens something, so nothing opens while nobody is signed in.
    if (!narvbox::isSignedIn())
        return call->answer(answers::noLoginResult());
    // The action is not looked at here: browsing and opening both lead to the private folder as a
    // whole, not to the single file.
    if (isSecretFolderSupported() && NarvBoxHelper::isPathInSecretFolder(localPath)) {
        const bool opened = openPrivateFolder("narvbox::KSyncAssistantMainWinHandler::openFileAction");
        return call->answer(opened ? answers::okResult() : answers::errorResult("the private folder did not open"));
    }
    // An empty folder needs its own case, because QDir takes an empty path for the current
    // directory and would make up an item there.
    const QString item = localPath.isEmpty() ? QString() : QDir(localPath).absoluteFilePath(fileName);
    // False for an item without a path too, which sends it to the service.
    const bool onThisComputer = !item.isEmpty() && !NarvBoxHelper::isPathUnderCloudRoot(item);
    if (is(action, "browse")) {
        constexpr int kDownloadFile = 2;
        constexpr int kDownloadFolder = 4;
        // The type matters only for browsing. Any other type, and whatever lies under the cloud
        // root, is located by the service through its task ID.
        if (onThisComputer && (type == kDownloadFile || type == kDownloadFolder)) {
            // A folder task points at localPath itself, a file task at the file in it: with "/d/p"
            // and "a.txt", type 4 gives "/d/p/" and type 2 gives "/d/p/a.txt".
            const QString target = type == kDownloadFolder ? withSeparator(localPath) : QDir::toNativeSeparators(item);
            if (QFileInfo::exists(target))
                NarvBoxHelper::openContainingFolder(target);
            else
                _showFileChangedTips();
            // The page gets ok even when the item is gone; the person learns of that from the tip.
            return call->answer(answers::okResult());
        }
        return call->send(genericRequest("transFileExplorerTo",
                                         {{"taskID", taskId}, {"callFrom", "narvbox"}, {"getNetworkDiskNode", "true"}}),
                          this, &KSyncAssistantMainWinHandler::onTransFileExplorerTo);
    }
    if (is(action, "openFile")) {
        // Without a usable local path the task ID is all there is to go by, and onTransOpenFile()
        // gives the answer later.
        if (!onThisComputer)
            return call->send(genericRequest("transOpenFile", {{"taskID", taskId}}), this,
                              &KSyncAssistantMainWinHandler::onTransOpenFile);
        if (QFileInfo::exists(item))
            NarvBoxHelper::openLocalFile(item);
        else
            _showFileChangedTips();
        return call->answer(answers::okResult());
    }
    // Reached only when the action is neither of the two known names.
    call->answer(answers::invalidParamResult());
}

// Reads no argument of the call: the private folder opens as a whole.
void KSyncAssistantMainWinHandler::openSecretFile(KxWebViewJSContext& context)
{
    const auto call = acceptWithCallback(context, "openSecretFile");
    if (!call)
        return;
    const bool opened = openPrivateFolder("narvbox::KSyncAssistantMainWinHandler::openSecretFile");
    call->answer(opened ? answers::okResult() : answers::errorResult("the private folder did not open"));
}

void KSyncAssistantMainWinHandler::refreshFileOplog(KxWebViewJSContext& context)
{
    // This call is not taken through acceptWithCallback(), so the owner is checked here and a
    // PageCall is made only to answer a refusal.
    if (!m_owner) {
        logHandler("refreshFileOplog", "invalid webview");
        return PageCall(this, context).answer(answers::invalidWebviewResult());
    }
    if (userId().isEmpty())
        return PageCall(this, context).answer(answers::invalidParamResult());
    // Sent without a handler, so no reply is passed on to the page.
    genericRequest("refreshFileOplog", {{"userId", userId()}}).send();
}

void KSyncAssistantMainWinHandler::getOperHistoryInfo(KxWebViewJSContext& context)
{
    const auto call = acceptWithCallback(context, "getOperHistoryInfo");
    if (!call)
        return;
    const QString syncTaskId = call->text("syncTaskId");
    // A count of zero or less is refused before anything is sent.
    if (syncTaskId.isEmpty() || call->number("count") < 1)
        return call->answer(answers::invalidParamResult());
    // A file that the cloud does not hold yet has no operations.
    if (call->text("fileId").isEmpty()) {
        // Has the same keys as the answer built from a service reply, with isOver as text, so the
        // page can treat both alike. The empty list together with isOver tells it that there is
        // nothing more to fetch.
        return call->answer(
            answers::okResult({{"syncTaskId", syncTaskId},
                               {"isOver", "true"},
                               {"data", QJsonArray()},
                               {"queryDay", narvbox::NarvBoxHelper::withinMaxDayShowFileOplogCached()}}));
    }
    call->send(genericRequest("syncAssistantGetOpHistoryInfo", {{"userId", userId()},
                                                                {"syncTaskId", call->text("syncTaskId")},
                                                                {"fileId", call->text("fileId")},
                                                                {"lastOptime", call->longNumber("lastOptime")},
                                                                {"count", call->number("count")}}),
               this, &KSyncAssistantMainWinHandler::onSyncAssistantGetOpHistoryInfo);
}

void KSyncAssistantMainWinHandler::getSyncFolderListState(KxWebViewJSContext& context)
{
    const auto call = acceptWithCallback(context, "getSyncFolderListState");
    if (!call)
        return;
    // The key is spelled "userID" in this request, while the syncAssistant requests spell it
    // "userId".
    call->send(genericRequest("getSyncFolderList", {{"userID", userId()}}), this,
               &KSyncAssistantMainWinHandler::onSyncFolderListState);
}

// True means that the page has been answered with the refusal, so the caller has to stop and must
// not answer again.
bool KSyncAssistantMainWinHandler::refuseWithoutOwner(KxWebViewJSContext& context, const QString& name)
{
    if (m_owner)
        return false;
    logHandler(name, "invalid webview");
    PageCall(this, context).answer(answers::invalidWebviewResult());
    return true;
}

void KSyncAssistantMainWinHandler::getProgramIcon(KxWebViewJSContext& context)
{
    const auto call = acceptWithCallback(context, "getProgramIcon");
    if (!call)
        return;
    const QVariantList wanted = call->arguments().value("icons").toList();
    if (wanted.isEmpty())
        return call->answer(answers::invalidParamResult());
    // The page gives the size before scaling for the screen; 16 by 16 if it gives none.
    const QSize size = KLiteStyle::dpiScaledSize(call->number("width", 16), call->number("height", 16));
    QJsonArray icons;
    // Entries that are not objects or have no taskId are skipped. The answer can therefore be
    // shorter than the request, and the page has to match icons by taskId, not by position.
    for (const QVariant& element : wanted) {
        const QVariantMap icon = element.toMap();
        const QString taskId = icon.value("taskId").toString();
        if (element.type() != QVariant::Map || taskId.isEmpty())
            continue;
        QJsonObject entry{{"taskId", taskId}};
        // A suffix without an icon still gets its entry, only without iconData.
        if (const QString data = m_programIcons.encoded(icon.value("suffix").toString(), size); !data.isEmpty())
            entry.insert("iconData", data);
        icons.append(entry);
    }
    call->answer({{"icons", icons}});
}

void KSyncAssistantMainWinHandler::getDesktopSyncState(KxWebViewJSContext& context)
{
    if (const auto call = acceptWithCallback(context, "getDesktopSyncState"))
        call->answer(answers::okResult({{"status", CloudModuleHlp::isDeskSyncSwitchOn()}}));
}

void KSyncAssistantMainWinHandler::enableShowSyncFolderDetailInfo(KxWebViewJSContext& context)
{
    // Without a service object the feature counts as off; the pointer is tested before it is used
    // below.
    const NarvBoxCloudSvr* service = narvbox::cloudSvr();
    const bool enabled = narvbox::NarvBoxHelper::isSupportShowSyncFolderDetailInfo() && service
                         && service->isFeatureSupported("support_syncfolder_detail");
    PageCall(this, context).answer({{"result", enabled}});
}

void KSyncAssistantMainWinHandler::enterFolder(KxWebViewJSContext& context)
{
    refuseWithoutOwner(context, "enterFolder");
}

void KSyncAssistantMainWinHandler::leaveFolder(KxWebViewJSContext& context)
{
    refuseWithoutOwner(context, "leaveFolder");
}

void KSyncAssistantMainWinHandler::getFileOplogEntryState(KxWebViewJSContext& context)
{
    if (refuseWithoutOwner(context, "getFileOplogEntryState"))
        return;
    if (userId().isEmpty())
        return PageCall(this, context).answer(answers::invalidParamResult());
    // The handler takes no PageCall: the state reaches the page as an event, and the call itself
    // is answered only when it is refused.
    genericRequest("getFileOplogEntrySwitchState", {{"userId", userId()}})
        .send(this, &KSyncAssistantMainWinHandler::onGetFileOplogEntrySwitchState);
}

// Like most reply handlers below, it logs a failure, answers with the service's error and stops,
// so that only a good reply is read any further.
void KSyncAssistantMainWinHandler::onSyncAssistantGetTotalStatus(const PageCall& call, bool ok,
                                                                 const DrelIpcResult& result)
{
    if (!succeeded(ok, result)) {
        logHandler("onSyncAssistantGetTotalStatus",
                   JsonHelper::convertQJsonToString(answers::ipcErrorResult(result.state)));
        return call.answer(answers::ipcErrorResult(result.state));
    }
    call.answer(syncListSummary(result));
}

void KSyncAssistantMainWinHandler::onSyncAssistantGetTaskInfo(const PageCall& call, bool ok,
                                                              const DrelIpcResult& result)
{
    if (!succeeded(ok, result)) {
        logHandler("onSyncAssistantGetTaskInfo",
                   JsonHelper::convertQJsonToString(answers::ipcErrorResult(result.state)));
        return call.answer(answers::ipcErrorResult(result.state));
    }
    QJsonObject answer = answers::okResult();
    // Without usable data the page gets a plain ok with no taskInfo.
    if (const QJsonObject data = dataObject(result); !data.isEmpty()) {
        const QJsonArray items = data.value("itemList").toArray();
        // checkAutoRepair() sees the same items that the page is about to get.
        checkAutoRepair(items);
        answer.insert("taskInfo", items);
    }
    call.answer(answer);
}

void KSyncAssistantMainWinHandler::onSyncAssistantDoAction(const PageCall& call, bool ok, const DrelIpcResult& result)
{
    // There is no return here: answerStatus() is given both outcomes, and returning would leave
    // the page without an answer.
    if (!succeeded(ok, result))
        logHandler("onSyncAssistantDoAction", JsonHelper::convertQJsonToString(answers::ipcErrorResult(result.state)));
    call.answerStatus(ok, result);
}

void KSyncAssistantMainWinHandler::onTransFileExplorerTo(const PageCall& call, bool ok, const DrelIpcResult& result)
{
    // A failed request both shows the person a tip and gives the page the error.
    if (!succeeded(ok, result)) {
        logHandler("onTransFileExplorerTo", JsonHelper::convertQJsonToString(answers::ipcErrorResult(result.state)));
        _showOperationFailedTips();
        return call.answer(answers::ipcErrorResult(result.state));
    }
    // When this is true the handler ends here, so that neither a tip nor a second answer follows.
    if (transfer::answeredUnshown(call, result))
        return;
    // The request itself worked, but the outcome can still be a refusal. An empty or unknown
    // outcome counts as a failed operation.
    const QString outcome = replyEntry(result, "result");
    if (is(outcome, "fileNotExists"))
        _showFileChangedTips();
    else if (is(outcome, "networkDiskClosed"))
        _showFileChangedTips(tr("Please open the NARV network disk in the settings page - storage location"));
    else if (is(outcome, "secretGroupLocked"))
        _showFileChangedTips(tr("Private folder already locked"));
    else if (!is(outcome, "ok"))
        _showOperationFailedTips();
    // Ok here means that the service replied; a refusal is told to the person by the tip, not to
    // the page.
    call.answer(answers::okResult());
}

void KSyncAssistantMainWinHandler::onTransOpenFile(const PageCall& call, bool ok, const DrelIpcResult& result)
{
    if (!succeeded(ok, result)) {
        logHandler("onTransOpenFile", JsonHelper::convertQJsonToString(answers::ipcErrorResult(result.state)));
        _showOperationFailedTips();
        return call.answer(answers::ipcErrorResult(result.state));
    }
    const QString openType = replyEntry(result, "openType");
    if (is(openType, "openBySystem")) {
        const QString path = replyEntry(result, "localPath");
        // The answer is left to the callback handed over with the path, so this branch must not
        // reach the answer at the end.
        return narvbox::NarvBoxHelper::openLocalFile(path, this, transfer::answerWhenOpened(call, path));
    } else if (is(openType, "openById")) {
        // A file that the service names by its ID is opened from the cloud, in the version that
        // the reply gives. The page is answered right away, without waiting for it to open.
        narvbox::NarvBoxHelper::openCloudFile(replyEntry(result, "fileName"), replyEntry(result, "fileId"),
                                              replyEntry(result, "groupId"), {}, replyEntry(result, "fileVersion"));
    } else if (is(openType, "fileNotExists")) {
        _showFileChangedTips();
    } else {
        _showOperationFailedTips();
    }
    call.answer(answers::okResult());
}

void KSyncAssistantMainWinHandler::onSyncAssistantGetOpHistoryInfo(const PageCall& call, bool ok,
                                                                   const DrelIpcResult& result)
{
    if (!succeeded(ok, result)) {
        logHandler("onSyncAssistantGetOpHistoryInfo",
                   JsonHelper::convertQJsonToString(answers::ipcErrorResult(result.state)));
        return call.answer(answers::ipcErrorResult(result.state));
    }
    QJsonObject answer = answers::okResult();
    // A key is copied only when the reply holds it, so the page can tell a missing value from an
    // empty one.
    for (const char* key : {"syncTaskId", "isOver"}) {
        if (result.resultMap.count(key))
            answer.insert(key, replyEntry(result, key));
    }
    // There are two levels with the same name: the entry "data" is JSON text for an object whose
    // own "data" is the list of operations. If that object is empty, neither data nor queryDay is
    // added.
    if (const QJsonObject data = dataObject(result); !data.isEmpty()) {
        answer.insert("data", data.value("data").toArray());
        // A missing queryDay, or one that is not a number, becomes 0.
        answer.insert("queryDay", data.value("queryDay").toInt());
    }
    call.answer(answer);
}

void KSyncAssistantMainWinHandler::onSyncFolderListState(const PageCall& call, bool ok, const DrelIpcResult& result)
{
    if (!succeeded(ok, result)) {
        logHandler("onSyncFolderListState", JsonHelper::convertQJsonToString(answers::ipcErrorResult(result.state)));
        return call.answer(answers::ipcErrorResult(result.state));
    }
    QJsonObject answer = answers::okResult();
    // The values go to the page as the text in the reply; the lists are not parsed here.
    for (const char* key : {"localSyncFolderList", "cloudSyncFolderList", "recommendedDownloadPath"}) {
        if (result.resultMap.count(key))
            answer.insert(key, replyEntry(result, key));
    }
    call.answer(answer);
}

void KSyncAssistantMainWinHandler::onGetFileOplogEntrySwitchState(bool ok, const QString&, const DrelIpcResult& result)
{
    // The entry is shown only for a good reply that holds exactly "true", in lower case. A failed
    // request therefore hides it, and no error goes to the page.
    _noticeToWeb("event.syncAssist.fileOplogEntryChange",
                 QJsonObject{{"show", succeeded(ok, result) && replyEntry(result, "isSupportFunc") == "true"}});
}

} // namespace narvbox
