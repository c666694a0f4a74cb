#pragma once

#include <QList>
#include <QString>
#include <QTemporaryDir>

namespace test {

/// A throw-away home with its XDG folders, set in this process's environment. When it goes, so does every process
/// that was started in it. NARVBOX_TEST_HOME, such as /home/ada, has this process and those that it starts see the
/// home there, with the XDG folders where a desktop keeps them below it, for pictures that show a person's paths.
class Profile
{
public:
    Profile();
    ~Profile();

private:
    QTemporaryDir m_dir;
    /// Where the profile's folder is mounted, when it is.
    QString m_mountedRoot;
};

/// Mounts a file system of \a bytes of its own at \a folder, which it makes: this process and those that it starts from
/// now on see it there, and no other. Why it cannot, such as without the right to mount, or empty.
QString mountSmallDisk(const QString& folder, qint64 bytes);

/// The other processes of the current profile whose command line contains \a text, such as "narvbox-service".
QList<qint64> processes(const QString& text = {});

/// The most memory that a running process has held in its pages, in KiB; -1 for none.
qint64 peakMemoryKiB(qint64 process);

/// Processor seconds that the first thread of a running process has spent, such as the service's answering thread:
/// that tells a program's own cost apart from the disk's and the other work of the machine. 0 for none.
double mainThreadSeconds(qint64 process);

/// Ends those processes at once, as a crash would, and waits until they are gone.
void killProcesses(const QString& text = {});

} // namespace test
