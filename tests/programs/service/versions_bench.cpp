#include "platform/os/paths.h"
#include "programs/service/store/storage.h"
#include "support/base/files.h"
#include "support/cloud/cloud.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>

#include <algorithm>
#include <cmath>

using narv::drel::CloudItem;

namespace {

double millisecondsOf(const std::function<void()>& work)
{
    QElapsedTimer clock;
    clock.start();
    work();
    return clock.nsecsElapsed() / 1e6;
}

cloud::TextMap fileEntries(const CloudItem& file)
{
    return {{"fileId", QString::fromStdString(file.id)}, {"groupId", QString::fromStdString(file.groupId)}};
}

} // namespace

/// How the versions of a file scale: a long history lists about as fast as a short one, and recovering a large
/// version costs about what copying it does.
class VersionsBench : public QObject
{
    Q_OBJECT

private slots:
    void aLongHistoryListsAsFastAsAShortOne()
    {
        test::Cloud cloud;
        cloud.signIn();
        const CloudItem shortHistory = cloud.upload("short.txt", "0");
        const CloudItem longHistory = cloud.upload("long.txt", "0");
        cloud.stop();
        {
            // Versions of the same bytes cost no contents, so a store that the service is not running on makes them.
            service::Storage storage(os::paths::dataDir());
            storage.database.transaction([&] {
                for (const auto& [file, count] : {std::pair{shortHistory, 9}, std::pair{longHistory, 999}}) {
                    service::Item item = storage.files.file(std::stoll(file.id));
                    for (int i = 0; i < count; ++i)
                        item = storage.files.addVersion(item, {item.size, QString("%1").arg(i, 64, 10, QChar('0'))});
                }
            });
        }

        // What the history's page asks for first: the newest page of versions, 25 of them. A reply is awaited in an
        // event loop of its own, which ends as it comes, so that no polling interval is measured; the two files take
        // turns, so that what else the machine does meanwhile weighs on both alike.
        const auto answerTime = [&](const CloudItem& file, const QString& count) {
            narv::drel::DrelIpcArg arg;
            arg.method = "listVersions";
            arg.argMap = cloud::toStd(fileEntries(file));
            arg.argMap["offset"] = "0";
            arg.argMap["count"] = count.toStdString();
            QEventLoop loop;
            QObject receiver;
            bool ok = false;
            QElapsedTimer clock;
            clock.start();
            cloud.proxy().asynCallEx("drelIpcCall", arg,
                                     cloud::Reply(&receiver, [&](bool done, const QString&, const DrelIpcResult& r) {
                                         ok = done && r.state == ResultState::Ok;
                                         loop.quit();
                                     }));
            loop.exec();
            return ok ? clock.nsecsElapsed() / 1e6 : std::nan("");
        };
        const auto median = [](QVector<double> times) {
            std::sort(times.begin(), times.end());
            return times.at(times.size() / 2);
        };
        constexpr int kRounds = 301;
        const QString pageSize = "25";
        QVector<double> shortTimes, longTimes, wholeTimes;
        for (int i = 0; i < kRounds; ++i) {
            shortTimes << answerTime(shortHistory, pageSize);
            longTimes << answerTime(longHistory, pageSize);
            if (i % 10 == 0)
                wholeTimes << answerTime(longHistory, "");
        }
        for (const QVector<double>* times : {&shortTimes, &longTimes, &wholeTimes})
            QVERIFY(std::ranges::none_of(*times, [](double time) { return std::isnan(time); }));
        const double shortList = median(shortTimes);
        test::reportFigure("listing 10 versions", shortList, "ms");
        test::reportFigure("listing 1,000 versions, against 10", median(longTimes) / shortList, "x", 1.5);
        test::reportFigure("listing all 1,000 versions in one answer", median(wholeTimes), "ms");
    }

    void recoveringALargeVersionCostsAboutACopy()
    {
        constexpr qint64 kSize = 1LL << 30;
        test::Cloud cloud;
        cloud.signIn();
        const QString source = test::homePath("large.bin");
        QFile large(source);
        QVERIFY(large.open(QIODevice::WriteOnly));
        const QByteArray block = test::noise(1 << 20);
        for (qint64 written = 0; written < kSize; written += block.size())
            large.write(block);
        large.close();
        CloudItem file = cloud.upload("large.bin", "small first");
        QVERIFY(cloud
                    .ask("historyVersionUploadNewFile",
                         {{"fileId", QString::fromStdString(file.id)}, {"newFilePath", source}})
                    .ok);
        cloud.open(file);
        QProcess::execute("sync", {});

        const double copying = millisecondsOf([&] {
            QProcess::execute("cp", {source, test::homePath("copy.bin")});
            QProcess::execute("sync", {});
        });
        QFile::remove(test::homePath("copy.bin"));
        // Back to the small version, then to the large one again, which the local copy takes in whole.
        QVERIFY(
            cloud.ask("historyVersionRecover", {{"fileId", QString::fromStdString(file.id)}, {"historyId", "1"}}).ok);
        const double recovering = millisecondsOf([&] {
            QVERIFY(
                cloud.ask("historyVersionRecover", {{"fileId", QString::fromStdString(file.id)}, {"historyId", "2"}})
                    .ok);
        });
        test::reportFigure("recovering a version of 1 GiB", recovering, "ms");
        test::reportFigure("the same, against cp and sync", recovering / copying, "x", 2);
    }
};

NARVBOX_TEST(VersionsBench)
#include "versions_bench.moc"
