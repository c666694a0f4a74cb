#include "core/helpers/radar_folders.h"
#include "core/helpers/switches.h"
#include "core/settings/radar.h"
#include "features/radar/radar_scan_tasks.h"
#include "radar_fixture.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QTest>

using namespace narvbox::NarvBoxHelper;

namespace {

QStringList namesOf(const QList<DetectionFileInfo>& files)
{
    QStringList names;
    for (const DetectionFileInfo& file : files)
        names << file.fileName;
    names.sort();
    return names;
}

QString blackListKey(const QString& path)
{
    return QString::fromLatin1(QCryptographicHash::hash(path.toLower().toUtf8(), QCryptographicHash::Md5).toHex());
}

/// The files that a task of that kind reports, once it has.
QList<DetectionFileInfo> scanned(int type, const KRadarScanTask::BlackList& blackList, bool desktopTask)
{
    QObject receiver;
    std::optional<QList<DetectionFileInfo>> result;
    const auto done = [&](int, const QList<DetectionFileInfo>& files) { result = files; };
    if (desktopTask)
        KGetDesktopFileListTask(type, blackList).start(&receiver, done);
    else
        KRadarGetFileListTask(type, blackList).start(&receiver, done);
    return test::waitFor([&] { return result.has_value(); }) ? *result : QList<DetectionFileInfo>();
}

} // namespace

class RadarScanTasksTest : public QObject
{
    Q_OBJECT

    test::Client m_client;

private slots:
    void initTestCase() { KRadarScanTask::setPauses({.early = {}, .late = {}}); }

    void theDesktopLeavesOutWhatIsNotAFinishedFileOfThePerson()
    {
        const QString desktop = QDir::homePath() + "/Desktop";
        for (const char* name : {"plan.docx", "data.temp", "movie.part", "notes.TMP", "half.xtmp", ".hidden.txt",
                                 "cache.0123456789abcdef0123456789abcdef", "x.a0123456789abcdef0123456789abcdef"})
            test::writeFile(desktop + '/' + name);
        test::writeFile(desktop + "/folder/inner.pdf");
        const QString removed = test::writeFile(desktop + "/Removed.PDF");
        // A link leads elsewhere: nothing arrived on the desktop.
        QVERIFY(QFile::link(test::writeFile(test::homePath("private/secret.docx")), desktop + "/link.docx"));

        const QList<DetectionFileInfo> files = scanned(DesktopRadar, {{DesktopRadar, {blackListKey(removed)}}}, true);
        // Below the desktop only where desktop sync is offered.
        QStringList expected{"cache.0123456789abcdef0123456789abcdef", "data.temp", "plan.docx"};
        if (isDesktopSyncSupportedCached())
            expected.insert(2, "inner.pdf");
        QCOMPARE(namesOf(files), expected);
        QCOMPARE(scanned(WebDownloadRadar, {}, true), QList<DetectionFileInfo>());
    }

    void wechatListsTheMonthFoldersOfItsStoreWithoutPictures()
    {
        const QString root = test::homePath("chat/WeChat Files");
        narvbox::settings::wechatFolder.set(root);
        test::writeFile(root + "/wxid_a/FileStorage/File/2024-05/report.pdf");
        test::writeFile(root + "/wxid_a/FileStorage/File/2024-05/photo.PNG");
        test::writeFile(root + "/wxid_a/FileStorage/File/x2024-06y/list.csv");
        test::writeFile(root + "/wxid_a/FileStorage/File/Cache/skip.pdf");
        test::writeFile(root + "/wxid_a/FileStorage/File/loose.pdf");
        test::writeFile(root + "/wxid_a/Files/picture.png");
        QCOMPARE(namesOf(scanned(WechatRadar, {}, false)), QStringList({"list.csv", "picture.png", "report.pdf"}));
    }

    void aLargeFolderPausesEveryThousandEntries()
    {
        const QString folder = test::homePath("many");
        for (int i = 0; i < 2000; ++i)
            test::writeFile(QStringLiteral("%1/%2.pdf").arg(folder).arg(i));
        KRadarScanTask::setPauses({.early = std::chrono::milliseconds(150), .late = std::chrono::milliseconds(0)});
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(KRadarScanTask::scanFolders(WebDownloadRadar, {folder + '/'}, false).size(), 2000);
        QVERIFY(clock.elapsed() >= 300);
        KRadarScanTask::setPauses({.early = {}, .late = {}});
    }
};

NARVBOX_TEST(RadarScanTasksTest)
#include "radar_scan_tasks_test.moc"
