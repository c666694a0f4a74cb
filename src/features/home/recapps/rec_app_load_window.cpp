/*
 * Fits the general load window to a recommended application: init() words the title by whether a
 * file is needed, initConnections() passes the task's signals to the base class's slots, and
 * initFailedInfo() words the failure by the error kind.
 */
#include "features/home/recapps/rec_app_load_window.h"

KRecAppLoadWindow::KRecAppLoadWindow(QWidget* parent, KAppObj* app, const QString& entry, KRecAppLoad* task)
    : KAppLoadWindow(parent, app, entry)
    , m_task(task)
{
}

void KRecAppLoadWindow::init()
{
    KAppLoadWindow::init();
    // Comes after the base class's init(), so that this title is the one that stays.
    if (m_task)
        setTitleText(m_task->appInfo().needFile ? tr("Launching app and loading document, please wait")
                                                : tr("Launching app, please wait"));
}

void KRecAppLoadWindow::initFailedInfo()
{
    KAppLoadWindow::initFailedInfo();
    // Reads the kind as it stands now, so setErrorKind() has to come before the failure is shown.
    switch (m_errorKind) {
    case FileFailed:
        setContentText(tr("Network exception, file failed to load"));
        break;
    case AppFailed:
        setContentText(tr("Network exception, app failed to load"));
        break;
    case EnvironmentFailed:
        setContentText(tr("Environment exception, app failed to load"));
        break;
    default:
        break;
    }
}

void KRecAppLoadWindow::initConnections()
{
    KAppLoadWindow::initConnections();
    if (!m_task)
        return;
    connect(m_task, &KRecAppLoad::taskLoadSuccess, this, &KAppLoadWindow::onLoadSuccess);
    connect(m_task, &KRecAppLoad::taskLoadCancel, this, &KAppLoadWindow::onLoadCanceled);
    connect(m_task, &KRecAppLoad::taskLoadProgress, this, &KAppLoadWindow::onProgressUpdate);
}
