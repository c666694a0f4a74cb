/*
 * Offers the recommended applications for a file and runs a KRecAppTask for the one chosen.
 * getRecAppList() remembers the file and entry, and onRecAppAction() launches with them, so the
 * list has to be asked for before its action is triggered. Each task stays in m_tasks until its
 * taskFinished().
 */
#include "features/home/recapps/rec_app_manager.h"

#include "features/home/recapps/app_platform.h"
#include "features/home/recapps/rec_app_task.h"

#include <QCoreApplication>
#include <QWidgetAction>

namespace {

constexpr char kInstanceProperty[] = "__NARVBOX_KRecAppManager__";
constexpr char kRecAppProperty[] = "__KRecAppStruct__";

} // namespace

KRecAppManager::KRecAppManager(QObject* parent)
    : KRecAppProvider(parent)
{
}

KRecAppManager* KRecAppManager::instance()
{
    QCoreApplication* application = QCoreApplication::instance();
    if (!application)
        return nullptr;
    // Kept on the application object rather than in a static, so the manager found belongs to the
    // application that now exists.
    if (auto* manager = qobject_cast<KRecAppManager*>(application->property(kInstanceProperty).value<QObject*>()))
        return manager;
    qRegisterMetaType<RecAppStruct>("RecAppStruct");
    auto* manager = new KRecAppManager(application);
    application->setProperty(kInstanceProperty, QVariant::fromValue<QObject*>(manager));
    setInstance(manager);
    manager->init();
    return manager;
}

void KRecAppManager::init()
{
    KAppMgr* apps = KAppMgr::getInstance();
    if (!apps->isLoaded()) {
        // The connection stays, so a later reload of the registry reads the table again;
        // Qt::UniqueConnection keeps repeated calls from adding a second one.
        connect(apps, &KAppMgr::loadFinished, this, &KRecAppManager::init, Qt::UniqueConnection);
        return;
    }
    m_appTable.read();
    emit initFinished();
}

QList<RecAppStruct> KRecAppManager::getRecAppList(const RecAppFileInfo& file, int entry)
{
    m_currentFile = file;
    m_entryType = entry;
    return m_appTable.appsFor(file.fileName);
}

void KRecAppManager::onRecAppAction()
{
    const auto* action = qobject_cast<QWidgetAction*>(sender());
    // A direct call has no sender, which gives an empty id and starts nothing.
    const RecAppStruct app = action ? action->property(kRecAppProperty).value<RecAppStruct>() : RecAppStruct();
    if (app.id.isEmpty())
        return;
    // A local file has no cloud id, and so never matches another file's task.
    if (app.needFile && !m_currentFile.fileId.isEmpty()) {
        for (KRecAppTask* task : std::as_const(m_tasks)) {
            if (task->file().fileId == m_currentFile.fileId) {
                task->showAgain();
                return;
            }
        }
    }
    auto* task = new KRecAppTask(app, m_currentFile, m_entryType, m_sourceName, m_parentWidget, m_localPathCache, this);
    m_tasks << task;
    // Connected before start(), which can finish before it returns; the task would otherwise stay
    // in the list.
    connect(task, &KRecAppTask::taskFinished, this, &KRecAppManager::onTaskFinished);
    task->start();
}

void KRecAppManager::onTaskFinished()
{
    auto* task = qobject_cast<KRecAppTask*>(sender());
    if (!task)
        return;
    m_tasks.removeAll(task);
    // Deferred, because the signal comes from inside the task's own finish(), which is still
    // running.
    task->deleteLater();
}
