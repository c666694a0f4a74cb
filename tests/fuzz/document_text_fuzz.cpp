// The documents that the content index reads, as a person's uploads and received files bring them: zips of office
// parts, and plain text. Each input is read as each kind of document, and then as the text part of a zip, which takes
// it to the reading of XML.

#include "fuzz/fuzz.h"
#include "programs/service/store/document_text.h"
#include "support/base/documents.h"

#include <QDir>
#include <QFile>

namespace {

void write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        fuzz::fail("the input can be written");
}

void read(const QString& path, std::initializer_list<const char*> names)
{
    for (const char* name : names) {
        const QByteArray text = service::documentText(path, name);
        fuzz::check(text.size() <= 8 * 1024 * 1024, "a text keeps to its bound", name);
        // What the reader makes of an office file is text, and reaches the index as it is.
        fuzz::check(QByteArray(name).endsWith(".txt") || QString::fromUtf8(text).toUtf8() == text,
                    "an office file's text is UTF-8", name);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::setUp();
    static const QString path = QDir::home().filePath("document");
    const QByteArray input(reinterpret_cast<const char*>(data), int(size));
    write(path, input);
    read(path, {"a.docx", "a.xlsx", "a.pptx", "a.odt", "a.txt"});
    write(path, test::zipOf({{"word/document.xml", input}}));
    read(path, {"a.docx"});
    return 0;
}
