/*
 * Puts checks in front of starting programs and showing files. Both ways of starting a program
 * first ask checkApplicationSafe, log a refusal, and write out pending settings before the launch.
 * The free function and the thread pool task at the end go through StartDetach, so the same check
 * holds for them.
 */
#include "platform/runtime/process.h"

#include "platform/os/desktop.h"
#include "platform/os/programs.h"
#include "platform/runtime/logger.h"
#include "platform/runtime/registry.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

namespace qzr::ksafe {

bool KProcess::checkApplicationSafe(const QString& path)
{
    return os::isTrustedProgram(path);
}

bool KProcess::checkLocalFileSafe(const QString& path)
{
    // A null character would end the path early for system calls, which would then act on another
    // file than the one checked.
    if (!path.startsWith('/') || path.contains(QChar::Null))
        return false;
    const QFileInfo file(path);
    // What is neither a regular file nor a folder, a missing path included, is refused here.
    if (!file.isFile())
        return file.isDir();
    // Disks without permissions show every document as a program that everybody can change, so the contents decide.
    return !file.permission(QFile::WriteOther) || !os::isProgram(path);
}

bool KProcess::checkUrl(const QString& url)
{
    // The suite's links have their parameters where a host would stand, so QUrl cannot judge them.
    static const QRegularExpression form(R"(\A(https?|plugin|zyk[a-z]+)://[^\p{Cc}"]+\z)",
                                         QRegularExpression::CaseInsensitiveOption);
    if (!form.match(url).hasMatch())
        return false;
    return !url.startsWith("http", Qt::CaseInsensitive) || !QUrl(url).host().isEmpty();
}

bool KProcess::StartDetach(const QString& program, const QStringList& arguments, const QString& workingDir,
                           qint64* processId)
{
    if (!checkApplicationSafe(program)) {
        KxLoggerLite::writeWarning("process", "KProcess::StartDetach refused " + program);
        return false;
    }
    // The program may depend on a setting that was made a moment ago.
    RegistryKey::flush();
    return os::startDetached(program, arguments, workingDir, processId);
}

std::optional<int> KProcess::StartAndWait(const QString& program, const QStringList& arguments, int patienceMs)
{
    if (!checkApplicationSafe(program)) {
        KxLoggerLite::writeWarning("process", "KProcess::StartAndWait refused " + program);
        // A caller cannot tell this from a program that failed to start; only the log says that it
        // was refused.
        return -1;
    }
    RegistryKey::flush();
    return os::startAndWait(program, arguments, patienceMs);
}

bool exploreTo(const QString& path, bool select, os::Opener opener)
{
    if (!KProcess::checkLocalFileSafe(path))
        return false;
    const QFileInfo target(path);
    // A folder is opened itself, whatever select says. For the file "/a/b.txt" without select, the
    // folder "/a" is opened.
    if (target.isDir())
        return os::openPath(path, opener);
    return select ? os::revealInFileManager(path, opener) : os::openPath(target.path(), opener);
}

} // namespace qzr::ksafe

bool zoreroz::startProcess(const QString& program, const QStringList& arguments)
{
    return qzr::ksafe::KProcess::StartDetach(program, arguments);
}

// Both arguments are kept as copies, because run() may come long after the caller's own are gone.
KProcessLauncher::KProcessLauncher(const QStringList& arguments, const QString& program)
    : m_arguments(arguments)
    , m_program(program)
{
}

void KProcessLauncher::run()
{
    // The result is dropped, so whoever queued the task does not learn of a failure.
    zoreroz::startProcess(m_program, m_arguments);
}
