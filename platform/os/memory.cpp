#include "platform/os/memory.h"

#include <QByteArray>
#include <QFile>
#include <QList>

#include <malloc.h>
#include <sys/mman.h>

namespace os {
namespace {

/// One area of the process's map, as /proc/self/smaps tells it.
struct Area
{
    quintptr start = 0;
    quintptr end = 0;
    QByteArray permissions;
    QByteArray path;
    qint64 residentKiB = 0;
    /// Pages of the area that the process has written, which exist nowhere else.
    qint64 anonymousKiB = -1;
};

bool isSharedLibrary(const QByteArray& path)
{
    return path.startsWith('/') && (path.endsWith(".so") || path.contains(".so."));
}

/// A library's code and constants are mapped privately and never written: the file holds each of their pages. A
/// library stays mapped until the process ends, so that no other mapping can have taken its place meanwhile.
bool isReleasable(const Area& area)
{
    return (area.permissions == "r-xp" || area.permissions == "r--p") && area.anonymousKiB == 0 && area.residentKiB > 0
           && isSharedLibrary(area.path);
}

qint64 kiB(const QByteArray& line)
{
    return line.mid(line.indexOf(':') + 1).trimmed().split(' ').value(0).toLongLong();
}

QList<Area> areasOf(const QByteArray& smaps)
{
    QList<Area> areas;
    for (const QByteArray& line : smaps.split('\n')) {
        const int dash = line.indexOf('-');
        const int space = line.indexOf(' ');
        if (dash > 0 && space > dash && !line.left(space).endsWith(':')) {
            const QList<QByteArray> fields = line.simplified().split(' ');
            Area area;
            area.start = quintptr(fields.value(0).left(dash).toULongLong(nullptr, 16));
            area.end = quintptr(fields.value(0).mid(dash + 1).toULongLong(nullptr, 16));
            area.permissions = fields.value(1);
            // A path may hold blanks: it is whatever follows the fifth field.
            area.path = fields.size() > 5 ? fields.mid(5).join(' ') : QByteArray();
            areas << area;
        } else if (!areas.isEmpty() && line.startsWith("Rss:")) {
            areas.last().residentKiB = kiB(line);
        } else if (!areas.isEmpty() && line.startsWith("Anonymous:")) {
            areas.last().anonymousKiB = kiB(line);
        }
    }
    return areas;
}

} // namespace

void releaseFreeMemory()
{
    malloc_trim(0);
}

qint64 releaseMappedLibraries()
{
    QFile smaps("/proc/self/smaps");
    if (!smaps.open(QIODevice::ReadOnly))
        return 0;
    qint64 released = 0;
    for (const Area& area : areasOf(smaps.readAll())) {
        // Dropped from a private mapping of a file, a page that was never written is read from the file again.
        if (isReleasable(area)
            && ::madvise(reinterpret_cast<void*>(area.start), area.end - area.start, MADV_DONTNEED) == 0)
            released += area.residentKiB * 1024;
    }
    return released;
}

} // namespace os
