/*
 * Carries one launch from the click to the opened application. start() goes to download() when a
 * cloud file has no copy on disk, and otherwise straight to waitForApp(); a finished download
 * leads there too. Once the program is found, openFile() runs it. A single timer guards both
 * waits, and the window follows through the taskLoad signals. Every end goes through finish(),
 * whose taskFinished() lets the owner delete the task.
 */
#include "features/home/recapps/rec_app_task.h"

#include "cloudclient/drel_util.h"
#include "core/helpers/open_local.h"
#include "features/home/recapps/app_platform.h"
#include "features/home/recapps/rec_app_load_window.h"
#include "features/home/recapps/rec_app_local_path_cache.h"
#include "features/home/recapps/rec_app_usage.h"

#include <QDir>

using PyraLiteUi::KDrelUtil;
using ErrorKind = KRecAppLoadWindow::ErrorKind;

namespace {

/// The states of a recent-file state message that the task follows.
enum FileState { Transferring = 2, Failed = 5, Done = 6 };

/// The copy of \a fileName in the cache folder. The name is the cloud's, so only its last component counts, and one
/// that leads out of the folder gives nothing.
QString copyPath(const std::string& cacheFolder, const QString& fileName)
{
    // "docs\a.docx" and "docs/a.docx" both give "a.docx"; a name that ends in a slash gives an
    // empty one and so no path.
    const QString name = QFileInfo(QString(fileName).replace('\\', '/')).fileName();
    if (cacheFolder.empty() || name.isEmpty() || name == "." || name == "..")
        return {};
    return QDir(QString::fromStdString(cacheFolder)).filePath(name);
}

} // namespace

KRecAppTask::KRecAppTask(const RecAppStruct& app, const RecAppFileInfo& file, int entryType, const QString& sourceName,
                         QWidget* parentWidget, KRecAppLocalPathCache& cache, QObject* parent)
    : KRecAppLoad(parent)
    , m_localPathCache(cache)
    , m_appInfo(app)
    , m_file(file)
    , m_entryType(entryType)
    , m_timer(this)
    , m_sourceName(sourceName)
    , m_parentWidget(parentWidget)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(kTimeoutMs);
    connect(&m_timer, &QTimer::timeout, this, &KRecAppTask::onTimeout);
}

KRecAppTask::~KRecAppTask()
{
    if (!m_loadWindow)
        return;
    // A window that still tells the person something goes when it is closed.
    if (m_loadWindow->isVisible())
        m_loadWindow->setAttribute(Qt::WA_DeleteOnClose);
    else
        m_loadWindow->deleteLater();
}

void KRecAppTask::start()
{
    if (const QString click = recapps::clickEventName(m_entryType); !click.isEmpty())
        postEvent(click);

    m_app = KAppMgr::getInstance()->getApp(m_appInfo.id);
    KAppRunner* runner = KAppMgr::getInstance()->getAppRunner();
    // The failure window outlives the task: finish() leads to the task's deletion, and the
    // destructor leaves a visible window open until it is closed.
    if (!m_app || !runner) {
        showFailure(ErrorKind::AppFailed);
        finish();
        return;
    }
    if (!runner->startApp(m_app, std::make_shared<KAppContext>(kContextEntry, m_parentWidget))) {
        finish();
        return;
    }
    if (m_appInfo.needFile && m_file.isCloudFile) {
        if (const QString cached = m_localPathCache.value(m_file.fileId); !cached.isEmpty())
            m_file.localPath = cached;
        // A remembered copy may have been deleted from the disk since, and is then downloaded
        // again.
        if (m_file.localPath.isEmpty() || !QFileInfo::exists(m_file.localPath)) {
            download();
            return;
        }
    }
    // Also set when no file is needed, so that onTimeout() blames the application and not a file.
    m_fileReady = true;
    waitForApp();
}

void KRecAppTask::showAgain()
{
    if (!m_loadWindow)
        return;
    // Lets the loading event be posted once more for this new request.
    m_loadingEventPosted = false;
    showLoadWindow();
}

KRecAppLoadWindow* KRecAppTask::loadWindow() const
{
    return m_loadWindow;
}

bool KRecAppTask::appIsLoaded() const
{
    return m_app && m_app->isLoaded();
}

