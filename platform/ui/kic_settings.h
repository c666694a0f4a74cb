#pragma once

#include <QHash>
#include <QObject>

/// The remote on/off switches of the suite, by type and key. The product configuration holds their values under the
/// group of the type; what the process sets itself takes their place and is announced.
class KicSettings : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    /// \a defaultValue when the switch is not configured.
    bool querySwitchWithType(const QString& key, const QString& type, bool defaultValue) const;
    /// Announces a change only.
    void setSwitch(const QString& key, const QString& type, bool on);

signals:
    void switchChanged(const QString& key, const QString& type, bool on);

private:
    QHash<QString, bool> m_set;
};

/// What the application object offers of the remote switches (KCoreApplication::getKicWrapper).
class KicWrapper
{
public:
    KicSettings* settings() { return &m_settings; }

private:
    KicSettings m_settings;
};
