#include "core/helpers/open_local.h"

#include "core/core_base.h"
#include "core/helpers/file_types.h"
#include "platform/os/command_text.h"
#include "platform/os/desktop.h"
#include "platform/os/programs.h"
#include "platform/runtime/background.h"
#include "platform/runtime/logger.h"
#include "platform/runtime/process.h"
#include "platform/runtime/runtime.h"

#include <QDir>
#include <QFileInfo>

#include <cstdlib>
#include <functional>
#include <optional>

using qzr::ksafe::KProcess;

namespace narvbox::NarvBoxHelper {
namespace {

bool openChecked(const QString& target, const QString& file, const std::function<bool()>& open)
{
    KxLoggerLite::writeInfo("narvbox", "NarvBoxHelper::openFile " + target);
    if (!KProcess::checkLocalFileSafe(file))
        return false;
    if (open())
        return true;
    KxLoggerLite::writeInfo("narvbox", "NarvBoxHelper::openFile error 0");
    return false;
}

/// The checks of the launcher, which opens the suite's documents: whatever program then takes the file, no page makes
/// the desktop run one. Tells the person what stands in the way.
bool mayOpen(const QFileInfo& file, QWidget* parent)
{
    if (!file.exists()) {
        showMessage(QObject::tr("The file does not exist or has been deleted."), parent);
        return false;
    }
    if (os::runsWhenOpened(file.absoluteFilePath())) {
        os::revealInFileManager(file.absoluteFilePath());
        showMessage(QObject::tr("“%1” is a program, and Narvbox runs none.").arg(file.fileName()), parent);
        return false;
    }
    if (!os::isOpenable(file.absoluteFilePath())) {
        const QString text =
            file.isFile() ? QObject::tr("You may not read “%1”.") : QObject::tr("“%1” is not a document.");
        showMessage(text.arg(file.fileName()), parent);
        return false;
    }
    return true;
}

/// A suite document or a picture, which a program of the suite opens; nothing for any other file.
std::optional<bool> openInTheSuite(const QFileInfo& file)
{
    if (const QString application = officeAppKeyFromPath(file.filePath()); !application.isEmpty())
        return openWithCompactLauncher(application, file.absoluteFilePath());
    if (isPictureViewerFormat(file.suffix()))
        return openWithPictureViewer(file.absoluteFilePath());
    return std::nullopt;
}

/// What the launcher is told to open a suite document, or a picture where the launcher is the picture viewer; nothing
/// for any other file.
std::optional<QStringList> launcherCommand(const QFileInfo& file)
{
    const QString path = file.absoluteFilePath();
    if (const QString application = officeAppKeyFromPath(path); !application.isEmpty())
        return QStringList{'/' + application, path};
    if (isPictureViewerFormat(file.suffix()) && pictureViewerPath() == qzr::dirs::compactLaunchExePath())
        return QStringList{"/photo", "/view", path};
    return std::nullopt;
}

/// Hands \a path to the launcher, told to say nothing, and tells \a done once it has ended: whatever stood in its way
/// is told here, and a file that no program could open is offered to copy as every other is. A launcher that still
/// runs after it has watched the desktop's opener has opened the file.
void openInLauncher(const QString& path, QStringList command, QObject* receiver, OpeningDone done)
{
    constexpr int kPatienceMs = os::kWatchPatienceMs + 2000;
    const QString launcher = qzr::dirs::compactLaunchExePath();
    KxLoggerLite::writeInfo("narvbox", "NarvBoxHelper::openFile " + os::joinCommandText(command));
    command.prepend("/quiet");
    qzr::runInBackground(
        receiver, [launcher, command] { return KProcess::StartAndWait(launcher, command, kPatienceMs); },
        [path, done = std::move(done)](std::optional<int> code) {
            if (code.value_or(EXIT_SUCCESS) == EXIT_SUCCESS)
                return done(Opening::Opened);
            // It checks the file again as it opens it, and the file may have changed since.
            done(mayOpen(QFileInfo(path), nullptr) ? Opening::NoProgram : Opening::Refused);
        });
}

/// Linux has no common "open with" window, but every file manager offers one.
bool openWithTheDesktop(const QString& target, os::Opener opener)
{
    return os::openPath(target, opener) || os::revealInFileManager(target, opener);
}

/// The folder that holds \a path, with the item marked, or nothing when that folder is gone.
std::optional<QString> folderToShow(const QString& path, QWidget* parent)
{
    const QFileInfo item(path);
    if (path.isEmpty() || !item.absoluteDir().exists()) {
        showMessage(QObject::tr("The folder does not exist or has been deleted."), parent);
        return std::nullopt;
    }
    return item.isFile() ? item.absoluteFilePath() : item.absolutePath();
}

/// Runs \a open off this thread with the opener watched, and tells \a done what it found.
void watch(QObject* receiver, std::function<bool(os::Opener)> open, OpeningDone done)
{
    qzr::runInBackground(
        receiver, [open = std::move(open)] { return open(os::Opener::Watch); },
        [done = std::move(done)](bool opened) { done(opened ? Opening::Opened : Opening::NoProgram); });
}

} // namespace

bool mayOpenLocalFile(const QString& path, QWidget* parent)
{
    return mayOpen(QFileInfo(path), parent);
}

bool openLocalFileWith(const QString& path, const QString& program, const QStringList& arguments, QWidget* parent)
{
    return mayOpenLocalFile(path, parent) && openFile(arguments, program);
}

bool openLocalFile(const QString& path, QWidget* parent)
{
    const QFileInfo file(path);
    if (!mayOpen(file, parent))
        return false;
    if (const std::optional<bool> opened = openInTheSuite(file))
        return *opened;
    return openFile(file.absoluteFilePath());
}

void openLocalFile(const QString& path, QObject* receiver, OpeningDone done)
{
    const QFileInfo file(path);
    if (!mayOpen(file, nullptr))
        return done(Opening::Refused);
    if (std::optional<QStringList> command = launcherCommand(file))
        return openInLauncher(file.absoluteFilePath(), std::move(*command), receiver, std::move(done));
    // A picture viewer of its own, which tells the person itself.
    if (const std::optional<bool> opened = openInTheSuite(file))
        return done(*opened ? Opening::Opened : Opening::NoProgram);
    const QString target = file.absoluteFilePath();
    KxLoggerLite::writeInfo("narvbox", "NarvBoxHelper::openFile " + target);
    if (!KProcess::checkLocalFileSafe(target))
        return done(Opening::NoProgram);
    watch(
        receiver, [target](os::Opener opener) { return openWithTheDesktop(target, opener); }, std::move(done));
}

bool openContainingFolder(const QString& path, QWidget* parent)
{
    const std::optional<QString> target = folderToShow(path, parent);
    return target && qzr::ksafe::exploreTo(*target, true);
}

void openContainingFolder(const QString& path, QObject* receiver, OpeningDone done)
{
    const std::optional<QString> target = folderToShow(path, nullptr);
    if (!target)
        return done(Opening::Refused);
    if (!KProcess::checkLocalFileSafe(*target))
        return done(Opening::NoProgram);
    watch(
        receiver, [target = *target](os::Opener opener) { return qzr::ksafe::exploreTo(target, true, opener); },
        std::move(done));
}

bool openFile(const QString& target)
{
    return openChecked(target, target, [&] { return openWithTheDesktop(target, os::Opener::Forget); });
}

bool openFile(const QStringList& arguments, const QString& program)
{
    return openChecked(os::joinCommandText(arguments), program,
                       [&] { return KProcess::StartDetach(program, arguments); });
}

bool openWithCompactLauncher(const QString& switchWord, const QString& target)
{
    const QString launcher = qzr::dirs::compactLaunchExePath();
    return !switchWord.isEmpty() && QFileInfo::exists(launcher) && openFile({'/' + switchWord, target}, launcher);
}

bool openWithPictureViewer(const QString& path)
{
    return QFileInfo::exists(qzr::dirs::launchPath()) && openFile({"/photo", "/view", path}, pictureViewerPath());
}

} // namespace narvbox::NarvBoxHelper
