#pragma once

#include "sharedwindows/wire/variant_object.h"

#include <QHash>
#include <QObject>
#include <QPointer>

#include <chrono>
#include <memory>

class KSharedWindowsActionTaskBase;
class QLocalSocket;

/// What server and client do alike: send requests, match results to them, and run the requests that arrive.
class KSharedWindowsObjectBase : public QObject
{
    Q_OBJECT

public:
    /// The names travel between processes.
    enum ActionType : int {
        Action_none,
        Action_invokeResult,
        Action_registerUserProperty,
        Action_registerExistWindows,
        Action_activeWindowByIdentification,
        Action_unregisterWindowByIdentification,
        Action_invalid,
    };
    Q_ENUM(ActionType)

    static constexpr std::chrono::milliseconds kNoTimeout{0};

    int getCallFrom() const { return m_callFrom; }

    /// Sends a request and keeps \a task until its onResult() has run: once, for the result or the failure. A request
    /// fails at its time-out, or as soon as it is known not to arrive. False without a socket.
    bool invokeAction(QLocalSocket* socket, std::shared_ptr<KSharedWindowsActionTaskBase> task,
                      const KVariantObject& params, std::chrono::milliseconds timeout);
    /// Answers a request that arrived. Only the first answer is sent.
    void invokeResult(const QString& taskId, const KVariantObject& result);
    /// Where a request came from; null once it is answered or its sender has gone.
    QLocalSocket* getReplySocket(const QString& taskId) const;

protected:
    KSharedWindowsObjectBase(int callFrom, QObject* parent);

    /// Handles every whole message that \a socket holds. One that cannot be decoded ends the connection.
    void readMsgs(QLocalSocket* socket);
    /// The requests sent over \a socket, which has lost its peer, fail now rather than at their time-out.
    void failTasksSentOn(const QLocalSocket* socket);

private:
    struct KSharedWindowsTaskInfo
    {
        std::shared_ptr<KSharedWindowsActionTaskBase> task;
        KVariantObject params;
        const QLocalSocket* socket = nullptr;
    };

    bool sendMsg(QLocalSocket& socket, ActionType type, const QString& taskId, const KVariantObject& body);
    void handleMsg(QLocalSocket* socket, const KVariantObject& message);
    void dispatchAction(QLocalSocket* socket, ActionType type, const QString& taskId, const KVariantObject& params);
    void dispatchActionResult(QLocalSocket* socket, const QString& taskId, const KVariantObject& result);
    void failTask(const QString& taskId);
    void failTaskLater(const QString& taskId);

    const int m_callFrom;
    QHash<QString, KSharedWindowsTaskInfo> m_sentTasks;
    QHash<QString, QPointer<QLocalSocket>> m_replySockets;
};
