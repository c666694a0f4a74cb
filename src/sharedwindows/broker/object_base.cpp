/*
 * Carries requests and their results between processes over local sockets. A request goes out
 * under a fresh id while its task waits in m_sentTasks; the peer runs a task of the same type, and
 * the answer comes back under that id to the waiting task's onResult(). A time-out, a failed send
 * or a lost socket ends in the same place with a failure made here. m_replySockets serves the
 * other direction and remembers where an arrived request is to be answered.
 */
#include "sharedwindows/broker/object_base.h"

#include "sharedwindows/broker/action_task.h"
#include "sharedwindows/logger.h"
#include "sharedwindows/wire/framing.h"

#include <QLocalSocket>
#include <QMetaEnum>
#include <QTimer>
#include <QUuid>

namespace {

using ActionType = KSharedWindowsObjectBase::ActionType;

const char kTaskId[] = "taskId";
const char kActionType[] = "actionType";

// Sender and receiver both derive the key from the type, so the two sides agree on where the body
// lies without a further field.
const char* bodyKey(ActionType type)
{
    return type == ActionType::Action_invokeResult ? "result_resultObj" : "paramsObj";
}

} // namespace

KSharedWindowsObjectBase::KSharedWindowsObjectBase(int callFrom, QObject* parent)
    : QObject(parent)
    , m_callFrom(callFrom)
{
}

bool KSharedWindowsObjectBase::invokeAction(QLocalSocket* socket, std::shared_ptr<KSharedWindowsActionTaskBase> task,
                                            const KVariantObject& params, std::chrono::milliseconds timeout)
{
    if (!socket)
        return false;
    const QString taskId = QUuid::createUuid().toString(QUuid::Id128);
    // Entered before the send, so that the task can be found by whatever ends the request.
    m_sentTasks.insert(taskId, {task, params, socket});
    // The timer is not stopped when a result arrives: it then finds no entry under the id and does
    // nothing.
    if (timeout > kNoTimeout)
        QTimer::singleShot(timeout, Qt::PreciseTimer, this, [this, taskId] { failTask(taskId); });
    if (!sendMsg(*socket, task->actionType(), taskId, params))
        failTaskLater(taskId);
    // True even after a failed send, since that failure reaches the task through onResult(), later
    // and from the event loop.
    return true;
}

void KSharedWindowsObjectBase::invokeResult(const QString& taskId, const KVariantObject& result)
{
    // take() removes the entry, so a second answer under the same id finds null and sends nothing.
    if (QLocalSocket* socket = m_replySockets.take(taskId))
        sendMsg(*socket, Action_invokeResult, taskId, result);
}

QLocalSocket* KSharedWindowsObjectBase::getReplySocket(const QString& taskId) const
{
    // The QPointer covers a socket already deleted, the state check one that has disconnected but
    // still awaits its deletion.
    QLocalSocket* socket = m_replySockets.value(taskId);
    return socket && socket->state() == QLocalSocket::ConnectedState ? socket : nullptr;
}

bool KSharedWindowsObjectBase::sendMsg(QLocalSocket& socket, ActionType type, const QString& taskId,
                                       const KVariantObject& body)
{
    const KVariantObject message{
        {kTaskId, taskId},
        {kActionType, QMetaEnum::fromType<ActionType>().valueToKey(type)},
        {bodyKey(type), body},
    };
    return wire::send(socket, wire::Framing::Counted, message.toText());
}

void KSharedWindowsObjectBase::readMsgs(QLocalSocket* socket)
{
    // A module that is asked about a window may run an event loop, in which the socket can go.
    const QPointer<QLocalSocket> guard = socket;
    for (const QString& text : wire::receive(*socket, wire::Framing::Counted)) {
        if (!guard)
            return;
        const KVariantObject message = KVariantObject::fromText(text);
        if (message.type() != KVariantObject::TypeObject) {
            KSharedWindowsLogger::info("KSharedWindowsObjectBase::readMsgs", "unreadable message, disconnecting");
            // The texts that came after the unreadable one are dropped along with the connection.
            socket->abort();
            return;
        }
        handleMsg(socket, message);
    }
}

void KSharedWindowsObjectBase::failTasksSentOn(const QLocalSocket* socket)
{
    // Failing a task takes its entry out of m_sentTasks, which must not happen during this loop,
    // so the failures are only queued here.
    for (auto it = m_sentTasks.cbegin(); it != m_sentTasks.cend(); ++it) {
        if (it->socket == socket)
            failTaskLater(it.key());
    }
}

void KSharedWindowsObjectBase::handleMsg(QLocalSocket* socket, const KVariantObject& message)
{
    if (KSharedWindowsLogger::isDebugEnabled())
        KSharedWindowsLogger::debug("KSharedWindowsObjectBase::handleMsg", message.toJson());

    const QByteArray typeName = message.value(kActionType).toString().toLatin1();
    // An unknown name gives -1, which is not a result and therefore goes to dispatchAction(),
    // where a type without a task is ignored.
    const auto type = ActionType(QMetaEnum::fromType<ActionType>().keyToValue(typeName));
    const QString taskId = message.value(kTaskId).toString();
    const KVariantObject body = message.value(bodyKey(type));
    if (type == Action_invokeResult)
        dispatchActionResult(socket, taskId, body);
    else
        dispatchAction(socket, type, taskId, body);
}

void KSharedWindowsObjectBase::dispatchAction(QLocalSocket* socket, ActionType type, const QString& taskId,
                                              const KVariantObject& params)
{
    const auto task = KSharedWindowsActionTaskBase::create(type, *this);
    if (!task)
        return;
    // Must come before execute(), which may look up the requester and answer it at once.
    if (!taskId.isEmpty())
        m_replySockets.insert(taskId, socket);
    task->execute(taskId, params);
}

void KSharedWindowsObjectBase::dispatchActionResult(QLocalSocket* socket, const QString& taskId,
                                                    const KVariantObject& result)
{
    // Taken out before onResult() runs, so a late result or time-out for the same id finds an
    // empty entry and stops here.
    if (const KSharedWindowsTaskInfo sent = m_sentTasks.take(taskId); sent.task)
        sent.task->onResult(socket, sent.params, result);
}

void KSharedWindowsObjectBase::failTask(const QString& taskId)
{
    // The null socket shows onResult() that no peer sent this result.
    dispatchActionResult(nullptr, taskId, KSharedWindowsActionTaskBase::makeResult(false));
}

/// As a time-out would: never within the call that finds the failure, such as a socket's being taken down.
void KSharedWindowsObjectBase::failTaskLater(const QString& taskId)
{
    QMetaObject::invokeMethod(
        this, [this, taskId] { failTask(taskId); }, Qt::QueuedConnection);
}
