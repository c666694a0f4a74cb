#include "platform/cloud/server.h"
#include "programs/service/radar/radar_places.h"
#include "programs/service/radar/radar_watch.h"
#include "support/base/files.h"
#include "support/base/runner.h"

#include <QDir>
#include <QFile>
#include <QThreadPool>

#include <fcntl.h>
#include <sys/stat.h>

using service::DesktopRadar;
using service::DocumentsRadar;
using service::DownloadsRadar;

namespace {

qint64 modifiedNs(const QString& path)
{
    struct stat status = {};
    return ::stat(QFile::encodeName(path), &status) == 0
               ? status.st_mtim.tv_sec * 1'000'000'000 + status.st_mtim.tv_nsec
               : -1;
}

bool setModifiedNs(const QString& path, qint64 ns)
{
    const timespec times[2] = {{0, UTIME_OMIT}, {ns / 1'000'000'000, ns % 1'000'000'000}};
    return ::utimensat(AT_FDCWD, QFile::encodeName(path), times, 0) == 0;
}

} // namespace

/// The radar's watch in this process, where the test decides when the file system's notices are read and when the
/// looks at a source's folders come back, so that a change can fall between them every time.
class RadarWatchTest : public QObject
{
    Q_OBJECT

    const QString m_downloads = test::homePath("Downloads");
    const QString m_documents = test::homePath("Documents");
    cloud::Server m_server;
    std::unique_ptr<service::RadarWatch> m_radar;

    bool lists(int source, const QString& path) const { return m_radar->files(source).contains(path); }

private slots:
    void init()
    {
        QVERIFY(QDir().mkpath(m_downloads));
        m_radar = std::make_unique<service::RadarWatch>(m_server);
    }

    void cleanup()
    {
        m_radar.reset();
        QThreadPool::globalInstance()->waitForDone();
        QDir(m_downloads).removeRecursively();
        QDir(m_documents).removeRecursively();
    }

    void aFolderWatchedBelowAnotherMissesNothingWhenThatOneIsLeft()
    {
        // Without its folder, the documents' radar waits for it from the home folder, above the downloads.
        m_radar->setWatching(DownloadsRadar, true);
        m_radar->setWatching(DocumentsRadar, true);
        QVERIFY(test::waitFor([&] { return m_radar->isReady(DownloadsRadar) && m_radar->isReady(DocumentsRadar); }));
        const QString file = test::writeFile(m_downloads + "/a.pdf", "a");
        QVERIFY(test::waitFor([&] { return lists(DownloadsRadar, file); }));

        // Its notice waits unread while the home folder stops being watched.
        QVERIFY(QFile::remove(file));
        m_radar->setWatching(DocumentsRadar, false);
        QVERIFY(test::waitFor([&] { return !lists(DownloadsRadar, file); }, 3000));

        const QString next = test::writeFile(m_downloads + "/b.pdf", "b");
        QVERIFY(test::waitFor([&] { return lists(DownloadsRadar, next); }, 3000));
    }

    void aFolderMadeAgainBeforeItsGoingIsReadIsWatchedAnew()
    {
        m_radar->setWatching(DownloadsRadar, true);
        QVERIFY(test::waitFor([&] { return m_radar->isReady(DownloadsRadar); }));
        const QString old = test::writeFile(m_downloads + "/a.pdf", "a");
        QVERIFY(test::waitFor([&] { return lists(DownloadsRadar, old); }));

        // Removed and made again before the watcher's notices are read.
        QVERIFY(QDir(m_downloads).removeRecursively());
        QVERIFY(QDir().mkpath(m_downloads));
        QVERIFY(test::waitFor([&] { return !lists(DownloadsRadar, old); }, 3000));

        const QString next = test::writeFile(m_downloads + "/b.pdf", "b");
        QVERIFY(test::waitFor([&] { return lists(DownloadsRadar, next); }, 3000));
    }

    void aFolderMadeAgainAfterItsGoingWasReadIsWatchedAnew_data()
    {
        QTest::addColumn<int>("source");
        QTest::addColumn<QString>("folder");
        QTest::newRow("a source's folder") << int(DownloadsRadar) << m_downloads;
        QTest::newRow("a folder inside a source's") << int(DesktopRadar) << test::homePath("Desktop/notes");
    }

    void aFolderMadeAgainAfterItsGoingWasReadIsWatchedAnew()
    {
        QFETCH(int, source);
        QFETCH(QString, folder);
        QVERIFY(QDir().mkpath(folder));
        m_radar->setWatching(source, true);
        QVERIFY(test::waitFor([&] { return m_radar->isReady(source); }));
        const QString old = test::writeFile(folder + "/a.pdf", "a");
        QVERIFY(test::waitFor([&] { return lists(source, old); }));

        // The notice of its going is read while it is gone, and it is made again before the notices are weighed.
        QVERIFY(QDir(folder).removeRecursively());
        QTest::qWait(10);
        QVERIFY(QDir().mkpath(folder));
        const QString early = test::writeFile(folder + "/early.pdf", "e");
        QVERIFY(test::waitFor([&] { return !lists(source, old) && lists(source, early); }, 3000));

        const QString next = test::writeFile(folder + "/b.pdf", "b");
        QVERIFY(test::waitFor([&] { return lists(source, next); }, 3000));
        QDir(test::homePath("Desktop")).removeRecursively();
    }

    void aFileRemovedWhileItsFolderIsReadIsNotListed()
    {
        QVERIFY(QDir().mkpath(m_documents));
        const QString file = test::writeFile(m_documents + "/a.pdf", "a");
        const qint64 before = modifiedNs(m_documents);
        m_radar->setWatching(DocumentsRadar, true);
        // The folder has been read, and the look has not come back yet.
        QThreadPool::globalInstance()->waitForDone();
        QVERIFY(QFile::remove(file));
        // As a file system whose clock did not move since the file was made leaves it.
        QVERIFY(setModifiedNs(m_documents, before));

        QVERIFY(test::waitFor([&] { return m_radar->isReady(DocumentsRadar); }));
        QVERIFY(test::waitFor([&] { return !lists(DocumentsRadar, file); }, 3000));
    }
};

NARVBOX_TEST(RadarWatchTest)
#include "radar_watch_test.moc"
