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

/// Whether the service answered in the end, as it first did or once it was started again.
bool serviceAnswers(const Diagnosis& diagnosis);

/// Tells every client of the service, which passes it on as the answer of the task with \a randomCode; \a userAccepted
/// is what the person said to trying the failed tasks again: "ok", "cancel", or "silent" when nobody was asked. False
/// when the service could not be reached.
bool answer(const QString& randomCode, const Diagnosis& diagnosis, const QString& userAccepted = "silent");

} // namespace diagnostic
