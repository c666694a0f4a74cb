/*
 * Reads and writes whole files for tests, taking relative paths from the home folder.
 */
#include "support/base/files.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace test {

QString homePath(const QString& relativePath)
{
    return QDir::home().filePath(relativePath);
}

QString writeFile(const QString& path, const QByteArray& contents)
{
    QFile file(homePath(path));
    // Opening a file for writing creates the file but no missing folder, so the folders come
    // first.
    QDir().mkpath(QFileInfo(file).absolutePath());
    if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size())
        qFatal("Cannot write %s", qPrintable(file.fileName()));
    return file.fileName();
}

QByteArray readFile(const QString& path)
{
    QFile file(homePath(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QMap<QString, QByteArray> treeOf(const QString& root)
{
    QMap<QString, QByteArray> tree;
    QDirIterator files(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        // Drops the root and one slash: below "/tmp/a", "/tmp/a/b/c.txt" becomes "b/c.txt", so
        // root comes without a trailing slash.
        tree.insert(path.mid(root.size() + 1), readFile(path));
    }
    return tree;
}

} // namespace test
