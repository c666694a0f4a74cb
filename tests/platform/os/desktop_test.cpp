/*
 * Checks the writing of desktop entries and the moves into the trash by looking at the files that
 * result. The trash slots share one trash below the application data folder, where contents lie in
 * "files" and a record of the same name with ".trashinfo" lies in "info". Moving takes the
 * original away, while keeping leaves it in place and can be undone with the path that it
 * returned.
 */
#include "platform/os/desktop_entry.h"
#include "platform/os/known_folders.h"
#include "platform/os/local_file.h"
#include "platform/os/trash.h"
#include "support/base/files.h"
#include "support/base/runner.h"

class DesktopTest : public QObject
{
    Q_OBJECT

    static QString inTrash(const QString& path) { return os::applicationDataFolder() + "/Trash/" + path; }

private slots:
    void anEntryEscapesItsValues()
    {
        const QString path = os::desktopEntryPath("助手");
        QVERIFY(os::writeDesktopEntry(path, {"a\nExec=evil", "/my apps/run", {"/from=desktop", "5% \"$x\\"}}));
        // The line break in the name is written as \n, so it cannot start an Exec line of its own.
        // The argument passes two layers: quoting puts a backslash before a quote, a dollar and a
        // backslash, then the escaping of the value doubles each backslash. One backslash thus
        // ends as four, and a percent sign is doubled.
        QCOMPARE(test::readFile(path),
                 "[Desktop Entry]\nType=Application\nName=a\\nExec=evil\n"
                 "Exec=\"/my apps/run\" /from=desktop \"5%% \\\\\"\\\\$x\\\\\\\\\"\nTryExec=/my apps/run\n"
                 "Terminal=false\n");
        QVERIFY(QFileInfo(path).isExecutable());
    }

    void anEntrysNameCannotLeaveTheDesktop()
    {
        // An empty path is the refusal. The backslash is refused too, though Linux allows it in a
        // file name.
        for (const char* name : {"", "../x", "a/b", "a\\b", "..", "a\nb"})
            QVERIFY2(os::desktopEntryPath(name).isEmpty(), name);
    }

    void trashedFilesCanBeRestored()
    {
        // The first file is gone from its place when the second is written there, so both reach
        // the trash under the same name and the second has to get another one.
        for (const char* contents : {"first", "second"})
            QVERIFY(os::moveToTrash(test::writeFile("50%25 off", contents)));
        // This counts the plain files of the whole trash, so it holds only while nothing else has
        // put a file there before.
        QCOMPARE(QDir(inTrash("files")).entryList(QDir::Files).size(), 2);
        QCOMPARE(test::readFile(inTrash("files/50%25 off")), "first");
        const QByteArray info = test::readFile(inTrash("info/50%25 off.trashinfo"));
        // The recorded path is percent-encoded but the names in the trash are not: "50%25 off" is
        // recorded as 50%2525%20off, which decodes once to the true name.
        QVERIFY2(info.contains("\nPath=" + test::homePath("50%2525%20off").toUtf8() + '\n'), info);
    }

    void trashTakesALinkAndNotItsTarget()
    {
        const QString target = test::writeFile("kept/file", "kept");
        QFile::link(test::homePath("kept"), test::homePath("link"));
        // With the slash at its end the path would lead the system through the link to the folder,
        // so the slash must be dropped before the move.
        QVERIFY(os::moveToTrash(test::homePath("link/")));
        QVERIFY(QFileInfo(inTrash("files/link")).isSymLink());
        QVERIFY(QFile::exists(target));

        QVERIFY(os::moveToTrash(test::homePath("kept")));
        QCOMPARE(test::readFile(inTrash("files/kept/file")), "kept");
        QVERIFY(!os::moveToTrash(test::homePath("kept")));
        QVERIFY(!os::moveToTrash({}));
    }

    // What is kept is the file itself under a second name, which the trash would restore to the file's place.
    void aFileKeptInTheTrashStaysWhereItIs()
    {
        const QString path = test::writeFile("notes/50% done", "edited");
        const QString trashed = os::keepInTrash(path);
        QCOMPARE(trashed, inTrash("files/50% done"));
        QVERIFY(os::sameFile(trashed, path));
        const QByteArray info = test::readFile(inTrash("info/50% done.trashinfo"));
        QVERIFY2(info.contains("\nPath=" + test::homePath("notes/50%25%20done").toUtf8() + '\n'), info);
        QCOMPARE(QDir(test::homePath("notes")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"50% done"});

        os::dropKeptInTrash(trashed);
        QVERIFY(!os::nameExists(trashed));
        QVERIFY(!QFile::exists(inTrash("info/50% done.trashinfo")));
        QCOMPARE(test::readFile(path), "edited");
        // Nothing, a missing file and a relative path each give an empty result, and the listing
        // below shows that no second name is left beside the file.
        for (const QString& refused : {QString(), test::homePath("notes/missing"), QString("notes/50% done")})
            QVERIFY(os::keepInTrash(refused).isEmpty());
        QCOMPARE(QDir(test::homePath("notes")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"50% done"});
    }
};

NARVBOX_TEST(DesktopTest)
#include "desktop_test.moc"
