#include "platform/cloud/events.h"
#include "programs/service/service.h"

namespace service {
namespace {

/// The optional features that this service serves. The others, such as a private folder or a check before copying,
/// are those of an online account.
DrelIpcResult getDrelFeatureSupports(Service&)
{
    DrelIpcResult features;
    features.resultList = {"support_syncfolder_detail"};
    return features;
}

void notifyAllClientActionsMap(Service& service, const narv::drel::NotifyActionsMapArg& arg)
{
    service.server.push(&KDrelEventObject::signal_notifyActionsMapDefault, cloud::toQt(arg.mapArgs));
}

void exitTrayByNarvbox(Service& service, const cloud::Call& call)
{
    call.reply();
    service.end();
}

} // namespace

void addControlMethods(MethodTable& methods)
{
    methods.add("getDrelFeatureSupports", getDrelFeatureSupports, MethodTable::Access::Anybody);
    methods.add("notifyAllClientActionsMap", notifyAllClientActionsMap, MethodTable::Access::Anybody);
    methods.add("exitTrayByNarvbox", exitTrayByNarvbox, MethodTable::Access::Anybody);
}

} // namespace service
