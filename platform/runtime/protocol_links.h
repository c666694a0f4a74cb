#pragma once

#include <QByteArray>
#include <QString>

/// The suite's own links, such as "zykdrel://type=open&fileid=7": reading their parameters, tagging them with the
/// business source that asked for them, and signing and checking the launch links that this user's programs make.
/// Their parameters stand where a host would, so they are handled as text and never as QUrl. Where a text holds
/// several words, the first suite link among them is meant.
namespace qzr::links {

bool isSuiteProtocolLink(const QString& link);

/// Whether links are tagged and signed at all.
bool isCheckCertTokenEnabled();
/// Whether callers should sign the links that they give to the team-office application.
bool isAutoGenerateCertTokenEnabled();

/// Mends the separator ":////" and drops a suite scheme.
QString normalizeProtocolLink(const QString& link);
/// The value of a parameter, as it stands in the link. The name may be in any case.
QString linkQueryValue(const QString& link, const QString& name);

/// Tags the link with the business source that asked for it, unless it has one.
QString appendBusinessFrom(const QString& link, const QString& source);

/// Empty for an empty command, and when this user can have no key.
QString computeLinkCertToken(const QString& signedCmd, const QString& expiry, const QByteArray& iv);
/// Signs a launch link or a link that asks where the cache is to go, to show that one of this user's programs made it.
/// \a expireTime is a Unix time; 0 is never.
QString signProtocolLink(const QString& link, qint64 expireTime = 0);
/// Whether the link bears a signature of this user's that fits its command and has not expired.
bool verifyProtocolLink(const QString& link);

// Texts as parts of links, in their UTF-8 form.
QString percentEncoded(const QString& text);
QString toBase64(const QString& text);
/// The closing "=" characters may be missing.
QString fromBase64(const QString& base64);

} // namespace qzr::links
