/*
 * Builds the local service out of its parts, connects them to the server that brings the clients'
 * calls, and decides when the service ends. A call goes from the server's signal to the method
 * table, whose methods reach the other parts through the public members. Account changes pass
 * through followAccount() to the task queue, and the idle timer or end() leads to the server's
 * goodbye, whose parted signal is passed on as ended().
 */
#include "programs/service/service.h"

#include "programs/service/radar/radar_places.h"

namespace service {

// Members are constructed in the order of their declaration in the header, whatever this list
// says. Storage has to come before files, which refers into it, and account before records, which
// keeps a reference to its owner.
Service::Service(cloud::Server& listeningServer, const QString& dataFolder)
    : server(listeningServer)
    , storage(dataFolder)
    , files(storage.files)
    , account(storage)
    , tasks(storage)
    , records(storage.files, storage.cache, account.owner())
    , syncFolders(storage, tasks, listeningServer)
    , transferNotices(*this)
    , syncAssistantNotices(*this)
    , marks(*this)
    , contentIndex(storage.database, storage.files)
    , bubbles(*this)
    , messages(*this)
    , radar(listeningServer)
    , desktopSync(*this)
    , radarBackup(*this)
    , cacheMove(*this)
    , autoUpdateFolders(*this)
    , shareSwitchWatch(*this)
    , signInTickets(storage.folder + "/sign-in.key", storage.database)
    , m_editWatcher(storage, tasks)
    , m_notifier(*this)
    , m_methods(*this)
    , m_commands(*this)
{
    addAccountMethods(m_methods);
    addCompanyMethods(m_methods);
    addConflictMethods(m_methods);
    addControlMethods(m_methods);
    addHomeMethods(m_methods);
    addItemMethods(m_methods);
    addListingMethods(m_methods);
    addSearchMethods(m_methods);
    addMessageMethods(m_methods);
    addSelectorMethods(m_methods);
    addShareMethods(m_methods);
    addShareFolderMethods(m_methods);
    addShareFolderItemMethods(m_methods);
    addTransferMethods(m_methods);
    addTransferListMethods(m_methods);
    addSyncFolderMethods(m_methods);
    addSyncAssistantMethods(m_methods);
    addSyncAssistantAccountMethods(m_methods);
    addSyncAssistantFileMethods(m_methods);
    addWebMethods(m_methods);
    addVersionMethods(m_methods);
    addRadarMethods(m_methods);
    addDesktopSyncMethods(m_methods);
    addSettingsMethods(m_methods);
    addCacheMethods(m_methods);
    addAutoUpdateMethods(m_methods);
    addTrayCommands(m_commands);
    addTransferCommands(m_commands);
    addRadarCommands(m_commands);
    // Connected once the tables are filled, so that no call is dispatched to a half-filled table.
    connect(&server, &cloud::Server::called, this, [this](const cloud::Call& call) { m_methods.dispatch(call); });
    connect(&server, &cloud::Server::parted, this, &Service::ended);

    server.setLogin(account.loginRecord());
    connect(&account, &Account::changed, this, &Service::followAccount);
    // The signal tells of later changes only, so the state the account has now is applied by hand.
    followAccount();
    // The first start of a store signs its account in, which is a sign-in on this computer as any other.
    if (account.isNew())
        messages.tellSignIn();
    for (const int source : radarSources())
        radar.setWatching(source, isRadarSwitchOn(source));

    // The timer repeats, so when one of these conditions keeps the service alive, the question is
    // asked again after another full period. Until setIdleTimeout() starts the timer, the service
    // never ends for idleness.
    connect(&m_idleTimer, &QTimer::timeout, this, [this] {
        // Sync folders are watched whether anybody looks or not.
        if (server.clientCount() == 0 && !tasks.isBusy() && !cacheMove.isMoving() && syncFolders.all().isEmpty())
            end();
    });
}

void Service::setIdleTimeout(std::chrono::milliseconds timeout)
{
    m_idleTimer.start(timeout);
    // The overload without an argument restarts the timer with the interval set above. With a
    // timeout of 60 seconds, a change at second 50 moves the next check to second 110.
    connect(&server, &cloud::Server::clientCountChanged, &m_idleTimer, qOverload<>(&QTimer::start));
    connect(&tasks, &TaskQueue::changed, &m_idleTimer, qOverload<>(&QTimer::start));
}

void Service::end()
{
    server.sayGoodbye();
}

void Service::followAccount()
{
    tasks.setSpeedLimit(account.profile().speedLimit);
    // Tasks are held back while nobody is signed in, and released by the next change that finds
    // the account signed in.
    tasks.setHeld(!account.isSignedIn());
}

} // namespace service
