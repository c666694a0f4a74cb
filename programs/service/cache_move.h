#pragma once

#include "programs/service/store/cache_tree.h"

#include <QObject>

#include <atomic>
#include <memory>

namespace service {

class Service;

/// Moves the cache, with the edits that are not stored yet and the backups, to a folder that the person chose: it
/// copies everything beside that folder, compares each copy with its original, syncs, takes the folder as the cache's
/// place, and only then removes the originals. Until the switch the old place stays in use and whole, also when the
/// service is killed: the next start removes a copy that was not finished, or the originals of one that was.
class CacheMove : public QObject
{
public:
    /// As "cloudCacheMigrateState" tells it.
    enum class State { Moving = 0, Done = 1, Failed = 2 };

    /// Settles a move that a kill interrupted. Throws Failure when that cannot be done.
    explicit CacheMove(Service& service);
    ~CacheMove() override;

    /// Throws Failure when the move cannot begin; how it ends is pushed.
    void start(const QString& target);
    bool isMoving() const { return m_progress != nullptr; }
    /// Where a move that failed or was interrupted was going, to be tried again or dropped.
    QString pendingTarget() const;
    void dropPending();

private:
    struct Progress;
    struct Copied;

    /// Throws Failure while tasks would read or write files of the cache at \a from.
    void refuseWhileTransferring(const QString& from);
    void onCopied(const Copied& copied);
    void switchTo(const QString& from, const QString& to, const TreeFiles& originals);
    void finish(State state, const QString& reason);
    void push(State state, const QString& reason = {});
    void settleInterrupted();

    Service& m_service;
    std::shared_ptr<Progress> m_progress;
    QString m_target;
    QTimer* m_ticker = nullptr;
};

/// The folder that a move copies into before it takes the name of \a target.
QString cacheMoveStaging(const QString& target);

} // namespace service
