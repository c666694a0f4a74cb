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

/// The link that has the launcher ask the person where the cache of \a userId is to go, in a dialog modal to the window
/// \a parentId, signed as this user's own: the launcher refuses one that a page or another program made. A \a fragment
/// such as "driveguide" tells the guide that asked.
QString cacheFolderLink(const QString& userId, quint64 parentId, const QString& fragment = {});

} // namespace ProtocolLinkHlp
