/*
 * Carries a group of remote values from the client into the local store. A proxy subscribes to its
 * project and, on arrival, fetches the group, turns it into QVariants, writes them under the key
 * prefix and passes them to loaded(). The derived proxy fills its cache there and answers lookups
 * from the cache or the store. Later updates reach the store but not the cache.
 */
#include "core/settings/remote_proxies.h"

#include "core/settings/remote_json.h"
#include "platform/runtime/kcc.h"

#include <QCoreApplication>

namespace {

// Project 119 gives 1 and 128 gives 2; any other gives 0, which QHash returns for a key it lacks.
int translationProjectType(qint64 projectId)
{
    static const QHash<qint64, int> types{{119, 1}, {128, 2}};
    return types.value(projectId);
}

} // namespace

KCloudVltcombProxy::KCloudVltcombProxy(QObject* parent)
    : QObject(parent)
{
    if (const QCoreApplication* application = QCoreApplication::instance())
        connect(application, &QCoreApplication::aboutToQuit, this, &KCloudVltcombProxy::onAppQuit);
}

bool KCloudVltcombProxy::init(qint64 projectId, qint64 groupId, const QString& keyPrefix)
{
    if (projectId < 1 || groupId < 1 || keyPrefix.isEmpty())
        return false;
    m_projectId = projectId;
    m_groupId = groupId;
    m_keyPrefix = keyPrefix;

    KVltcomb* client = KVltcomb::getInstance();
    // Without a client the prefix still stands, so lookups go on answering what the local store
    // holds.
    if (!client)
        return true;
    // Subscribed before asking, so that data which arrives in between is not missed.
    client->subscribeProjectInit(projectId, this, std::bind_front(&KCloudVltcombProxy::onWatchVltDataInitEvent, this));
    if (client->hasInitFinished(projectId))
        onWatchVltDataInitEvent(projectId, true);
    return true;
}

void KCloudVltcombProxy::onAppQuit()
{
    if (KVltcomb* client = KVltcomb::getInstance())
        client->removeWatch(this);
}

void KCloudVltcombProxy::onWatchVltDataInitEvent(qint64 projectId, bool)
{
    KVltcomb* client = KVltcomb::getInstance();
    if (projectId != m_projectId || !client)
        return;
    // One arrival is enough: dropping the subscription first keeps a second one from loading the
    // group again.
    client->disconnect(this);
    loadAndWatch();
}

void KCloudVltcombProxy::onWatchVltDataUpdateEvent(qint64, qint64 groupId)
{
    writeToLocalConfig(toVariantMap(fetchGroupData(groupId)));
}

QVariant KCloudVltcombProxy::itemToVariant(const KVltcombValuePtr& item)
{
    return item ? narvbox::vltcombValueToJson(*item).toVariant() : QVariant();
}

QVariantMap KCloudVltcombProxy::toVariantMap(const KVltcombItems& items)
{
    QVariantMap values;
    for (auto item = items.begin(); item != items.end(); ++item) {
        const QVariant value = itemToVariant(*item);
        // Null values are left out, so what was mirrored earlier under such a key stays in the
        // store.
        if (!item.key().isEmpty() && !value.isNull())
            values.insert(item.key(), value);
    }
    return values;
}

void KCloudVltcombProxy::loadAndWatch()
{
    const QVariantMap values = toVariantMap(fetchGroupData(m_groupId));
    writeToLocalConfig(values);
    loaded(values);
}

KVltcombItems KCloudVltcombProxy::fetchGroupData(qint64 groupId) const
{
    KVltcomb* client = KVltcomb::getInstance();
    const auto data = client ? client->getData(m_projectId, groupId) : nullptr;
    return data ? data->items : KVltcombItems();
}

void KCloudVltcombProxy::writeToLocalConfig(const QVariantMap& values) const
{
    if (m_keyPrefix.isEmpty())
        return;
    KVltcomb* client = KVltcomb::getInstance();
    for (auto entry = values.begin(); entry != values.end(); ++entry) {
        if (client && entry.key().contains("i18n_") && !entry->toString().isEmpty())
            client->setI18nCacheToConfigCenter(entry->toString(), translationProjectType(m_projectId));
        qzr::kcc::flushWrite(m_keyPrefix + entry.key(), *entry);
    }
}

QVariant KVltcombCloudProxy::value(const QString& key, const QVariant& defaultValue, bool preferCache)
{
    // Returned without being cached, so that a lookup before init() does not fix the default as
    // the answer.
    if (keyPrefix().isEmpty())
        return defaultValue;
    // The read lock ends with this block, since remember() takes the same lock for writing and
    // would wait for it forever.
    if (preferCache) {
        const QReadLocker lock(&m_cacheLock);
        if (const auto cached = m_cache.constFind(key); cached != m_cache.cend())
            return *cached;
    }
    // A default is remembered like a stored value: after a first lookup with default 3 finds
    // nothing, one with default 5 that prefers the cache also gets 3.
    const QVariant stored = qzr::kcc::value(keyPrefix() + key, defaultValue);
    remember(key, stored);
    return stored;
}

bool KVltcombCloudProxy::boolValue(const QString& key, bool defaultValue, bool preferCache)
{
    return value(key, defaultValue, preferCache).toBool();
}

void KVltcombCloudProxy::loaded(const QVariantMap& values)
{
    for (auto entry = values.begin(); entry != values.end(); ++entry)
        remember(entry.key(), *entry);
}

void KVltcombCloudProxy::remember(const QString& key, const QVariant& value)
{
    const QWriteLocker lock(&m_cacheLock);
    // A load that follows a lookup leaves that key alone: a cached false stays although true has
    // arrived.
    if (!m_cache.contains(key))
        m_cache.insert(key, value);
}
