#pragma once

#include <QJsonObject>
#include <QObject>

/// Two switches of the suite's message-centre service for one entry of Narvbox: whether the entry shows, and whether
/// its red point does. The service keeps them per user in the configuration store and sends them again when they
/// change; both are on until it says otherwise.
class KMsgCenterViewSwitch : public QObject
{
    Q_OBJECT

public:
    KMsgCenterViewSwitch(QObject* parent, const QString& entryKey, const QString& pointKey);

    bool isEntryEnable() const { return m_entryEnable; }
    bool isEntryPointEnable() const { return m_pointEnable; }

    void onMsgCenterSrvConnected();
    /// The service's view configuration, with its switches in "viewList".
    void onMsgViewConfigChanged(const QJsonObject& config);
    void onAccountChanged();
    void readUserMsgViewConfig();
    void setEntryEnable(bool enable);
    void setEntryPointEnable(bool enable);

signals:
    void msgEntryEnableChanged(bool enable);
    void msgEntryPointEnableChanged(bool enable);

private:
    QString cacheKey(const QString& name) const;
    void log(const char* operation, const QString& message) const;

    bool m_entryEnable = true;
    bool m_pointEnable = true;
    QString m_entryKey;
    QString m_pointKey;
};
