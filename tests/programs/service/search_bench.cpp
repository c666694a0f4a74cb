#include "programs/service/store/document_reader.h"
#include "support/base/documents.h"
#include "support/base/files.h"
#include "support/base/profile.h"
#include "support/cloud/cloud.h"

#include <QElapsedTimer>

using namespace narv::drel;

/// Content search over ten thousand indexed documents.
class SearchBench : public QObject
{
    Q_OBJECT

private slots:
    void documentReaderOverHostileDocuments()
    {
        double mostMs = 0;
        qint64 mostKiB = 0;
        for (const test::HostileDocument& document : test::hostileDocuments()) {
            const QString path = test::writeFile("documents/" + document.name, document.bytes);
            // A process of its own for each document, whose peak is then that document's.
            service::DocumentReader reader;
            QElapsedTimer time;
            time.start();
            QVERIFY(reader.read(path, document.name));
            mostMs = std::max(mostMs, time.nsecsElapsed() / 1e6);
            mostKiB = std::max(mostKiB, test::peakMemoryKiB(reader.processId()));
        }
        test::reportFigure("the document reader over hostile files of at most 1 MiB, slowest", mostMs, "ms", 1000);
        test::reportFigure("the same, the most memory that it held", mostKiB / 1024.0, "MiB", 64);
    }

    void contentSearchOverTenThousandDocuments()
    {
        constexpr int kDocuments = 10'000;
        const char* words[] = {"harbour", "budget", "meeting", "lighthouse", "invoice", "holiday", "garden", "river"};
        for (int i = 0; i < kDocuments; ++i) {
            QString text;
            for (int w = 0; w < 40; ++w)
                text += QString(words[(i * 7 + w * 3) % 8]) + ' ' + QString::number((i + w) % 997) + ' ';
            test::writeFile(QStringLiteral("docs/%1/note %2.txt").arg(i % 100).arg(i), text.toUtf8());
        }
        test::Cloud cloud;
        cloud.signIn();
        cloud.waitForEnd(cloud.startUpload(test::homePath("docs")).taskId);

        ChangeContentSearchStatusArg on;
        on.status = 1;
        QVERIFY(cloud.call<ChangeContentSearchStatusResult>("changeContentSearchStatus", on).ok);
        QElapsedTimer building;
        building.start();
        QVERIFY(test::waitFor(
            [&] {
                return cloud.call<GetContentSearchStatusResult>("getContentSearchStatus", GetContentSearchStatusArg())
                           .status
                       == 2;
            },
            600000));
        test::reportFigure("content index of 10,000 documents, built", building.elapsed(), "ms");

        CloudDocContentSearchArg arg;
        arg.searchName = "lighthouse 500";
        arg.count = 50;
        arg.highlight_len = 40;
        arg.search_file_content = true;
        constexpr int kRounds = 20;
        QElapsedTimer answering;
        answering.start();
        for (int i = 0; i < kRounds; ++i)
            QVERIFY(!cloud.call<CloudDocContentSearchResult>("cloudDocContentSearch", arg).items.empty());
        test::reportFigure("content search over 10,000 documents, first page", answering.elapsed() / double(kRounds),
                           "ms", 100);
    }
};

NARVBOX_TEST(SearchBench)
#include "search_bench.moc"
