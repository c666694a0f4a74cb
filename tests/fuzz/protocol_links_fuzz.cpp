// The suite's links, as the launcher and the add-on read them: their parameters, the command of a launch link, and
// its signature.

#include "core/helpers/conversions.h"
#include "core/protocol_links.h"
#include "fuzz/fuzz.h"
#include "platform/os/command_text.h"

#include <QUrl>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::setUp();
    const QString link = fuzz::text(data, size);
    ProtocolLinkHlp::isSuiteProtocolLink(link);
    ProtocolLinkHlp::normalizeProtocolLink(link);
    for (const char* name : {"type", "fileid", "groupid", "historyid", "cmd", "expire_time", "iv", "cert_token"})
        QUrl::fromPercentEncoding(ProtocolLinkHlp::linkQueryValue(link, name).toUtf8());
    os::splitCommandText(narvbox::NarvBoxHelper::fromBase64(ProtocolLinkHlp::linkQueryValue(link, "cmd")));
    ProtocolLinkHlp::appendBusinessFrom(link, "fuzz");

    // A link bears our signature only once we have signed it. The signature goes behind the parameters, and a reader
    // takes the first of a name, so a link that names them itself is left out.
    for (const char* signature : {"cert_token=", "cert_type=", "iv=", "expire_time="}) {
        if (link.contains(QLatin1String(signature), Qt::CaseInsensitive))
            return 0;
    }
    fuzz::check(!ProtocolLinkHlp::verifyProtocolLink(link), "an unsigned link is refused", link);
    const QString signedLink = ProtocolLinkHlp::signProtocolLink(link);
    if (signedLink != link && !signedLink.contains(' '))
        fuzz::check(ProtocolLinkHlp::verifyProtocolLink(signedLink), "a link that we signed is accepted", signedLink);
    return 0;
}
