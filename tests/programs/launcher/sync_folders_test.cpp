/*
 * Runs the launcher's commands that add a sync folder and stop one, against the real service. The
 * folder dialog is worked with simulated keys. Commands that should fail run without a display, so
 * their reason can be read from the error stream. After a command the service's own count of sync
 * folders tells whether it took effect.
 */
#include "platform/runtime/runtime.h"
#include "programs/launcher/outcome.h"
#include "support/base/display.h"
#include "support/base/files.h"
#include "support/base/runner.h"
#include "support/cloud/cloud.h"

#include <QProcess>

using launcher::Outcome;

/// The two commands of the sync folders, with the real launcher, its folder dialog and the real service.
class SyncFoldersTest : public QObject
{
    Q_OBJECT

    test::Cloud m_cloud;
    // Set by each run that ends in time; after a timeout it still holds the text of the run
    // before.
    QString m_notice;

    // Takes a process that has already started, so that answerFolderDialog() can work the dialog
    // between the start and this wait. Gives -1 for a timeout or a crash.
    int launch(QProcess& process)
    {
        if (!test::waitFor([&] { return process.state() == QProcess::NotRunning; }))
            return -1;
        m_notice = QString::fromUtf8(process.readAllStandardError());
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

    int launch(const QStringList& arguments,
               const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
    {
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(qzr::dirs::launchExePath(), arguments);
        return launch(process);
    }

    /// Starts the command that opens the folder dialog, types \a text into it, and ends with \a key.
    int answerFolderDialog(const QString& text, const QString& key)
    {
        QProcess process;
        process.start(qzr::dirs::launchExePath(), {"/tessary", "/addsyncfolderfromnarvbox", "narvbox_mainbox"});
        // --sync waits until the window shows. The search prints one id a line, and the first is
        // enough.
        const QString window = test::xdotool({"search", "--sync", "--onlyvisible", "--name", "Choose a Folder to Sync"})
                                   .section('\n', 0, 0);
        // The keys below go to whichever window is active, so the dialog has to be active before
        // anything is typed.
        test::xdotool({"windowactivate", "--sync", window});
        if (!text.isEmpty())
            test::xdotool({"type", "--delay", "20", text});
        test::xdotool({"key", key});
        return launch(process);
    }

    /// Without a display the launcher tells on its error stream, and not in a message box.
    static QProcessEnvironment noDisplay()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove("DISPLAY");
        return environment;
    }

    // Asks the service anew at each call and gives the number as text, such as "1".
    QString count() { return cloud::entry(m_cloud.ask("getSyncFolderCount").resultMap, "localSyncFolderCount"); }

private slots:
    void initTestCase() { m_cloud.signIn(); }

    void addsTheChosenFolderAndStopsIt()
    {
        const QString folder = test::homePath("My folder");
        test::writeFile(folder + "/notes.txt", "notes");

        // Closing the dialog with Escape is the person's choice and no failure: the launcher ends
        // with Done and no folder is added.
        QCOMPARE(answerFolderDialog({}, "Escape"), Outcome::Done);
        QCOMPARE(count(), "0");
        QCOMPARE(answerFolderDialog(folder, "Return"), Outcome::Done);
        QCOMPARE(count(), "1");
        // The upload goes on after the launcher has ended, so the file is waited for. The id is
        // checked first, so that nothing is downloaded before the file is listed.
        QVERIFY(test::waitFor([&] {
            const auto file = m_cloud.find("My folder/notes.txt");
            return !file.id.empty() && m_cloud.download(file) == "notes";
        }));

        // As the sync-folder page sends it, the path in quotation marks.
        QCOMPARE(launch({"/tessary", "/cancelfoldersync", "/appname=narvbox", "/from=from_narvbox",
                         "/folderpath=\"" + folder + '"'}),
                 Outcome::Done);
        // Stopping ends the syncing and deletes nothing: the file stays both on the disk and in
        // the cloud.
        QCOMPARE(count(), "0");
        QCOMPARE(test::readFile(folder + "/notes.txt"), "notes");
        QVERIFY(!m_cloud.find("My folder/notes.txt").id.empty());

        // The same folder a second time, now without quotation marks. It is no longer synced, so
        // the command is well formed but fails.
        QCOMPARE(launch({"/cancelfoldersync", "/folderpath=" + folder}, noDisplay()), Outcome::Failed);
        QVERIFY(m_notice.contains("not synced"));
    }

    void obeysOnlyItsSwitches()
    {
        // The command is right, but the dialog has no display to open on, so this is Failed. The
        // cases below run in the same environment and give Refused, which sets a wrong command
        // line apart from a missing display.
        QCOMPARE(launch({"/addsyncfolderfromnarvbox"}, noDisplay()), Outcome::Failed);

        // One plain word after the add command is accepted, as answerFolderDialog() sends it, but
        // two are not. Stopping needs a /folderpath, and an unknown switch or a stray word refuses
        // the whole command even when the path is there.
        const std::pair<QStringList, Outcome::Code> cases[] = {
            {{"/addsyncfolderfromnarvbox", "a", "b"}, Outcome::Refused},
            {{"/addsyncfolderfromnarvbox", "/folderpath=/tmp"}, Outcome::Refused},
            {{"/cancelfoldersync"}, Outcome::Refused},
            {{"/cancelfoldersync", "/appname=narvbox"}, Outcome::Refused},
            {{"/cancelfoldersync", "/folderpath=/tmp", "/run=/bin/sh"}, Outcome::Refused},
            {{"/cancelfoldersync", "/folderpath=/tmp", "extra"}, Outcome::Refused},
        };
        for (const auto& [arguments, code] : cases)
            QVERIFY2(launch(arguments, noDisplay()) == code, qPrintable(arguments.join(' ')));
    }
};

NARVBOX_X11_TEST(SyncFoldersTest)
#include "sync_folders_test.moc"