void KRecAppTask::download()
{
    m_downloading = true;
    m_fileReady = false;
    KDrelUtil* util = KDrelUtil::instance();
    // Connected before the request, so that no state message is missed. The service reports on
    // other files too, so the slots compare the file id.
    connect(util, &KDrelUtil::recentFileStateChanged, this, &KRecAppTask::onRecentFileCloudStateChanged,
            Qt::UniqueConnection);
    connect(util, &KDrelUtil::cloudFileDownloadProhibited, this, &KRecAppTask::onRecentFileDownloadProhibited,
            Qt::UniqueConnection);
    // Measures silence, not the whole download: each message that shows the transfer still under
    // way starts it afresh.
    m_timer.start();
    util->downloadFileFromCloud(m_file.fileId, m_file.groupId, m_file.fileName, {}, m_file.roamingId);
    showLoadWindow();
}

void KRecAppTask::waitForApp()
{
    // The registry may have read the desktop's entries anew meanwhile, without this application.
    if (!m_app) {
        showFailure(ErrorKind::AppFailed);
        finish();
        return;
    }
    connect(m_app, &KAppObj::loadFailed, this, &KRecAppTask::onLoadFailed, Qt::UniqueConnection);
    connect(m_app, &KAppObj::loadCanceled, this, &KRecAppTask::onLoadCancel, Qt::UniqueConnection);
    connect(m_app, &KAppObj::loadSuccess, this, &KRecAppTask::onLoadSuccess, Qt::UniqueConnection);
    connect(m_app, &KAppObj::loadProgress, this, &KRecAppTask::onLoadProgress, Qt::UniqueConnection);
    // A program that is already there needs no wait, so the file opens at once, without load() and
    // its signals.
    if (m_app->isLoaded()) {
        emit taskLoadSuccess();
        openFile();
        return;
    }
    m_waitingForApp = true;
    // A window that the person closed during the download does not come back for the application's
    // load.
    if (!m_loadWindow || !m_loadWindow->isCloseBtnClicked())
        showLoadWindow();
    m_timer.start();
    m_app->load();
}

void KRecAppTask::openFile()
{
    // A closed window ends the launch here, after the waits; a downloaded copy is in the cache by
    // then, ready for a later launch.
    if (m_loadWindow && m_loadWindow->isCloseBtnClicked()) {
        finish();
        return;
    }
    QVariantMap parameters;
    if (m_appInfo.needFile && !m_file.localPath.isEmpty()) {
        // A file that may not be opened has been told of; the application's failure would say nothing more.
        if (!narvbox::NarvBoxHelper::mayOpenLocalFile(m_file.localPath, m_parentWidget)) {
            finish();
            return;
        }
        parameters.insert("file", m_file.localPath);
    }
    // Without a "file" parameter, the program starts with no file.
    if (!m_app || !m_app->openContext(std::make_shared<KAppContext>(kContextEntry, m_parentWidget, parameters)))
        showFailure(ErrorKind::EnvironmentFailed);
    finish();
}

KRecAppLoadWindow* KRecAppTask::ensureLoadWindow()
{
    if (!m_loadWindow) {
        m_loadWindow = new KRecAppLoadWindow(m_parentWidget, m_app, kContextEntry, this);
        m_loadWindow->init();
    }
    return m_loadWindow;
}

void KRecAppTask::showLoadWindow()
{
    KRecAppLoadWindow* window = ensureLoadWindow();
    window->show();
    window->raise();
    // One launch can show the window twice, for the download and then for the application, but
    // posts the event once.
    if (std::exchange(m_loadingEventPosted, true))
        return;
    // "fileapp" says that the program was not found either, so both waits lie ahead.
    if (m_downloading)
        postEvent(recapps::kLoadingEvent, appIsLoaded() ? "file" : "fileapp");
    else if (m_waitingForApp)
        postEvent(recapps::kLoadingEvent, "app");
}

void KRecAppTask::showFailure(int errorKind)
{
    KRecAppLoadWindow* window = ensureLoadWindow();
    // The kind goes first, since the window picks its text by it.
    window->setErrorKind(errorKind);
    window->showLoadFailed();
}

