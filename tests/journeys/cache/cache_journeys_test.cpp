#include "support/base/display.h"
#include "support/base/files.h"
#include "support/base/profile.h"
#include "support/cloud/cloud.h"
#include "support/program/journey.h"
#include "support/program/narvbox_window.h"
#include "support/program/remote_page.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>

#include <sys/resource.h>

namespace {

bool chooseCacheFolder(const QString& path)
{
    return test::answerFileDialog("Choose a New Place for the Cache", path);
}

/// Lets the service write files of at most \a bytes, as a disk that is nearly full would.
bool limitServiceWrites(rlim_t bytes)
{
    const rlimit limit{bytes, RLIM_INFINITY};
    const QList<qint64> service = test::processes("narvbox-service");
    return !service.isEmpty() && ::prlimit(service.first(), RLIMIT_FSIZE, &limit, nullptr) == 0;
}

} // namespace

/// A person moves the cache from the guide to its place and from the dialog of a move that waits, with the real
/// program, launcher and service: onto a folder with room, and onto a disk without.
class CacheJourneysTest : public QObject
{
    Q_OBJECT

    std::optional<test::Journey> m_journey;

    QString root() const { return m_journey->cloud.proxy().loginInfo().cloudFileRoot; }

private slots:
    void initTestCase() { m_journey.emplace(); }

    void cleanup() { m_journey->endPrograms(); }

    void theGuideAndTheSettingsNameTheCacheAlike()
    {
        test::NarvboxWindow narvbox({"/tab=AssistantSettings"});
        QVERIFY(narvbox.waitUntilShown());
        test::RemotePage settings("narvboxsettings/dist/index.html");
        QVERIFY(settings.waitFor("#cache-path-detail text=" + root()));
        QVERIFY(narvbox.command({"/options=cachelocator"}));
        test::RemotePage guide("cachelocator/dist/index.html");
        QVERIFY(guide.waitFor(".place text=" + root()));
        QCOMPARE(guide.text(".place"), settings.text("#cache-path-detail"));
    }

    void theGuideMovesTheCacheWholeAndAFullDiskLeavesItWhereItWas()
    {
        m_journey->cloud.open(m_journey->cloud.upload("report.txt", "The figures of May."));
        test::writeFile(root() + "/unsynced.txt", "an edit not stored yet");
        const QString old = root();
        const QMap<QString, QByteArray> before = test::treeOf(old);

        test::NarvboxWindow narvbox({"/options=cachelocator"});
        test::RemotePage guide("cachelocator/dist/index.html");
        QVERIFY(guide.click("#switch"));
        // An empty folder that the person made for it.
        const QString target = test::homePath("Big disk");
        QVERIFY(QDir().mkpath(target));
        QVERIFY(chooseCacheFolder(target));
        QVERIFY(guide.waitFor("text=The cache is in its new place"));
        QTRY_COMPARE(root(), target);
        QCOMPARE(test::treeOf(target), before);
        QVERIFY(!QFileInfo::exists(old));

        // Onto a disk that is full, the cache stays in use where it is, whole, and the page says why.
        m_journey->cloud.open(m_journey->cloud.upload("large.bin", test::noise(3'000'000)));
        const QMap<QString, QByteArray> whole = test::treeOf(target);
        QVERIFY(limitServiceWrites(2'000'000));
        QVERIFY(guide.click("#switch"));
        const QString full = test::homePath("Full disk");
        QVERIFY(QDir().mkpath(full));
        QVERIFY(chooseCacheFolder(full));
        QVERIFY(guide.waitFor("text=stays where it was"));
        QVERIFY(guide.waitFor("text=full"));
        QCOMPARE(root(), target);
        QCOMPARE(test::treeOf(target), whole);
        QCOMPARE(QDir(full).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());

        // The move waits: with room again, its own dialog starts it, follows it and says when it is done.
        QVERIFY(limitServiceWrites(RLIM_INFINITY));
        const QJsonObject params{{"source", "homepage"}, {"reason", "fulldisk"}};
        QVERIFY(narvbox.command(
            {"/options=cachemigrate", "/param=" + QJsonDocument(params).toJson(QJsonDocument::Compact).toBase64()}));
        test::RemotePage migrate("cachemove/dist/index.html");
        QVERIFY(migrate.click("#start"));
        QVERIFY(migrate.waitFor("text=Your cloud files are in their new place"));
        QTRY_COMPARE(root(), full);
        QCOMPARE(test::treeOf(full), whole);
        QVERIFY(!QFileInfo::exists(target));
        QVERIFY(migrate.click("#finish"));
        const QStringList warnings = narvbox.warnings();
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));
    }
};

NARVBOX_X11_TEST(CacheJourneysTest)
#include "cache_journeys_test.moc"
