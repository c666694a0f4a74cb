#pragma once

#include <QString>

namespace service {

/// The words of a document, for content search: the text of a plain-text file, or of the office formats whose text
/// lies in zipped XML (docx, xlsx, pptx, odt, ods, odp). Empty for other kinds, or for a file that cannot be read.
/// Any thread.
QString documentText(const QString& path, const QString& name);

/// Whether documentText() reads files of this name.
bool hasDocumentText(const QString& name);

} // namespace service
