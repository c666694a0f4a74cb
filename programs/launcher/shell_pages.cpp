#include "programs/launcher/shell_pages.h"

#include "platform/os/desktop.h"
#include "platform/runtime/json_helper.h"
#include "platform/runtime/protocol_links.h"
#include "programs/launcher/commands.h"

#include <QCoreApplication>
#include <QHash>
#include <QUrl>

using qzr::links::fromBase64;

namespace launcher {
namespace {

bool isWebAddress(const QUrl& url)
{
    return url.isValid() && !url.host().isEmpty() && (url.scheme() == "http" || url.scheme() == "https");
}

/// The suite's pages that Narvbox asks for by name, in the words of the controls that ask for them.
QString pageName(const QString& page)
{
    static const QHash<QString, const char*> names = {
        {"plugin://pageCloudServices", QT_TRANSLATE_NOOP("launcher", "Cloud services")},
        {"plugin://pageUserCenter", QT_TRANSLATE_NOOP("launcher", "Your account")},
        {"plugin://pageStartPage", QT_TRANSLATE_NOOP("launcher", "Start page")},
    };
    const char* name = names.value(page);
    return name ? QCoreApplication::translate("launcher", name) : QString();
}

Outcome needsOnlineAccount(const QString& page)
{
    return {Outcome::Unavailable,
            QObject::tr("This page needs an online account, which this installation does not offer."), true,
            pageName(page)};
}

Outcome browse(const QUrl& url)
{
    if (!isWebAddress(url))
        return {Outcome::Refused, QObject::tr("Narvbox opens only addresses that begin with http or https.")};
    if (!os::openUrl(url, os::Opener::Watch))
        return {Outcome::Failed, QObject::tr("No web browser could open the page at %1.").arg(url.host())};
    return {};
}

/// The query is Base64 of the bare address, or of a JSON object with "url".
Outcome openBrowserPage(const QString& query)
{
    const QString text = fromBase64(query).trimmed();
    return browse(text.startsWith('{') ? JsonHelper::convertStringToQJson(text).value("url").toString() : text);
}

/// The query is "url=" and the whole address, or else has the address in "base64url".
Outcome openCloudDocsPage(const QString& query)
{
    const QString encoded = qzr::links::linkQueryValue(query, "base64url");
    const QUrl url(encoded.isEmpty() ? query.section('=', 1) : fromBase64(encoded));
    // No more than a path is left when no site is configured.
    return url.isRelative() ? needsOnlineAccount({}) : browse(url);
}

} // namespace

Outcome openShellPage(const QString& pageLink)
{
    const QString page = pageLink.section('?', 0, 0);
    const QString query = pageLink.section('?', 1);
    if (page == "plugin://pageBrowser")
        return openBrowserPage(query);
    if (page == "plugin://pageCloudDocs")
        return openCloudDocsPage(query);
    return page.startsWith("plugin://") ? needsOnlineAccount(page) : unknownCommand();
}

} // namespace launcher
