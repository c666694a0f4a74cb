#include "add_on_engine.h"
#include "home_tree.h"
#include "support/base/runner.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <malloc.h>

namespace {

double msOf(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

/// The local search engine over a home of half a million names, beside the system's own tools on the same tree.
class LocalIndexBench : public QObject
{
    Q_OBJECT

private slots:
    void walkAndSearchAHomeOfHalfAMillionNames()
    {
        QTemporaryDir home;
        test::makeHomeTree(home.path());
        std::ignore = QProcess::execute("sync", {});

        QProcess find;
        const double findMs = msOf([&] {
            find.start("find", {home.path(), "-type", "f", "-printf", "%s %T@ %p\n"});
            find.waitForFinished(-1);
            find.readAll();
        });

        const test::AddOnEngine engine = test::makeAddOnEngine({home.path()});
        QVERIFY(engine);
#ifdef __GLIBC__
        // What the tree's making and reading left free in this process counts for nothing.
        malloc_trim(0);
#endif
        const qint64 before = test::residentBytes();
        QSignalSpy ready(engine.get(), &KEverythingEngineHelper::initialized);
        const double walkMs = msOf([&] {
            engine->initialize(true, "bench", true);
            QVERIFY(ready.wait(600000));
        });
        const double bytesPerName = double(test::residentBytes() - before) / test::kHomeNames;

        test::reportFigure("local search: first walk / find over the same tree", walkMs / findMs, "ratio", 1.5);
        test::reportFigure("local search: index memory per name", bytesPerName, "bytes", 100);

        // Debian's own index of names, over the same tree and for the same words: it reads a database that updatedb
        // made beforehand, where ours stays current as files come and go.
        const QString plocate = QStandardPaths::findExecutable("plocate");
        const QString updatedb = QStandardPaths::findExecutable("updatedb");
        QVERIFY2(!plocate.isEmpty() && !updatedb.isEmpty(), "plocate is missing: ./dev installs it");
        const QString database = home.filePath("names.db");
        // Nothing of the machine's own configuration may leave parts of the tree out.
        QCOMPARE(
            QProcess::execute(updatedb, {"--require-visibility", "0", "--prunepaths", "", "--prunefs", "",
                                         "--prunenames", "", "--database-root", home.path(), "--output", database}),
            0);

        // The two take turns, so that what else the machine does meanwhile weighs on both alike; the middle of five.
        QSignalSpy finished(engine.get(), &KEverythingEngineHelper::searchFinished);
        QSignalSpy page(engine.get(), &KEverythingEngineHelper::getSearchResultsFinished);
        QVector<double> ours;
        QVector<double> theirs;
        for (int round = 0; round < 5; ++round) {
            finished.clear();
            page.clear();
            ours << msOf([&] {
                engine->search("budget notes 4");
                QVERIFY(finished.wait());
                engine->requestResults(0, 50);
                QVERIFY(page.wait());
            });
            QCOMPARE(page.at(0).at(2).value<QList<KSearchResultInfo>>().size(), 50);
            QProcess locate;
            QStringList located;
            theirs << msOf([&] {
                locate.start(plocate,
                             {"--database", database, "--ignore-case", "--limit", "50", "budget", "notes", "4"});
                locate.waitForFinished(-1);
                located = QString::fromUtf8(locate.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
            });
            QCOMPARE(located.size(), 50);
        }
        std::ranges::sort(ours);
        std::ranges::sort(theirs);
        const double firstPageMs = ours[2];
        const double locateMs = theirs[2];
        test::reportFigure("local search: first page of hits after Enter", firstPageMs, "ms", 30);
        test::reportFigure("local search: plocate's first 50 hits for the same words", locateMs, "ms");
        test::reportFigure("local search: first page / plocate's for the same words", firstPageMs / locateMs, "ratio",
                           1.5);
    }
};

NARVBOX_TEST(LocalIndexBench)
#include "local_index_bench.moc"
