#include "features/home/recapps/rec_app_manager.h"

#include "features/home/recapps/app_platform.h"
#include "features/home/recapps/rec_app_task.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QWidgetAction>

namespace {

constexpr char kInstanceProperty[] = "__NARVBOX_KRecAppManager__";
constexpr char kRecAppProperty[] = "__KRecAppStruct__";
const QString kResource = QStringLiteral(":/recapplist_narvbox.json");

// The two applications that suit only some files of their type.
const QString kThesisCheckApp = QStringLiteral("narvbox-thesis-check");
const QString kTranslationApp = QStringLiteral("narvbox-document-translation");

/// A thesis, a paper or a report of a course or a project, by its name.
bool isThesisLike(const QString& fileName)
{
    static const QRegularExpression words("论文|课题设计|课程设计|设计报告|毕业|开题报告|thesis|paper|dissertation");
    return words.match(fileName).hasMatch();
}

/// A name that is mostly of Latin letters, which the translation takes for a document in a foreign language.
bool isLatinName(const QString& fileName)
{
    static const QRegularExpression letters("[a-zA-Z]+");
    const qsizetype dot = fileName.lastIndexOf('.');
    QString base = dot < 0 ? fileName : fileName.left(dot);
    base.remove(' ');
    if (base.isEmpty())
        return false;
    qsizetype latin = 0;
    for (auto match = letters.globalMatch(base); match.hasNext();)
        latin += match.next().capturedLength();
    return float(latin) / float(base.size()) >= 0.8f;
}

/// Moves the special applications that suit the file to the front, in their order, and drops the others.
void filterSpecialApps(QList<RecAppStruct>& apps, const QString& fileName)
{
    const bool thesisLike = isThesisLike(fileName);
    const bool latinName = isLatinName(fileName);
    qsizetype insertAt = 0;
    for (qsizetype i = 0; i < apps.size();) {
        const QString& id = apps[i].id;
        const bool thesisCheck = id.compare(kThesisCheckApp, Qt::CaseInsensitive) == 0;
        const bool translation = id.compare(kTranslationApp, Qt::CaseInsensitive) == 0;
        if (!thesisCheck && !translation) {
            ++i;
        } else if ((thesisCheck && thesisLike) || (translation && latinName)) {
            apps.move(i, insertAt++);
            ++i;
        } else {
            apps.removeAt(i);
        }
    }
}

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
        connect(apps, &KAppMgr::loadFinished, this, &KRecAppManager::init, Qt::UniqueConnection);
        return;
    }
    readResource();
    emit initFinished();
}

void KRecAppManager::readResource()
{
    QFile file(kResource);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    const QJsonObject table = document.object().value("app_recommend").toObject();
    if (error.error != QJsonParseError::NoError || table.isEmpty())
        return;
    for (auto type = table.begin(); type != table.end(); ++type) {
        QList<RecAppStruct> list;
        for (const QJsonValue& element : type.value().toArray()) {
            const QJsonObject app = element.toObject();
            const QJsonValue id = app.value("id");
            KAppObj* known = id.isString() ? KAppMgr::getInstance()->getApp(id.toString()) : nullptr;
            if (!known)
                continue;
            const QJsonValue needFile = app.value("needFile");
            list << RecAppStruct{id.toString(), known->property("name").toString(),
                                 needFile.isBool() ? needFile.toBool() : true};
        }
        m_appTable.insert(type.key(), list);
    }
}

QString KRecAppManager::fileType(const QString& fileName)
{
    static const QList<std::pair<QStringList, QString>> types = {
        {{"narv", "doc", "docx"}, "narv"}, {{"qvw", "ppt", "pptx"}, "qvw"},
        {{"ux", "xls", "xlsx"}, "ux"},     {{"pdf"}, "pdf"},
        {{"png", "jpg", "jpeg"}, "photo"},
    };
    const qsizetype dot = fileName.lastIndexOf('.');
    const QString suffix = dot < 0 ? QString() : fileName.mid(dot + 1).toLower();
    for (const auto& [suffixes, type] : types) {
        if (!suffix.isEmpty() && suffixes.contains(suffix))
            return type;
    }
    return {};
}

QList<RecAppStruct> KRecAppManager::getRecAppList(const RecAppFileInfo& file, int entry)
{
    m_currentFile = file;
    m_entryType = entry;
    const QString type = fileType(file.fileName);
    QList<RecAppStruct> apps = m_appTable.value(type);
    if (type == "narv" || type == "pdf")
        filterSpecialApps(apps, file.fileName);
    return apps;
}

void KRecAppManager::cacheLocalPath(const QString& fileId, const QString& path)
{
    if (m_localPathCache.size() > kLocalPathCacheLimit && !m_localPathCache.contains(fileId))
        m_localPathCache.erase(m_localPathCache.begin());
    m_localPathCache.insert(fileId, path);
}

void KRecAppManager::onRecAppAction()
{
    const auto* action = qobject_cast<QWidgetAction*>(sender());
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
    auto* task = new KRecAppTask(app, m_currentFile, m_entryType, m_sourceName, m_parentWidget, this);
    m_tasks << task;
    connect(task, &KRecAppTask::taskFinished, this, &KRecAppManager::onTaskFinished);
    task->start();
}

void KRecAppManager::onTaskFinished()
{
    auto* task = qobject_cast<KRecAppTask*>(sender());
    if (!task)
        return;
    m_tasks.removeAll(task);
    task->deleteLater();
}
