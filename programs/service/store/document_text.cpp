#include "programs/service/store/document_text.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

#include <zlib.h>

namespace service {
namespace {

/// Enough for the text of any document that a person searches; the rest of a larger one is not indexed.
constexpr qint64 kMaxTextBytes = 8 * 1024 * 1024;
constexpr qint64 kMaxZipBytes = 64 * 1024 * 1024;

const QSet<QString> kPlainText = {"txt", "md", "csv", "log", "ini", "json", "xml", "html", "htm", "tsv"};

enum class Office { None, Word, Sheet, Slides, Open };

Office officeOf(const QString& suffix)
{
    static const QHash<QString, Office> kinds = {{"docx", Office::Word},   {"xlsx", Office::Sheet},
                                                 {"pptx", Office::Slides}, {"odt", Office::Open},
                                                 {"ods", Office::Open},    {"odp", Office::Open}};
    return kinds.value(suffix, Office::None);
}

/// The parts of a document that hold its text.
bool isTextPart(Office office, const QString& part)
{
    static const QRegularExpression slide("^ppt/slides/slide[0-9]+\\.xml$");
    static const QRegularExpression sheet("^xl/worksheets/sheet[0-9]+\\.xml$");
    switch (office) {
    case Office::Word:
        return part == "word/document.xml";
    case Office::Sheet:
        return part == "xl/sharedStrings.xml" || sheet.match(part).hasMatch();
    case Office::Slides:
        return slide.match(part).hasMatch();
    case Office::Open:
        return part == "content.xml";
    case Office::None:
        return false;
    }
    return false;
}

quint32 read16(const QByteArray& data, int at)
{
    if (at < 0 || at + 2 > data.size())
        return 0;
    const auto* bytes = reinterpret_cast<const quint8*>(data.constData()) + at;
    return bytes[0] | bytes[1] << 8;
}

quint32 read32(const QByteArray& data, int at)
{
    return read16(data, at) | read16(data, at + 2) << 16;
}

QByteArray inflateRaw(const QByteArray& compressed, qint64 expected)
{
    if (expected < 0 || expected > kMaxTextBytes * 4)
        return {};
    QByteArray out(int(expected), Qt::Uninitialized);
    z_stream stream{};
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        return {};
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.constData()));
    stream.avail_in = uInt(compressed.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    const int result = inflate(&stream, Z_FINISH);
    inflateEnd(&stream);
    return result == Z_STREAM_END ? out.left(int(stream.total_out)) : QByteArray();
}

/// The contents of the zip's parts that \a wanted accepts, in the order of the central directory.
QList<QByteArray> zipParts(const QString& path, const std::function<bool(const QString&)>& wanted)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxZipBytes)
        return {};
    const QByteArray zip = file.readAll();
    constexpr int kEndRecord = 22;
    int end = zip.size() - kEndRecord;
    while (end >= 0 && read32(zip, end) != 0x06054b50)
        --end;
    if (end < 0)
        return {};
    const quint32 entries = read16(zip, end + 10);
    int at = read32(zip, end + 16);
    QList<QByteArray> parts;
    for (quint32 i = 0; i < entries; ++i) {
        if (at + 46 > zip.size() || read32(zip, at) != 0x02014b50)
            break;
        const quint32 method = read16(zip, at + 10);
        const qint64 compressedSize = read32(zip, at + 20);
        const qint64 size = read32(zip, at + 24);
        const quint32 nameLength = read16(zip, at + 28);
        const quint32 extraLength = read16(zip, at + 30);
        const quint32 commentLength = read16(zip, at + 32);
        const int local = read32(zip, at + 42);
        const QString name = QString::fromUtf8(zip.mid(at + 46, nameLength));
        at += 46 + nameLength + extraLength + commentLength;
        if (!wanted(name) || local + 30 > zip.size() || read32(zip, local) != 0x04034b50)
            continue;
        const int data = local + 30 + read16(zip, local + 26) + read16(zip, local + 28);
        if (data + compressedSize > zip.size())
            continue;
        const QByteArray stored = zip.mid(data, compressedSize);
        if (method == 0)
            parts << stored;
        else if (method == 8)
            parts << inflateRaw(stored, size);
    }
    return parts;
}

/// The character data of an XML part, with a blank where elements meet.
QString xmlText(const QByteArray& xml)
{
    QString text;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd() && text.size() < kMaxTextBytes) {
        reader.readNext();
        if (reader.isCharacters() && !reader.isWhitespace())
            text += reader.text();
        else if (reader.isEndElement() && !text.endsWith(' '))
            text += ' ';
    }
    return text.simplified();
}

} // namespace

bool hasDocumentText(const QString& name)
{
    const QString suffix = QFileInfo(name).suffix().toLower();
    return kPlainText.contains(suffix) || officeOf(suffix) != Office::None;
}

QString documentText(const QString& path, const QString& name)
{
    const QString suffix = QFileInfo(name).suffix().toLower();
    if (kPlainText.contains(suffix)) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.read(kMaxTextBytes));
    }
    const Office office = officeOf(suffix);
    if (office == Office::None)
        return {};
    QString text;
    for (const QByteArray& part : zipParts(path, [office](const QString& part) { return isTextPart(office, part); }))
        text += xmlText(part) + ' ';
    return text.trimmed();
}

} // namespace service
