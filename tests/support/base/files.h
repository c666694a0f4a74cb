#pragma once

#include <QByteArray>
#include <QString>

namespace test {

/// A path below the profile's home folder.
QString homePath(const QString& relativePath);

/// Writes a file, with its folders, and returns its path. A relative path lies below the profile's home folder.
QString writeFile(const QString& path, const QByteArray& contents = {});

/// Empty for a file that cannot be read.
QByteArray readFile(const QString& path);

/// A word-processing document of one paragraph, zipped without compression, which the format allows.
QByteArray docx(const QString& text);

} // namespace test
