/*
 * Checks the lookup of mounts on a table written out in the format of the kernel's mountinfo, then
 * on the table of the running process. The text is parsed once into mounts, holding() picks the
 * one that a path lies on, and the type of that mount decides whether the path is on the network.
 * The type names are also checked by themselves.
 */
#include "platform/os/mounts.h"
#include "support/base/runner.h"

#include <QDir>
#include <QTest>

/// The mount table: which file system holds a path, and whether that lies on another machine.
class MountsTest : public QObject
{
    Q_OBJECT

private slots:
    void aPathLiesOnTheDeepestMountThatHoldsIt()
    {
        const os::MountTable table = os::MountTable::fromText(
            // Optional fields before the "-", and none; a blank and a backslash in a place; a mount over another at
            // one place; a local one inside a share; lines that the kernel would not write.
            "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw,errors=remount-ro\n"
            "30 22 0:40 / /home rw,nosuid shared:9 master:2 - btrfs /dev/sda2 rw\n"
            "31 30 0:41 / /home/ada/net rw - nfs4 files:/export/ada rw,vers=4.2\n"
            "32 31 0:42 / /home/ada/net/scratch rw - tmpfs tmpfs rw\n"
            "33 30 0:43 / /home/ada/Team\\040Files\\134old rw - smb3 //files/team rw\n"
            "34 30 0:44 / /home/ada/box rw - fuse.sshfs ada@box:/ rw\n"
            "35 34 0:45 / /home/ada/box rw - ext4 /dev/sdb1 rw\n"
            "36 30 0:46 / /home/ada/disk rw - fuseblk /dev/sdc1 rw\n"
            "garbage\n"
            "37 30 0:47 / /home/ada/cut rw shared:3\n"
            "\n");
        // Of the eleven lines, the garbage, the one cut off before its "-" and the empty one are
        // dropped without spoiling the others. Both mounts at /home/ada/box are kept.
        QCOMPARE(table.mounts().size(), 8);

        const struct
        {
            const char* path;
            const char* type;
            // A mount matches whole path parts, so /home/ada/network is not inside /home/ada/net.
            // The escapes \040 and \134 are octal for a blank and a backslash, so "Team Files"
            // without "\old" still lies on /home. At /home/ada/box the later ext4 covers the
            // sshfs, which makes the path local.
            bool network;
        } cases[] = {
            {"/", "ext4", false},
            {"/etc/passwd", "ext4", false},
            {"/home", "btrfs", false},
            {"/home/ada/network", "btrfs", false},
            {"/home/ada/net", "nfs4", true},
            {"/home/ada/net/Documents/plan.txt", "nfs4", true},
            {"/home/ada/net/scratch/a", "tmpfs", false},
            {"/home/ada/Team Files\\old/minutes.docx", "smb3", true},
            {"/home/ada/Team Files", "btrfs", false},
            {"/home/ada/box/photos", "ext4", false},
            {"/home/ada/disk", "fuseblk", false},
        };
        for (const auto& [path, type, network] : cases) {
            const os::MountTable::Mount* mount = table.holding(path);
            QVERIFY2(mount, path);
            QCOMPARE(mount->type, type);
            QCOMPARE(table.isNetworkPath(path), network);
        }
        // A relative path belongs to no mount, not even the root, and an empty table holds
        // nothing. Callers must expect null in both cases.
        QCOMPARE(table.holding("relative/path"), nullptr);
        QCOMPARE(os::MountTable::fromText("").holding("/"), nullptr);
    }

    void theTypesOfOtherMachinesFileSystems()
    {
        for (const char* type : {"nfs", "nfs4", "cifs", "smb3", "9p", "afs", "ceph", "fuse.sshfs", "fuse.rclone"})
            QVERIFY2(os::isNetworkFileSystem(type), type);
        // FUSE alone says nothing about the network: the part after the dot decides, so fuse.sshfs
        // counts while plain fuse and fuseblk do not. An empty type counts as local.
        for (const char* type : {"ext4", "btrfs", "xfs", "tmpfs", "overlay", "fuseblk", "fuse", "vfat", "proc", ""})
            QVERIFY2(!os::isNetworkFileSystem(type), type);
    }

    void thisProcessHasATable()
    {
        // The real table differs between machines, so this asks only that some mount is found, not
        // which type it has.
        const os::MountTable table = os::MountTable::current();
        QVERIFY(table.holding(QDir::rootPath()));
        QVERIFY(table.holding(QDir::tempPath()));
    }
};

NARVBOX_TEST(MountsTest)
#include "mounts_test.moc"
