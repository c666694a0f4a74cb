#include "core/request.h"

#include "core/cloud_svr.h"
#include "core/core_base.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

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

const char kCallObj[] = "KDrelIpcCallObj";

narv::drel::DrelIpcArg envelopeOf(const char* nameSpace, const QString& method, const QVariantMap& entries)
{
    narv::drel::DrelIpcArg envelope;
    envelope.nameSpace = nameSpace;
    envelope.method = method.toStdString();
    for (auto it = entries.begin(); it != entries.end(); ++it)
        envelope.argMap[it.key().toStdString()] = it->toString().toStdString();
    return envelope;
}

Request<DrelIpcResult> envelopeRequest(const char* nameSpace, const QString& method, const QVariantMap& entries)
{
    return typedRequest<DrelIpcResult>("drelIpcCall", envelopeOf(nameSpace, method, entries));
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

/// A listing under way: how a page is asked for, where the next begins, what has come and where the whole goes.
template <typename Result>
struct Listing
{
    /// Asks for the page whose first name comes after the text.
    std::function<QString(KCloudSvrProxy&, const QString& after, const cloud::Reply&)> ask;
    /// The name that the next page comes after; empty after the last page.
    std::function<QString(const Result& page)> next;
    /// The whole of the pages, in their order.
    std::function<Result(std::vector<Result>& pages)> join;
    cloud::Reply reply;
    QString callId;
    QString after;
    std::vector<Result> pages;
};

template <typename Result>
QString askForPage(KCloudSvrProxy& service, const std::shared_ptr<Listing<Result>>& listing)
{
    const std::function take = [&service, listing](bool ok, const QString& callId, const Result& page) {
        if (listing->callId.isEmpty())
            listing->callId = callId;
        // Nobody waits for the rest.
        if (!listing->reply.isWanted())
            return;
        if (!succeeded(ok, page))
            return listing->reply.deliverResult(ok, listing->callId, page);
        // The next page is asked for first: the service makes it while this one is kept.
        const QString next = listing->next(page);
        const bool isLast = next.isEmpty() || next == listing->after;
        if (!isLast) {
            listing->after = next;
            askForPage(service, listing);
        }
        listing->pages.push_back(page);
        if (!isLast)
            return;
        const Result whole = listing->join(listing->pages);
        listing->pages.clear();
        listing->reply.deliverResult(true, listing->callId, whole);
    };
    return listing->ask(service, listing->after, cloud::Reply(&service, take));
}

template <typename Result>
Request<Result> pagedRequest(Listing<Result> how)
{
    return Request<Result>([how = std::move(how)](KCloudSvrProxy& service, const cloud::Reply& reply) {
        auto listing = std::make_shared<Listing<Result>>(how);
        listing->reply = reply;
        listing->callId = askForPage(service, listing);
        return listing->callId;
    });
}

} // namespace

Request<GetInfoListResult> folderListRequest(const QString& method, narv::drel::GetInfoListArg argument)
{
    argument.count = kListingPage;
    argument.after.clear();
    return pagedRequest<GetInfoListResult>({
        .ask =
            [method, argument](KCloudSvrProxy& service, const QString& after, const cloud::Reply& reply) mutable {
                argument.after = after.toStdString();
                return service.asynCallEx(method, argument, reply);
            },
        .next = [](const GetInfoListResult& page) { return QString::fromStdString(page.continueAfter); },
        .join =
            [](std::vector<GetInfoListResult>& pages) {
                GetInfoListResult whole;
                for (GetInfoListResult& page : pages)
                    whole.items.insert(whole.items.end(), std::make_move_iterator(page.items.begin()),
                                       std::make_move_iterator(page.items.end()));
                return whole;
            },
        .reply = {},
        .callId = {},
        .after = {},
        .pages = {},
    });
}

Request<DrelIpcResult> callObjListRequest(const QString& method, QVariantMap entries)
{
    entries.insert("count", kListingPage);
    return pagedRequest<DrelIpcResult>({
        .ask =
            [method, entries](KCloudSvrProxy& service, const QString& after, const cloud::Reply& reply) mutable {
                entries.insert("after", after);
                return service.asynCallEx("drelIpcCall", envelopeOf(kCallObj, method, entries), reply);
            },
        .next = [](const DrelIpcResult& page) { return replyEntry(page, "continueAfter"); },
        .join =
            [](std::vector<DrelIpcResult>& pages) {
                QJsonArray list;
                for (const DrelIpcResult& page : pages) {
                    for (const QJsonValue& item : QJsonDocument::fromJson(replyEntry(page, "response").toUtf8())
                                                      .object()
                                                      .value("list")
                                                      .toArray())
                        list.append(item);
                }
                DrelIpcResult whole = pages.back();
                whole.resultMap.erase("continueAfter");
                whole.resultMap["response"] =
                    QJsonDocument(QJsonObject{{"list", list}}).toJson(QJsonDocument::Compact).toStdString();
                return whole;
            },
        .reply = {},
        .callId = {},
        .after = {},
        .pages = {},
    });
}

Request<DrelIpcResult> genericRequest(const QString& method, const QVariantMap& entries)
{
    return envelopeRequest("", method, entries);
}

Request<DrelIpcResult> callObjRequest(const QString& method, const QVariantMap& entries)
{
    return envelopeRequest(kCallObj, method, entries);
}

Request<NarvBoxAsynCommandLineResult> commandLineRequest(const QString& commandLine)
{
    narv::drel::NarvBoxAsynCommandLineArg argument;
    argument.commandline = commandLine.toStdString();
    return typedRequest<NarvBoxAsynCommandLineResult>("narvBoxAsynCommandLine", std::move(argument));
}
