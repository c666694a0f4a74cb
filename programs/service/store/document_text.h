#pragma once

#include <QByteArray>
#include <QString>

namespace service {

/// The words of a document, for content search, as UTF-8: the text of a plain-text file, or of the office formats
/// whose text lies in zipped XML (docx, xlsx, pptx, odt, ods, odp). Empty for other kinds, or for a file that cannot be
/// read. Whatever the file holds, reading it costs at most a few tens of MiB and under a second: of a larger document
/// only so much is read, and the text is cut at 8 MiB. Any thread; the service runs it in a process of its own
/// (DocumentReader).
QByteArray documentText(const QString& path, const QString& name);

/// Whether documentText() reads files of this name.
bool hasDocumentText(const QString& name);
/// Whether it reads them as plain text, which takes no parser: the first bytes of the file are its text.
bool isPlainText(const QString& name);

} // namespace service
