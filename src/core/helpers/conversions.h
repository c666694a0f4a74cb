#pragma once

#include <QDateTime>
#include <QString>

#include <string>

/// Between Qt's types and those of the cloud service's messages.
namespace narvbox::NarvBoxHelper {

// UTF-8 over the whole length, null characters included.
QString stdStringToQString(const std::string& text);
std::string toUtf8StdString(const QString& text);

/// A file time counts 100-nanosecond ticks since 1601. The result is local time, in whole seconds.
QDateTime fileTimeToDateTime(qint64 fileTime);
QString fileTimeToString(qint64 fileTime, const QString& format);

} // namespace narvbox::NarvBoxHelper
