#pragma once

#include <QJsonObject>
#include <QString>

/// What can keep the local cloud service from syncing, looked at and repaired where that is safe: the service that
/// does not answer is started again, a missing cache folder is made, one that its owner cannot write is made writable
/// for that owner. Nothing of a person's is ever removed or changed: a file that bears the cache folder's name is
/// moved aside whole, beside it, before the folder is made.
namespace diagnostic {

struct Diagnosis
{
    /// By check: "ok", or what is wrong.
    QJsonObject detected;
    /// By check: what was done about it.
    QJsonObject repaired;
    qint64 elapsedMs = 0;
};

/// Below this the disk counts as full for sync.
inline constexpr qint64 kLeastFreeBytes = 64LL * 1024 * 1024;

/// Checks and repairs, waiting for the service as long as it takes to answer.
Diagnosis diagnose();

/// Tells every client of the service, which passes it on as the answer of the task with \a randomCode. False when
/// the service could not be reached.
bool answer(const QString& randomCode, const Diagnosis& diagnosis);

} // namespace diagnostic
