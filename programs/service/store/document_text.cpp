#include "programs/service/store/document_text.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

#include <zip.h>

#include <memory>

namespace service {
namespace {

using namespace std::chrono_literals;

// What one document may cost. A person searches words, which a document of any length holds long before these.
/// The text kept of one document.
constexpr qsizetype kMaxTextBytes = 8 * 1024 * 1024;
/// A larger office file is no document that a person wrote.
constexpr qint64 kMaxZipBytes = 64 * 1024 * 1024;
constexpr zip_int64_t kMaxParts = 20'000;
/// The XML unpacked of one document's parts together, however small the file.
constexpr qint64 kMaxUnpackedBytes = 16 * 1024 * 1024;
/// No element, text or mark of a document is this long, nor its elements this deep; the reader would hold them whole.
constexpr qint64 kMaxBytesInOneToken = 1024 * 1024;
constexpr int kMaxDepth = 256;
constexpr auto kMaxReadingTime = 500ms;
constexpr qint64 kChunkBytes = 64 * 1024;

const QSet<QString> kPlainText = {"txt", "md", "csv", "log", "ini", "json", "xml", "html", "htm", "tsv"};

enum class Office { None, Word, Sheet, Slides, Open };

Office officeOf(const QString& suffix)
{
    static const QHash<QString, Office> kinds = {{"docx", Office::Word},   {"xlsx", Office::Sheet},
                                                 {"pptx", Office::Slides}, {"odt", Office::Open},
                                                 {"ods", Office::Open},    {"odp", Office::Open}};
    return kinds.value(suffix, Office::None);
}

/// Where a part that holds the document's text comes among them; nothing for any other part. The strings of a
/// workbook come before its sheets, which mostly hold numbers.
std::optional<int> rankOfTextPart(Office office, const QString& part)
{
    static const QRegularExpression slide("^ppt/slides/slide[0-9]+\\.xml$");
    static const QRegularExpression sheet("^xl/worksheets/sheet[0-9]+\\.xml$");
    switch (office) {
    case Office::Word:
        return part == "word/document.xml" ? std::optional(0) : std::nullopt;
    case Office::Sheet:
        if (part == "xl/sharedStrings.xml")
            return 0;
        return sheet.match(part).hasMatch() ? std::optional(1) : std::nullopt;
    case Office::Slides:
        return slide.match(part).hasMatch() ? std::optional(0) : std::nullopt;
    case Office::Open:
        return part == "content.xml" ? std::optional(0) : std::nullopt;
    case Office::None:
        break;
    }
    return std::nullopt;
}

/// The text of a document as it is read: runs of white space become one blank, and elements are words apart.
class Text
{
public:
    bool isFull() const { return m_full; }
    const QByteArray& utf8() const { return m_text; }

    void add(QStringView characters)
    {
        QString piece;
        for (const QChar c : characters) {
            if (c.isSpace()) {
                m_blank = true;
                continue;
            }
            if (m_blank && !(m_text.isEmpty() && piece.isEmpty()))
                piece += ' ';
            m_blank = false;
            piece += c;
        }
        append(piece.toUtf8());
    }

    void endWord() { m_blank = true; }

private:
    void append(const QByteArray& piece)
    {
        if (m_text.size() + piece.size() <= kMaxTextBytes) {
            m_text += piece;
            return;
        }
        // Cut between characters.
        int room = int(kMaxTextBytes - m_text.size());
        while (room > 0 && (quint8(piece[room]) & 0xc0) == 0x80)
            --room;
        m_text += piece.left(room);
        m_full = true;
    }

    QByteArray m_text;
    bool m_blank = false;
    bool m_full = false;
};

/// What is left of one document's allowance.
struct Allowance
{
    qint64 unpacked = 0;
    QDeadlineTimer deadline{kMaxReadingTime};

