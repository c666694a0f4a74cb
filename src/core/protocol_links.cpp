#include "core/protocol_links.h"

#include "core/helpers/shell_pages.h"
#include "platform/os/command_text.h"
#include "platform/os/desktop.h"
#include "platform/runtime/process.h"
#include "platform/runtime/runtime.h"

#include <QUrl>

using qzr::ksafe::KProcess;

namespace ProtocolLinkHlp {

bool openLink(const QString& link, const QString& source)
{
    const QString tagged = appendBusinessFrom(link, source);
    if (source.isEmpty() || !KProcess::checkUrl(tagged))
        return false;
    if (isSuiteProtocolLink(tagged))
        return KProcess::StartDetach(qzr::dirs::launchExePath(), {tagged});
    return narvbox::NarvBoxHelper::isUrlWithHost(tagged) && os::openUrl(QUrl(tagged));
}

bool startTessaryWithLink(const QString& link, const QString& source)
{
    if (source.isEmpty())
        return false;
    QStringList arguments = os::splitCommandText(appendBusinessFrom(link, source));
    if (arguments.value(0) != "/tessary")
        arguments.prepend("/tessary");
    return zoreroz::startProcess(qzr::dirs::compactLaunchExePath(), arguments);
}

QString cacheFolderLink(const QString& userId, quint64 parentId, const QString& fragment)
{
    const QString link = QStringLiteral("zykdrel:////type=customcache&userid=%1&parentid=%2%3/")
                             .arg(qzr::links::percentEncoded(userId), QString::number(parentId),
                                  fragment.isEmpty() ? QString() : '#' + fragment);
    return signProtocolLink(link);
}

} // namespace ProtocolLinkHlp
