#pragma once

#include <QDateTime>
#include <QString>

#include <string>

/// Between Qt's types and those of the cloud service's messages and links.
namespace narvbox::NarvBoxHelper {

// UTF-8 over the whole length, null characters included.
QString stdStringToQString(const std::string& text);
std::string toUtf8StdString(const QString& text);

// Texts as parts of links, in their UTF-8 form.
QString percentEncoded(const QString& text);
QString toBase64(const QString& text);
/// The closing "=" characters may be missing.
QString fromBase64(const QString& base64);

/// A file time counts 100-nanosecond ticks since 1601. The result is local time, in whole seconds.
QDateTime fileTimeToDateTime(qint64 fileTime);
QString fileTimeToString(qint64 fileTime, const QString& format);

} // namespace narvbox::NarvBoxHelper
