/*
 * Turns system error numbers and known conflicts into a Failure, pairing a code for the program
 * with a translated sentence for the person.
 */
#include "programs/service/failure.h"

#include "platform/runtime/logger.h"

#include <QFileInfo>
#include <QObject>

namespace service {

// The default error is errno as it stands at the call, so call this before anything else can
// overwrite it.
Failure Failure::ofFile(const QString& path, int error)
{
    const QString name = QFileInfo(path).fileName();
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return diskFull();
    // It shares the code of a full disk, but has its own sentence, as freeing space would not
    // help.
    case EFBIG:
        return {ErrorCode::DiskFull, QObject::tr("“%1” is too large for this disk.").arg(name)};
    case ENOENT:
        return {ErrorCode::NotFound, QObject::tr("“%1” was moved or deleted.").arg(name)};
    case EACCES:
    case EPERM:
    case EROFS:
        return {ErrorCode::AccessDenied, QObject::tr("Access to “%1” is denied.").arg(name)};
    default:
        // Both texts go into one arg() call, so a "%2" within a file name is not replaced.
        return {ErrorCode::Failed, QObject::tr("“%1” cannot be used: %2.").arg(name, qt_error_string(error))};
    }
}

Failure Failure::notSynced(int error)
{
    if (error == ENOSPC || error == EDQUOT)
        return diskFull();
    return {ErrorCode::Failed,
            QObject::tr("The file could not be written to the disk: %1.").arg(qt_error_string(error))};
}

Failure Failure::diskFull()
{
    return {ErrorCode::DiskFull, QObject::tr("The disk is full. Free some space and try again.")};
}

Failure Failure::nameTaken(const QString& name)
{
    return {ErrorCode::NameTaken, QObject::tr("“%1” already exists in this folder.").arg(name)};
}

Failure Failure::conflict(const QString& path)
{
    // For "/a/b.txt" the sentence names "b.txt" and the folder "/a".
    return {ErrorCode::Conflict,
            QObject::tr("“%1” was changed both here and in the cloud. Your copy is untouched in %2.")
                .arg(QFileInfo(path).fileName(), QFileInfo(path).path())};
}

void logFailure(const Failure& failure)
{
    KxLoggerLite::writeWarning("service", failure.message);
}

} // namespace service
