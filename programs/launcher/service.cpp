#include "programs/launcher/service.h"

#include "platform/cloud/cloud_svr_proxy.h"
#include "schema/results_types.h"

#include <QEventLoop>

namespace launcher {

ServiceReply askService(const QString& method, const QMap<QString, QString>& entries)
{
    narv::drel::DrelIpcArg argument;
    argument.method = method.toStdString();
    argument.argMap = cloud::toStd(entries);

    ServiceReply reply;
    QEventLoop waiting;
    const auto onReply = [&](bool ok, const QString&, const DrelIpcResult& result) {
        reply = {ok && result.state == ResultState::Ok, QString::fromStdString(result.message),
                 cloud::toQt(result.resultMap)};
        waiting.quit();
    };
    KCloudSvrProxy service;
    service.asynCallEx("drelIpcCall", argument, {&waiting, onReply});
    waiting.exec();
    return reply;
}

} // namespace launcher
