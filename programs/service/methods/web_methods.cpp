#include "programs/service/service.h"

#include <QUrl>

namespace service {
namespace {

/// The signed-in form of a site's address. This service signs in to no site of its own, so a web address stays as it
/// is; anything else is refused, since the client loads what it is given.
Entries redirect(Service&, const QStringList& arg)
{
    const QUrl url(arg.value(0), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || (url.scheme() != "http" && url.scheme() != "https"))
        throw Failure{ErrorCode::InvalidArgument, Service::tr("Only a web address can be opened.")};
    return {{"url", url.toString()}};
}

} // namespace

void addWebMethods(MethodTable& methods)
{
    methods.add("redirect", redirect);
}

} // namespace service
