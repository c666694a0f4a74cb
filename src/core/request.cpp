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
