#pragma once

#include "platform/os/named_lock.h"
#include "programs/service/sync/sync_folders.h"

#include <QTimer>

namespace service {

class Service;

/// Desktop sync: the person's desktop kept in the cloud as a sync folder, one way as every sync folder is, with the
/// state that its clients show. Desktop sync is on while the desktop is a sync folder, however it became one. Changes
/// of the state are pushed as they happen, and only those. Operations throw Failure.
class DesktopSync : public QObject
{
public:
    enum State { Off = 0, Syncing = 1, Synced = 2, SomeFailed = 3, Preparing = 4, Suspended = 5 };
    struct Status
    {
        int state = Off;
        /// Of files that failed in SomeFailed, of those still to go up while Syncing, else of those in the cloud.
        int count = 0;

        bool operator==(const Status&) const = default;
    };

    explicit DesktopSync(Service& service);

    /// The folder that desktop sync keeps.
    static QString desktop();
    std::optional<SyncFolder> folder() const;
    bool isOn() const { return folder().has_value(); }
    Status status() const;

    /// Refuses when the desktop cannot be synced, or when its files would not fit into the free space, and tells the
    /// person why in the message centre too, since nobody waits for the answer.
    void turnOn(qint64 totalSize);
    void turnOff();
    /// Why desktop sync would not take the desktop over now; empty when it would.
    QString conflict(qint64 totalSize) const;
    /// What keeps desktop sync from working; empty when nothing does. With \a repair, it tries again what failed.
    QString check(bool repair);

private:
    void pushSoon();
    void push();
    void refuse(const QString& why);

    Service& m_service;
    /// Tells Narvbox that this computer's desktop can be synced.
    os::NamedLock m_presence;
    Status m_told;
    QTimer m_pushTimer;
};

} // namespace service