void KRecAppTask::onRecentFileCloudStateChanged(const QVector<narv::drel::CloudItem>& items)
{
    const auto item = std::find_if(items.begin(), items.end(), [this](const narv::drel::CloudItem& candidate) {
        return !m_file.fileId.isEmpty() && QString::fromStdString(candidate.fileId) == m_file.fileId;
    });
    if (item == items.end())
        return;
    // Stopped only for a message about this file; the states that go on waiting start it again
    // below.
    m_timer.stop();
    // Kept for cancelTransfer(), which can do nothing without it.
    if (!item->taskId.empty())
        m_transferId = QString::fromStdString(item->taskId);
    // The person has been told that it failed already: the download is not wanted any more.
    if (m_timedOut) {
        cancelTransfer();
        finish();
        return;
    }
    if (m_finished)
        return;

    switch (item->fileState) {
    case Transferring: {
        double progress = item->progress;
        // The service counts in percent, the signal from 0 to 1. When the application has yet to
        // load, the download fills only its share of the bar: with a share of 50, a transfer at 40
        // percent gives 20 and is sent as 0.2.
        if (!appIsLoaded())
            progress = progress * kDownloadShare / 100;
        emit taskLoadProgress(progress / 100);
        m_timer.start();
        break;
    }
    case Failed:
        showFailure(ErrorKind::FileFailed);
        finish();
        break;
    case Done:
        m_file.localPath = copyPath(item->cache, m_file.fileName);
        if (m_file.localPath.isEmpty()) {
            showFailure(ErrorKind::FileFailed);
            finish();
            return;
        }
        // A further message for the same file would otherwise run waitForApp() a second time.
        disconnect(KDrelUtil::instance(), &KDrelUtil::recentFileStateChanged, this,
                   &KRecAppTask::onRecentFileCloudStateChanged);
        m_localPathCache.insert(m_file.fileId, m_file.localPath);
        m_downloading = false;
        m_fileReady = true;
        waitForApp();
        break;
    default:
        // Waiting, or another state on the way: the download still gets its time.
        m_timer.start();
        break;
    }
}

void KRecAppTask::onLoadProgress(double progress)
{
    // The KAppObj is shared by all launches of its application, and this task lives on briefly
    // after finish(), so signals can still arrive that no longer concern it. The other load
    // handlers check the same.
    if (m_finished)
        return;
    m_timer.stop();
    double percent = progress * 100;
    // Continues where the download's share ends: with a share of 50, a load at 0.5 gives 50 * 50 /
    // 100 + 50 = 75, sent as 0.75.
    if (m_appInfo.needFile)
        percent = percent * (100 - kDownloadShare) / 100 + kDownloadShare;
    emit taskLoadProgress(percent / 100);
    m_timer.start();
}

void KRecAppTask::onLoadSuccess()
{
    if (m_finished)
        return;
    m_timer.stop();
    // Sent before openFile(), so the window leaves its loading state first and a failure to open
    // can still be shown in it.
    emit taskLoadSuccess();
    openFile();
}

void KRecAppTask::onLoadCancel()
{
    if (m_finished)
        return;
    m_timer.stop();
    emit taskLoadCancel();
    finish();
}

void KRecAppTask::onLoadFailed()
{
    if (m_finished)
        return;
    m_timer.stop();
    if (m_loadWindow)
        showFailure(ErrorKind::AppFailed);
    finish();
}

void KRecAppTask::onTimeout()
{
    // A state message that arrives before the task is deleted then cancels the transfer, even if
    // its id was unknown until now.
    m_timedOut = true;
    // Tells which wait ran out: with the file at hand it was the application's, otherwise the
    // download's, which is also cancelled.
    if (m_fileReady) {
        if (m_loadWindow)
            showFailure(ErrorKind::AppFailed);
    } else {
        cancelTransfer();
        if (m_loadWindow)
            showFailure(ErrorKind::FileFailed);
    }
    finish();
}

void KRecAppTask::onRecentFileDownloadProhibited(const QString& fileId)
{
    if (fileId.isEmpty() || fileId != m_file.fileId)
        return;
    finish();
    // The task still exists here, as its owner defers the deletion. Hidden now, the window is
    // deleted by the destructor instead of being left open.
    if (m_loadWindow && m_loadWindow->isVisible())
        m_loadWindow->hide();
}

// The service knows a transfer by the id of its task, which the first state message brings. Before that there is no
// transfer that this task could name.
void KRecAppTask::cancelTransfer()
{
    if (!m_transferId.isEmpty())
        KDrelUtil::instance()->cancelSyncTask(std::exchange(m_transferId, {}));
}

void KRecAppTask::finish()
{
    // Several paths can end the same launch; the flag makes taskFinished() go out once.
    if (std::exchange(m_finished, true))
        return;
    m_timer.stop();
    emit taskFinished();
}

void KRecAppTask::postEvent(const QString& name, const QString& loadType)
{
    recapps::postUsageEvent(name, m_appInfo, m_file, m_sourceName, loadType);
}
