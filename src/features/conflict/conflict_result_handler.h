#pragma once

#include "core/request.h"

#include <QMap>
#include <QObject>

class KConflictProcessDlg;

/// Carries out the choice made in the conflict dialog after it has gone: keeps the cloud version or the local one,
/// with a backup of the other when asked, through a progress dialog; then reports how that went. It releases itself.
class KFileConflictResultHandler : public QObject
{
    Q_OBJECT

public:
    KFileConflictResultHandler(QObject* parent, const QMap<QString, QString>& result,
                               const QMap<QString, QString>& extra);

    virtual void start();

    /// What exec() of the progress dialog is; tests replace it.
    std::function<int(KConflictProcessDlg&)> runDialog;

signals:
    /// The handler is done and goes.
    void finished();

private slots:
    void onStart();
    /// The end of a task that wrote the cloud version over the local file: the service learns what the file holds now.
    void onUpdateLocalFileFinished(bool ok, const QString& message, int code, int progress, const QString& taskId);

private:
    void runCloudPlan();
    void runLocalPlan();
    void postResolveEvent(bool success, const QString& errorType);
    void openBackupFolder(const QString& path);
    void dropUnneededBackup(const QString& backup);
    void release();

    QString m_fileId;
    QString m_groupId;
    QString m_filePath;
    bool m_keepBackup = false;
    bool m_outsideCloudFolders = false;
    const QMap<QString, QString> m_result;
    const QMap<QString, QString> m_extra;
    QString m_backupPath;
    QString m_clickedChoice;
    QString m_backupSwitch;
};
