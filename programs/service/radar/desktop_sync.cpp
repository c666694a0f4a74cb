#include "programs/service/radar/desktop_sync.h"

#include "platform/cloud/events.h"
#include "platform/os/known_folders.h"
#include "programs/service/service.h"
#include "programs/service/store/names.h"

#include <QDir>

using namespace std::chrono_literals;

namespace service {
namespace {

/// Each change of a file changes the counts: they go out at this pace.
constexpr auto kPushPace = 200ms;

} // namespace

DesktopSync::DesktopSync(Service& service)
    : m_service(service)
    , m_presence("__#_SUPPORT_DESKTOPSYNC_MUTEX_KEY_#__")
{
    if (m_presence.tryAcquire() == os::NamedLock::Result::Failed)
        logFailure({ErrorCode::Failed, "desktop sync: its presence cannot be told"});
    m_told = status();
    m_pushTimer.setSingleShot(true);
    m_pushTimer.setInterval(kPushPace);
    connect(&m_pushTimer, &QTimer::timeout, this, guarded(this, &DesktopSync::push));
    connect(&service.syncFolders, &SyncFolders::changed, this, &DesktopSync::pushSoon);
    connect(&service.account, &Account::changed, this, &DesktopSync::pushSoon);
}

QString DesktopSync::desktop()
{
    return QDir::cleanPath(os::ownDesktopFolder());
}

std::optional<SyncFolder> DesktopSync::folder() const
{
    return m_service.syncFolders.findAt(desktop());
}

DesktopSync::Status DesktopSync::status() const
{
    const auto synced = folder();
    if (!synced)
        return {};
    const QJsonObject shown = m_service.syncFolders.describe(*synced);
    const auto count = [&](const char* key) { return shown.value(key).toInt(); };
    // Transfers wait while nobody is signed in.
    if (!m_service.account.isSignedIn())
        return {Suspended, count("failedCount")};
    switch (static_cast<SyncFolders::State>(count("syncStatus"))) {
    case SyncFolders::State::Failed:
        return {Suspended, count("failedCount")};
    case SyncFolders::State::Scanning:
        return {Preparing, count("fileCount")};
    case SyncFolders::State::Syncing:
        return {Syncing, count("waitingCount")};
    case SyncFolders::State::Synced:
        break;
    }
    return count("failedCount") > 0 ? Status{SomeFailed, count("failedCount")} : Status{Synced, count("fileCount")};
}

void DesktopSync::turnOn(qint64 totalSize)
{
    if (isOn())
        return;
    const QString why = conflict(totalSize);
    if (!why.isEmpty())
        refuse(why);
    // A desktop that nobody has made yet is the person's all the same.
    if (!QDir().mkpath(desktop()))
        refuse(Failure::ofFile(desktop()).message);
    try {
        m_service.syncFolders.add(desktop());
    } catch (const Failure& failure) {
        refuse(failure.message);
    }
    pushSoon();
}

void DesktopSync::turnOff()
{
    if (const auto synced = folder())
        m_service.syncFolders.cancel(*synced);
    pushSoon();
}

QString DesktopSync::conflict(qint64 totalSize) const
{
    const QString path = desktop();
    for (const SyncFolder& other : m_service.syncFolders.all()) {
        if (other.localPath != path && (liesBelow(path, other.localPath) || liesBelow(other.localPath, path))) {
            return Service::tr("The desktop lies inside or around the sync folder %1: stop syncing that one first.")
                .arg(other.localPath);
        }
    }
    try {
        m_service.files.checkSpaceFor(totalSize);
    } catch (const Failure& failure) {
        return failure.message;
    }
    return {};
}

QString DesktopSync::check(bool repair)
{
    const auto synced = folder();
    if (!synced)
        return {};
    const QJsonObject shown = m_service.syncFolders.describe(*synced);
    const QString problem = shown.value("errorMessage").toString();
    if (!problem.isEmpty() && repair)
        m_service.syncFolders.retry(*synced);
    return problem;
}

void DesktopSync::pushSoon()
{
    if (!m_pushTimer.isActive())
        m_pushTimer.start();
}

void DesktopSync::push()
{
    const Status now = status();
    if (now == m_told)
        return;
    m_told = now;
    m_service.server.push(&KDrelEventObject::signal_notifyActionsMapForReadMessage,
                          {{"commandline", "DesktopSyncStateChanged"},
                           {"state", QString::number(now.state)},
                           {"count", QString::number(now.count)}});
}

void DesktopSync::refuse(const QString& why)
{
    m_service.messages.add(Messages::kSyncFolders, "sync_folder_failed",
                           Service::tr("Desktop sync could not be turned on: %1").arg(why));
    throw Failure{ErrorCode::InvalidArgument, why};
}

} // namespace service
