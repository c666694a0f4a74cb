#pragma once

#include <QList>
#include <QTemporaryDir>

namespace test {

/// A throw-away home with its XDG folders, set in this process's environment. When it goes, so does every process
/// that was started in it.
class Profile
{
public:
    Profile();
    ~Profile();

private:
    QTemporaryDir m_dir;
};

/// The other processes of the current profile whose command line contains \a text, such as "narvbox-service".
QList<qint64> processes(const QString& text = {});

/// Ends those processes at once, as a crash would, and waits until they are gone.
void killProcesses(const QString& text = {});

} // namespace test
