#pragma once

#include <QString>

#include <functional>

namespace service {

/// Throws Failure for a name that could not be one entry of a local folder, or that is the add-on's own.
void checkName(const QString& name);

/// The files that Narvbox itself keeps among a person's. They are never stored or listed.
bool isOwnFile(const QString& name);
/// The name under which a task writes beside its target.
QString stagingName(qint64 taskId);

/// \a name, or else the first of "name (2).ext", "name (3).ext"... that is not taken.
QString freeName(const QString& name, const std::function<bool(const QString&)>& isTaken);

QString folderOf(const QString& path);
QString nameOf(const QString& path);
bool liesBelow(const QString& path, const QString& folder);

} // namespace service
