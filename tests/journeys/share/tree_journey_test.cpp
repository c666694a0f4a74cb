#include "cloudclient/cloud_file_proxy.h"
#include "cloudclient/drel_util.h"
#include "features/folders/sharefolder/share_folder_widget.h"
#include "support/base/files.h"
#include "support/base/runner.h"
#include "support/cloud/cloud.h"
#include "support/core/test_core.h"
#include "support/desktop/modal_windows.h"
#include "support/web/local_page.h"

#include <QDirIterator>
#include <QUrl>

namespace {

/// Names that a careless program mangles: blanks, quotes, markers, markup, other systems' separators, Chinese.
const QString kShareName = R"(Team "share" %1 & <b> \ 季度)";
const QString kTreeName = R"(Tree "q" %1 & <b> \ 文件夹)";
const QString kRenamed = R"(Renamed 'tree' %1 & <i> \ 改名)";

/// The files below \a folder with their contents, by their paths relative to it.
QMap<QString, QByteArray> treeAt(const QString& folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(QDir(folder).relativeFilePath(path), test::readFile(path));
    }
    return files;
}

/// What a person sees of a file dialog as it opens.
struct DialogLook
{
    QString title;
    QString confirm;
    QString folder;
    QSize size;
    QList<QUrl> places;
};

QList<DialogLook> looks;

void noteLook(const QFileDialog& dialog)
{
    looks.append({dialog.windowTitle(), dialog.labelText(QFileDialog::Accept), dialog.directory().absolutePath(),
                  dialog.size(), dialog.sidebarUrls()});
}

/// Answers the next folder dialog as a person does who opens \a folder in it and chooses it. Typing the path would
/// not do: the dialog takes quotes in a typed name for a list of names.
void chooseInNextFolderDialog(const QString& folder)
{
    test::whenOpen<QFileDialog>([folder](QFileDialog& dialog) {
        noteLook(dialog);
        dialog.setDirectory(folder);
        // What the dialog's own Choose button ends with, once it has found a folder chosen.
        static_cast<QDialog&>(dialog).done(QDialog::Accepted);
    });
}

QString row(const QString& name)
{
    return ".list-row text=" + name;
}

void chooseInNextFileDialog(const QString& path)
{
    test::whenOpen<QFileDialog>([path](QFileDialog& dialog) {
        noteLook(dialog);
        test::choose(dialog, path);
    });
}

} // namespace

