/*
 * Checks the making, removing and closing off of folders, mostly with links placed where a
 * careless walk would follow them. Each slot has a folder of its own, named after it. Removal goes
 * by path, or by path together with the identity that ownFolderAt() gave, which stays with the
 * folder when it is renamed.
 */
#include "platform/os/own_folder.h"
#include "support/base/files.h"
#include "support/base/runner.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

/// Folders that a program makes for itself beside the person's: made only where nothing stands, private from the
/// start, and removed without ever reaching through a link into what the person has elsewhere.
class OwnFolderTest : public QObject
{
    Q_OBJECT

    QString path(const QString& name) const { return test::homePath(QTest::currentTestFunction()) + '/' + name; }

private slots:
    void isMadeOnlyWhereNothingStandsAndForThisUserAlone()
    {
        const QString made = path("made");
        QDir().mkpath(QFileInfo(made).path());
        // With no mask in force, the mode 0700 can come only from makeOwnFolder() itself. The mask
        // is put back before the result is checked, because a failing QVERIFY returns at once and
        // would leave it at zero for the slots that follow.
        const mode_t mask = ::umask(0);
        const bool first = os::makeOwnFolder(made);
        ::umask(mask);
        QVERIFY(first);
        struct stat status = {};
        // lstat() looks at the entry itself, where stat() would follow a link and report on its
        // target.
        QCOMPARE(::lstat(QFile::encodeName(made), &status), 0);
        QCOMPARE(status.st_mode & 0777, mode_t(0700));
        // A folder that already stands is refused even if this call made it earlier, so success
        // means that the folder is new.
        QVERIFY(!os::makeOwnFolder(made));
        QVERIFY(QFile::link(test::writeFile(path("elsewhere/kept.txt"), "kept"), path("planted")));
        QVERIFY(!os::makeOwnFolder(path("planted")));
    }

    void removesWhatItHoldsButNothingThroughALink()
    {
        const QString persons = test::writeFile(path("documents/letter.txt"), "dear");
        const QString folder = path("staging");
        QVERIFY(os::makeOwnFolder(folder));
        test::writeFile(folder + "/copy/a.bin", "a");
        // One link leads to a folder and one to a file. Removal has to delete the links as
        // entries, since walking into the first would delete the letter.
        QVERIFY(QFile::link(QFileInfo(persons).path(), folder + "/copy/documents"));
        QVERIFY(QFile::link(persons, folder + "/letter link"));
        QVERIFY(os::removeOwnFolder(folder));
        QVERIFY(!QFileInfo::exists(folder));
        QCOMPARE(test::readFile(persons), "dear");

        // A link in the folder's place, or another folder under its name, is left as it is.
        QVERIFY(QFile::link(QFileInfo(persons).path(), folder));
        QVERIFY(!os::removeOwnFolder(folder));
        QCOMPARE(test::readFile(persons), "dear");
        // This deletes the link and not the folder it leads to, which frees the name for a new
        // folder.
        QVERIFY(QFile::remove(folder));
        QVERIFY(os::makeOwnFolder(folder));
        // The identity is taken while the folder is in its place. After the two renames the same
        // path names another folder, so removal with this identity must refuse it, while the moved
        // folder is still accepted under its new name.
        const auto made = os::ownFolderAt(folder);
        QVERIFY(made);
        const QString other = path("other");
        QVERIFY(os::makeOwnFolder(other));
        test::writeFile(other + "/theirs.txt", "theirs");
        QVERIFY(QDir().rename(folder, path("moved away")));
        QVERIFY(QDir().rename(other, folder));
        QVERIFY(!os::removeOwnFolder(folder, made));
        QCOMPARE(test::readFile(folder + "/theirs.txt"), "theirs");
        QVERIFY(os::removeOwnFolder(path("moved away"), made));
    }

    void makesATreePrivateWithoutFollowingItsLinks()
    {
        const QString outside = test::writeFile(path("outside.txt"), "open");
        // The file outside starts out readable by others, so that a change made through the link
        // would show. Setting permissions by path follows links, which is why the walk has to pass
        // over them.
        QVERIFY(QFile::setPermissions(outside, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
        const QString file = test::writeFile(path("tree/sub/file.txt"), "mine");
        QVERIFY(
            QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
        QVERIFY(QFile::link(outside, path("tree/sub/link")));
        QVERIFY(os::makePrivate(path("tree")));
        // These are the rights of the group and of others; the owner's are not checked. The
        // folders are tested as well as the file.
        const QFileDevice::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
                                                | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
        for (const QString& each : {path("tree"), path("tree/sub"), file})
            QVERIFY2(!(QFile::permissions(each) & others), qPrintable(each));
        QVERIFY(QFile::permissions(outside) & QFile::ReadOther);
    }
};

NARVBOX_TEST(OwnFolderTest)
#include "own_folder_test.moc"
