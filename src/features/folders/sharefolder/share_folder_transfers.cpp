/*
 * Starts downloads, exports and uploads by filling an argument from the page's call and sending it
 * to the service. Downloads, exports and folder uploads are sent without a handler, so no outcome
 * of theirs comes back here; a file upload and a cancellation have handlers that answer the page.
 * Membership is read from the cloud service object, which may be null, and the methods test for
 * that before work that depends on it. The one stored value is the window over which the export
 * dialog opens.
 */
#include "features/folders/sharefolder/share_folder_transfers.h"

#include "core/cloud_svr.h"
#include "core/core_base.h"
#include "core/helpers/conversions.h"
#include "core/helpers/copy_files.h"
#include "features/folders/sharefolder/share_folder_records.h"

#include <QDir>
#include <QFileInfo>

using namespace narv::drel;
using narvbox::NarvBoxHelper::stdStringToQString;

namespace {

/// Tells the service what an upload or a copy was started from.
const std::map<std::string, std::string> kShareTrigger = {{"triggerParam", "narvboxShare"}};

/// Several items at once are for members.
bool isMember()
{
    // Without a service the person counts as no member, so the callers show the guide and do not
    // start a batch.
    const NarvBoxCloudSvr* service = narvbox::cloudSvr();
    return service && service->vipFlags() > 0;
}

std::vector<CloudItem> itemsOf(const QStringList& ids, const std::string& groupId)
{
    std::vector<CloudItem> items;
    for (const QString& id : ids) {
        // The reference is good until the next emplace_back, which may move the items; it is
        // filled at once and dropped. Fields other than the group and the id keep their defaults.
        CloudItem& item = items.emplace_back();
        item.groupId = groupId;
        item.id = id.toStdString();
    }
    return items;
}

/// The place that a folder copied into \a cache takes.
QString placeIn(const QString& cache, const QString& name)
{
    const QString separator = QDir::separator();
    // Both "C:\cache" and "C:\cache\" with "Docs" give "C:\cache\Docs"; the check avoids a doubled
    // separator.
    return cache.endsWith(separator) ? cache + name : cache + separator + name;
}

} // namespace

ShareFolderTransfers::ShareFolderTransfers(QWidget* window)
    : m_window(window)
{
}

void ShareFolderTransfers::showPayGuideWindow(const QString& payGuideType)
{
    genericRequest("showPayGuideWindow", {{"payGuideType", payGuideType}, {"source", "narvbox_rclick"}}).send();
}

void ShareFolderTransfers::batchDownloadOrUpdate(const PageCall& call)
{
    // A person who is no member gets both an error answer and the guide, even when the call has no
    // arguments.
    if (!isMember()) {
        call.answer(answers::errorResult("vip required"));
        return showPayGuideWindow("BatchDownloadCloudFile");
    }
    if (call.arguments().isEmpty())
        return call.answer(answers::inputJsonInvalidResult());
    // The group is one for the whole batch: it goes into the argument and into each item made by
    // itemsOf.
    const std::string groupId = call.utf8("groupId");
    DownloadItemsArg argument;
    argument.userId = call.utf8("userId");
    argument.groupId = groupId;
    argument.id = call.utf8("parentMetaId");
    argument.subItems = itemsOf(call.texts("fileMetaIdList"), groupId);
    argument.subFolderItems = itemsOf(call.texts("folderMetaIdList"), groupId);
    typedRequest("downloadItems", argument).send();
}

void ShareFolderTransfers::batchExportFiles(const PageCall& call)
{
    const QStringList files = call.texts("fileIdList");
    const QStringList folders = call.texts("folderIdList");
    const QString groupId = call.text("groupId");
    // One file needs no membership.
    if (!isMember() && !(files.size() == 1 && folders.isEmpty()))
        return showPayGuideWindow("BatchExportCloudFile");
    // A single file gets past the membership test even when there is no service, so the service is
    // tested again before the dialog opens.
    if (!narvbox::cloudSvr())
        return;

    const QString target = NarvBoxCoreBase::selectFolderByCloudFileDialog(m_window, tr("please select folder"),
                                                                          "FD_NarvBox_BatchExportFiles", tr("Export"));
    // An empty path means that no folder was chosen, so nothing is sent.
    if (target.isEmpty())
        return;
    // Folders need the group's id and are left out without it; files are requested without one. A
    // mixed selection sends two separate requests with the same target folder.
    if (!folders.isEmpty() && !groupId.isEmpty()) {
        DownloadDirArg argument;
        argument.groupId = groupId.toStdString();
        argument.fileIdList = cloud::toStd(folders);
        argument.downloadPath = target.toStdString();
        typedRequest("downloadDir", argument).send();
    }
    if (!files.isEmpty()) {
        DownloadCloudFilesArg argument;
        argument.downloadPath = target.toStdString();
        argument.fileIdList = cloud::toStd(files);
        argument.isDirPath = true;
        typedRequest("downloadCloudFiles", argument).send();
    }
}

