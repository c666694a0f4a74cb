#pragma once

#include <QString>

/// Opening pages of the suite's shell through the launcher. True says that the launcher started, and no more.
/// An address without a host is refused.
namespace narvbox::NarvBoxHelper {

enum class ShowToFront { No, Yes };

/// Opens a page link such as "plugin://pageStartPage?...".
bool openShellPage(const QString& pageLink, ShowToFront front = ShowToFront::No);

/// Whether the text is a valid address with a host, of whatever scheme.
bool isUrlWithHost(const QString& url);

bool openUrlInHostBrowser(const QString& url);
/// Opens the page of one of the product's sites, at \a url, in the shell's browser; where this installation has no such
/// site, so that \a url has no host, tells the person that \a name, what the control asked for, is not offered here.
/// Whether a page was asked for.
bool openSitePage(const QString& url, const QString& name);
/// Leaves it to the launcher to judge the address.
bool openUrlInHostBrowserWithToolbar(const QString& url, bool toolbar);
bool openCloudDocsPage(const QString& url);
bool openUrlInCloudDocsPageWithToolbar(const QString& url, bool toolbar);

/// Does nothing unless the product has a user centre.
void openUserCenterPage();
void openAccountSecurityPage();
void openCloudServicesPage(const QString& source);
bool openStartPageRoute(const QString& route);

/// Whether the suite's feedback site is configured: without it, no feedback page can be opened, and what leads to one
/// is not offered.
bool hasFeedbackSite();
bool openFeedbackPage(const QString& appName, const QString& productId, const QString& productName,
                      const QString& unitId, bool toFeedback, bool inHostBrowser);
bool openFeedbackPageWithDetail(const QString& appName, const QString& productId, const QString& productName,
                                const QString& detail);

} // namespace narvbox::NarvBoxHelper
