/*
 * Implements the requests by which a client enters or removes its data in the server's registry,
 * with both ends of a request in one class. On the client, start() packs the arguments and sends
 * them; on the server, execute() finds the requesting socket, lets apply() change the registry and
 * sends back the outcome. The entries belong to the socket that a request came over, so the
 * parameters do not say whose they are.
 */
#include "sharedwindows/broker/registration_tasks.h"

#include "sharedwindows/broker/client.h"
#include "sharedwindows/broker/server.h"

using KSharedWindowsDef::KSharedWindowUserProperty;

namespace {

// These keys are read by the process at the other end, so both ends must use the same spelling.
const char kUserProperty[] = "userProperty";
const char kLevel[] = "userProperty_level";
const char kAllowOpenOuterWindow[] = "userProperty_allowOpenOuterWindow";
const char kAllowOpenWindowByOuter[] = "userProperty_allowOpenWindowByOuter";
const char kIdentificationList[] = "identificationList";

KVariantObject toVariant(const KSharedWindowUserProperty& property)
{
    return {
        {kLevel, property.level},
        {kAllowOpenOuterWindow, property.allowOpenOuterWindow},
        {kAllowOpenWindowByOuter, property.allowOpenWindowByOuter},
    };
}

// Checks nothing itself; setUserProperty() refuses a property that is not valid.
KSharedWindowUserProperty propertyFromVariant(const KVariantObject& value)
{
    return {
        .level = value.value(kLevel).toInt(),
        .allowOpenOuterWindow = value.value(kAllowOpenOuterWindow).toBool(),
        .allowOpenWindowByOuter = value.value(kAllowOpenWindowByOuter).toBool(),
    };
}

} // namespace

void KSharedWindowsRegistrationTask::execute(const QString& taskId, const KVariantObject& params)
{
    // Looked up before the answer is sent, because invokeResult() removes the id and the requester
    // could no longer be found.
    QLocalSocket* requester = m_owner.getReplySocket(taskId);
    // Without a server or a connected requester, apply() is skipped and the result is a failure.
    m_owner.invokeResult(taskId, makeResult(server() && requester && apply(*server(), requester, params)));
}

bool KSharedWindowsActionTask_registerUserProperty::start(const KSharedWindowUserProperty& property)
{
    return sendToServer({{kStepName, "RegisterUserProperty"}, {kUserProperty, toVariant(property)}});
}

bool KSharedWindowsActionTask_registerUserProperty::apply(KSharedWindowsServer& server, QLocalSocket* requester,
                                                          const KVariantObject& params)
{
    return server.setUserProperty(requester, propertyFromVariant(params.value(kUserProperty)));
}

void KSharedWindowsActionTask_registerUserProperty::onResult(QLocalSocket*, const KVariantObject&,
                                                             const KVariantObject& result)
{
    // Reached for the server's answer and for a time-out or lost connection alike, so the client
    // hears of the end in each case.
    client()->onRegisterFinished(succeeded(result));
}

bool KSharedWindowsActionTask_registerExistWindows::start(const QList<KSharedWindowIdentification>& windows)
{
    KVariantObject list;
    for (const KSharedWindowIdentification& window : windows)
        list.append(window.toVariant());
    return sendToServer({{kStepName, "RegisterExistWindows"}, {kIdentificationList, list}});
}

bool KSharedWindowsActionTask_registerExistWindows::apply(KSharedWindowsServer& server, QLocalSocket* requester,
                                                          const KVariantObject& params)
{
    // An invalid window is left out without stopping the rest: of three windows with one invalid,
    // two are entered and the answer is still true.
    for (const KVariantObject& window : params.value(kIdentificationList).elements())
        server.addWindow(requester, KSharedWindowIdentification::fromVariant(window));
    return true;
}

bool KSharedWindowsActionTask_unregisterWindowById::start(const KSharedWindowIdentification& window)
{
    return sendToServer({{kStepName, "UnregisterWindowById"}, {kIdentification, window.toVariant()}});
}

bool KSharedWindowsActionTask_unregisterWindowById::apply(KSharedWindowsServer& server, QLocalSocket* requester,
                                                          const KVariantObject& params)
{
    // Windows compare by type alone, so the handler name and arguments sent along play no part in
    // finding the entry.
    return server.removeWindow(requester, KSharedWindowIdentification::fromVariant(params.value(kIdentification)));
}
