#include "support/base/documents.h"

#include <QtEndian>

#include <zip.h>

namespace test {
namespace {

constexpr int kMostBytes = 1024 * 1024;

QByteArray little(quint64 value, int bytes)
{
    QByteArray out;
    for (int i = 0; i < bytes; ++i)
        out += char((value >> (8 * i)) & 0xff);
    return out;
}

QByteArray repeated(const QByteArray& piece, qint64 bytes)
{
    return piece.repeated(int(bytes / piece.size()));
}

/// The zip of one part, whose central directory then names it \a copies times more, each name leading to the same
/// bytes. The names differ in their last digits, which must be four zeros.
QByteArray overlapping(const QString& name, const QByteArray& data, int copies)
{
    const QByteArray zip = zipOf({{name, data}});
    constexpr int kEndRecord = 22;
    const qsizetype directoryAt = qFromLittleEndian<quint32>(zip.constData() + zip.size() - 6);
    const QByteArray entry = zip.mid(directoryAt, zip.size() - kEndRecord - directoryAt);
    const QByteArray original = name.toUtf8();
    const qsizetype digits = original.lastIndexOf("0000");
    QByteArray directory = entry;
    for (int copy = 1; copy <= copies; ++copy) {
        QByteArray again = entry;
        constexpr int kNameAt = 46;
        again.replace(kNameAt + digits, 4, QByteArray::number(copy).rightJustified(4, '0'));
        directory += again;
    }
    const int count = copies + 1;
    return zip.left(directoryAt) + directory + little(0x06054b50, 4) + little(0, 4) + little(count, 2)
           + little(count, 2) + little(directory.size(), 4) + little(directoryAt, 4) + little(0, 2);
}

QByteArray slides(int count)
{
    QList<std::pair<QString, QByteArray>> parts;
    for (int i = 1; i <= count; ++i)
        parts.append({QStringLiteral("ppt/slides/slide%1.xml").arg(i), QByteArray("<p:sld><a:t>ledger</a:t></p:sld>")});
    return zipOf(parts);
}

} // namespace

QByteArray zipOf(const QList<std::pair<QString, QByteArray>>& parts)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* written = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_source_keep(written);
    zip_t* zip = zip_open_from_source(written, ZIP_TRUNCATE, &error);
    for (const auto& [name, data] : parts) {
        // The source reads the bytes when the zip is closed, and the parts live until then.
        zip_source_t* part = zip_source_buffer(zip, data.constData(), zip_uint64_t(data.size()), 0);
        const zip_int64_t index = zip_file_add(zip, name.toUtf8().constData(), part, ZIP_FL_ENC_UTF_8);
        if (index < 0 || zip_set_file_compression(zip, zip_uint64_t(index), ZIP_CM_DEFLATE, 0) != 0)
            qFatal("Cannot zip %s: %s", qPrintable(name), zip_strerror(zip));
    }
    if (zip_close(zip) != 0)
        qFatal("Cannot zip: %s", zip_strerror(zip));
    zip_stat_t stat;
    QByteArray bytes;
    if (zip_source_open(written) == 0 && zip_source_stat(written, &stat) == 0) {
        bytes.resize(int(stat.size));
        if (zip_source_read(written, bytes.data(), stat.size) != zip_int64_t(stat.size))
            bytes.clear();
        zip_source_close(written);
    }
    zip_source_free(written);
    return bytes;
}

QByteArray docx(const QString& text)
{
    const QString xml = QStringLiteral(R"(<?xml version="1.0"?><w:document xmlns:w="w"><w:body><w:p><w:r>)"
                                       R"(<w:t>%1</w:t></w:r></w:p></w:body></w:document>)")
                            .arg(text.toHtmlEscaped());
    return zipOf({{"[Content_Types].xml", "<Types/>"}, {"word/document.xml", xml.toUtf8()}});
}

QList<HostileDocument> hostileDocuments()
{
    constexpr qint64 kMiB = 1024 * 1024;
    const QByteArray ledger = "<w:document><w:body><w:p><w:r><w:t>ledger</w:t><w:t>";
    QByteArray entities = "<!DOCTYPE w [<!ENTITY a0 \"" + QByteArray("ledger ").repeated(100) + "\">";
    entities += "<!ENTITY a1 \"" + QByteArray("&a0;").repeated(5) + "\">";
    entities += "<!ENTITY a2 \"" + QByteArray("&a1;").repeated(1000) + "\">]>";
    entities += ledger + QByteArray("&a1;").repeated(200'000) + "&a2;</w:t></w:r></w:p></w:body></w:document>";

    QList<HostileDocument> documents{
        // The offset of the central directory, near the largest number, passes a check of its end that overflows.
        {"offsets.pptx",
         "pk!" + little(0x06054b50, 4) + little(0, 4) + little(1, 2) + little(1, 2) + little(46, 4)
             + little(0x7fffffff, 4) + little(0, 2),
         {}},
        {"run.docx", zipOf({{"word/document.xml", ledger + repeated("a", 96 * kMiB)}}), "ledger"},
        {"overlapping.xlsx",
         overlapping("xl/worksheets/sheet0000.xml",
                     "<worksheet><row><c t=\"inlineStr\"><is><t>ledger</t></is></c></row>"
                         + repeated("<row><c><v>1</v></c></row>", 32 * kMiB) + "</worksheet>",
                     2000),
         "ledger"},
        {"deep.xlsx", zipOf({{"xl/sharedStrings.xml", "<sst><si><t>ledger</t></si>" + repeated("<si>", 64 * kMiB)}}),
         "ledger"},
        {"entities.docx", zipOf({{"word/document.xml", entities}}), {}},
        {"parts.pptx", slides(6000), "ledger"},
        {"noise.odt", "PK\x03\x04" + repeated("\x17\xf3\x01\x99", kMostBytes - 4), {}},
        {"cut.docx", zipOf({{"word/document.xml", ledger + "</w:t></w:r></w:p></w:body></w:document>"}}).left(80), {}},
    };
    for (const HostileDocument& document : documents) {
        if (document.bytes.size() > kMostBytes)
            qFatal("%s has %lld bytes", qPrintable(document.name), qint64(document.bytes.size()));
    }
    return documents;
}

} // namespace test
