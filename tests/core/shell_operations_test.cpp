/*
 * Exercises shortcuts, copying and deleting against real files in the test's home folder, and
 * checks the result, the files left behind and the messages shown to the person. The core gathers
 * those messages in a list that is emptied before each test. Questions are modal, so their answer
 * has to be arranged before the operation that asks them.
 */
#include "core/helpers/copy_files.h"
#include "core/helpers/recycle_bin.h"
#include "core/helpers/shortcuts.h"
#include "platform/os/paths.h"
#include "support/base/files.h"
#include "support/base/runner.h"
#include "support/core/test_core.h"
#include "support/desktop/fake_desktop.h"
#include "support/desktop/modal_windows.h"
#include "support/scripted/scripted_service.h"

#include <QMessageBox>
#include <QThreadPool>

using namespace narvbox::NarvBoxHelper;

class ShellOperationsTest : public QObject
{
    Q_OBJECT

    test::ScriptedService m_service;
    test::TestCore m_core;

    // Arranges for the next question box to be answered by the button with this text. The mnemonic
    // mark is taken out first, so "&Replace" matches "Replace".
    static void answer(const QString& buttonText)
    {
        test::whenOpen<QMessageBox>([buttonText](QMessageBox& question) {
            for (QAbstractButton* button : question.buttons()) {
                if (button->text().remove('&') == buttonText)
                    button->click();
            }
        });
    }

private slots:
    void init() { m_core.messages.clear(); }

    void shortcutsStartTheLauncher()
    {
        const test::FakeLauncher launcher;
        QVERIFY(!desktopShortcutExists());
        // Creating it a second time, over the existing shortcut, has to succeed too.
        QVERIFY(createDesktopShortcut() && createDesktopShortcut());
        QVERIFY(desktopShortcutExists());

        QVERIFY(createShareFolderDesktopShortcut("Our files"));
        const QString entry = test::readFile("Desktop/Our files.desktop");
        QVERIFY(entry.contains(launcher.path() + " /tessary autologin /narvbox /options=sharefolder /from=desktop\n"));
        QVERIFY(entry.contains("\nTryExec=" + launcher.path() + '\n'));
        // The icon lies in Narvbox's own folder.
        const QString icon = entry.section("Icon=", 1).section('\n', 0, 0);
        QVERIFY2(icon.startsWith(os::paths::dataDir() + '/'), qPrintable(icon));
        QVERIFY(test::readFile(icon).contains("<svg"));

        // Each name is refused: one leads out of the folder, one holds a backslash, one would add
        // a line of its own to the entry, and one is empty.
        for (const char* name : {"../out", "a\\b", "a\nExec=x", ""})
            QVERIFY2(!createShareFolderDesktopShortcut(name), name);
    }

    void aCancelledCopyIsNoSuccess()
    {
        const QString source = test::writeFile("from/a.txt", "new");
        const QString target = test::writeFile("to/a.txt", "old");
        answer("Cancel");
        QVERIFY(!shellCopyOrMoveFile(test::homePath("to"), source, true, false));
        QCOMPARE(test::readFile(target), "old");
        QCOMPARE(m_core.messages, QStringList());

        answer("Replace");
        QVERIFY(shellCopyOrMoveFile(test::homePath("to"), source, true, false));
        QCOMPARE(test::readFile(target), "new");
        QVERIFY(!QFile::exists(source));

        // The last call moved the source away, so there is nothing left to copy. Unlike a
        // cancelled question, this failure leaves a message.
        QVERIFY(!shellCopyOrMoveFile(test::homePath("to"), source, false, true));
        QCOMPARE(m_core.messages, QStringList{"“a.txt” could not be copied."});
    }

    void simultaneousDeletesAllReachTheTrash()
    {
        // Each folder name fits the usual limit of 255 bytes, but the two together do not, so a
        // trash name made from the whole path would be too long.
        const QString folder = QString(200, 'd') + '/' + QString(200, 'e');
        for (int i = 0; i < 8; ++i) {
            const QString path = test::writeFile(QString("%1/%2.txt").arg(folder).arg(i));
            QThreadPool::globalInstance()->start(new KRemoveFileItemToTrashTask({path}));
        }
        QThreadPool::globalInstance()->waitForDone();
        QVERIFY(QDir(test::homePath(folder)).isEmpty());
        QCOMPARE(QDir(qEnvironmentVariable("XDG_DATA_HOME") + "/Trash/files").entryList(QDir::Files).size(), 8);
    }

    void anItemThatStaysIsReported()
    {
        QVERIFY(!moveItemsToRecycleBin({""}));
        const QString other = test::writeFile("other.txt");
        // One absent item makes the result false, yet the item after it is still moved.
        QVERIFY(!moveItemsToRecycleBin({test::homePath("absent.txt"), other}));
        QVERIFY(!QFile::exists(other));
        // The message may come later through the event loop. The empty path above adds none to the
        // list.
        QVERIFY(test::waitFor([&] { return !m_core.messages.isEmpty(); }));
        QCOMPARE(m_core.messages, QStringList{"“absent.txt” could not be moved to the trash."});
    }
};

NARVBOX_TEST(ShellOperationsTest)
#include "shell_operations_test.moc"
