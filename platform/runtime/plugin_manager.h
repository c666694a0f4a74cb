#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

/// Finds the suite's installed plug-ins, and the objects that plug-ins running in this process publish by name.
class KPluginManager : public QObject
{
    Q_OBJECT

public:
    static KPluginManager* instance();

    /// The folder that holds the plug-in; empty when it is not installed.
    QString getPluginPath(const QString& name) const;
    /// Where a plug-in that this user installs goes; empty for a name that is no plug-in's.
    static QString userPluginFolder(const QString& name);

    /// Null while no plug-in has published one of that name, or after it has gone.
    QObject* getPluginInstanceObject(const QString& name) const { return m_objects.value(name); }
    /// Publishes \a object under \a name, in place of an earlier one.
    void registerPluginInstanceObject(const QString& name, QObject* object);

signals:
    void pluginInstanceObjectRegisted(const QString& name);

private:
    QHash<QString, QPointer<QObject>> m_objects;
};
