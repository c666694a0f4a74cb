#pragma once

#include "sharedwindows/broker/object_base.h"

#include <memory>

class KSharedWindowsClient;
class KSharedWindowsServer;

/// Gives one kind of request its meaning: what it holds, what the receiver does with it, and what the sender does
/// with the result. A task lives as long as one of its requests is unanswered, and holds what it needs until then.
class KSharedWindowsActionTaskBase : public std::enable_shared_from_this<KSharedWindowsActionTaskBase>
{
public:
    using ActionType = KSharedWindowsObjectBase::ActionType;

    explicit KSharedWindowsActionTaskBase(KSharedWindowsObjectBase& owner);
    virtual ~KSharedWindowsActionTaskBase();
    Q_DISABLE_COPY_MOVE(KSharedWindowsActionTaskBase)

    /// The task for a request that arrived; null when \a type is no request.
    static std::shared_ptr<KSharedWindowsActionTaskBase> create(ActionType type, KSharedWindowsObjectBase& owner);
    static KVariantObject makeResult(bool ok);

    virtual ActionType actionType() const = 0;
    /// Runs in the receiver, which answers \a taskId at once or after requests of its own.
    virtual void execute(const QString& taskId, const KVariantObject& params) = 0;
    /// Runs in the sender. A time-out is a failure without a socket.
    virtual void onResult(QLocalSocket* socket, const KVariantObject& sentParams, const KVariantObject& result);

protected:
    static constexpr char kStepName[] = "StepName";
    static constexpr char kIdentification[] = "identification";

    static bool succeeded(const KVariantObject& result);

    // The owner is one of the two.
    KSharedWindowsClient* client() const;
    KSharedWindowsServer* server() const;

    /// False unless the owner is a client with a socket.
    bool sendToServer(const KVariantObject& params);

    KSharedWindowsObjectBase& m_owner;
};
