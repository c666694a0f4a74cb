#pragma once

#include "cloudclient/cloud_file_proxy.h"
#include "cloudclient/drel_util.h"
#include "core/request.h"
#include "platform/cloud/events.h"
#include "support/base/runner.h"
#include "support/core/test_core.h"
#include "support/scripted/scripted_service.h"
#include "uikit/skin/narvbox_skin.h"

/// A started core before a scripted service, with the cloud utility and the file proxy listening to it, and
/// Narvbox's skin for the windows.
struct FoldersFixture
{
    FoldersFixture()
    {
        NarvBoxSkin::instance()->initSkin();
        service.replyTo("settle");
        PyraLiteUi::KDrelUtil::instance()->init();
        KCloudFileProxy::instance()->init();
        QVERIFY(core.waitUntilConnected());
        settle();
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

    void pushActions(const QMap<QString, QString>& actions)
    {
        service.push(&KDrelEventObject::signal_notifyActionsMapDefault, actions);
        settle();
    }

    test::ScriptedService service;
    test::TestCore core;
};
