#pragma once

#include <QString>

/// Finds the suite's installed plug-ins.
class KPluginManager
{
public:
    static KPluginManager* instance();

    /// The folder that holds the plug-in; empty when it is not installed.
    QString getPluginPath(const QString& name) const;
};
