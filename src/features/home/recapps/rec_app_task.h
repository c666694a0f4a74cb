#pragma once

#include "features/home/recapps/rec_app_load.h"
#include "schema/drel_types.h"

#include <QPointer>
#include <QTimer>

class KAppObj;
class KRecAppLoadWindow;
class KRecAppLocalPathCache;

/// The launch of one recommended application for one file: it starts the application, downloads a cloud file that it
/// needs first, shows the load in a window, and hands the file over. Every end emits taskFinished(), after which the
/// manager deletes the task; a visible window stays until the person closes it.
class KRecAppTask : public KRecAppLoad
{
    Q_OBJECT

public:
    /// How long a download or an application may give no sign of progress.
    static constexpr int kTimeoutMs = 6000;
    /// The share of the bar that a download has when the application must still load, in percent.
    static constexpr int kDownloadShare = 50;
    /// Where the application is said to have been asked for.
    static inline const QString kContextEntry = QStringLiteral("daziva_vevereze_rightmenu");

    /// \a cache holds the copies that earlier launches downloaded, and takes this one's; it lasts while the task works.
    KRecAppTask(const RecAppStruct& app, const RecAppFileInfo& file, int entryType, const QString& sourceName,
                QWidget* parentWidget, KRecAppLocalPathCache& cache, QObject* parent);
    ~KRecAppTask() override;

    void start();
    /// Brings the load window back, for the person who chose the application again.
    void showAgain();

    const RecAppStruct& appInfo() const override { return m_appInfo; }
    const RecAppFileInfo& file() const { return m_file; }
    KRecAppLoadWindow* loadWindow() const;

signals:
    // taskLoadProgress(double), taskLoadCancel() and taskLoadSuccess() come from the load.
    void taskFinished();

private slots:
    void onRecentFileDownloadProhibited(const QString& fileId);
    void onRecentFileCloudStateChanged(const QVector<narv::drel::CloudItem>& items);
    void onLoadProgress(double progress);
    void onLoadSuccess();
    void onLoadCancel();
    void onLoadFailed();
    void onTimeout();

private:
    bool appIsLoaded() const;
    void download();
    void waitForApp();
    /// Gives the file to the application, unless the person closed the window, and ends.
    void openFile();
    KRecAppLoadWindow* ensureLoadWindow();
    void showLoadWindow();
    void showFailure(int errorKind);
    void cancelTransfer();
    void finish();
    void postEvent(const QString& name, const QString& loadType = {});

    KRecAppLocalPathCache& m_localPathCache;
    QPointer<KAppObj> m_app;
    RecAppStruct m_appInfo;
    RecAppFileInfo m_file;
    int m_entryType;
    /// The service's id of the download, from its first state.
    QString m_transferId;
    QTimer m_timer;
    bool m_fileReady = false;
    bool m_downloading = false;
    bool m_waitingForApp = false;
    bool m_loadingEventPosted = false;
    bool m_timedOut = false;
    bool m_finished = false;
    QString m_sourceName;
    QPointer<QWidget> m_parentWidget;
    QPointer<KRecAppLoadWindow> m_loadWindow;
};
