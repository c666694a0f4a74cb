#include "programs/launcher/documents.h"

#include "platform/os/desktop.h"
#include "platform/os/programs.h"
#include "platform/runtime/process.h"
#include "programs/launcher/service.h"

#include <QFileInfo>
#include <QMimeDatabase>

namespace launcher {
namespace {

/// Some desktops run such a file when they are asked to open it.
bool wouldBeRun(const QFileInfo& file)
{
    const QMimeType type = QMimeDatabase().mimeTypeForFile(file.canonicalFilePath());
    return os::isProgram(file.filePath()) || file.suffix() == "desktop" || type.inherits("application/x-desktop");
}

} // namespace

Outcome openLocalDocument(const QString& path)
{
    const QFileInfo file(QFileInfo(path).absoluteFilePath());
    if (!file.exists())
        return {Outcome::Failed, QObject::tr("The file does not exist or has been deleted.")};
    if (wouldBeRun(file)) {
        os::revealInFileManager(file.filePath());
        return {Outcome::Refused, QObject::tr("“%1” is a program, and Narvbox runs none.").arg(file.fileName())};
    }
    if (!qzr::ksafe::KProcess::checkLocalFileSafe(file.filePath()))
        return {Outcome::Refused, QObject::tr("“%1” is not a document.").arg(file.fileName())};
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
    if (!reply.ok)
        return {Outcome::Failed, (QObject::tr("The cloud file could not be opened.") + '\n' + reply.message).trimmed()};
    return openLocalDocument(reply.entries.value("path"));
}

} // namespace launcher
