#include "platform/os/mounts.h"

#include <QFile>
#include <QSet>

namespace os {
namespace {

/// The table gives a blank, a tab, a line break and a backslash in a name as a backslash and three octal digits.
QString unescaped(const QByteArray& field)
{
    QByteArray bytes;
    bytes.reserve(field.size());
    for (int i = 0; i < field.size(); ++i) {
        const auto isOctal = [&](int at) { return at < field.size() && field[at] >= '0' && field[at] <= '7'; };
        if (field[i] == '\\' && isOctal(i + 1) && isOctal(i + 2) && isOctal(i + 3)) {
            bytes += char(((field[i + 1] - '0') << 6) | ((field[i + 2] - '0') << 3) | (field[i + 3] - '0'));
            i += 3;
        } else {
            bytes += field[i];
        }
    }
    return QString::fromUtf8(bytes);
}

bool lies(const QString& path, const QString& point)
{
    if (point == QLatin1String("/"))
        return path.startsWith('/');
    return path == point || (path.startsWith(point) && path[point.size()] == '/');
}

} // namespace

MountTable MountTable::current()
{
    QFile table(QStringLiteral("/proc/self/mountinfo"));
    // A file of the kernel's, which tells no size: read to its end.
    if (!table.open(QIODevice::ReadOnly))
        return {};
    return fromText(table.readAll());
}

MountTable MountTable::fromText(const QByteArray& text)
{
    // "36 35 98:0 /mnt1 /mnt/parent rw,noatime master:1 - ext3 /dev/root rw": the id, the parent's, the device, the
    // root within the file system, the place, its options, optional fields up to "-", then the type.
    constexpr int kPlace = 4;
    constexpr int kFirstOptional = 6;
    MountTable table;
    for (const QByteArray& line : text.split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        const int separator = int(fields.indexOf("-", kFirstOptional));
        if (fields.size() <= kFirstOptional || separator < 0 || separator + 1 >= fields.size())
            continue;
        const QString point = unescaped(fields[kPlace]);
        if (!point.startsWith('/'))
            continue;
        table.m_mounts.append({point, QString::fromUtf8(fields[separator + 1])});
    }
    return table;
}

const MountTable::Mount* MountTable::holding(const QString& path) const
{
    const Mount* found = nullptr;
    for (const Mount& mount : m_mounts) {
        if (lies(path, mount.point) && (!found || mount.point.size() >= found->point.size()))
            found = &mount;
    }
    return found;
}

bool MountTable::isNetworkPath(const QString& path) const
{
    const Mount* mount = holding(path);
    return mount && isNetworkFileSystem(mount->type);
}

bool isNetworkFileSystem(const QString& type)
{
    // Shares of other machines, and the file systems in user space that reach them.
    static const QSet<QString> types = {
        "nfs",
        "nfs4",
        "cifs",
        "smb3",
        "smbfs",
        "ncpfs",
        "9p",
        "afs",
        "ceph",
        "coda",
        "davfs",
        "glusterfs",
        "lustre",
        "gpfs",
        "beegfs",
        "orangefs",
        "fuse.sshfs",
        "fuse.rclone",
        "fuse.s3fs",
        "fuse.curlftpfs",
        "fuse.glusterfs",
        "fuse.ceph-fuse",
        "fuse.gvfsd-fuse",
    };
    return types.contains(type);
}

} // namespace os
