#pragma once

#include "platform/os/desktop.h"

#include <QRunnable>
#include <QStringList>

#include <optional>

// Programs start with an argument list, never through a shell.

namespace qzr::ksafe {

class KProcess
{
public:
    /// An absolute path of a program that no other user but root can change or replace.
    static bool checkApplicationSafe(const QString& path);
    /// An absolute path of an existing file or folder: no device or pipe, and no program that everybody can change.
    static bool checkLocalFileSafe(const QString& path);
    /// A web address with a host, or a link of one of the suite's own schemes, without control characters or quotes.
    static bool checkUrl(const QString& url);

    /// Starts a program that passes checkApplicationSafe(); it outlives this process.
    static bool StartDetach(const QString& program, const QStringList& arguments, const QString& workingDir = {},
                            qint64* processId = nullptr);
    /// Starts a program that passes checkApplicationSafe() and waits up to \a patienceMs for it to end, as
    /// os::startAndWait() does: its exit code, -1 when it was refused, could not be started or a signal ended it, and
    /// nothing while it runs on. Not on a window's thread.
    static std::optional<int> StartAndWait(const QString& program, const QStringList& arguments, int patienceMs);
};

/// Shows a folder in the file manager. With \a select, a file is shown in its folder, marked.
bool exploreTo(const QString& path, bool select, os::Opener opener = os::Opener::Forget);

} // namespace qzr::ksafe

namespace zoreroz {

bool startProcess(const QString& program, const QStringList& arguments);

} // namespace zoreroz

/// Starts a program from a thread pool.
class KProcessLauncher : public QRunnable
{
public:
    KProcessLauncher(const QStringList& arguments, const QString& program);

    void run() override;

private:
    const QStringList m_arguments;
    const QString m_program;
};
