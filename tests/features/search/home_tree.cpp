/*
 * Lays out a tree of empty files whose paths follow from their index alone, and reads the resident
 * memory of the process.
 */
#include "home_tree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

namespace test {

namespace {

constexpr int kNamesPerFolder = 100;

} // namespace

void makeHomeTree(const QString& root, int names)
{
    const char* words[] = {"report", "budget", "holiday", "notes", "invoice", "photo", "draft", "plan", "minutes"};
    for (int i = 0; i < names; ++i) {
        // For i = 12345 the folder is 123, which gives d1/d23, and the words are numbers 6 and 3:
        // "draft notes 12345.txt".
        const int folder = i / kNamesPerFolder;
        const QString path = QString("%1/d%2/d%3/%4 %5 %6.txt")
                                 .arg(root)
                                 .arg(folder / 100)
                                 .arg(folder % 100)
                                 .arg(words[i % 9], words[(i / 9) % 9])
                                 .arg(i);
        // Indexes rise one by one, so the first name of a folder is the moment to make it.
        if (i % kNamesPerFolder == 0)
            QDir().mkpath(QFileInfo(path).absolutePath());
        const int descriptor = ::open(QFile::encodeName(path).constData(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
        if (descriptor >= 0)
            ::close(descriptor);
    }
}

qint64 residentBytes()
{
    QFile statm("/proc/self/statm");
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    // The second field of statm counts resident pages, hence the page size.
    return statm.readAll().split(' ').value(1).toLongLong() * sysconf(_SC_PAGESIZE);
}

} // namespace test
