#pragma once

#include "platform/ui/core_application.h"

#include <QPointer>

class NarvBoxCloudSvr;
class NarvBoxCore;

/// The application object of a Narvbox that owns its process. It makes the cloud service's proxy, offers the core's
/// proxies to the platform, and drags frameless windows by the spots that they call their caption.
class NarvBoxApplicationIndependentProcesses : public KCoreApplication
{
    Q_OBJECT

public:
    NarvBoxApplicationIndependentProcesses(int& argc, char** argv);
    ~NarvBoxApplicationIndependentProcesses() override;

    /// Makes the core, once, and starts it with \a command. The start's result.
    bool run(const QString& command);

    KCloudSvrProxy* cloudSvrProxy() override;
    KClientSvrProxy* clientSvrProxy() override;
    KRecentFileProxy* recentFileProxy() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<NarvBoxCore> m_core;
    QPointer<NarvBoxCloudSvr> m_cloudSvr;
};
