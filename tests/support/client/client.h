#pragma once

#include "cloudclient/drel_util.h"
#include "platform/cloud/events.h"
#include "support/base/runner.h"
#include "support/client/usage_events.h"
#include "support/core/test_core.h"
#include "support/scripted/scripted_service.h"

namespace test {

/// A core before a scripted service, with the cloud utility listening to it and the usage events recorded from the
/// start: the client's side of every test that does not need the real service. The fixtures of a folder derive from
/// it, or hold one. Each verb returns once the client has heard of what it did.
struct Client
{
    explicit Client(TestCore::Start start = TestCore::Start::Now);
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    /// Returns when the service has seen everything sent so far, the client everything answered or pushed, and what
    /// that set off has run its course: the calls that it sent in turn, however many rounds they take, and the events
    /// and deletes that it posted. Calls that the service holds stay open.
    void settle();

    /// Tells the clients of that account, as the service does at a sign-in or a sign-out, and returns once the cloud
    /// utility reports it.
    void setLogin(const KDrelIpcLoginCache& login);
    void signIn(const KDrelIpcLoginCache& login = ScriptedService::signedInUser()) { setLogin(login); }
    /// As somebody with no more than an id, and that company's.
    void signIn(const QString& userId, const QString& companyId = {});
    void signOut() { setLogin({}); }

    /// Emits \a signal on the client's event object, as a push of the service does.
    template <typename... Arg>
    void push(void (KDrelEventObject::*signal)(const Arg&...), const std::type_identity_t<Arg>&... arg)
    {
        service.push(signal, arg...);
        settle();
    }

    /// How many calls of that name have reached the service in all.
    int sent(const QString& name);

    ScriptedService service;
    TestCore core;
    UsageEvents usage;
    PyraLiteUi::KDrelUtil* const util;

private:
    /// How many calls of any name have reached the service.
    int m_received = 0;
};

} // namespace test
