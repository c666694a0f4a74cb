#pragma once

#include "platform/ui/client_svr_proxy.h"

/// What Narvbox answers when the platform asks about its windows.
class NarvBoxClientSvrProxy : public KClientSvrProxy
{
    Q_OBJECT

public:
    using KClientSvrProxy::KClientSvrProxy;

    /// Moves the first window above \a widget that is not dragged along with its parent. A maximised window is
    /// restored first and put where the cursor keeps its place on the title bar.
    void moveWindow(QWidget* widget, const QPoint& delta) override;
};
