#include "core/core_base.h"
#include "core/helpers/file_dialogs.h"
#include "support/base/files.h"
#include "support/base/runner.h"
#include "support/desktop/modal_windows.h"

#include <QMessageBox>

using namespace narvbox::NarvBoxHelper;
using test::choose;
using test::whenOpen;

class FileDialogsTest : public QObject
{
    Q_OBJECT

    QWidget m_parent;

private slots:
    void picksAFolder()
    {
        const QString folder = QFileInfo(test::writeFile("my folder/a")).path();
        test::chooseInNextFileDialog(folder);
        QCOMPARE(NarvBoxCoreBase::selectFolderByCloudFileDialog(&m_parent, "Pick", "test"), folder);

        whenOpen<QFileDialog>([](QFileDialog& dialog) { dialog.reject(); });
        QCOMPARE(NarvBoxCoreBase::selectFolderByCloudFileDialog(&m_parent, "Pick", "test"), "");
    }

    void savingAsksBeforeItOverwrites()
    {
        const QString existing = test::writeFile("report.pdf");
        QString filter;
        whenOpen<QFileDialog>([&](QFileDialog& dialog) {
            filter = dialog.selectedNameFilter();
            whenOpen<QMessageBox>([](QMessageBox& question) { question.button(QMessageBox::No)->click(); });
            choose(dialog, existing);
            choose(dialog, test::homePath("other"));
        });
        QCOMPARE(showCloudSaveFileDialog(&m_parent, "Save", "", "/cache/report.pdf", "test"),
                 test::homePath("other.pdf"));
        QVERIFY(filter.startsWith("Pdf Files"));
    }

    void opensSeveralFiles()
    {
        const QStringList files = {test::writeFile("in/a.txt"), test::writeFile("in/no suffix")};
        whenOpen<QFileDialog>([](QFileDialog& dialog) {
            dialog.setDirectory(test::homePath("in"));
            choose(dialog, "\"a.txt\" \"no suffix\"");
        });
        QCOMPARE(showCloudOpenFileDialog(&m_parent, "Open", "Upload", "", true, true, "test"), files);
    }

    void survivesItsParent()
    {
        auto* parent = new QWidget;
        whenOpen<QFileDialog>([parent](QFileDialog&) { delete parent; });
        QCOMPARE(showCloudOpenFileDialog(parent, "Open", "", "txt", false, true, "test"), QStringList());
    }
};

NARVBOX_TEST(FileDialogsTest)
#include "file_dialogs_test.moc"