/// A person makes a shared folder on the page and works in it, on the real service: the files come back as they went.
class TreeJourneyTest : public QObject
{
    Q_OBJECT

private slots:
    void aTreeSurvivesUploadRenameCopyMoveAndExport()
    {
        PyraLiteUi::KDrelUtil::instance()->init();
        KCloudFileProxy::instance()->init();
        test::TestCore core;
        test::Cloud cloud(core.cloudSvr());
        cloud.signIn();

        QMap<QString, QByteArray> tree;
        const QStringList names = {"a b.txt", "say \"hi\".txt", "100%1.txt", "R&D.txt", "<b>bold.txt", "季度报告.txt"};
        for (int i = 0; i < names.size(); ++i)
            tree.insert(names[i], test::noise(1000 * i + 1, i));
        tree.insert("sub 子 & <b>/deep %1.bin", test::noise(300'000, 99));
        tree.insert("sub 子 & <b>/empty", {});
        for (auto it = tree.begin(); it != tree.end(); ++it)
            test::writeFile("up/" + kTreeName + '/' + it.key(), it.value());

        QPointer<ShareFolderWidget> window;
        ShareFolderWidget::open(window, true, {});
        test::LocalPage page(window);

        QVERIFY(page.click(".page-header #new-shared-folder"));
        QVERIFY(page.type("#dialog-name", kShareName));
        page.press(Qt::Key_Return);
        QVERIFY(page.waitFor("[aria-current] text=" + kShareName));
        QVERIFY(page.waitFor(".state.empty text=This folder is empty"));

        chooseInNextFolderDialog(test::homePath("up/" + kTreeName));
        QVERIFY(page.click("#upload"));
        QVERIFY(page.click("[role=menuitem] text=Folder"));
        QVERIFY(page.waitFor(row(kTreeName)));

        const QByteArray notes = test::noise(70'000, 5);
        chooseInNextFileDialog(test::writeFile("up/Notes & more.txt", notes));
        QVERIFY(page.click("#upload"));
        QVERIFY(page.click("[role=menuitem] text=Files"));
        QVERIFY(page.waitFor(row("Notes & more.txt")));

        for (const QString folder : {"Copies", "Moved"}) {
            QVERIFY(page.click("#new"));
            QVERIFY(page.click("[role=menuitem] text=Folder"));
            QVERIFY(page.type("#dialog-name", folder));
            page.press(Qt::Key_Return);
            QVERIFY(page.waitFor(row(folder)));
        }

        QVERIFY(page.click(row(kTreeName)));
        page.press(Qt::Key_F2);
        QVERIFY(page.type("#rename-field", kRenamed));
        page.press(Qt::Key_Return);
        QVERIFY(page.waitFor(row(kRenamed)));
        QVERIFY(page.waitForGone(row(kTreeName)));

        QVERIFY(page.rightClick(row(kRenamed)));
        QVERIFY(page.click("[role=menuitem] text=Copy to"));
        QVERIFY(page.click(".folder-picker .list-row text=Copies"));
        QVERIFY(page.waitFor(".folder-picker text=Into “Copies”"));
        QVERIFY(page.click("#picker-confirm"));
        QVERIFY(page.waitFor(".toast text=Copied"));

        QVERIFY(page.rightClick(row(kRenamed)));
        QVERIFY(page.click("[role=menuitem] text=Move to"));
        QVERIFY(page.click(".folder-picker .list-row text=Moved"));
        QVERIFY(page.waitFor(".folder-picker text=Into “Moved”"));
        QVERIFY(page.click("#picker-confirm"));
        QVERIFY(page.waitForGone(row(kRenamed)));

        const QString exported = test::homePath("exported");
        QDir().mkpath(exported);
        chooseInNextFileDialog(exported);
        QVERIFY(page.click(row("Copies")));
        QVERIFY(page.click(row("Moved"), Qt::ControlModifier));
        QVERIFY(page.click(row("Notes & more.txt"), Qt::ControlModifier));
        QVERIFY(page.rightClick(row("Moved")));
        QVERIFY(page.click("[role=menuitem] text=Export to"));
        for (const QString folder : {"Copies", "Moved"}) {
            const QString path = exported + '/' + folder + '/' + kRenamed;
            QVERIFY2(test::waitFor([&] { return treeAt(path) == tree; }, 120'000), qPrintable(path));
        }
        QVERIFY(test::waitFor([&] { return test::readFile(exported + "/Notes & more.txt") == notes; }));

        // The upload's and the export's dialogs are one: the same measures and places, each saying what it does; the
        // files are looked for where the folder was found.
        QCOMPARE(looks.size(), 3);
        const std::pair<QString, QString> words[] = {
            {"Choose a Folder to Upload", "Upload"},
            {"Choose Files to Upload", "Upload"},
            {"Choose a Folder to Export To", "Export"},
        };
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(std::pair(looks[i].title, looks[i].confirm), words[i]);
            QCOMPARE(looks[i].size, looks[0].size);
            QCOMPARE(looks[i].places, looks[0].places);
        }
        QCOMPARE(looks[1].folder, test::homePath("up/" + kTreeName));
        // The new shared folder is among the person's own at the top.
        QVERIFY(page.click("button.crumb text=Shared folders"));
        QVERIFY(page.waitFor(row(kShareName)));
        QCOMPARE(page.texts(".list-row .file-detail"), QStringList{"Shared by you"});

        // Removing it takes all that it holds.
        QVERIFY(page.click(row(kShareName)));
        page.press(Qt::Key_Delete);
        QVERIFY(page.waitFor(".dialog text=Everything in it is removed too"));
        QVERIFY(page.click("#dialog-confirm"));
        QVERIFY(page.waitFor(".state.empty text=No shared folders yet"));
        delete window;
        cloud.reset();
    }
};

NARVBOX_TEST(TreeJourneyTest)
#include "tree_journey_test.moc"
