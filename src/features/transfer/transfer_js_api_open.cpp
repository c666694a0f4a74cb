// Opening what was transferred, saving it to the cloud, and the ways out of the transfer list.
#include "cloudclient/drel_util.h"
#include "core/core_base.h"
#include "core/helpers/cloud_module_settings.h"
#include "core/helpers/cloud_roots.h"
#include "core/helpers/cloud_space.h"
#include "core/helpers/file_types.h"
#include "core/helpers/open_cloud.h"
#include "core/helpers/open_local.h"
#include "core/helpers/shell_pages.h"
#include "core/protocol_links.h"
#include "core/usage_event.h"
#include "features/transfer/private_folder_link.h"
#include "features/transfer/transfer_js_api.h"
#include "features/transfer/transfer_requests.h"
#include "platform/runtime/json_helper.h"
#include "platform/runtime/process.h"
#include "platform/runtime/runtime.h"
#include "schema/task_codes.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>

namespace {

const QString kCloudSyncNotes = QStringLiteral("/cloud_static_pages/narv_cloudsync_notes/index.html");

// The kinds of task that the page names in "type", from schema/task.json.
constexpr int kDownloadFile = 2;
// The two values differ in what openFileAction shows for "browse": the file within its folder for
// 2, the folder itself for 4. A local item of another type is left to the service.
constexpr int kDownloadFolder = 4;

// Ignores case, so "openFile" and "OPENFILE" choose the same branch. The name is read as Latin-1,
// so it has to be a plain ASCII literal.
bool is(const QString& action, const char* name)
{
    return action.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

/// The cloud settings on the page of the cache, and beside them the launcher's choice of the cache's new place.
void openCacheLocationChooser(const QString& userId)
{
    NarvBoxCoreBase* core = NarvBoxCoreBase::instance();
    // Without the core there is no settings window to lay the chooser over, so nothing opens at
    // all.
    if (!core)
        return;
    const QJsonObject page{{"module", "cloudFileCache"}, {"page", "setting"}};
    core->showCloudSettingsDlg(QString::fromLatin1(QJsonDocument(page).toJson(QJsonDocument::Compact).toBase64()));
    // Asked for only after showCloudSettingsDlg, so that the window just brought up can lend its
    // handle to the link. With no window the link carries 0.
    const QWidget* settings = core->cloudSettingsDlg();
    const QString link = ProtocolLinkHlp::cacheFolderLink(userId, settings ? quint64(settings->winId()) : 0);
    // A link that checkUrl turns down is dropped, and the person is left with the settings page
    // alone.
    if (qzr::ksafe::KProcess::checkUrl(link))
        ProtocolLinkHlp::openLink(link, "narvbox::KFileTransferWebviewJsApi::openSetupAction");
}

/// A file's folder; any other path as it is.
QString folderOf(const QString& path)
{
    // isFile() asks the disk. An existing "D:/docs/a.docx" gives "D:/docs", while a path that no
    // longer exists comes back unchanged, even if it once named a file.
    const QFileInfo info(path);
    return info.isFile() ? info.path() : path;
}

// "D:/docs" becomes "D:/docs/", and "D:\" stays as it is. An empty folder stays empty, since
// adding a separator would turn it into the root.
QString withSeparator(const QString& folder)
{
    return folder.isEmpty() || folder.endsWith('/') || folder.endsWith('\\') ? folder : folder + '/';
}

void tellPerson(const QString& text)
{
    // Without the core the message is dropped silently; callers still answer the page themselves.
    if (NarvBoxCoreBase* core = NarvBoxCoreBase::instance())
        core->showMessage(KFileTransferWebviewJsApi::tr("Operation tips"), text);
}

void showFileChangedTips()
{
    tellPerson(KFileTransferWebviewJsApi::tr("The file(folder) modified or has been deleted."));
}

void showOpenFailedTips()
{
    // The failure is counted before the message is shown, and so also when there is no core to
    // show it.
    narvbox::postUsageEvent("narvbox_mainbox_transmission_openfileerror", {{"show", {}}});
    tellPerson(KFileTransferWebviewJsApi::tr("Operation failed"));
}

bool isSecretFolderSupported()
{
    // Worked out on the first call and kept for the life of the process, so a later change in
    // support is not noticed until the next start.
    static const bool supported = narvbox::NarvBoxHelper::isSupportSecretFolder();
    return supported;
}

} // namespace

// Takes one of three routes: the private folder, the local disk, or the service. The local routes
// answer once the opening is done, through transfer::answerWhenOpened. The service is asked by
// task ID, and its reply is handled and answered in onTransFileExplorerTo or onTransOpenFile.
void KFileTransferWebviewJsApi::openFileAction(KxWebViewJSContext& context)
{
    const auto call = acceptRequest(context, "openFileAction", true);
    if (!call)
        return;
    const QString action = call->text("action");
    const int type = call->number("type");
    // The page may give the file itself or its folder. Reducing it to the folder keeps the name
    // from being joined twice: "D:/docs/a.docx" with the name "a.docx" still leads to
    // "D:/docs/a.docx".
    const QString localPath = folderOf(call->text("localPath"));
    const QString fileName = call->text("fileName");
    const QString taskId = call->text("taskID");
    namespace helper = narvbox::NarvBoxHelper;

    // Tested before the action is looked at, so anything in the private folder leads to that
    // folder's own entrance and is neither opened nor shown directly.
    if (isSecretFolderSupported() && helper::isPathInSecretFolder(localPath)) {
        openPrivateFolder();
        call->answer(answers::okResult());
        return;
    }
    // The empty case is kept apart because QDir of an empty path means the working directory,
    // which would turn a missing folder into a real but unrelated path. An empty fullPath counts
    // as not local and sends the request to the service.
    const QString fullPath = localPath.isEmpty() ? QString() : QDir(localPath).absoluteFilePath(fileName);
    const bool isLocal = !fullPath.isEmpty() && !helper::isPathUnderCloudRoot(fullPath);
    if (is(action, "browse")) {
        // A folder task points at the folder itself, "D:/docs/", and leaves fileName out; other
        // types point at the file, with the platform's separators.
        const QString target = type == kDownloadFolder ? withSeparator(localPath) : QDir::toNativeSeparators(fullPath);
        if (isLocal && (type == kDownloadFile || type == kDownloadFolder)) {
            // Checked here because the item may have been moved or deleted since its transfer. The
            // person is told by the message, so the page gets a plain ok and need not report an
            // error too.
            if (!QFile::exists(target)) {
                showFileChangedTips();
                return call->answer(answers::okResult());
            }
            // This is the path the page offers for copying if nothing can open the target: the
            // folder, and not the file in it.
            const QString folder = type == kDownloadFolder ? localPath : QFileInfo(fullPath).path();
            return helper::openContainingFolder(target, this, transfer::answerWhenOpened(*call, folder));
        }
        // Reached for items under the cloud root, for those without a local path and for local
        // ones of another type. The service finds the place from the task ID.
        call->send(transfer::taskRequest("transFileExplorerTo", {{"taskID", taskId}, {"getNetworkDiskNode", "true"}}),
                   this, &KFileTransferWebviewJsApi::onTransFileExplorerTo);
    } else if (is(action, "openFile")) {
        if (isLocal) {
            if (!QFile::exists(fullPath)) {
                showFileChangedTips();
                return call->answer(answers::okResult());
            }
            return helper::openLocalFile(fullPath, this, transfer::answerWhenOpened(*call, fullPath));
        }
        // The service decides how the file is to be opened and says so in "openType", which
        // onTransOpenFile reads.
        call->send(transfer::taskRequest("transOpenFile", {{"taskID", taskId}}), this,
                   &KFileTransferWebviewJsApi::onTransOpenFile);
    } else {
        call->answer(answers::invalidParamResult());
    }
}

void KFileTransferWebviewJsApi::onTransFileExplorerTo(const PageCall& call, bool ok, const DrelIpcResult& result)
{
    // A failed request shows its message here and also reaches the page as an error with the
    // service's state.
    if (!transfer::check("onTransFileExplorerTo", ok, result.state)) {
        showOpenFailedTips();
        return call.answer(answers::ipcErrorResult(result.state));
    }
    // answeredUnshown has already answered the page when it returns true. Going on would answer
    // the same call twice.
    if (transfer::answeredUnshown(call, result))
        return;
    // The request itself succeeded, so from here on the page gets ok whatever the outcome; a
    // missing file or a failure is told to the person by message. An absent "result" counts as a
    // failure.
    const QString outcome = replyEntry(result, "result");
    if (is(outcome, "fileNotExists"))
        showFileChangedTips();
    else if (!is(outcome, "ok"))
        showOpenFailedTips();
    call.answer(answers::okResult());
}

void KFileTransferWebviewJsApi::onTransOpenFile(const PageCall& call, bool ok, const DrelIpcResult& result)
{
    if (!transfer::check("onTransOpenFile", ok, result.state)) {
        showOpenFailedTips();
        call.answer(answers::ipcErrorResult(result.state));
        return;
    }
    // "openBySystem" leaves the opening to this process with the path the service gives,
    // "openById" opens the cloud copy by its IDs, and an unknown value is shown as a failure.
    const QString how = replyEntry(result, "openType");
    if (is(how, "openBySystem")) {
        const QString path = replyEntry(result, "localPath");
        // Returns at once because answerWhenOpened gives the answer later; falling through to the
        // last line would answer twice.
        return narvbox::NarvBoxHelper::openLocalFile(path, this, transfer::answerWhenOpened(call, path));
    } else if (is(how, "openById")) {
        narvbox::NarvBoxHelper::openCloudFile(replyEntry(result, "fileName"), replyEntry(result, "fileId"),
                                              replyEntry(result, "groupId"), replyEntry(result, "fileVersion"));
    } else if (is(how, "fileNotExists")) {
        showFileChangedTips();
    } else {
        showOpenFailedTips();
    }
    call.answer(answers::okResult());
}

// Works on the disk alone, without the service. The helpers are called without a completion
// callback, so the ok says that the action was known and passed on, not that something opened.
void KFileTransferWebviewJsApi::openLocalFileAction(KxWebViewJSContext& context)
{
    const auto call = acceptRequest(context, "openLocalFileAction");
    if (!call)
        return;
    const QString action = call->text("action");
    const QString folder = folderOf(call->text("filePath"));
    const QString path = QDir(folder).absoluteFilePath(call->text("fileName"));
    if (is(action, "browse"))
        narvbox::NarvBoxHelper::openContainingFolder(path);
    else if (is(action, "openFile"))
        narvbox::NarvBoxHelper::openLocalFile(path);
    else if (is(action, "openFolder"))
        narvbox::NarvBoxHelper::openContainingFolder(withSeparator(folder));
    else
        return call->answer(answers::invalidParamResult());
    call->answer(answers::okResult());
}

// Here "filePath" is a folder within the cloud disk and not a path on the computer, so it is
// neither checked on disk nor put through folderOf.
void KFileTransferWebviewJsApi::openCloudDiskFileAction(KxWebViewJSContext& context)
{
    const auto call = acceptRequest(context, "openCloudDiskFileAction", true);
    if (!call)
        return;
    const QString action = call->text("action");
    const QString folder = call->text("filePath");
    const QString name = call->text("fileName");
    auto* util = PyraLiteUi::KDrelUtil::instance();
    // An empty folder stands for the root of the disk: "" and "a.docx" give "/a.docx", while
    // "/docs" gives "/docs/a.docx".
    if (is(action, "browse"))
        util->openVirtualCloudDisk("entry:my_cloud", withSeparator(folder.isEmpty() ? "/" : folder) + name);
    else if (is(action, "openFile"))
        narvbox::NarvBoxHelper::openCloudFile(name, call->text("fileId"), call->text("groupId"));
    else if (is(action, "openFolder"))
        util->openVirtualCloudDisk("entry:my_cloud", folder);
    else
        return call->answer(answers::invalidParamResult());
    call->answer(answers::okResult());
}

void KFileTransferWebviewJsApi::openPrivateFolder()
{
    // The link is signed before it is opened, and it carries the name of openFileAction, the call
    // that leads here.
    ProtocolLinkHlp::openLink(ProtocolLinkHlp::signProtocolLink(transfer::privateFolderLink()),
                              "narvbox::KFileTransferWebviewJsApi::openFileAction");
}

void KFileTransferWebviewJsApi::saveAsMyCloudDoc(KxWebViewJSContext& context)
{
    const auto call = acceptRequest(context, "saveAsMyCloudDoc", true);
    if (!call)
        return;
    narv::drel::SaveToCloudDirArg argument;
    argument.groupId = call->utf8("groupId");
    // The user is taken from getUserId and not from the page's request, so the page cannot name
    // another account to save to.
    argument.userId = getUserId().toStdString();
    argument.fileId = call->utf8("fileId");
    argument.fname = call->utf8("fileName");
    argument.itemType = call->number("type");
    argument.extraParam = {{"callFrom", "narvbox_transmission"}};
    // The page hears how it went, rather than that it was asked for.
    call->send(typedRequest("saveToCloudDir", argument), [](const PageCall& call, bool ok, const StatusResult& result) {
        // Called for its log line alone. Its result is not needed, since answerStatus passes both
        // success and failure on to the page.
        transfer::check("onSaveToCloudDir", ok, result.state);
        call.answerStatus(ok, result);
    });
}

namespace {

/// Of the records of a group's failed files, the first that conflicts.
QJsonObject firstConflictIn(const DrelIpcResult& result)
{
    // Data that cannot be parsed, or that has no "tasks", yields an empty array, so the loop is
    // skipped and an empty object comes back.
    const QJsonArray tasks = QJsonDocument::fromJson(replyEntry(result, "data").toUtf8())["tasks"].toArray();
    for (const QJsonValue task : tasks) {
        // A sync folder among the records is passed over even with the conflict code, because its
        // row has no single file that the dialog could resolve.
        if (task["errorCode"].toInt() == KFileTransferWebviewJsApi::kConflictError
            && task["type"].toInt() != static_cast<int>(service::TaskType::SyncFolder))
            return task.toObject();
    }
    // An empty object lacks the IDs that showConflictOf requires, so the page is told that the
    // document does not exist.
    return {};
}

} // namespace

// A sync folder's row stands for its files: its conflict is that of the first of them that conflicts.
void KFileTransferWebviewJsApi::showFileVersionConflictDlg(KxWebViewJSContext& context, const QJsonObject& fileInfo)
{
    // Any other row already describes its own file and goes straight to showConflictOf, without
    // asking the service.
    if (fileInfo["type"].toInt() != static_cast<int>(service::TaskType::SyncFolder))
        return showConflictOf(PageCall(this, context), fileInfo);
    const PageCall call(this, context);
    // Asks for the failed tasks of this group only, starting at the first and at most 50 of them.
    // The conflict is looked for among those.
    call.send(genericRequest("getTransFileListInfo", {{"taskID", fileInfo["taskId"].toString()},
                                                      {"filter", QString::number(int(service::TaskFilter::Failed))},
                                                      {"offset", "0"},
                                                      {"count", "50"}}),
              [this](const PageCall& call, bool ok, const DrelIpcResult& result) {
                  // A failed reply is turned into an empty object, so that it ends in the same
                  // refusal as a group without a conflict.
                  showConflictOf(call, succeeded(ok, result) ? firstConflictIn(result) : QJsonObject());
              });
}

void KFileTransferWebviewJsApi::showConflictOf(const PageCall& call, const QJsonObject& fileInfo)
{
    const auto refuse = [&] { call.answer(answers::errorResult(tr("The document does not exist"))); };
    const QString fileId = fileInfo["fileId"].toString();
    const QString groupId = fileInfo["groupId"].toString();
    const QString fileName = fileInfo["fileName"].toString();
    const QString localPath = fileInfo["localPath"].toString();
    // All four are needed: the IDs name the cloud file, and the path and name lead to the local
    // one. The check precedes the usage event, so refused calls are not counted.
    if (fileId.isEmpty() || groupId.isEmpty() || fileName.isEmpty() || localPath.isEmpty())
        return refuse();
    // localPath may name the folder or the file. If "D:\docs" is a folder and the name is
    // "a.docx", the path becomes "D:\docs\a.docx"; otherwise it is taken as the file's own path.
    const QString path = QFileInfo(localPath).isDir() ? localPath + QDir::separator() + fileName : localPath;
    const bool roaming = fileInfo["isRoamingFile"].toBool();
    // Empty for a file that belongs to none of the office programs, which the event then reports
    // as "other".
    const QString kind = narvbox::NarvBoxHelper::officeAppKeyFromPath(path);
    narvbox::postUsageEvent(
        "zyk_cooperationarea_sync_conflict_transmission",
        {{"filetype", kind.isEmpty() ? "other" : kind}, {"filestore", roaming ? "local" : "cloud"}});

    narv::drel::ShowResolveFileConflictDlgArg argument;
    argument.fileId = fileId.toStdString();
    argument.groupId = groupId.toStdString();
    argument.localFilePath = path.toStdString();
    argument.bIsRoamingFileCache = roaming;
    // Each call waits for the reply to its own request.
    call.send(typedRequest<ShowResolveFileConflictDlgResult>("showResolveFileConflictDlg", argument),
              [](const PageCall& call, bool ok, const ShowResolveFileConflictDlgResult& result) {
                  if (transfer::check("onShowResolveFileConflictDlgFinished", ok, result.state))
                      call.answer(answers::okResult());
                  else
                      call.answer(answers::errorResult(tr("The document does not exist")));
              });
}

void KFileTransferWebviewJsApi::getIcon(KxWebViewJSContext& context)
{
    if (const auto call = acceptRequest(context, "getIcon"))
        call->answer(answers::okResult({{"iconInfo", m_icons.iconsFor(call->texts("localFullPathList"))}}));
}

// Ways out of the list.

void KFileTransferWebviewJsApi::openCloudDisk(KxWebViewJSContext& context)
{
    const auto call = acceptRequest(context, "openCloudDisk", true);
    if (!call)
        return;
    // The empty path opens the disk without choosing a folder or file in it.
    PyraLiteUi::KDrelUtil::instance()->openVirtualCloudDisk("entry:my_cloud", {});
    call->answer(answers::okResult());
}

void KFileTransferWebviewJsApi::openSetupAction(KxWebViewJSContext& context)
{
    const auto call = acceptRequest(context, "openSetupAction", true);
    if (!call)
        return;
    const QString action = call->text("action");
    // Generic because the requests passed to it differ in type. The inner lambda captures nothing
    // and receives the call as its parameter, so it can run after this function and its locals are
    // gone.
    const auto forward = [&](auto request) {
        call->send(std::move(request), [](const PageCall& call, bool ok, const auto& result) {
            transfer::check("onOpenSetupAction", ok, result.state);
            call.answerStatus(ok, result);
        });
    };
    if (is(action, "modifyCacheLocation")) {
        openCacheLocationChooser(getUserId());
        call->answer(answers::okResult());
    } else if (is(action, "desktopSync")) {
        narv::drel::ShowDesktopSyncSettingArg argument;
        argument.userId = getUserId().toStdString();
        argument.callFrom = "narvbox_transfer";
        forward(typedRequest("showDesktopSyncSetting", argument));
    } else if (is(action, "autoSyncFolder")) {
        forward(genericRequest("showCloudSyncFolderSetting",
                               {{"taskID", call->text("taskID")}, {"callFrom", "narvbox_transfer"}}));
    } else if (is(action, "cloudDocumentSync")) {
        const QString page = CloudModuleHlp::domainUrlWithPath("razoridov", kCloudSyncNotes);
        // An empty address means that the site is not known. The browser is then not started, and
        // the page gets "open failed" just as when the start fails.
        const bool opened = !page.isEmpty() && narvbox::NarvBoxHelper::openUrlInHostBrowser(page);
        call->answer(opened ? answers::okResult() : answers::errorResult("open failed"));
    } else if (is(action, "modifyCacheLocation")) {
        // The settings window on its cache, with the chooser of the new place over it.
        if (NarvBoxCoreBase* core = NarvBoxCoreBase::instance()) {
            core->showCloudSettingsDlg(
                JsonHelper::convertQJsonToString(QJsonObject{{"module", "cloudFileCache"}, {"page", "setting"}})
                    .toUtf8()
                    .toBase64());
            const QWidget* dialog = core->cloudSettingsDlg();
            const QString link = ProtocolLinkHlp::cacheFolderLink(getUserId(), dialog ? quint64(dialog->winId()) : 0);
            ProtocolLinkHlp::openLink(link, "narvbox::KFileTransferWebviewJsApi::openSetupAction");
        }
        call->answer(answers::okResult());
    } else if (is(action, "radar")) {
        narv::drel::NotifyShowSettingsArg argument;
        argument.__set_targetTab("OfficeAssistantTab");
        forward(typedRequest("notifyShowSettings", argument));
    } else {
        call->answer(answers::invalidParamResult());
    }
}

void KFileTransferWebviewJsApi::openUrl(KxWebViewJSContext& context)
{
    const auto call = acceptRequest(context, "openUrl");
    if (!call)
        return;
    const QString url = call->text("url");
    const QUrl parsed(url, QUrl::TolerantMode);
    // The host is checked as well because a relative text such as "docs/a.html" is a valid QUrl,
    // yet leads to no site.
    if (!parsed.isValid() || parsed.host().isEmpty())
        return call->answer(answers::invalidParamResult());
    // The page's own text is encoded, not the parsed form. Base64 keeps any "?" or "&" in it from
    // being read as part of the plugin address.
    const QString page = "plugin://pageBrowser?" + QString::fromLatin1(url.toUtf8().toBase64());
    const bool started = zoreroz::startProcess(qzr::dirs::launchExePath(), {"/velarium", page});
    call->answer(started ? answers::okResult() : answers::errorResult("open failed"));
}

void KFileTransferWebviewJsApi::openCloudSpacePage(KxWebViewJSContext& context)
{
    const PageCall call(this, context);
    // Sent without a continuation, so the page learns only whether the request went out: an empty
    // ID means that it did not, and is answered as an error with state -1.
    const QString id = genericRequest("openCloudSpacePage", {{"source", "transferdetail_rightcorner"},
                                                             {"component", "public_transferdetail_rightcorner"}})
                           .send();
    call.answer(id.isEmpty() ? answers::ipcErrorResult(-1) : answers::okResult());
}
