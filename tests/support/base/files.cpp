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
        tree.insert(path.mid(root.size() + 1), readFile(path));
    }
    return tree;
}

namespace {

QByteArray little(quint64 value, int bytes)
{
    QByteArray out;
    for (int i = 0; i < bytes; ++i)
        out += char(i < 8 ? (value >> (8 * i)) & 0xff : 0);
    return out;
}

} // namespace

QByteArray docx(const QString& text)
{
    const QByteArray name = "word/document.xml";
    const QByteArray xml = QStringLiteral("<w:document xmlns:w=\"w\"><w:body><w:p><w:r><w:t>%1</w:t></w:r></w:p>"
                                          "</w:body></w:document>")
                               .arg(text.toHtmlEscaped())
                               .toUtf8();
    // The reader of the index does not check the checksum.
    const quint32 crc = 0;
    const QByteArray common = little(20, 2) + little(0, 2) + little(0, 2) + little(0, 4) + little(crc, 4)
                              + little(xml.size(), 4) + little(xml.size(), 4) + little(name.size(), 2);
    const QByteArray local = little(0x04034b50, 4) + common + little(0, 2) + name + xml;
    const QByteArray directory = little(0x02014b50, 4) + little(20, 2) + common + little(0, 12) + little(0, 4) + name;
    return local + directory + little(0x06054b50, 4) + little(0, 4) + little(1, 2) + little(1, 2)
           + little(directory.size(), 4) + little(local.size(), 4) + little(0, 2);
}

} // namespace test
