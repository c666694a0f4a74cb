#include "platform/cloud/sync_task.h"
#include "support/base/files.h"
#include "support/cloud/cloud.h"

#include <QElapsedTimer>

#include <algorithm>

using namespace cloud::syncTask;

namespace {

constexpr int kFew = 100;
constexpr int kMany = 10'000;
/// The rows that the sync assistant's window shows at first, and a few more.
constexpr int kFirstRows = 50;
constexpr int kRounds = 21;

} // namespace

/// The sync assistant's first rows as the real service gives them: a page of ids, their records and the summary.
class SyncAssistantBench : public QObject
{
    Q_OBJECT

    test::Cloud m_cloud;

    /// Queues the files from..to-1 of the folder "many" as uploads of their own, and waits until they are stored.
    void addTasks(int from, int to)
    {
        narv::drel::BatchCopyArg arg;
        arg.dirPath = test::homePath("many").toStdString();
        for (int i = from; i < to; ++i)
            arg.params.push_back(std::to_string(i));
        QVERIFY(m_cloud.call("batchCopy", arg).ok);
        QVERIFY(test::waitFor(
            [&] {
                const auto figures = cloud::toQt(m_cloud.ask("syncAssistantGetTotalStatus").resultMap);
                return figures.value(summaryField::totalCount) == QString::number(to)
                       && figures.value(summaryField::syncingCount) == "0";
            },
            600'000));
    }

    /// The median of several rounds, in milliseconds.
    double rowsFrom(int begin)
    {
        QVector<double> rounds;
        for (int round = 0; round < kRounds; ++round) {
            QElapsedTimer clock;
            clock.start();
            const auto page =
                m_cloud.ask("syncAssistantGetTaskIdList", {{"parentTaskId", "0"},
                                                           {"beginOffset", QString::number(begin)},
                                                           {"endOffset", QString::number(begin + kFirstRows - 1)},
                                                           {"filter", QString::number(int(SyncListFilter::All))}});
            QStringList ids;
            for (const std::string& id : page.resultList)
                ids << QString::fromStdString(id);
            const auto records = m_cloud.ask("syncAssistantGetTaskInfo", {{"taskIdList", joinIds(ids)}});
            const auto summary = m_cloud.ask("syncAssistantGetTotalStatus");
            rounds << clock.nsecsElapsed() / 1e6;
            if (!page.ok || !records.ok || !summary.ok || ids.size() != kFirstRows)
                QTest::qFail("A page of the sync assistant was not answered whole.", __FILE__, __LINE__);
        }
        std::sort(rounds.begin(), rounds.end());
        return rounds[kRounds / 2];
    }

private slots:
    void firstRowsOfTenThousandTasks()
    {
        for (int i = 0; i < kMany; ++i)
            test::writeFile(QStringLiteral("many/%1").arg(i), QByteArray::number(i));
        m_cloud.signIn();

        addTasks(0, kFew);
        const double few = rowsFrom(0);
        addTasks(kFew, kMany);
        const double many = rowsFrom(0);
        const double last = rowsFrom(kMany - kFirstRows);

        test::reportFigure("sync assistant: first rows, records and summary of 100 tasks", few, "ms");
        test::reportFigure("the same of 10,000 tasks", many, "ms");
        test::reportFigure("10,000 tasks against 100", many / few, "x", 1.5);
        test::reportFigure("the last rows of 10,000 tasks, against the first", last / many, "x");
        m_cloud.reset();
    }
};

NARVBOX_TEST(SyncAssistantBench)
#include "sync_assistant_bench.moc"
