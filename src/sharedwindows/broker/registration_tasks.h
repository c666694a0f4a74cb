#pragma once

#include "sharedwindows/broker/action_task.h"
#include "sharedwindows/identification.h"

/// A request by which a client changes its own entries in the server's registry.
class KSharedWindowsRegistrationTask : public KSharedWindowsActionTaskBase
{
public:
    using KSharedWindowsActionTaskBase::KSharedWindowsActionTaskBase;
    void execute(const QString& taskId, const KVariantObject& params) final;

private:
    /// Returns what the client is answered.
    virtual bool apply(KSharedWindowsServer& server, QLocalSocket* requester, const KVariantObject& params) = 0;
};

/// Tells the server a module's level and permissions.
class KSharedWindowsActionTask_registerUserProperty : public KSharedWindowsRegistrationTask
{
public:
    using KSharedWindowsRegistrationTask::KSharedWindowsRegistrationTask;
    ActionType actionType() const override { return ActionType::Action_registerUserProperty; }
    bool start(const KSharedWindowsDef::KSharedWindowUserProperty& property);
    void onResult(QLocalSocket* socket, const KVariantObject& sentParams, const KVariantObject& result) override;

private:
    bool apply(KSharedWindowsServer& server, QLocalSocket* requester, const KVariantObject& params) override;
};

/// Tells the server which windows a module already shows.
class KSharedWindowsActionTask_registerExistWindows : public KSharedWindowsRegistrationTask
{
public:
    using KSharedWindowsRegistrationTask::KSharedWindowsRegistrationTask;
    ActionType actionType() const override { return ActionType::Action_registerExistWindows; }
    bool start(const QList<KSharedWindowIdentification>& windows);

private:
    bool apply(KSharedWindowsServer& server, QLocalSocket* requester, const KVariantObject& params) override;
};

/// Tells the server that a module's window has closed.
class KSharedWindowsActionTask_unregisterWindowById : public KSharedWindowsRegistrationTask
{
public:
    using KSharedWindowsRegistrationTask::KSharedWindowsRegistrationTask;
    ActionType actionType() const override { return ActionType::Action_unregisterWindowByIdentification; }
    bool start(const KSharedWindowIdentification& window);

private:
    bool apply(KSharedWindowsServer& server, QLocalSocket* requester, const KVariantObject& params) override;
};
