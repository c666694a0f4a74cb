#include "core/helpers/dialog_filters.h"
#include "core/helpers/file_types.h"
#include "platform/runtime/product.h"
#include "platform/runtime/registry.h"
#include "support/base/runner.h"
#include "support/desktop/fake_desktop.h"

using namespace narvbox::NarvBoxHelper;

class FileTypesTest : public QObject
{
    Q_OBJECT

    test::FakeLauncher m_launcher;

private slots:
    void suffixesMatchWholeEntries()
    {
        const struct
        {
            QString suffix, application, icon;
        } cases[] = {
            {"DOCX", "narv", "narv"}, {"txt", "narv", "txt"}, {"uof", "narv", "qvw"}, {"CSV", "ux", "ux"},
            {"pom", "", "flow"},      {"JPG", "", "pic"},     {"7Z", "", "zip"},      {"c", "", ""},
            {"do", "", ""},           {"doc;docx", "", ""},   {"", "", ""},
        };
        for (const auto& [suffix, application, icon] : cases) {
            QCOMPARE(officeAppKeyFromPath("/a.pdf/file." + suffix), application);
            QCOMPARE(fileIconType(suffix), icon);
        }
    }

    void picturesNeedAViewerAndAListedFormat()
    {
        qzr::RegistryKey::cloud().setValue("clouddisk/narvphotofmt", ".avif;.png");
        QVERIFY(isPictureViewerFormat(".AVIF"));
        QVERIFY(!isPictureViewerFormat("jpg"));
        qzr::configs::overrideValue("Programs/PictureViewer", "absent");
        QVERIFY(!isPictureViewerFormat("png"));
    }

    void dialogFilters()
    {
        QCOMPARE(fileDialogFilter("docx"), "NARV/Word Files(*.docx)|*.docx");
        QCOMPARE(fileDialogFilter("%1"), "(*.%1)|*.%1");

        const QString all = fileDialogFilter({});
        QCOMPARE(filterDisplayEntries(all).size(), 16);
        QVERIFY(all.startsWith("All Files(*.*)|*.*|Normal Files(NARV/Word Files;UX/Excel Files;"));
        QCOMPARE(fileDialogFilterIndex(all, "pdf"), "9");
        QCOMPARE(fileDialogFilterIndex(all, " "), "1");
        QCOMPARE(filterDisplayEntries("XXXX|x|A|a"), QStringList{"A"});
    }
};

NARVBOX_TEST(FileTypesTest)
#include "file_types_test.moc"
