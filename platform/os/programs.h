#pragma once

#include <QDeadlineTimer>
#include <QStringList>

#include <memory>
#include <optional>

namespace os {

/// Starts \a program with exactly these arguments and no shell. It outlives this process and shares none of its
/// standard streams.
bool startDetached(const QString& program, const QStringList& arguments, const QString& workingDir = {},
                   qint64* processId = nullptr);

/// How long startAndWatch() waits.
constexpr int kWatchPatienceMs = 3000;

/// Starts a program in the same way, and waits a moment in case it ends with an error. For a process that is about to
/// end itself, since nobody collects a program that runs on.
bool startAndWatch(const QString& program, const QStringList& arguments);
/// The same, waiting up to \a patienceMs: the program's exit code, -1 when it could not be started or a signal ended
/// it, and nothing while it runs on.
std::optional<int> startAndWait(const QString& program, const QStringList& arguments, int patienceMs);

/// A program that this process talks to through the program's standard input and output, over a socket that no other
/// program inherits; its standard error goes to /dev/null. It ends with this object, killed if it does not end by
/// itself when its input closes, or at once after a read or write failed. For the thread that started it, which a
/// program that calls endWithParent() does not outlive.
class ChildProgram
{
public:
    /// Nothing when it cannot be started.
    static std::unique_ptr<ChildProgram> start(const QString& program, const QStringList& arguments);
    ~ChildProgram();
    Q_DISABLE_COPY_MOVE(ChildProgram)

    qint64 processId() const { return m_process; }
    /// All of \a bytes; false when the program has ended, or has not taken them by the deadline.
    bool write(const QByteArray& bytes, const QDeadlineTimer& deadline);
    /// Exactly \a size bytes; false when the program has ended, or has not written them by the deadline.
    bool read(char* into, qint64 size, const QDeadlineTimer& deadline);

private:
    ChildProgram(qint64 process, int socket);
    bool failed()
    {
        m_failed = true;
        return false;
    }

    const qint64 m_process;
    const int m_socket;
    bool m_failed = false;
};

/// Has this process killed when the thread that started it ends, or the program with it, so that a child that does
/// not finish its work cannot outlive what waited for it.
void endWithParent();

/// Closes every descriptor above the standard streams. A program that outlives the one that started it calls this
/// first thing: Qt's process start passes on all that the starter holds open, such as a browser engine's sockets, which
/// would then keep the engine's helper processes alive after the starter has gone.
void closeInheritedDescriptors();

/// Lets this process open as many files as the system allows it, for a server of many clients. False when it cannot.
bool raiseOpenFileLimit();
/// How many files this process may open.
int openFileLimit();

/// An executable file that holds machine code or a script.
bool isProgram(const QString& path);

/// A file that a desktop may run, rather than show, when it is asked to open it, whatever its name says: a program, a
/// script or a desktop entry, by its contents and its kind, executable or not.
bool runsWhenOpened(const QString& path);

/// An absolute path of an executable file that belongs to this user or root, and that others can neither change nor
/// replace in its folder.
bool isTrustedProgram(const QString& path);

/// The arguments that this process was started with, beginning with the program. Needs no application object.
QStringList processArguments();

/// A function of a library that this process has loaded already; null otherwise. Never loads anything.
QFunctionPointer loadedFunction(const QString& libraryFileName, const char* name);

} // namespace os
