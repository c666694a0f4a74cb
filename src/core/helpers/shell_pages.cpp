#include "core/helpers/shell_pages.h"

#include "core/helpers/conversions.h"
#include "core/helpers/module_paths.h"
#include "platform/cloud/online_notice.h"
#include "platform/os/desktop.h"
#include "platform/runtime/json_helper.h"
#include "platform/runtime/process.h"
#include "platform/runtime/product.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/usage_reporter.h"

#include <QUrl>

using qzr::ksafe::KProcess;

namespace narvbox::NarvBoxHelper {
namespace {

QString feedbackAddress(const QString& appName, const QString& productId, const QString& productName)
{
    return domainUrl("get") + "/feedback/pc?app_type=client&app_name=" + appName + "&product_id=" + productId
           + "&product_name=" + percentEncoded(productName);
}

QString installationParameters()
{
    return "&app_hdid=" + KDcInfoCDetail::getHdid2() + "&app_version=" + KDcInfoCDetail::getVersion();
}

} // namespace

bool openShellPage(const QString& pageLink, ShowToFront front)
{
    QStringList arguments = {"/velarium", pageLink};
    if (front == ShowToFront::Yes)
        arguments << "/:showtofront";
    return KProcess::StartDetach(qzr::dirs::launchExePath(), arguments);
}

bool isUrlWithHost(const QString& url)
{
    const QUrl parsed(url);
    return parsed.isValid() && !parsed.host().isEmpty();
}

bool openUrlInHostBrowser(const QString& url)
{
    if (!isUrlWithHost(url))
        return false;
    // The shell is sent "url" first, and a QJsonObject would sort its keys.
    const QString json = JsonHelper::convertQJsonToString(QJsonObject{{"url", url}}).chopped(1) + ",\"toolbar\":false}";
    return openShellPage("plugin://pageBrowser?" + toBase64(json), ShowToFront::Yes);
}

bool openSitePage(const QString& url, const QString& name)
{
    if (isUrlWithHost(url))
        return openUrlInHostBrowser(url);
    cloud::showNotOffered(name);
    return false;
}

bool openUrlInHostBrowserWithToolbar(const QString& url, bool toolbar)
{
    const QString json = JsonHelper::convertQJsonToString(QJsonObject{{"url", url}, {"toolbar", toolbar}});
    return openShellPage("plugin://pageBrowser?" + toBase64(json), ShowToFront::Yes);
}

bool openCloudDocsPage(const QString& url)
{
    return isUrlWithHost(url) && openShellPage("plugin://pageCloudDocs?url=" + url, ShowToFront::Yes);
}

bool openUrlInCloudDocsPageWithToolbar(const QString& url, bool toolbar)
{
    const QUrl parsed(url);
    if (!isUrlWithHost(url) || parsed.scheme().isEmpty())
        return false;
    const QString link = QStringLiteral("plugin://pageCloudDocs?url=%1://%2&base64url=%3&fileid=-1%4")
                             .arg(parsed.scheme(), parsed.host(), toBase64(url), toolbar ? "" : "&toolbar=0");
    return openShellPage(link, ShowToFront::Yes);
}

void openUserCenterPage()
{
    if (qzr::kcmc::support("NarvBoxCloudSettingsDlgOpenUserCenter") || qzr::kcmc::enable("CloudDocOnline"))
        openShellPage("plugin://pageUserCenter?method=redirectUrl");
}

void openAccountSecurityPage()
{
    openShellPage("plugin://pageUserCenter?method=redirectUrl&subUrl=accountsecurity");
}

void openCloudServicesPage(const QString& source)
{
    openShellPage("plugin://pageCloudServices?source=" + source + "_selfpanel");
}

bool openStartPageRoute(const QString& route)
{
    return openShellPage("plugin://pageStartPage?openDlgByRouteJs&" + route + "&drive&{}");
}

bool hasFeedbackSite()
{
    return !domainUrl("get").isEmpty();
}

bool openFeedbackPage(const QString& appName, const QString& productId, const QString& productName,
                      const QString& unitId, bool toFeedback, bool inHostBrowser)
{
    QString address = feedbackAddress(percentEncoded(appName), productId, productName) + "&app_dist="
                      + KDcInfoCDetail::getMC() + "&app_guid=" + KDcInfoCDetail::getGuid() + installationParameters();
    if (!unitId.isEmpty())
        address += "&unit_id=" + unitId;
    if (toFeedback)
        address += "&tofeedback=true";
    return inHostBrowser ? openUrlInHostBrowser(address) : KProcess::checkUrl(address) && os::openUrl(QUrl(address));
}

bool openFeedbackPageWithDetail(const QString& appName, const QString& productId, const QString& productName,
                                const QString& detail)
{
    if (productId.isEmpty() || detail.isEmpty())
        return false;
    return openUrlInHostBrowser(feedbackAddress(appName, productId, productName) + "&detail=" + detail
                                + "&app_dist=" + KDcInfoCDetail::getMC() + installationParameters());
}

} // namespace narvbox::NarvBoxHelper
