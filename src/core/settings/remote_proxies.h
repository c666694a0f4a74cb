#pragma once

#include "platform/runtime/remote_config.h"

#include <QReadWriteLock>
#include <QVariantMap>

/// Loads one group of the remote configuration once its project is ready, and mirrors it into the local store.
class KCloudVltcombProxy : public QObject
{
    Q_OBJECT

public:
    explicit KCloudVltcombProxy(QObject* parent = nullptr);

    /// False, and nothing changes, for an id below 1 or an empty prefix.
    bool init(qint64 projectId, qint64 groupId, const QString& keyPrefix);

public slots:
    void onAppQuit();
    void onWatchVltDataInitEvent(qint64 projectId, bool succeeded);
    /// Mirrors that group of the proxy's own project.
    void onWatchVltDataUpdateEvent(qint64 projectId, qint64 groupId);

protected:
    QString keyPrefix() const { return m_keyPrefix; }
    /// Called with the group's values, by their keys without the prefix, once they are mirrored.
    virtual void loaded(const QVariantMap&) { }

private:
    static QVariant itemToVariant(const KVltcombValuePtr& item);
    static QVariantMap toVariantMap(const KVltcombItems& items);

    void loadAndWatch();
    KVltcombItems fetchGroupData(qint64 groupId) const;
    void writeToLocalConfig(const QVariantMap& values) const;

    qint64 m_projectId = 0;
    qint64 m_groupId = 0;
    QString m_keyPrefix;
};

/// A proxy that also answers lookups, on any thread. The first answer for a key holds until the process ends.
class KVltcombCloudProxy : public KCloudVltcombProxy
{
    Q_OBJECT

public:
    using KCloudVltcombProxy::KCloudVltcombProxy;

    /// Without \a preferCache, the local store answers.
    QVariant value(const QString& key, const QVariant& defaultValue, bool preferCache);
    bool boolValue(const QString& key, bool defaultValue, bool preferCache);

private:
    void loaded(const QVariantMap& values) override;
    void remember(const QString& key, const QVariant& value);

    QReadWriteLock m_cacheLock;
    QVariantMap m_cache;
};
