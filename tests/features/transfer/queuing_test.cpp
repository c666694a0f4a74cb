#include "support/base/files.h"
#include "support/base/runner.h"
#include "support/cloud/cloud.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>

/// Many uploads queued one call at a time, as a program that hands over file after file does.
class QueuingTest : public QObject
{
    Q_OBJECT

    static constexpr qint64 kUploads = 300;

    test::Cloud m_cloud;

    static QByteArray contentsOf(int upload) { return QByteArray::number(upload).rightJustified(4096, '.'); }

    /// The number of tasks in the list \a filter, as the transfer page reads it.
    qint64 countOf(int filter)
    {
        const auto answer = m_cloud.ask("getTransFileListInfo", {{"filter", QString::number(filter)}, {"count", "0"}});
        const QByteArray data = QByteArray::fromStdString(answer.resultMap.at("data"));
        return QJsonDocument::fromJson(data).object()["total"].toVariant().toLongLong();
    }

private slots:
    void cleanup() { m_cloud.reset(); }

    void separateCallsQueueQuicklyAndAllFinish()
    {
        m_cloud.signIn();
        // Held back, so that every task is still in the queue when the last one comes, and none moves from one list to
        // the other between the two counts: each file takes longer than the test to go at that speed.
        m_cloud.setSpeedLimit(1);
        for (int i = 0; i < kUploads; ++i)
            test::writeFile(QStringLiteral("one-by-one/%1.txt").arg(i), contentsOf(i));

        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < kUploads; ++i) {
            narv::drel::BatchCopyArg arg;
            arg.dirPath = test::homePath("one-by-one").toStdString();
            arg.params.push_back(QStringLiteral("%1.txt").arg(i).toStdString());
            QVERIFY(m_cloud.call("batchCopy", arg).ok);
        }
        const qint64 queuedMs = clock.elapsed();
        QVERIFY2(queuedMs < 10'000 * test::slowdown(),
                 qPrintable(QStringLiteral("%1 uploads took %2 ms to queue").arg(kUploads).arg(queuedMs)));
        QCOMPARE(countOf(1) + countOf(2), kUploads);

        m_cloud.setSpeedLimit(0);
        QVERIFY(test::waitFor([&] { return countOf(2) == kUploads; }, 60'000));
        QCOMPARE(countOf(1) + countOf(3), qint64(0));
        QCOMPARE(m_cloud.names().size(), int(kUploads));
        QCOMPARE(m_cloud.download(m_cloud.find("299.txt")), contentsOf(299));
    }
};

NARVBOX_TEST(QueuingTest)
#include "queuing_test.moc"
