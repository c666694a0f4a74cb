#include "sharedwindows/broker/activate_task.h"

#include "sharedwindows/broker/server.h"
#include "sharedwindows/manager.h"
#include "sharedwindows/settings.h"
#include "sharedwindows/windows/handler_base.h"

#include <QMetaEnum>

namespace {

using Task = KSharedWindowsActionTask_activeWindowById;

const char kRegisterIfNew[] = "registerIdIfNotExist";
const char kOwnedByRequester[] = "result_activeWinSelf";
const char kShownByAnother[] = "result_activeWinById";
const char kRegistered[] = "result_regIdIfNotExist";

KSharedWindowsManager& managerOf(const KSharedWindowsObjectBase& owner)
{
    return *KSharedWindowsManager::instance(owner.getCallFrom());
}

} // namespace

Task::Step Task::stepOf(const KVariantObject& params)
{
    return Step(QMetaEnum::fromType<Step>().keyToValue(params.value(kStepName).toString().toLatin1()));
}

KVariantObject Task::stepParams(Step step, const KVariantObject& identification)
{
    return {{kStepName, QMetaEnum::fromType<Step>().valueToKey(step)}, {kIdentification, identification}};
}

bool Task::start(KSharedWindowType::WindowType type, QWidget* parent, const QMap<QString, QString>& arguments)
{
    KSharedWindowsHandlerBase* handler = managerOf(m_owner).getHandlerByWindowType(type);
    if (!handler)
        return false;
    m_window = handler->createIdentification(type, parent, arguments);
    KVariantObject params = stepParams(TryActiveWindowByServer, m_window.toVariant());
    params.insert(kRegisterIfNew, true);
    return sendToServer(params);
}

void Task::execute(const QString& taskId, const KVariantObject& params)
{
    m_window = KSharedWindowIdentification::fromVariant(params.value(kIdentification));
    switch (const Step step = stepOf(params)) {
    case TryActiveWindowByServer:
        m_taskId = taskId;
        m_request = params;
        tryActiveWindowByServer();
        break;
    case TryActiveWindowByClient:
    case TryCloseWindowByClient:
    case TryShowWindowByClient:
        m_owner.invokeResult(taskId, makeResult(client() && carryOut(step)));
        break;
    }
}

void Task::onResult(QLocalSocket* socket, const KVariantObject& sentParams, const KVariantObject& result)
{
    switch (stepOf(sentParams)) {
    case TryActiveWindowByServer:
        if (!succeeded(result) || !result.value(kShownByAnother).toBool())
            showInRequester(/*timedOut=*/!socket);
        break;
    case TryActiveWindowByClient:
        if (succeeded(result))
            answer({{kShownByAnother, true}});
        else
            tryActiveWindowByServer();
        break;
    case TryShowWindowByClient:
        if (succeeded(result))
            answer({{kShownByAnother, true}, {kRegistered, server()->addWindow(socket, m_window)}});
        else
            tryActiveWindowByServer();
        break;
    case TryCloseWindowByClient:
        break;
    }
}

bool Task::carryOut(Step step)
{
    KSharedWindowsHandlerBase* handler = managerOf(m_owner).getHandlerByWindowType(m_window.windowType);
    if (!handler)
        return false;
    if (step == TryCloseWindowByClient)
        return handler->closeWindowByIdentification(m_window);
    return handler->showWindow(/*isSelfRequest=*/false, m_window, /*onlyActivate=*/step == TryActiveWindowByClient);
}

void Task::showInRequester(bool timedOut)
{
    KSharedWindowsHandlerBase* handler = managerOf(m_owner).getHandlerByName(m_window.handlerName);
    const bool shown = handler && handler->showWindow(/*isSelfRequest=*/true, m_window, /*onlyActivate=*/false);
    // The request may have gone down with its server, whose successor would let a second window open.
    if (shown && timedOut)
        managerOf(m_owner).registerWindow(m_window);
}

void Task::tryActiveWindowByServer()
{
    QLocalSocket* requester = m_owner.getReplySocket(m_taskId);
    if (!requester || !server() || !m_window.isValid() || !server()->userProperty(requester).isValid()) {
        m_owner.invokeResult(m_taskId, makeResult(false));
        return;
    }
    const auto property = server()->userProperty(requester);
    if (askAnOwner(requester, property.level) || (property.allowOpenOuterWindow && askAVolunteer(property.level)))
        return;
    const bool registered = m_request.value(kRegisterIfNew).toBool() && server()->addWindow(requester, m_window);
    answer({{kShownByAnother, false}, {kRegistered, registered}});
}

bool Task::askAnOwner(QLocalSocket* requester, int level)
{
    for (QLocalSocket* owner : server()->ownersOf(m_window)) {
        if (m_askedToActivate.contains(owner))
            continue;
        if (owner == requester) {
            answer({{kOwnedByRequester, true}, {kShownByAnother, false}, {kRegistered, false}});
            return true;
        }
        if (server()->userProperty(owner).level >= level) {
            m_askedToActivate << owner;
            forward(owner, TryActiveWindowByClient, KSharedWindowsObjectBase::kNoTimeout);
            return true;
        }
        server()->removeWindow(owner, m_window);
        forward(owner, TryCloseWindowByClient, KSharedWindowsObjectBase::kNoTimeout);
    }
    return false;
}

bool Task::askAVolunteer(int level)
{
    const QList<QLocalSocket*> users = server()->users();
    for (QLocalSocket* user : users) {
        const auto property = server()->userProperty(user);
        if (m_askedToShow.contains(user) || !property.allowOpenWindowByOuter || property.level < level)
            continue;
        m_askedToShow << user;
        // Each gets a share of the time that the requester waits.
        forward(user, TryShowWindowByClient, sharedwindows::taskTimeout() / users.size());
        return true;
    }
    return false;
}

void Task::forward(QLocalSocket* client, Step step, std::chrono::milliseconds timeout)
{
    m_owner.invokeAction(client, shared_from_this(), stepParams(step, m_request.value(kIdentification)), timeout);
}

void Task::answer(std::initializer_list<std::pair<const char*, bool>> details)
{
    KVariantObject result = makeResult(true);
    for (const auto& [key, value] : details)
        result.insert(key, value);
    m_owner.invokeResult(m_taskId, result);
}
