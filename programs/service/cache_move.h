#pragma once

#include "programs/service/store/cache_tree.h"

#include <QObject>

#include <atomic>
#include <memory>

namespace service {

class Service;
struct CacheMoveJournal;

/// Moves the cache, with the edits that are not stored yet and the backups, to a folder that the person chose: it
/// copies everything into a private staging folder of its own beside that folder, compares each copy with its
/// original, syncs, gives the copy the folder's name, takes it as the cache's place, and only then takes the originals
/// into a private folder beside them, which it removes once it has told that the move is done. Until the switch the old
/// place stays in use and whole, also when the service is killed: the next start removes the staging folder of a copy
/// that was not finished, or finishes the switch to a whole one. Nothing that the move did not write is removed, and
/// nothing is removed through a link.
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
    /// Gives the whole copy the target's name and makes it the cache. Throws Failure, with the target as it was.
    void place(CacheMoveJournal& journal, const TreeFiles& originals);
    /// In one transaction: the cache lies at \a to, and its originals at \a from are to be removed, by way of the
    /// folder \a aside when it is given.
    void takeAsCache(const QString& from, const QString& to, const QString& aside);
    /// The records of the cached files follow them to \a to.
    void moveRecords(const QString& from, const QString& to);
    void switchTo(const QString& from, const QString& to, const TreeFiles& originals);
    /// Removes in the background the folder that a finished move put its originals aside into.
    void removeAside(const QString& aside);
    void finish(State state, const QString& reason);
    void push(State state, const QString& reason = {});
    void settleInterrupted();

    Service& m_service;
    std::shared_ptr<Progress> m_progress;
    QString m_target;
    QTimer* m_ticker = nullptr;
};

/// A fresh name for the folder that a move copies into, beside \a target, that nobody can foresee.
QString cacheMoveStaging(const QString& target);

} // namespace service
