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
        const QStringList words = {"harbour", "budget",  "meeting", "lighthouse",
                                   "invoice", "holiday", "garden",  "river"};
        contentSearch("docs", words, " ", "lighthouse 500", {});
    }

    void contentSearchOverTenThousandChineseDocuments()
    {
        // Clauses without blanks, as the language is written, in which the dictionary joins some words to others.
        const QStringList words = {"年度财政预算", "会议纪要", "项目报告", "合同审核",
                                   "市场部门",     "客户数据", "销售计划", "批准"};
        contentSearch("文档", words, "，", "预算 500", " in Chinese");
    }

private:
    /// Ten thousand documents of 40 of \a words each, with numbers between them, searched for \a query.
    static void contentSearch(const QString& folder, const QStringList& words, const QString& separator,
                              const QString& query, const QString& language)
    {
        constexpr int kDocuments = 10'000;
        for (int i = 0; i < kDocuments; ++i) {
            QString text;
            for (int w = 0; w < 40; ++w)
                text += words[(i * 7 + w * 3) % 8] + separator + QString::number((i + w) % 997) + separator;
            test::writeFile(QStringLiteral("%1/%2/note %3.txt").arg(folder).arg(i % 100).arg(i), text.toUtf8());
        }
        test::Cloud cloud;
        cloud.signIn();
        cloud.waitForEnd(cloud.startUpload(test::homePath(folder)).taskId);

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
        test::reportFigure("content index of 10,000 documents" + language + ", built", building.elapsed(), "ms");

        CloudDocContentSearchArg arg;
        arg.searchName = query.toStdString();
        arg.count = 50;
        arg.highlight_len = 40;
        arg.search_file_content = true;
        constexpr int kRounds = 20;
        QElapsedTimer answering;
        answering.start();
        for (int i = 0; i < kRounds; ++i)
            QVERIFY(!cloud.call<CloudDocContentSearchResult>("cloudDocContentSearch", arg).items.empty());
        test::reportFigure("content search over 10,000 documents" + language + ", first page",
                           answering.elapsed() / double(kRounds), "ms", 100);

        // The greediest search that is taken: as many characters as may be, the commonest of the documents, in
        // words that no document holds.
        const QString all = words.join(QString());
        QStringList greedy;
        for (int w = 0; w < 4; ++w) {
            QString word;
            for (int c = 0; word.size() < 64; ++c)
                word += all[(w + c * 5) % all.size()];
            greedy << word;
        }
        arg.searchName = greedy.join(' ').toStdString();
        answering.restart();
        const auto answer = cloud.call<CloudDocContentSearchResult>("cloudDocContentSearch", arg);
        test::reportFigure("the same, the greediest search that is taken (256 characters)", answering.elapsed(), "ms");
        QVERIFY2(answer.ok, answer.message.c_str());
        cloud.reset();
    }
};

NARVBOX_TEST(SearchBench)
#include "search_bench.moc"
