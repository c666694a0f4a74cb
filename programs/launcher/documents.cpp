#include "programs/launcher/documents.h"

#include "platform/os/desktop.h"
#include "platform/os/programs.h"
#include "platform/runtime/process.h"
#include "programs/launcher/service.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>

namespace launcher {
namespace {

/// A script, a machine-code program or a desktop entry, by what the file holds.
bool holdsAProgram(const QString& path)
{
    constexpr qint64 kHead = 4096;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(kHead);
    if (head.startsWith("#!") || head.startsWith("\177ELF"))
        return true;
    // A desktop entry may begin with comments.
    for (const QByteArray& line : head.split('\n')) {
        const QByteArray text = line.trimmed();
        if (!text.isEmpty() && !text.startsWith('#'))
            return text == "[Desktop Entry]";
    }
    return false;
}

/// Some desktops run such a file when they are asked to open it, whatever its name says.
bool wouldBeRun(const QFileInfo& file)
{
    const QString path = file.canonicalFilePath();
    const QMimeDatabase types;
    for (const QMimeType& type :
         {types.mimeTypeForFile(path), types.mimeTypeForFile(path, QMimeDatabase::MatchContent)}) {
        if (type.inherits("application/x-desktop") || type.inherits("application/x-executable")
            || type.inherits("application/x-sharedlib"))
            return true;
    }
    return os::isProgram(file.filePath()) || file.suffix() == "desktop" || holdsAProgram(path);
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
