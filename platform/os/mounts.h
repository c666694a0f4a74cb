#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

namespace os {

/// The file systems mounted for this process, as the kernel lists them in /proc/self/mountinfo: which one holds a
/// path, and whether it lies on another machine, is told by the table alone, without touching the path, which on a
/// share that does not answer could wait for ever.
class MountTable
{
public:
    struct Mount
    {
        /// Absolute, without links.
        QString point;
        /// As the kernel names it, with the subtype of a file system in user space: "ext4", "nfs4", "fuse.sshfs".
        QString type;
    };

    /// This process's table; an empty one where it cannot be read.
    static MountTable current();
    /// A table in the form of /proc/self/mountinfo; lines of another form are passed over.
    static MountTable fromText(const QByteArray& text);

    const QVector<Mount>& mounts() const { return m_mounts; }
    /// The mount that holds \a path, an absolute path without links: the deepest one, and of those at one place the
    /// last, which lies over the others; null where none does.
    const Mount* holding(const QString& path) const;
    /// Whether \a path, an absolute path without links, lies on a file system of another machine.
    bool isNetworkPath(const QString& path) const;

private:
    QVector<Mount> m_mounts;
};

/// Whether a file system of that type, as the mount table names it, lies on another machine.
bool isNetworkFileSystem(const QString& type);

} // namespace os
