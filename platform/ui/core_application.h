#pragma once

#include <QApplication>

class KClientSvrProxy;
class KCloudSvrProxy;
class KDomainMgr;
class KicWrapper;
class KLibraries;
class KOnlineFileConfigMgr;
class KPluginManager;
class KRecentFileProxy;

namespace qzr {
class KAppTranslators;
}

/// Tells when the application's start-up is over, which is when its event loop first runs.
class KThreadTiming : public QObject
{
    Q_OBJECT

public:
    KThreadTiming();

    bool isThreadTimingFinished() const { return m_finished; }

signals:
    /// Emitted once.
    void threadTiming();

private:
    bool m_finished = false;
};

/// The application object of the suite's programs, with the suite's look and Qt's own scaling off. A host may have a
/// plain QApplication instead, so the services are static and work under either.
class KCoreApplication : public QApplication
{
    Q_OBJECT

public:
    KCoreApplication(int& argc, char** argv, const QString& name, const QString& product, const QString& version);

    /// Null in a host with an application class of its own.
    static KCoreApplication* current();

    /// Null without an application object.
    static qzr::KAppTranslators* translator();
    /// Installs the translations of these names that lie in the module's "mui" folder. False when one is missing.
    static bool setupTranslators(const QStringList& names);
    /// Null in a host with an application class of its own: it has started by the time that it calls us.
    static KThreadTiming* getThreadTiming();

    static KDomainMgr* getDomainMgr();
    static KPluginManager* getPluginMgr();
    /// The suite's add-on libraries. Null without an application object.
    static KLibraries* libraries();
    static KOnlineFileConfigMgr* onlineFileConfigMgr();
    /// The remote switches. Null without an application object.
    static KicWrapper* getKicWrapper();

    // What a program offers to the platform. Each may be null.
    virtual KCloudSvrProxy* cloudSvrProxy() { return nullptr; }
    virtual KClientSvrProxy* clientSvrProxy() { return nullptr; }
    virtual KRecentFileProxy* recentFileProxy() { return nullptr; }

private:
    KThreadTiming m_threadTiming;
};
