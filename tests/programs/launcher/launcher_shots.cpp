/*
 * Pictures the launcher's notice, the file dialogs and the overwrite question of a copy on an X11
 * display. The modal dialogs hold up the call that opens them, so a timer set beforehand fires
 * inside the dialog's own event loop, takes the picture and closes the dialog. The notice belongs
 * to another process and is found by its window title instead.
 */
#include "core/core_base.h"
#include "core/helpers/copy_files.h"
#include "core/helpers/file_dialogs.h"
#include "platform/runtime/process.h"
#include "platform/runtime/runtime.h"
#include "support/base/display.h"
#include "support/base/files.h"
#include "support/base/runner.h"
#include "support/base/shots.h"

#include <QScreen>

class LauncherShots : public QObject
{
    Q_OBJECT

    static void shootModalWindow(const QString& name)
    {
        QTimer::singleShot(500, qApp, [name] {
            test::shot(QApplication::activeModalWidget(), name);
            QApplication::activeModalWidget()->close();
        });
    }

private slots:
    void notice()
    {
        QVERIFY(zoreroz::startProcess(qzr::dirs::launchExePath(), {"/velarium", "plugin://pageUserCenter?"}));
        const WId window = test::xdotool({"search", "--sync", "--onlyvisible", "--name", "^Narvbox$"}).toULongLong();
        QTest::qWait(500);
        test::shot(QApplication::primaryScreen()->grabWindow(window), "launcher-notice");
    }

    void fileDialogs()
    {
        for (const char* name : {"Documents/a", "Downloads/a", "Budget.xlsx", "Minutes.docx", "Report.docx"})
            test::writeFile(name, "text");
        QWidget parent;
        shootModalWindow("file-dialog-save");
        narvbox::NarvBoxHelper::showCloudSaveFileDialog(&parent, "Save as", {}, "Report (2).docx", {});
        shootModalWindow("file-dialog-folder");
        NarvBoxCoreBase::selectFolderByCloudFileDialog(&parent, "Choose a folder", {});
    }

    void overwriteQuestion()
    {
        // Two files of one name in different folders, so the copy meets an existing file and has
        // to ask. The <b> in the name would turn the text bold if the question took names as
        // markup.
        const QString existing = test::writeFile("copies/Budget <b>2025.xlsx");
        QTimer::singleShot(500, qApp, [] {
            QWidget* question = QApplication::activeModalWidget();
            test::shot(question, "copy-overwrite-question");
            // The progress window is the question's parent and is still open, so it has to be
            // pictured before the question closes.
            test::shot(question->parentWidget(), "copy-progress");
            question->close();
        });
        narvbox::NarvBoxHelper::shellCopyOrMoveFile(existing, test::writeFile("Budget <b>2025.xlsx"), false, false);
    }
};

NARVBOX_X11_TEST(LauncherShots)
#include "launcher_shots.moc"
