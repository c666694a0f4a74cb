#include "core/helpers/radar_folders.h"
#include "core/settings/radar.h"
#include "features/radar/radar_dir_scanner.h"
#include "radar_fixture.h"

#include <QFile>
#include <QSet>
#include <QTest>

#include <optional>

using namespace narvbox::NarvBoxHelper;

class RadarDirScannerTest : public QObject
{
    Q_OBJECT

private slots:
    void eachSourceListsItsOwnKindsOfFiles()
    {
        const QString downloads = test::emptyDownloads();
        for (const char* name : {"report.docx", "SHOUT.DOCX", "sheet.xml", "data.qvd", "photo.png", "notes.tmp",
                                 "notes.TMP", "half.xtmp", "setup.run", ".hidden.pdf"})
            test::writeFile(downloads + '/' + name);
        test::writeFile(downloads + "/inner/deeper.pdf");
        // A link leads to a file that did not arrive there, such as a private one of the person's.
        QVERIFY(QFile::link(test::writeFile(test::homePath("private/statement.pdf")), downloads + "/statement.pdf"));

        const KRadarDirScanner scanner;
        QStringList names = test::namesOf(scanner.loadDownloadFiles());
        names.sort();
        QCOMPARE(names, QStringList({"SHOUT.DOCX", "data.qvd", "photo.png", "report.docx", "sheet.xml"}));

        // WeChat keeps documents only; the others pictures too.
        QVERIFY(KRadarDirScanner::isFilteredSuffix(WechatRadar, "png"));
        QVERIFY(!KRadarDirScanner::isFilteredSuffix(TencentRadar, "PNG"));
        QVERIFY(KRadarDirScanner::isFilteredSuffix(DesktopRadar, "tmpl"));
        QVERIFY(!KRadarDirScanner::isFilteredSuffix(DesktopRadar, "exe"));
    }

    void theNewestFileComesFirst()
    {
        const QString downloads = test::emptyDownloads();
        test::writeFileAged(downloads + "/old.pdf", 3600);
        test::writeFileAged(downloads + "/new.pdf", 10);
        test::writeFileAged(downloads + "/middle.pdf", 600);
        QCOMPARE(test::namesOf(KRadarDirScanner().loadDownloadFiles()),
                 QStringList({"new.pdf", "middle.pdf", "old.pdf"}));
    }

    void aLargeFolderIsListedWholeNewestFirst()
    {
        // Enough files for the folder to be looked at on several threads.
        constexpr int kFiles = 4500;
        const QString downloads = test::emptyDownloads();
        for (int i = 0; i < kFiles; ++i)
            test::writeFileAged(QStringLiteral("%1/f%2.pdf").arg(downloads).arg(i), (i * 7919) % kFiles * 60 + 60);
        QVERIFY(QFile::link(downloads + "/gone.pdf", downloads + "/dangling.pdf"));
        const KRadarDirScanner::FileList files = KRadarDirScanner().loadDownloadFiles();
        QCOMPARE(files.size(), kFiles);
        QSet<QString> names;
        for (int i = 0; i < files.size(); ++i) {
            names << files.at(i).name;
            if (i > 0)
                QVERIFY2(files.at(i - 1).date >= files.at(i).date, qPrintable(files.at(i).name));
        }
        QCOMPARE(names.size(), kFiles);
        QCOMPARE(files.first().name, "f0.pdf");
    }

    void theSortKeepsTheOrderOfEqualDatesAndPutsUndatedFilesLast()
    {
        const QDateTime now = QDateTime::currentDateTimeUtc();
        // Name, then seconds ago; none for a file without a date.
        const QList<std::pair<QString, std::optional<int>>> given = {
            {"a", 5}, {"b", std::nullopt}, {"c", 1}, {"d", 5}, {"e", 9}, {"f", 1}, {"g", std::nullopt}, {"h", 0}};
        KRadarDirScanner::FileList files;
        for (const auto& [name, age] : given) {
            NarvBoxRadarFileInfo file;
            file.name = name;
            if (age)
                file.date = now.addSecs(-*age);
            files << file;
        }
        KRadarDirScanner::sortByDate(files);
        QCOMPARE(test::namesOf(files), QStringList({"h", "c", "f", "a", "d", "e", "b", "g"}));
    }

    void qqFilesLieInTheChosenRootAndItsAccountsReceiveFolders()
    {
        const QString root = test::homePath("chat/qq");
        narvbox::settings::qqFolder.set(root);
        test::writeFile(root + "/loose.pdf");
        test::writeFile(root + "/12345/FileRecv/received.docx");
        test::writeFile(root + "/12345/FileRecv/MobileFile/phone.jpg");
        test::writeFile(root + "/12345/Other/ignored.docx");
        test::writeFile(root + "/67890/FileRecv/second.txt");

        QStringList names = test::namesOf(KRadarDirScanner().loadQQFiles());
        names.sort();
        QCOMPARE(names, QStringList({"loose.pdf", "phone.jpg", "received.docx", "second.txt"}));
        QCOMPARE(KRadarDirScanner::qqDirs().size(), size_t(4));
    }

    void wechatFilesLieOneFolderBelowEachStore()
    {
        const QString root = test::homePath("chat/WeChat Files");
        narvbox::settings::wechatFolder.set(root);
        test::writeFile(root + "/wxid_a/msg/file/2024-03/contract.docx");
        test::writeFile(root + "/wxid_a/msg/file/right-in-the-store.docx");
        test::writeFile(root + "/wxid_a/FileStorage/File/2024-04/plan.pptx");
        test::writeFile(root + "/wxid_a/FileStorage/File/2024-04/photo.jpg");
        test::writeFile(root + "/wxid_b/Files/old/list.csv");

        QStringList names = test::namesOf(KRadarDirScanner().loadWechatFiles());
        names.sort();
        QCOMPARE(names, QStringList({"contract.docx", "list.csv", "plan.pptx"}));
    }
};

NARVBOX_TEST(RadarDirScannerTest)
#include "radar_dir_scanner_test.moc"
