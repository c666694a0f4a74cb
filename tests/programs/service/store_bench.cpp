#include "programs/service/store/storage.h"
#include "programs/service/tasks/task_queue.h"
#include "support/base/files.h"
#include "support/cloud/cloud.h"

#include <QProcess>

namespace {

double millisecondsOf(const std::function<void()>& work)
{
    QElapsedTimer clock;
    clock.start();
    work();
    return clock.nsecsElapsed() / 1e6;
}

} // namespace

class StoreBench : public QObject
{
    Q_OBJECT

private slots:
    void manySmallFiles()
    {
        for (int i = 0; i < 10'000; ++i)
            test::writeFile(QStringLiteral("small/%1/%2").arg(i % 100).arg(i), test::noise(4096, i));
        test::Cloud cloud;
        cloud.signIn();
        QProcess::execute("sync", {});

        const double copying = millisecondsOf([] {
            QProcess::execute("cp", {"-r", test::homePath("small"), test::homePath("copy")});
            QProcess::execute("sync", {});
        });
        const double uploading =
            millisecondsOf([&] { cloud.waitForEnd(cloud.startUpload(test::homePath("small")).taskId); });
        QCOMPARE(cloud.usedBytes(), 10'000 * 4096);
        test::reportFigure("upload of 10,000 small files", uploading, "ms");
        test::reportFigure("the same, against cp -r and sync", uploading / copying, "x", 3);
    }

    void callsToTheService()
    {
        constexpr int kCalls = 1000;
        test::Cloud cloud;
        cloud.signIn();
        // The fixture's verbs look for the answer every few milliseconds, which would be measured instead.
        const double sequential = millisecondsOf([&] {
            for (int i = 0; i < kCalls; ++i) {
                QEventLoop waiting;
                cloud.proxy().asyncCall("getStorageInfo", {},
                                        {&waiting, [&](bool, const QString&, const KRpcResponse&) { waiting.quit(); }});
                waiting.exec();
            }
        });
        test::reportFigure("one call to the service and its answer", sequential / kCalls, "ms", 1);

        int answered = 0;
        QObject receiver;
        const double parallel = millisecondsOf([&] {
            for (int i = 0; i < kCalls; ++i)
                cloud.proxy().asyncCall("getStorageInfo", {},
                                        {&receiver, [&](bool, const QString&, const KRpcResponse&) { ++answered; }});
            QVERIFY(test::waitFor([&] { return answered == kCalls; }));
        });
        test::reportFigure("1,000 calls at once, until the last answer", parallel, "ms");
    }

    void longLists()
    {
        using namespace service;
        Storage storage(test::homePath("lists"));
        TaskQueue queue(storage);
        const Item root = storage.files.personalRoot();
        queue.add(QVector(100'000, uploadTask("/nowhere", root, "name")));
        storage.database.transaction([&] {
            for (int i = 0; i < 20'000; ++i)
                storage.files.createFile(root, QString::number(i), {1, "hash"});
        });

        for (const int offset : {0, 99'950}) {
            test::reportFigure(QStringLiteral("50 of 100,000 tasks from %1, with totals").arg(offset),
                               millisecondsOf([&] {
                                   queue.page(0, TaskFilter::Active, offset, 50);
                                   queue.totals(0);
                               }),
                               "ms");
        }
        test::reportFigure("reading a folder of 20,000 items", millisecondsOf([&] { storage.files.children(root.id); }),
                           "ms");
    }
};

NARVBOX_TEST(StoreBench)
#include "store_bench.moc"
