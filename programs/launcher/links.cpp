#include "programs/launcher/links.h"

#include "platform/os/command_text.h"
#include "platform/runtime/protocol_links.h"
#include "programs/launcher/cache_folder.h"
#include "programs/launcher/commands.h"
#include "programs/launcher/documents.h"

#include <QRegularExpression>
#include <QUrl>

namespace links = qzr::links;

namespace launcher {
namespace {

const QRegularExpression& scheme()
{
    static const QRegularExpression expression("\\Azyk(drel|link|app|narv|qvw|ux|pdf)://(//)?",
                                               QRegularExpression::CaseInsensitiveOption);
    return expression;
}

QString decodedValue(const QString& parameters, const char* name)
{
    return QUrl::fromPercentEncoding(links::linkQueryValue(parameters, name).toUtf8());
}

Outcome openFile(const QString& parameters)
{
    const QString fileId = decodedValue(parameters, "fileid");
    if (fileId.isEmpty())
        return unknownCommand();
    return openCloudDocument(fileId, decodedValue(parameters, "groupid"), decodedValue(parameters, "historyid"));
}

/// A link that only this user's programs may give: one that a web page or another program made is refused.
bool isRefusedUnsigned(const QString& parameters)
{
    const bool isSigned = !links::linkQueryValue(parameters, "cert_token").isEmpty();
    return (isSigned || links::isCheckCertTokenEnabled()) && !links::verifyProtocolLink(parameters);
}

Outcome refusedUnsigned()
{
    return {Outcome::Refused, QObject::tr("This link has expired or was not made here, so it was not opened.")};
}

Outcome launch(const QString& parameters)
{
    if (isRefusedUnsigned(parameters))
        return refusedUnsigned();
    const QString command = links::fromBase64(links::linkQueryValue(parameters, "cmd"));
    return runCommand(os::splitCommandText(command));
}

Outcome chooseCacheFolder(const QString& parameters)
{
    if (isRefusedUnsigned(parameters))
        return refusedUnsigned();
    return moveCacheFolder(decodedValue(parameters, "userid"), decodedValue(parameters, "parentid").toULongLong());
}

struct LinkType
{
    const char* name;
    Outcome (*open)(const QString& parameters);
};

constexpr LinkType kLinkTypes[] = {
    {"open", openFile},
    {"zyklaunch", launch},
    {"customcache", chooseCacheFolder},
};

} // namespace

bool isSuiteLink(const QString& text)
{
    return text.contains(scheme());
}

Outcome openSuiteLink(const QString& link)
{
    const QString parameters = QString(link).remove(scheme());
    const QString type = links::linkQueryValue(parameters, "type").toLower();
    for (const LinkType& known : kLinkTypes) {
        if (type == known.name)
            return known.open(parameters);
    }
    return unknownCommand();
}

} // namespace launcher
