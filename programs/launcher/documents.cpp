/*
 * Opens a document in the program the desktop has for it, after checks that each end in a message
 * of their own. A cloud document is first resolved by the service to a local path and then passes
 * through the same checks as any local file.
 */
#include "programs/launcher/documents.h"

#include "platform/os/desktop.h"
#include "platform/os/programs.h"
#include "platform/runtime/process.h"
#include "programs/launcher/service.h"

#include <QFileInfo>

namespace launcher {

Outcome openLocalDocument(const QString& path)
{
    // Made absolute once, so that the checks and the opener all work on the same full path.
    const QFileInfo file(QFileInfo(path).absoluteFilePath());
    if (!file.exists())
        return {Outcome::Failed, QObject::tr("The file does not exist or has been deleted.")};
    // Tested before anything is opened: a program is only shown in the file manager, and the
    // outcome is still a refusal.
    if (os::runsWhenOpened(file.filePath())) {
        os::revealInFileManager(file.filePath());
        return {Outcome::Refused, QObject::tr("“%1” is a program, and Narvbox runs none.").arg(file.fileName())};
    }
    if (!qzr::ksafe::KProcess::checkLocalFileSafe(file.filePath()))
        return {Outcome::Refused, QObject::tr("“%1” is not a document.").arg(file.fileName())};
    if (!file.isReadable())
        return {Outcome::Refused, QObject::tr("You may not read “%1”.").arg(file.fileName())};
    if (!os::openPath(file.filePath(), os::Opener::Watch)) {
        return {Outcome::Failed,
                QObject::tr("No program could open “%1”. Install one for this kind of file, or choose one in your file "
                            "manager.")
                    .arg(file.fileName())};
    }
    return {};
}

Outcome openCloudDocument(const QString& fileId, const QString& groupId, const QString& historyId)
{
    const ServiceReply reply =
        askService("resolveCloudFile", {{"fileId", fileId}, {"groupId", groupId}, {"historyId", historyId}});
    // Trimming drops the line break when the service gave no message.
    if (!reply.ok)
        return {Outcome::Failed, (QObject::tr("The cloud file could not be opened.") + '\n' + reply.message).trimmed()};
    return openLocalDocument(reply.entries.value("path"));
}

} // namespace launcher
