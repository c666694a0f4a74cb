#include "features/transfer/selector/shown_event.h"

#include "core/usage_event.h"

namespace folderselector {

void reportShown(const OperationDataInfo& request)
{
    if (request.operation != OperationDataInfo::MoveFromCollection)
        return;
    const QJsonValue window = request.collectInfo().value("folderSelectorWnd");
    if (!window.isObject())
        return;
    narvbox::postUsageEvent("clientfunctions_folder_show",
                            {{"source", window["source"].toString()}, {"position", window["position"].toString()}});
}

} // namespace folderselector
