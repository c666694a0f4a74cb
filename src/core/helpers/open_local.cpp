#include "core/helpers/open_local.h"

#include "core/core_base.h"
#include "core/helpers/file_types.h"
#include "platform/os/command_text.h"
#include "platform/os/desktop.h"
#include "platform/os/programs.h"
#include "platform/runtime/logger.h"
#include "platform/runtime/process.h"
#include "platform/runtime/runtime.h"

#include <QDir>
#include <QFileInfo>

#include <functional>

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

} // namespace

bool openLocalFile(const QString& path, QWidget* parent)
{
    const QFileInfo file(path);
    if (!file.exists()) {
        showMessage(QObject::tr("The file does not exist or has been deleted."), parent);
        return false;
    }
    // The checks of the launcher, which opens the suite's documents: whatever program then takes the file, no page
    // makes the desktop run one.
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
    if (const QString application = officeAppKeyFromPath(path); !application.isEmpty())
        return openWithCompactLauncher(application, file.absoluteFilePath());
    if (isPictureViewerFormat(file.suffix()))
        return openWithPictureViewer(file.absoluteFilePath());
    return openFile(file.absoluteFilePath());
}

bool openContainingFolder(const QString& path, QWidget* parent)
{
    const QFileInfo item(path);
    if (path.isEmpty() || !item.absoluteDir().exists()) {
        showMessage(QObject::tr("The folder does not exist or has been deleted."), parent);
        return false;
    }
    return qzr::ksafe::exploreTo(item.isFile() ? item.absoluteFilePath() : item.absolutePath(), true);
}

bool openFile(const QString& target)
{
    // Linux has no common "open with" window, but every file manager offers one.
    return openChecked(target, target, [&] { return os::openPath(target) || os::revealInFileManager(target); });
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
