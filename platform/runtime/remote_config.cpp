#include "platform/runtime/remote_config.h"

#include "platform/os/paths.h"
#include "platform/runtime/logger.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>

namespace {

KVltcombItems toItems(const QJsonObject& object);

KVltcombValuePtr toValue(const QJsonValue& json)
{
    using Kind = KVltcombValue::Kind;
    KVltcombValue value;
    if (json.isBool()) {
        value = {.kind = Kind::Boolean, .boolean = json.toBool()};
    } else if (json.isDouble()) {
        value = {.kind = Kind::Number, .number = json.toDouble()};
    } else if (json.isString()) {
        value = {.kind = Kind::Text, .text = json.toString()};
    } else if (json.isObject()) {
        value = {.kind = Kind::Object, .object = toItems(json.toObject())};
    } else if (json.isArray()) {
        value.kind = Kind::Array;
        for (const QJsonValue& element : json.toArray())
            value.array.append(toValue(element));
    }
    return std::make_shared<const KVltcombValue>(std::move(value));
}

KVltcombItems toItems(const QJsonObject& object)
{
    KVltcombItems items;
    for (auto member = object.begin(); member != object.end(); ++member)
        items.insert(member.key(), toValue(member.value()));
    return items;
}

} // namespace

KVltcomb* KVltcomb::getInstance()
{
    if (!QCoreApplication::instance())
        return nullptr;
    static auto* const client = new KVltcomb;
    return client;
}

KVltcomb::KVltcomb()
    : m_path(os::paths::configDir() + "/remote-config.json")
{
    moveToThread(QCoreApplication::instance()->thread());
    QMetaObject::invokeMethod(this, &KVltcomb::watchFile, Qt::QueuedConnection);
}

bool KVltcomb::hasInitFinished(qint64 projectId)
{
    return projects().contains(QString::number(projectId));
}

void KVltcomb::subscribeProjectInit(qint64 projectId, QObject* context, std::function<void(qint64, bool)> callback)
{
    connect(this, &KVltcomb::projectInited, context, [projectId, callback = std::move(callback)](qint64 arrived) {
        if (arrived == projectId)
            callback(projectId, true);
    });
}

std::shared_ptr<const KVltcombData> KVltcomb::getData(qint64 projectId)
{
    const QJsonObject groups = projects().value(QString::number(projectId)).toObject();
    if (groups.isEmpty())
        return nullptr;
    QStringList ids = groups.keys();
    std::sort(ids.begin(), ids.end(),
              [](const QString& a, const QString& b) { return a.toLongLong() > b.toLongLong(); });
    auto data = std::make_shared<KVltcombData>();
    for (const QString& id : qAsConst(ids))
        data->items.insert(toItems(groups[id].toObject()));
    return data;
}

std::shared_ptr<const KVltcombData> KVltcomb::getData(qint64 projectId, qint64 groupId)
{
    const QJsonValue group = projects().value(QString::number(projectId)).toObject().value(QString::number(groupId));
    return group.isObject() ? std::make_shared<KVltcombData>(KVltcombData{toItems(group.toObject())}) : nullptr;
}

void KVltcomb::removeWatch(QObject* receiver)
{
    disconnect(this, &KVltcomb::dataUpdated, receiver, nullptr);
}

QJsonObject KVltcomb::getMostApplicableGroupConfig(qint64 projectId, qint64 groupId)
{
    return projects().value(QString::number(projectId)).toObject().value(QString::number(groupId)).toObject();
}

QString KVltcomb::i18nFieldName(const QString& field)
{
    return "i18n_" + field;
}

void KVltcomb::setI18nCacheToConfigCenter(const QString& text, int projectType)
{
    const QMutexLocker lock(&m_mutex);
    if (QStringList& texts = m_i18nCache[projectType]; !texts.contains(text))
        texts.append(text);
}

QStringList KVltcomb::i18nCache(int projectType)
{
    const QMutexLocker lock(&m_mutex);
    return m_i18nCache.value(projectType);
}

QString KVltcomb::getI18nCacheFromConfigCenter(const QString& text, int projectType)
{
    setI18nCacheToConfigCenter(text, projectType);
    return translateContext(text, projectType);
}

// The local centre has no translations of its own: those installed for the program are all there are, whichever
// project the text came from.
QString KVltcomb::translateContext(const QString& text, int, const QString& context)
{
    return QCoreApplication::translate(context.toUtf8().constData(), text.toUtf8().constData());
}

QJsonObject KVltcomb::projects()
{
    const QMutexLocker lock(&m_mutex);
    const auto stamp = qzr::detail::FileStamp::of(m_path);
    if (stamp == m_stamp)
        return m_projects;
    m_stamp = stamp;

    QFile file(m_path);
    const QJsonDocument document = QJsonDocument::fromJson(file.open(QIODevice::ReadOnly) ? file.readAll() : "{}");
    if (!document.isObject()) {
        // It may be half written; what was known stays.
        KxLoggerLite::writeWarning("settings", m_path + " is not a JSON object, and is ignored");
        return m_projects;
    }
    QMetaObject::invokeMethod(
        this, [this, before = m_projects, after = document.object()] { announceChanges(before, after); },
        Qt::QueuedConnection);
    m_projects = document.object();
    return m_projects;
}

void KVltcomb::watchFile()
{
    if (!m_watcher) {
        m_watcher = new QFileSystemWatcher({QFileInfo(m_path).path()}, this);
        connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, &KVltcomb::watchFile);
        connect(m_watcher, &QFileSystemWatcher::fileChanged, this, &KVltcomb::watchFile);
    }
    // A file that was replaced is no longer watched.
    if (m_watcher->files().isEmpty() && QFile::exists(m_path))
        m_watcher->addPath(m_path);
    projects();
}

void KVltcomb::announceChanges(const QJsonObject& before, const QJsonObject& after)
{
    for (const QString& project : after.keys()) {
        if (!before.contains(project)) {
            emit projectInited(project.toLongLong());
            continue;
        }
        for (const QString& group : after[project].toObject().keys()) {
            if (after[project][group] != before[project][group])
                emit dataUpdated(project.toLongLong(), group.toLongLong());
        }
    }
}
