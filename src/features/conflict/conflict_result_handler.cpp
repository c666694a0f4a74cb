#include "features/conflict/conflict_result_handler.h"

#include "core/helpers/cloud_module_settings.h"
#include "core/helpers/open_local.h"
#include "core/usage_event.h"
#include "features/conflict/conflict_helpers.h"
#include "features/conflict/conflict_process_dlg.h"
#include "platform/os/local_file.h"
#include "platform/runtime/background.h"

#include <QFile>
#include <QFileInfo>
#include <QTimer>

namespace {

bool flag(const QString& text)
{
    return !text.isEmpty() && text != "0" && text.compare("false", Qt::CaseInsensitive) != 0;
}

} // namespace

KFileConflictResultHandler::KFileConflictResultHandler(QObject* parent, const QMap<QString, QString>& result,
                                                       const QMap<QString, QString>& extra)
    : QObject(parent)
    , runDialog([](KConflictProcessDlg& dialog) { return dialog.exec(); })
    , m_fileId(result.value("result_fileId"))
    , m_groupId(result.value("result_groupId"))
    , m_filePath(result.value("result_filePath"))
    , m_keepBackup(flag(result.value("result_checkedReserveBackup")))
    , m_result(result)
    , m_extra(extra)
{
}

void KFileConflictResultHandler::start()
{
    QTimer::singleShot(0, this, &KFileConflictResultHandler::onStart);
}

void KFileConflictResultHandler::release()
{
    emit finished();
    deleteLater();
}

// A file outside the person's cloud folders is nobody's cloud document: nothing is done for it.
void KFileConflictResultHandler::onStart()
{
    const QString openWay = m_result.value("result_openWay");
    if (m_fileId.isEmpty() || m_filePath.isEmpty() || openWay.isEmpty())
        return release();

    m_outsideCloudFolders = !isPathInLocalCloudFolders(m_filePath);
    m_backupSwitch = m_keepBackup ? "open" : "close";
    if (openWay == "OpenWay_UseCloudDuplicate") {
        m_clickedChoice = "cloud";
        if (m_outsideCloudFolders)
            return release();
        return runCloudPlan();
    }
    if (openWay == "OpenWay_UseLocal") {
        m_clickedChoice = "home";
        if (m_outsideCloudFolders)
            return release();
        return runLocalPlan();
    }
    release();
}

void KFileConflictResultHandler::onUpdateLocalFileFinished(bool ok, const QString&, int, int, const QString&)
{
    if (!ok)
        return release();
    listRequest("updateRoamingTable", {m_filePath, QString()}).through(conflictCloudService()).send();
    if (isVersionConflict20Enabled() && m_keepBackup)
        openBackupFolder(m_backupPath);
    m_keepBackup = false;
    m_backupPath.clear();
    release();
}

// The local file is replaced only by the deployment at the end of the plan: until then the conflict stands as it was.
// Where the local file lies on the disk of the backups, the deployment keeps the file that it replaces as the backup,
// which costs no copy; elsewhere the backup is copied first. A deployment that fails is told in the progress dialog,
// which offers to try again.
void KFileConflictResultHandler::runCloudPlan()
{
    const QString name = QFileInfo(m_filePath).fileName();
    KConflictProcessDlg dialog(nullptr, m_outsideCloudFolders, "other");
    const QString backup = m_keepBackup ? makeConflictBackupFilePath(QFileInfo(m_filePath), {}) : QString();
    if (!backup.isEmpty() && os::onOneFileSystem(m_filePath, QFileInfo(backup).path())) {
        dialog.deployBackupPath = backup;
    } else if (m_keepBackup) {
        dialog.backupMode = KConflictProcessDlg::Backup_Local;
        dialog.backupSourcePath = m_filePath;
        dialog.backupTargetPath = backup;
        dialog.plan << KConflictProcessDlg::Step_Backup;
    }
    dialog.downloadParam.fileId = m_fileId;
    dialog.downloadParam.groupId = m_groupId;
    dialog.downloadParam.displayName = name;
    dialog.plan << KConflictProcessDlg::Step_Download;
    dialog.refreshParam.fileId = m_fileId;
    dialog.refreshParam.fileName = name;
    dialog.refreshParam.skipRoamingCache = true;
    dialog.plan << KConflictProcessDlg::Step_RefreshCache << KConflictProcessDlg::Step_Deploy;
    dialog.deployPath = m_filePath;

    if (runDialog(dialog) == QDialog::Accepted) {
        postResolveEvent(true, "update");
        if (m_keepBackup)
            openBackupFolder(dialog.madeBackup());
        return release();
    }
    if (dialog.reportFailure())
        postResolveEvent(false, dialog.failureType());
    if (dialog.fileOperation())
        dialog.fileOperation()->deleteFileCacheTask(dialog.cacheTaskId());
    dropUnneededBackup(dialog.madeBackup());
}

