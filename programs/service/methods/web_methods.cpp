#include "programs/service/service.h"
#include "programs/service/sign_in_links.h"

#include <QDateTime>
#include <QUrl>

namespace service {
namespace {

QUrl webAddress(const QString& text)
{
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || (url.scheme() != "http" && url.scheme() != "https"))
        throw Failure{ErrorCode::InvalidArgument, Service::tr("Only a web address can be opened.")};
    return url;
}

/// The signed-in form of a site's address. This service signs in to no site of its own, so a web address stays as it
/// is; anything else is refused, since the client loads what it is given.
Entries redirect(Service&, const QStringList& arg)
{
    return {{"url", webAddress(arg.value(0)).toString()}};
}

/// The address that opens \a arg's web address in the person's browser signed in as the account: on one of the
/// product's sites, its sign-in page with a ticket for that address; any other site gets the address as it is, and
/// nothing of the account.
Entries getAutoLoginUrl(Service& service, const QStringList& arg)
{
    const QUrl url = webAddress(arg.value(0));
    if (!isProductSite(url) || !service.account.isSignedIn())
        return {{"url", url.toString(QUrl::FullyEncoded)}};
    const QString ticket =
        service.signInTickets.issue(service.account.userId(), url, QDateTime::currentSecsSinceEpoch());
    if (ticket.isEmpty())
        throw Failure{ErrorCode::Failed, Service::tr("The sign-in link could not be made.")};
    return {{"url", signInLink(url, ticket).toString(QUrl::FullyEncoded)}};
}

/// What a site asks, given a ticket and the address that it came with: the account's session, when the ticket lets
/// the account that is signed in now in to that address, which it does once.
Entries redeemSignInTicket(Service& service, const QStringList& arg)
{
    const QString userId = service.signInTickets.redeem(arg.value(0), QUrl(arg.value(1), QUrl::StrictMode),
                                                        QDateTime::currentSecsSinceEpoch());
    if (userId.isEmpty() || !service.account.isSignedIn() || userId != service.account.userId())
        throw Failure{ErrorCode::AccessDenied, Service::tr("This sign-in link has been used, has expired or was not "
                                                           "made for this address.")};
    return {{"userId", userId}, {"sessionId", service.account.loginRecord().sessionId}};
}

} // namespace

void addWebMethods(MethodTable& methods)
{
    methods.add("redirect", redirect);
    methods.add("getAutoLoginUrl", getAutoLoginUrl);
    // A site asks for itself, with no account of its own here: the ticket is what lets it in.
    methods.add("redeemSignInTicket", redeemSignInTicket, MethodTable::Access::Anybody);
}

} // namespace service
