#pragma once

#include <QHash>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QVariant>

#include <map>
#include <tuple>

class KCloudVltcombProxy;
class KVltcombCloudProxy;

/// Names one value of the remote configuration.
struct KVltCombConfigCenterInfo
{
    int projectId = 60;
    int groupId = 0;
    /// What the mirrored key begins with in the local store.
    QString keyPrefix = QStringLiteral("narvoffice/plugins/cloudModule/");
    /// What the key begins with in the product configuration.
    QString subPath = QStringLiteral("Support/");
    QString key;

    bool isValid() const;
};
Q_DECLARE_METATYPE(KVltCombConfigCenterInfo)

/// Answers remote values, on any thread. A group is loaded before its first answer, and answers stay as they first
/// were.
class KVltCombCloudManager
{
public:
    struct ProxyKey
    {
        QString keyPrefix;
        qint64 projectId = 0;
        qint64 groupId = 0;
    };

    static KVltCombCloudManager* instance();

    QVariant value(const ProxyKey& proxyKey, const QString& key, const QVariant& defaultValue);
    bool boolValue(const ProxyKey& proxyKey, const QString& key, bool defaultValue, bool preferCache);

private:
    KVltCombCloudManager() = default;

    KVltcombCloudProxy* proxyFor(const ProxyKey& key);

    QMutex m_mutex;
    /// The proxies live as long as the process.
    std::map<std::tuple<QString, qint64, qint64>, KVltcombCloudProxy*> m_proxies;
};

/// Answers remote values from the local store, on any thread. A group is loaded after its first answer, from the event
/// loop, so that answer is what an earlier run mirrored; from then on the store follows the group's changes.
class KVltCombCloudMgr : public QObject
{
    Q_OBJECT

public:
    static KVltCombCloudMgr* instance();

    void requestInit(const KVltCombConfigCenterInfo& info);
    bool boolValue(const KVltCombConfigCenterInfo& info, bool defaultValue);

signals:
    /// A loaded group has been mirrored anew, on the main thread.
    void groupMirrored(int projectId, int groupId);

private:
    KVltCombCloudMgr();

    void onInitVltcombCloudProxy(const KVltCombConfigCenterInfo& info);

    QHash<QPair<int, int>, QPointer<KCloudVltcombProxy>> m_proxies;
};

/// Whether this product uses the remote configuration. When it does not, the product configuration answers below.
bool isCloudModuleConfigEnabled();
QVariant cloudModuleConfigValue(int groupId, const QString& key, const QVariant& defaultValue);
bool cloudModuleConfigBool(int groupId, const QString& key, bool defaultValue);
