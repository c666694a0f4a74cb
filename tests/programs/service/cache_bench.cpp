/*
 * Measures two costs of the service's cache: how much sizing 100,000 files slows another client's
 * small calls, and how long moving 1 GiB takes compared with a plain copy. Each benchmark writes
 * its files straight into the cache folder before it signs in. Answers and pushes arrive through
 * the event loop, which the waits between and during calls keep running. Results go to
 * test::reportFigure.
 */
#include "platform/cloud/events.h"
#include "platform/os/paths.h"
#include "support/base/files.h"
#include "support/cloud/cloud.h"

#include <QProcess>

namespace {

// Each of these files holds one byte, so the expected size of the cache in bytes equals their
// number.
constexpr int kSizedFiles = 100'000;
constexpr int kSmallCalls = 200;
constexpr int kMovedFiles = 256;
// 256 files of 4 MiB make exactly 1 GiB.
constexpr int kMovedFileSize = 4 * 1024 * 1024;

double millisecondsOf(const std::function<void()>& work)
{
    QElapsedTimer clock;
    clock.start();
    work();
    return clock.nsecsElapsed() / 1e6;
}

/// Milliseconds for each of \a count calls of getStorageInfo, one after the other, a few milliseconds apart, while
/// \a goesOn holds.
QVector<double> smallCalls(
    test::Cloud& cloud, int count, const std::function<bool()>& goesOn = [] { return true; })
{
    QVector<double> times;
    for (int i = 0; i < count && goesOn(); ++i) {
        // The pause is outside the measured time. It also runs the event loop, so an answer to
        // another client can arrive here and change what goesOn returns.
        QTest::qWait(5);
        QEventLoop waiting;
        times << millisecondsOf([&] {
            cloud.proxy().asyncCall("getStorageInfo", {},
                                    {&waiting, [&](bool, const QString&, const KRpcResponse&) { waiting.quit(); }});
            // Returns on any answer, failed or not, so a failed call is timed like the others.
            waiting.exec();
        });
    }
    return times;
}

// Takes its values by copy because it sorts them. The index is cut to a whole number and kept
// within the list: 200 values at 0.95 give index 190, and 5 values give 4.75, so index 4, the
// largest. An empty list gives 0.
double percentile(QVector<double> values, double share)
{
    std::ranges::sort(values);
    return values.isEmpty() ? 0 : values[std::min<qsizetype>(values.size() * share, values.size() - 1)];
}

QString cacheRoot()
{
    return os::paths::dataDir() + "/files";
}

} // namespace

/// The cache of the real service: sizing a large one beside other calls, and moving a large one.
class CacheBench : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { test::Cloud().reset(); }

    void sizingBesideOtherCalls()
    {
        // Spreads the files over 500 folders of 200 each: number 1234 becomes 234/1234.
        for (int i = 0; i < kSizedFiles; ++i)
            test::writeFile(QStringLiteral("%1/%2/%3").arg(cacheRoot()).arg(i % 500).arg(i), "x");
        test::Cloud cloud;
        cloud.signIn();
        // The small calls come from a client of their own, as another window's would.
        KCloudSvrProxy otherProxy;
        test::Cloud other(&otherProxy);
        // Taken before the sizing is asked for, as the baseline for the busy figure.
        const QVector<double> idle = smallCalls(other, kSmallCalls);

        QVector<double> busy;
        const double sizing = millisecondsOf([&] {
            std::optional<qint64> size;
            narv::drel::DrelIpcArg arg;
            arg.method = "getCloudFileCacheSize";
            cloud.proxy().asynCallEx("drelIpcCall", arg,
                                     {&cloud, [&](bool, const QString&, const DrelIpcResult& result) {
                                          size = cloud::entry(result.resultMap, "size").toLongLong();
                                      }});
            // The count is only an upper bound: the calls stop once the callback has set size. A
            // call under way at that moment is still finished, and its time is part of sizing.
            busy = smallCalls(other, 100'000, [&] { return !size; });
            QVERIFY(test::waitFor([&] { return size.has_value(); }, 300'000));
            QCOMPARE(*size, kSizedFiles);
        });
        QVERIFY(busy.size() >= 5);
        test::reportFigure("the size of a cache of 100,000 files", sizing, "ms");
        test::reportFigure("a small call, 95th percentile, idle", percentile(idle, 0.95), "ms");
        test::reportFigure("the same while another client has the cache sized", percentile(busy, 0.95), "ms", 50);
    }

    void movingAGibibyte()
    {
        for (int i = 0; i < kMovedFiles; ++i)
            test::writeFile(QStringLiteral("%1/%2/%3.bin").arg(cacheRoot()).arg(i % 16).arg(i),
                            test::noise(kMovedFileSize, i));
        // Writes the new files out to disk first, so that the copy is not charged for them. The
        // sync inside the measured work makes the copy pay for its own writes.
        QProcess::execute("sync", {});
        const double copying = millisecondsOf([] {
            QProcess::execute("cp", {"-r", cacheRoot(), test::homePath("copy")});
            QProcess::execute("sync", {});
        });
        QDir(test::homePath("copy")).removeRecursively();
        QProcess::execute("sync", {});

        test::Cloud cloud;
        cloud.signIn();
        bool done = false;
        // Connected before the move is asked for, so its end cannot be missed. Once true, done
        // stays true whatever is pushed later.
        connect(
            cloud.events(), &KDrelEventObject::signal_notifyActionsMapDefault, this,
            [&](const QMap<QString, QString>& push) { done = done || push.value("cloudCacheMigrateState") == "1"; });
        const double moving = millisecondsOf([&] {
            QVERIFY(cloud.ask("switchCloudCacheLocation", {{"cachePath", test::homePath("moved")}}).ok);
            QVERIFY(test::waitFor([&] { return done; }, 600'000));
        });
        QCOMPARE(QFileInfo(test::homePath("moved/3/3.bin")).size(), kMovedFileSize);
        test::reportFigure("a move of a cache of 1 GiB", moving, "ms");
        // A ratio to the copy on the same machine, so the disk's own speed largely cancels out: 3
        // s against 2 s gives 1.5.
        test::reportFigure("the same, against cp -r and sync", moving / copying, "x", 1.5);
    }
};

NARVBOX_TEST(CacheBench)
#include "cache_bench.moc"
