#pragma once

#include <QString>

/// Narvbox's alias instance, "tamsel": a second add-on module that the suite may install beside this one.
namespace CloudModuleHlp {

/// The alias module's library; empty when it is not installed.
QString tamselAddonPath();
/// Starts the alias instance with \a command, or hands \a command to the one that runs. False without the module.
bool launchOrActivateTamselInstance(const QString& command, const QString& source);
/// False for an empty command, and when the running alias instance did not take it in time.
bool sendToTamselInstance(const QString& command, const QString& reply = {});

} // namespace CloudModuleHlp
