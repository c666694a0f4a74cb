#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

namespace test {

/// A path below the profile's home folder.
QString homePath(const QString& relativePath);

/// Writes a file, with its folders, and returns its path. A relative path lies below the profile's home folder.
QString writeFile(const QString& path, const QByteArray& contents = {});

/// Empty for a file that cannot be read.
QByteArray readFile(const QString& path);

/// Every file below \a root, hidden ones too, with what it holds, by its path inside.
QMap<QString, QByteArray> treeOf(const QString& root);

} // namespace test
