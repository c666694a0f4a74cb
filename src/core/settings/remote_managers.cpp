/*
 * Answers remote settings in two ways. One manager sets up a caching proxy for the group, under a
 * lock, before it answers; the other answers from the local store straight away and queues the
 * loading to the main thread, where it then passes the client's signals on as groupMirrored. The
 * functions at the end take the first way when the product supports the remote configuration and
 * read the product's own configuration otherwise.
 */
#include "core/settings/remote_managers.h"

#include "core/settings/remote_proxies.h"
#include "platform/runtime/kcc.h"
#include "platform/runtime/product.h"

#include <QCoreApplication>

namespace {

/// The first caller may be a worker thread, which has no event loop to deliver anything.
void moveToMainThread(QObject* object)
{
    if (const QCoreApplication* application = QCoreApplication::instance())
        object->moveToThread(application->thread());
}

// A default-built info supplies the prefix and the project, so group 5 becomes
// {"narvoffice/plugins/cloudModule/", 60, 5}.
KVltCombCloudManager::ProxyKey cloudModuleGroup(int groupId)
{
    const KVltCombConfigCenterInfo cloudModule;
    return {cloudModule.keyPrefix, cloudModule.projectId, groupId};
}

} // namespace

bool KVltCombConfigCenterInfo::isValid() const
{
    // The group defaults to 0 and the key to nothing, so an info is refused until both have been
    // filled in.
    return projectId >= 1 && groupId >= 1 && !keyPrefix.isEmpty() && !subPath.isEmpty() && !key.isEmpty();
}

KVltCombCloudManager* KVltCombCloudManager::instance()
{
    static auto* const manager = new KVltCombCloudManager;
    return manager;
}

QVariant KVltCombCloudManager::value(const ProxyKey& proxyKey, const QString& key, const QVariant& defaultValue)
{
    // The cache may hold a null that an earlier caller's null default left there; this caller's
    // own default then takes its place.
    const QVariant found = proxyFor(proxyKey)->value(key, defaultValue, true);
    return found.isNull() ? defaultValue : found;
}

bool KVltCombCloudManager::boolValue(const ProxyKey& proxyKey, const QString& key, bool defaultValue, bool preferCache)
{
    return proxyFor(proxyKey)->boolValue(key, defaultValue, preferCache);
}

KVltcombCloudProxy* KVltCombCloudManager::proxyFor(const ProxyKey& key)
{
    // The lock covers the loading too: a second thread would otherwise cache the default in place of the remote value.
    const QMutexLocker lock(&m_mutex);
    KVltcombCloudProxy*& proxy = m_proxies[{key.keyPrefix, key.projectId, key.groupId}];
    if (!proxy) {
        proxy = new KVltcombCloudProxy;
        // Loads at once, in the calling thread, if the project has arrived. The move comes after,
        // as Qt lets only an object's own thread push it to another.
        proxy->init(key.projectId, key.groupId, key.keyPrefix);
        moveToMainThread(proxy);
    }
    return proxy;
}

KVltCombCloudMgr* KVltCombCloudMgr::instance()
{
    static auto* const manager = new KVltCombCloudMgr;
    return manager;
}

KVltCombCloudMgr::KVltCombCloudMgr()
{
    qRegisterMetaType<KVltCombConfigCenterInfo>();
    moveToMainThread(this);
}

void KVltCombCloudMgr::requestInit(const KVltCombConfigCenterInfo& info)
{
    if (!info.isValid())
        return;
    // Queued even on the main thread, so the caller never waits for a load. This also keeps
    // m_proxies, which has no lock, to the manager's thread.
    QMetaObject::invokeMethod(
        this, [this, info] { onInitVltcombCloudProxy(info); }, Qt::QueuedConnection);
}

bool KVltCombCloudMgr::boolValue(const KVltCombConfigCenterInfo& info, bool defaultValue)
{
    if (!info.isValid())
        return defaultValue;
    requestInit(info);
    return qzr::kcc::value(info.keyPrefix + info.key, defaultValue).toBool();
}

void KVltCombCloudMgr::onInitVltcombCloudProxy(const KVltCombConfigCenterInfo& info)
{
    QPointer<KCloudVltcombProxy>& proxy = m_proxies[{info.projectId, info.groupId}];
    if (proxy)
        return;
    proxy = new KCloudVltcombProxy(this);
    proxy->init(info.projectId, info.groupId, info.keyPrefix);
    KVltcomb* client = KVltcomb::getInstance();
    if (!client)
        return;
    // The manager is the receiver: a proxy drops its own connections to the client once its project has arrived.
    const auto mirrored = [this, info] { emit groupMirrored(info.projectId, info.groupId); };
    // The lambda holds its own copy of the QPointer, as a later insertion may move the hash's
    // slots; the copy reads null once the proxy is gone.
    connect(client, &KVltcomb::dataUpdated, this, [proxy, info, mirrored](qint64 projectId, qint64 groupId) {
        if (!proxy || projectId != info.projectId || groupId != info.groupId)
            return;
        proxy->onWatchVltDataUpdateEvent(projectId, groupId);
        mirrored();
    });
    // The proxy loads a project that arrives late through an earlier connection, which runs first.
    connect(client, &KVltcomb::projectInited, this, [info, mirrored](qint64 projectId) {
        if (projectId == info.projectId)
            mirrored();
    });
}

bool isCloudModuleConfigEnabled()
{
    return qzr::kcmc::support("Palvane");
}

QVariant cloudModuleConfigValue(int groupId, const QString& key, const QVariant& defaultValue)
{
    if (!isCloudModuleConfigEnabled())
        return qzr::kcmc::value(key, "value");
    return KVltCombCloudManager::instance()->value(cloudModuleGroup(groupId), key, defaultValue);
}

bool cloudModuleConfigBool(int groupId, const QString& key, bool defaultValue)
{
    if (isCloudModuleConfigEnabled())
        return KVltCombCloudManager::instance()->boolValue(cloudModuleGroup(groupId), key, defaultValue, true);
    // Only a null value falls back to the default; a configured false stays false.
    const QVariant configured = qzr::product::getConfigValue(key);
    return configured.isNull() ? defaultValue : configured.toBool();
}