void ShareFolderTransfers::uploadLocalFile(const PageCall& call)
{
    const QString localPath = call.text("localPath");
    CreateFileArg argument;
    argument.userId = call.utf8("userId");
    argument.groupId = call.utf8("targetGroupId");
    argument.parentId = call.utf8("targetParentId");
    // The name is the last part of the path: "C:/work/plan.txt" is created as "plan.txt", while
    // the full path goes out as the source.
    argument.fileName = QFileInfo(localPath).fileName().toStdString();
    argument.source = localPath.toStdString();
    argument.fromHomePageCreate = true;
    argument.extraParam = kShareTrigger;
    call.send(typedRequest<CreateFileResult>("createFile", argument), this, &ShareFolderTransfers::onUploadLocalFile);
}

void ShareFolderTransfers::onUploadLocalFile(const PageCall& call, bool ok, const CreateFileResult& result)
{
    const bool success = succeeded(ok, result);
    // "errormsg" goes out on success as well, so the page has to judge by "result"; "file" is
    // there on success alone.
    QJsonObject answer{{"result", success}, {"errormsg", stdStringToQString(result.message)}};
    if (success)
        answer.insert("file", sharefolder::itemRecord(result.item));
    call.answer(answer);
}

// The folder is copied into the target's place in the cache, where the service stores it from. The person sees the
// copy's progress and is asked before anything there is replaced. Without a service nothing is copied.
void ShareFolderTransfers::uploadLocalFolder(const PageCall& call)
{
    if (!narvbox::cloudSvr())
        return;
    // cleanPath drops a trailing slash, without which fileName() would be empty: "C:/work/Docs/"
    // becomes "C:\work\Docs" and yields "Docs".
    const QString localPath = QDir::toNativeSeparators(QDir::cleanPath(call.text("localPath")));
    const QString cache = call.text("cache");
    const QString folderName = QFileInfo(localPath).fileName();
    // The same map opens and closes the batch, so both requests name the same user and place.
    const QVariantMap batch = {{"userID", call.text("userId")}, {"cachePath", placeIn(cache, folderName)}};

    genericRequest("beginBatchCopy", batch).send();
    // A folder that is not there yet would take the copy's contents under its own name.
    const bool copied = !cache.isEmpty() && QDir().mkpath(cache)
                        && narvbox::NarvBoxHelper::shellCopyOrMoveFile(cache, localPath, false, false);
    // The tests before this run in order and stop at the first failure: an empty cache path, a
    // folder that cannot be made, then the copy itself. The service is asked to take over the
    // folder after a successful copy and before the batch ends.
    if (copied) {
        BatchCopyArg argument;
        argument.userId = call.utf8("userId");
        argument.groupId = call.utf8("targetGroupId");
        argument.parentId = call.utf8("targetParentId");
        argument.dirPath = cache.toStdString();
        // The name is relative to dirPath: the service gets the cache folder and, within it, the
        // copied folder.
        argument.params = {folderName.toStdString()};
        argument.extraParam = kShareTrigger;
        argument.extraParam["transferSource"] = "narvboxShare";
        typedRequest("batchCopy", argument).send();
    }
    // Sent after a failed copy too, so that a batch once begun is also ended.
    genericRequest("endBatchCopy", batch).send();
}

void ShareFolderTransfers::cancelSyncTask(const PageCall& call)
{
    call.send(listRequest("cancelTask", {call.text("taskId")}), this, &ShareFolderTransfers::onCancelSyncTask);
}

void ShareFolderTransfers::onCancelSyncTask(const PageCall& call, bool ok, const KRpcResponse&)
{
    // The response's contents are not read; "result" repeats the ok flag of the request.
    call.answer({{"result", ok}});
}
