#include "platform/cloud/events.h"
#include "programs/service/service.h"

namespace service {
namespace {

/// The optional features that this service serves. The others, such as a private folder or a check before copying,
/// are those of an online account.
DrelIpcResult getDrelFeatureSupports(Service&)
{
    DrelIpcResult features;
    features.resultList = {"support_syncfolder_detail", "desktop_cloud_sync_add_tips"};
    return features;
}

/// The names of every method that the service answers, in order.
DrelIpcResult getMethodList(Service& service)
{
    QStringList names = service.methods().names();
    names.sort();
    DrelIpcResult list;
    for (const QString& name : qAsConst(names))
        list.resultList.push_back(name.toStdString());
    return list;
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

/// A notice from a client. "cancelsilent" says that its window shows: this service is never silent, since it shows
/// nothing of its own and tells every client everything from the start.
void cmdNotify(Service&, const QStringList& arg)
{
    if (arg.value(0).compare("cancelsilent", Qt::CaseInsensitive) != 0)
        throw Failure{ErrorCode::UnknownMethod,
                      Service::tr("The local cloud service knows no notice “%1”.").arg(arg.value(0))};
}

void narvBoxAsynCommandLine(Service& service, const narv::drel::NarvBoxAsynCommandLineArg& arg)
{
    service.commands().run(QString::fromStdString(arg.commandline));
}

} // namespace

void addControlMethods(MethodTable& methods)
{
    methods.add("getDrelFeatureSupports", getDrelFeatureSupports, MethodTable::Access::Anybody);
    methods.add("getMethodList", getMethodList, MethodTable::Access::Anybody);
    methods.add("notifyAllClientActionsMap", notifyAllClientActionsMap, MethodTable::Access::Anybody);
    methods.add("exitTrayByNarvbox", exitTrayByNarvbox, MethodTable::Access::Anybody);
    methods.add("cmdNotify", cmdNotify, MethodTable::Access::Anybody);
    // Each command says whether it needs a sign-in.
    methods.add("narvBoxAsynCommandLine", narvBoxAsynCommandLine, MethodTable::Access::Anybody);
}

} // namespace service