    bool isSpent() const { return unpacked >= kMaxUnpackedBytes || deadline.hasExpired(); }
};

struct ZipClose
{
    void operator()(zip_t* zip) const { zip_discard(zip); }
};
struct PartClose
{
    void operator()(zip_file_t* part) const { zip_fclose(part); }
};

/// Adds the character data of one XML part to \a text, as far as the allowance goes.
void readPart(zip_file_t* part, Allowance& allowance, Text& text)
{
    QXmlStreamReader reader;
    // Words are all that is wanted of it, whatever names its elements have.
    reader.setNamespaceProcessing(false);
    qint64 sinceToken = 0;
    int depth = 0;
    char chunk[kChunkBytes];
    while (!text.isFull() && !allowance.isSpent()) {
        const zip_int64_t read =
            zip_fread(part, chunk, zip_uint64_t(std::min(kChunkBytes, kMaxUnpackedBytes - allowance.unpacked)));
        // A damaged part gives what came before the damage.
        if (read <= 0)
            return;
        allowance.unpacked += read;
        sinceToken += read;
        reader.addData(QByteArray(chunk, int(read)));
        for (;;) {
            reader.readNext();
            if (reader.error() == QXmlStreamReader::PrematureEndOfDocumentError)
                break;
            if (reader.hasError() || reader.isEndDocument())
                return;
            sinceToken = 0;
            // The parts of office files declare no document types; one that does may expand its entities to
            // no end, and is no such part.
            if (reader.isDTD() || (reader.isStartElement() && ++depth > kMaxDepth))
                return;
            if (reader.isEndElement()) {
                --depth;
                text.endWord();
            } else if (reader.isCharacters() && !reader.isWhitespace()) {
                text.add(reader.text());
            }
            if (text.isFull() || allowance.deadline.hasExpired())
                return;
        }
        if (sinceToken > kMaxBytesInOneToken)
            return;
    }
}

QByteArray officeText(const QString& path, Office office)
{
    if (QFileInfo(path).size() > kMaxZipBytes)
        return {};
    int error = 0;
    const std::unique_ptr<zip_t, ZipClose> zip(zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error));
    if (!zip)
        return {};
    const zip_int64_t count = zip_get_num_entries(zip.get(), 0);
    if (count < 0 || count > kMaxParts)
        return {};
    std::vector<std::pair<int, zip_uint64_t>> parts;
    for (zip_uint64_t index = 0; index < zip_uint64_t(count); ++index) {
        const char* name = zip_get_name(zip.get(), index, ZIP_FL_ENC_RAW);
        if (const auto rank = name ? rankOfTextPart(office, QString::fromUtf8(name)) : std::nullopt)
            parts.emplace_back(*rank, index);
    }
    std::stable_sort(parts.begin(), parts.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    Allowance allowance;
    Text text;
    for (const auto& [rank, index] : parts) {
        zip_stat_t stat;
        // Office programs store their parts as they are, or deflated; nothing else of what zip files may hold is read.
        if (zip_stat_index(zip.get(), index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_COMP_METHOD)
            || (stat.comp_method != ZIP_CM_STORE && stat.comp_method != ZIP_CM_DEFLATE))
            continue;
        const std::unique_ptr<zip_file_t, PartClose> part(zip_fopen_index(zip.get(), index, 0));
        if (!part)
            continue;
        readPart(part.get(), allowance, text);
        text.endWord();
        if (text.isFull() || allowance.isSpent())
            break;
    }
    return text.utf8();
}

} // namespace

bool hasDocumentText(const QString& name)
{
    const QString suffix = QFileInfo(name).suffix().toLower();
    return kPlainText.contains(suffix) || officeOf(suffix) != Office::None;
}

bool isPlainText(const QString& name)
{
    return kPlainText.contains(QFileInfo(name).suffix().toLower());
}

QByteArray documentText(const QString& path, const QString& name)
{
    const QString suffix = QFileInfo(name).suffix().toLower();
    if (kPlainText.contains(suffix)) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.read(kMaxTextBytes) : QByteArray();
    }
    const Office office = officeOf(suffix);
    return office == Office::None ? QByteArray() : officeText(path, office);
}

} // namespace service