// The local file still holds the edit: a backup of the same bytes that the plan made is not needed. It is compared
// off the GUI thread, and the handler goes once that is done.
void KFileConflictResultHandler::dropUnneededBackup(const QString& backup)
{
    if (backup.isEmpty())
        return release();
    qzr::runInBackground(
        this,
        [local = m_filePath, backup] {
            if (KNarvBoxCloudFileOperation::MoveFileTask::sameContents(local, backup))
                QFile::remove(backup);
            return true;
        },
        [this](bool) { release(); });
}

// The local file is only read: it goes up as the next version, and the one it replaces stays in the history.
void KFileConflictResultHandler::runLocalPlan()
{
    const QString name = QFileInfo(m_filePath).fileName();
    KConflictProcessDlg dialog(nullptr, m_outsideCloudFolders, "other");
    if (m_keepBackup) {
        dialog.downloadParam.fileId = m_fileId;
        dialog.downloadParam.groupId = m_groupId;
        dialog.downloadParam.displayName = name;
        dialog.downloadParam.isBackup = true;
        dialog.downloadParam.noCache = true;
        dialog.downloadParam.downloadPath = makeConflictBackupFilePath(QFileInfo(m_filePath), {});
        dialog.plan << KConflictProcessDlg::Step_Download;
    }
    dialog.cacheInfoKey = {m_fileId, m_groupId};
    dialog.plan << KConflictProcessDlg::Step_CacheInfo;
    dialog.uploadParam.filePath = m_filePath;
    dialog.uploadParam.source = "ResolveConflict";
    dialog.uploadParam.taskId = m_extra.value("taskId");
    dialog.uploadParam.force = true;
    dialog.uploadParam.roamingUpload = true;
    dialog.uploadParam.ignoreConflict = true;
    dialog.plan << KConflictProcessDlg::Step_Upload;

    if (runDialog(dialog) == QDialog::Accepted) {
        postResolveEvent(true, {});
        if (m_keepBackup)
            openBackupFolder(dialog.downloadParam.downloadPath);
    } else if (dialog.reportFailure()) {
        postResolveEvent(false, dialog.failureType());
    }
    release();
}

void KFileConflictResultHandler::openBackupFolder(const QString& path)
{
    if (!path.isEmpty() && QFileInfo(path).isFile())
        narvbox::NarvBoxHelper::openContainingFolder(path);
}

void KFileConflictResultHandler::postResolveEvent(bool success, const QString& errorType)
{
    narvbox::UsageFields fields{{"type", "check"},
                                {"click", m_clickedChoice},
                                {"backups", m_backupSwitch},
                                {"result", success ? "success" : "fail"},
                                {"error", "0"},
                                {"errortype", errorType},
                                {"filestore", m_outsideCloudFolders ? "local" : "cloud"},
                                {"filetype", "other"}};
    if (CloudModuleHlp::isCooperateAreaEnabledCached()) {
        fields.insert("btnstatus", "update");
        fields.insert("btntype", QString::number(CloudModuleHlp::fileStateBtnDisplayTypeCached()));
    }
    narvbox::postUsageEvent("zyk_cooperationarea_sync_conflict_resolve", fields);
}
