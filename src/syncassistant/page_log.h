// The log lines of the compact window and its page handlers.
#pragma once

#include <QString>

namespace narvbox {

/// "syncAssistant <name> <message>" under the handlers' tag.
void logHandler(const QString& name, const QString& message);
/// The host widget's line: where it was written, by whom, and what happened.
void logHost(int line, const QString& method, const QString& message);
/// The beginning of \a text, enough to tell one payload from another without writing a long one whole.
QString boundedForLog(const QString& text);

} // namespace narvbox
