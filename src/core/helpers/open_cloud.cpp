#include "core/helpers/open_cloud.h"

#include "core/helpers/cloud_module_settings.h"
#include "core/helpers/conversions.h"
#include "core/helpers/file_types.h"
#include "core/helpers/module_paths.h"
#include "core/helpers/open_local.h"
#include "core/helpers/shell_pages.h"
#include "core/protocol_links.h"
#include "core/settings/narvbox_settings.h"
#include "platform/runtime/online_file_config.h"

#include <QFileInfo>

#include <optional>

namespace narvbox::NarvBoxHelper {
namespace {

/// What goes into a link. All but the name is percent-encoded, so that no value can add a parameter or a path level.
struct LinkParts
{
    QString fileName;
    QString fileId;
    QString groupId;
    QString historyId;
    QString fileVersion;
    QString from;
};

QString onlineDocumentLink(const QString& encodedFileId)
{
    return domainUrl("sarnex_api_spec") + "/p/" + encodedFileId;
}

/// Nothing when the product configuration does not say how this kind of file opens.
std::optional<bool> openAsConfigured(const QString& suffix, const LinkParts& file)
{
    const KOnlineFileConfigMgr* config = KOnlineFileConfigMgr::instance();
    if (config->isOnlineFileType(suffix) && config->hasHistoryPages(suffix) && !file.historyId.isEmpty()) {
        return !file.fileId.isEmpty() && !file.groupId.isEmpty()
               && openCloudDocsPage(domainUrl("sarnex") + "/history/" + file.groupId + '/' + file.fileId + '/'
                                    + file.historyId);
    }
    if (QString link = config->pageLinkTemplate(suffix); !link.isEmpty())
        return openCloudDocsPage(link.replace("{fileid}", file.fileId));

    const QString page = config->pluginPage(suffix);
    QString query = config->pluginLinkTemplate(suffix);
    if (page.isEmpty() || query.isEmpty())
        return std::nullopt;
    query.replace("{fileid}", file.fileId);
    query.replace("{groupid}", file.groupId);
    query.replace("{filename}", percentEncoded(file.fileName));
    if (config->needsFullUrl(suffix))
        query = "fullUrl=" + query.toUtf8().toHex();
    const QString link = "plugin://" + page + '?' + query;
    return !link.contains('"') && openShellPage(link);
}

/// Nothing for a kind of file that also exists outside its site.
std::optional<bool> openOnlineKind(const QString& suffix, const LinkParts& file)
{
    if (suffix == "pom")
        return openShellPage("plugin://pageProcesson_Flow?" + file.fileId + '&' + file.groupId);
    if (suffix == "pof")
        return openShellPage("plugin://pageProcesson_Mind?" + file.fileId + '&' + file.groupId);
    if (suffix == "form")
        return openCloudDocsPage(domainUrl("form") + "/form-drive/" + file.fileId);
    if (suffix == "otl" || suffix == "motl" || (suffix == "narvsc" && NarvBoxSettings::isNarvScanFormatEnabled()))
        return openCloudDocsPage(onlineDocumentLink(file.fileId));
    return std::nullopt;
}

bool openOnlineView(const LinkParts& file)
{
    QString link = onlineDocumentLink(file.fileId);
    if (!file.fileVersion.isEmpty())
        link += "?pcEnter=joinonline&version=" + file.fileVersion + "&hideCmbs=PreviewDownload,PreviewRestore";
    return openUrlInCloudDocsPageWithToolbar(link, false);
}

QString historyParameter(const LinkParts& file)
{
    return file.historyId.isEmpty() ? QString() : "&historyid=" + file.historyId;
}

bool openInOfficeApplication(const QString& application, const LinkParts& file)
{
    QString link = "zyk" + application + "://type=open&fileid=" + file.fileId
                   + "&displayname=" + toBase64(file.fileName) + "&from=" + (file.from.isEmpty() ? "yunpan" : file.from)
                   + historyParameter(file);
    if (file.historyId.toLongLong() >= 1 && !file.fileVersion.isEmpty())
        link += "&fver=" + file.fileVersion + "&cloudedit=true&permission=read";
    return openWithCompactLauncher(application, link);
}

bool openThroughLinkHandler(const LinkParts& file)
{
    const QString link = "zykdrel:////type=open&fileid=" + file.fileId
                         + "&from=" + (file.from.isEmpty() ? "clouddriver" : file.from) + '/' + historyParameter(file);
    return ProtocolLinkHlp::openLink(link, "narvbox::NarvBoxHelper::openCloudFile");
}

} // namespace

bool openCloudFile(const QString& fileName, const QString& fileId, const QString& groupId, const QString& historyId,
                   const QString& fileVersion, bool openOnline, const QString& from)
{
    const LinkParts file = {fileName,
                            percentEncoded(fileId),
                            percentEncoded(groupId),
                            percentEncoded(historyId),
                            percentEncoded(fileVersion),
                            percentEncoded(from)};
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (const auto opened = openAsConfigured(suffix, file))
        return *opened;
    if (const auto opened = openOnlineKind(suffix, file))
        return *opened;
    if (openOnline)
        return openOnlineView(file);
    const QString application = officeAppKeyFromPath(fileName);
    return application.isEmpty() ? openThroughLinkHandler(file) : openInOfficeApplication(application, file);
}

bool openOnlineDocInCloudDocsPage(const QString& fileId)
{
    const QString id = percentEncoded(fileId);
    const QString document = CloudModuleHlp::domainUrlWithPath("sarnex_api_spec", "/p/") + id;
    return openShellPage(QStringLiteral("plugin://pageCloudDocs?url=%1&base64url=%2&fileId=%3")
                             .arg(domainUrl("sarnex"), toBase64(document), id));
}

} // namespace narvbox::NarvBoxHelper
