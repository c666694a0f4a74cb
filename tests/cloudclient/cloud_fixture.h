#pragma once

#include "cloudclient/drel_util.h"
#include "core/request.h"
#include "support/base/runner.h"
#include "support/core/test_core.h"
#include "support/scripted/scripted_service.h"

/// A core with a scripted service, for one test file.
struct CloudFixture
{
    explicit CloudFixture(test::TestCore::Start start = test::TestCore::Start::Now)
        : core(start)
    {
        util->init();
    }

    /// Returns when the service has seen everything sent so far, and the client everything answered or pushed.
    void settle()
    {
        bool answered = false;
        listRequest("settle").send(&core, [&](bool, const QString&, const KRpcResponse&) { answered = true; });
        QVERIFY(test::waitFor([&] { return answered; }));
    }

    void setLogin(const KDrelIpcLoginCache& login)
    {
        service.setLogin(login);
        settle();
    }

    void signIn(const QString& userId = "1001", const QString& companyId = {})
    {
        setLogin({.loggedIn = true, .userId = userId, .companyId = companyId});
    }

    void signOut() { setLogin({}); }

    template <typename... Arg>
    void push(void (KDrelEventObject::*signal)(const Arg&...), const std::type_identity_t<Arg>&... arg)
    {
        service.push(signal, arg...);
        settle();
    }

    /// How many calls of that name have been sent in all.
    int sent(const QString& name)
    {
        settle();
        return service.calls(name).size();
    }

    test::ScriptedService service;
    test::TestCore core;
    PyraLiteUi::KDrelUtil* const util = PyraLiteUi::KDrelUtil::instance();
};
