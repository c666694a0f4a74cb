#pragma once

#include "platform/runtime/protocol_links.h"

#include <QDateTime>
#include <QString>

#include <string>

/// Between Qt's types and those of the cloud service's messages and links.
namespace narvbox::NarvBoxHelper {

// UTF-8 over the whole length, null characters included.
QString stdStringToQString(const std::string& text);
std::string toUtf8StdString(const QString& text);

// Texts as parts of links, in their UTF-8 form.
using qzr::links::fromBase64;
using qzr::links::percentEncoded;
using qzr::links::toBase64;

/// A file time counts 100-nanosecond ticks since 1601. The result is local time, in whole seconds.
QDateTime fileTimeToDateTime(qint64 fileTime);
QString fileTimeToString(qint64 fileTime, const QString& format);

} // namespace narvbox::NarvBoxHelper
