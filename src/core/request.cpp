#include "core/request.h"

#include "core/cloud_svr.h"
#include "core/core_base.h"

namespace detail {

QString unavailableText()
{
    return KCloudSvrProxy::tr("The cloud service is not available.");
}

QString sendRequest(KCloudSvrProxy* service, const RequestSender& sender, const cloud::Reply& reply)
{
    if (!service)
        service = narvbox::processCloudSvr();
    return service ? sender(*service, reply) : reply.refuse(unavailableText());
}

RequestSender typedSender(const QString& method, std::shared_ptr<const apache::thrift::TBase> argument)
{
    return [=](KCloudSvrProxy& service, const cloud::Reply& reply) {
        return service.asynCallEx(method, *argument, reply);
    };
}

RequestSender textSender(const QString& method, const QString& text)
{
    return [=](KCloudSvrProxy& service, const cloud::Reply& reply) { return service.asynCallEx(method, text, reply); };
}

} // namespace detail

namespace {

Request<DrelIpcResult> envelopeRequest(const char* nameSpace, const QString& method, const QVariantMap& entries)
{
    narv::drel::DrelIpcArg envelope;
    envelope.nameSpace = nameSpace;
    envelope.method = method.toStdString();
    for (auto it = entries.begin(); it != entries.end(); ++it)
        envelope.argMap[it.key().toStdString()] = it->toString().toStdString();
    return typedRequest<DrelIpcResult>("drelIpcCall", std::move(envelope));
}

} // namespace

Request<KRpcResponse> listRequest(const QString& method, const QStringList& arguments)
{
    return Request<KRpcResponse>([=](KCloudSvrProxy& service, const cloud::Reply& reply) {
        return service.asyncCall(method, arguments, reply);
    });
}

namespace {

/// As many as the service gives in one page.
constexpr int kListingPage = 2500;

/// A listing under way: what has come, and where the rest goes.
struct FolderListing
{
    QString method;
    narv::drel::GetInfoListArg argument;
    cloud::Reply reply;
    QString callId;
    GetInfoListResult whole;
};

QString askForPage(KCloudSvrProxy& service, const std::shared_ptr<FolderListing>& listing)
{
    return service.asynCallEx(
        listing->method, listing->argument,
        {&service, [&service, listing](bool ok, const QString& callId, const GetInfoListResult& page) {
             if (listing->callId.isEmpty())
                 listing->callId = callId;
             // Nobody waits for the rest.
             if (!listing->reply.isWanted())
                 return;
             if (!succeeded(ok, page))
                 return listing->reply.deliver(ok, listing->callId, cloud::encode(page));
             GetInfoListResult& whole = listing->whole;
             whole.items.insert(whole.items.end(), std::make_move_iterator(page.items.begin()),
                                std::make_move_iterator(page.items.end()));
             if (!page.continueAfter.empty() && page.continueAfter != listing->argument.after) {
                 listing->argument.after = page.continueAfter;
                 askForPage(service, listing);
                 return;
             }
             listing->reply.deliver(true, listing->callId, cloud::encode(whole));
             whole = {};
         }});
}

} // namespace

Request<GetInfoListResult> folderListRequest(const QString& method, narv::drel::GetInfoListArg argument)
{
    argument.count = kListingPage;
    argument.after.clear();
    return Request<GetInfoListResult>([=](KCloudSvrProxy& service, const cloud::Reply& reply) {
        auto listing = std::make_shared<FolderListing>(
            FolderListing{.method = method, .argument = argument, .reply = reply, .callId = {}, .whole = {}});
        listing->callId = askForPage(service, listing);
        return listing->callId;
    });
}

Request<DrelIpcResult> genericRequest(const QString& method, const QVariantMap& entries)
{
    return envelopeRequest("", method, entries);
}

Request<DrelIpcResult> callObjRequest(const QString& method, const QVariantMap& entries)
{
    return envelopeRequest("KDrelIpcCallObj", method, entries);
}

Request<NarvBoxAsynCommandLineResult> commandLineRequest(const QString& commandLine)
{
    narv::drel::NarvBoxAsynCommandLineArg argument;
    argument.commandline = commandLine.toStdString();
    return typedRequest<NarvBoxAsynCommandLineResult>("narvBoxAsynCommandLine", std::move(argument));
}
