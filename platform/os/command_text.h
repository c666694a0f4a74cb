#pragma once

#include <QStringList>

/// Commands travel through the suite as one text, quoted by the Windows rules. No shell ever sees such a text.
namespace os {

/// Blanks and tabs separate; quotation marks group; backslashes escape only in front of a quotation mark.
QStringList splitCommandText(const QString& text);

/// The text that splitCommandText() turns back into exactly these arguments.
QString joinCommandText(const QStringList& arguments);

} // namespace os
