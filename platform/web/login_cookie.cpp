/*
 * Stores the current session id as a cookie for each configured web site, built per site so that
 * its secure flag and domain follow that site's address. Without a service object, existing
 * cookies are left as they are.
 */
#include "platform/web/login_cookie.h"

#include "platform/cloud/cloud_svr_proxy.h"
#include "platform/runtime/domain_manager.h"
#include "platform/runtime/product.h"
#include "platform/web/browser.h"
#include "platform/web/container.h"

#include <QNetworkCookie>

namespace zoreroz {
namespace {

constexpr int kLifetimeDays = 14;

QNetworkCookie loginCookie(const QUrl& site, const QString& sessionId)
{
    QNetworkCookie cookie("narv_sid", sessionId.toUtf8());
    cookie.setPath("/");
    cookie.setExpirationDate(QDateTime::currentDateTime().addDays(kLifetimeDays));
    cookie.setHttpOnly(true);
    cookie.setSecure(site.scheme() == "https");

    const QString parentDomain = qzr::kcmc::value("Web", "CookieDomain");
    // The dot put before the host makes the match end at a label: ".example.com" fits
    // "example.com" and "a.example.com", but not "badexample.com". Without a match the cookie's
    // domain stays unset.
    if (parentDomain.startsWith('.') && ('.' + site.host()).endsWith(parentDomain, Qt::CaseInsensitive))
        cookie.setDomain(parentDomain);
    return cookie;
}

} // namespace

void updateLoginCookie(KxWebViewContainer* container, const QStringList& domainKeys)
{
    const KCloudSvrProxy* service = KCloudSvrProxy::current();
    if (!service)
        return;
    for (const QString& key : domainKeys) {
        const QUrl site(KDomainMgr::instance()->getDomainUrl(key));
        if (isWebAddress(site))
            container->setCookie(site, loginCookie(site, service->loginInfo().sessionId));
    }
}

} // namespace zoreroz
