#pragma once

#include "cloudclient/cloud_file_proxy.h"
#include "support/client/client.h"
#include "uikit/skin/narvbox_skin.h"

/// A started core before a scripted service, with the cloud utility and the file proxy listening to it, and
/// Narvbox's skin for the windows.
struct FoldersFixture : test::Client
{
    FoldersFixture()
    {
        NarvBoxSkin::instance()->initSkin();
        KCloudFileProxy::instance()->init();
        settle();
    }

    void pushActions(const QMap<QString, QString>& actions)
    {
        push(&KDrelEventObject::signal_notifyActionsMapDefault, actions);
    }
};
