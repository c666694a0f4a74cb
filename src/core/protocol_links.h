#pragma once

#include "platform/runtime/protocol_links.h"

#include <QString>

/// The suite's own links as the library uses them: read, tagged and signed as the runtime does it, and opened.
namespace ProtocolLinkHlp {

using qzr::links::appendBusinessFrom;
using qzr::links::computeLinkCertToken;
using qzr::links::isAutoGenerateCertTokenEnabled;
using qzr::links::isCheckCertTokenEnabled;
using qzr::links::isSuiteProtocolLink;
using qzr::links::linkQueryValue;
using qzr::links::normalizeProtocolLink;
using qzr::links::signProtocolLink;
using qzr::links::verifyProtocolLink;

/// Opens a suite link in the launcher and a web address in the browser. Both need a business source.
bool openLink(const QString& link, const QString& source);
bool startTessaryWithLink(const QString& link, const QString& source);

} // namespace ProtocolLinkHlp
