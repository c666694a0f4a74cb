#include "sharedwindows/broker/action_task.h"

#include "sharedwindows/broker/activate_task.h"
#include "sharedwindows/broker/client.h"
#include "sharedwindows/broker/registration_tasks.h"
#include "sharedwindows/broker/server.h"
#include "sharedwindows/settings.h"

namespace {

const char kResultValue[] = "result_resultValue";

} // namespace

KSharedWindowsActionTaskBase::KSharedWindowsActionTaskBase(KSharedWindowsObjectBase& owner)
    : m_owner(owner)
{
}

KSharedWindowsActionTaskBase::~KSharedWindowsActionTaskBase() = default;

std::shared_ptr<KSharedWindowsActionTaskBase> KSharedWindowsActionTaskBase::create(ActionType type,
                                                                                   KSharedWindowsObjectBase& owner)
{
    switch (type) {
    case ActionType::Action_registerUserProperty:
        return std::make_shared<KSharedWindowsActionTask_registerUserProperty>(owner);
    case ActionType::Action_registerExistWindows:
        return std::make_shared<KSharedWindowsActionTask_registerExistWindows>(owner);
    case ActionType::Action_activeWindowByIdentification:
        return std::make_shared<KSharedWindowsActionTask_activeWindowById>(owner);
    case ActionType::Action_unregisterWindowByIdentification:
        return std::make_shared<KSharedWindowsActionTask_unregisterWindowById>(owner);
    default:
        return nullptr;
    }
}

KVariantObject KSharedWindowsActionTaskBase::makeResult(bool ok)
{
    return {{kResultValue, ok}};
}

bool KSharedWindowsActionTaskBase::succeeded(const KVariantObject& result)
{
    return result.value(kResultValue).toBool();
}

void KSharedWindowsActionTaskBase::onResult(QLocalSocket*, const KVariantObject&, const KVariantObject&) { }

KSharedWindowsClient* KSharedWindowsActionTaskBase::client() const
{
    return qobject_cast<KSharedWindowsClient*>(&m_owner);
}

KSharedWindowsServer* KSharedWindowsActionTaskBase::server() const
{
    return qobject_cast<KSharedWindowsServer*>(&m_owner);
}

bool KSharedWindowsActionTaskBase::sendToServer(const KVariantObject& params)
{
    return client()
           && m_owner.invokeAction(client()->getSocket(), shared_from_this(), params, sharedwindows::taskTimeout());
}
