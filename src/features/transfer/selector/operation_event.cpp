#include "features/transfer/selector/operation_event.h"

#include "core/cloud_svr.h"
#include "core/core_base.h"

namespace folderselector {

QJsonObject operationEventData(const OperationDataInfo& request)
{
    const QJsonObject collectInfo = request.collectInfo();
    const QString source = collectInfo.value("source").toString();
    const NarvBoxCloudSvr* service = narvbox::cloudSvr();
    const bool privateFolder =
        request.showPrivateFolderEntry && service && service->isFeatureSupported("move_to_privatefolder");
    return {
        {"operation", request.operation},
        {"corpid", request.corpId},
        {"sourceFileName", request.fileName},
        {"source", source.isEmpty() ? request.callFrom : source},
        {"position", collectInfo.value("position").toString()},
        {"showPrivateFolderEntrance", privateFolder},
        {"autoOpenPrivateFolder", request.autoOpenPrivateFolder},
    };
}

} // namespace folderselector
