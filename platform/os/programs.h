#pragma once

#include <QStringList>

namespace os {

/// Starts \a program with exactly these arguments and no shell. It outlives this process and shares none of its
/// standard streams.
bool startDetached(const QString& program, const QStringList& arguments, const QString& workingDir = {},
                   qint64* processId = nullptr);

/// Starts a program in the same way, and waits a moment in case it ends with an error. For a process that is about to
/// end itself, since nobody collects a program that runs on.
bool startAndWatch(const QString& program, const QStringList& arguments);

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

/// An absolute path of an executable file that belongs to this user or root, and that others can neither change nor
/// replace in its folder.
bool isTrustedProgram(const QString& path);

/// The arguments that this process was started with, beginning with the program. Needs no application object.
QStringList processArguments();

/// A function of a library that this process has loaded already; null otherwise. Never loads anything.
QFunctionPointer loadedFunction(const QString& libraryFileName, const char* name);

} // namespace os
