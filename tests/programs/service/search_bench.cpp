/*
 * Measures how long searches by name and by content take on a large store, and what reading
 * hostile documents costs in time and memory. The name search fills the database directly while
 * the service is stopped, then times pages through the proxy, alone and beside a second client
 * that keeps searching. The content search uploads generated files and waits for the index before
 * it asks. Checks between the measurements make sure that the searches find something, and the
 * figures go to the test's report.
 */
#include "platform/os/paths.h"
#include "programs/service/store/document_reader.h"
#include "programs/service/store/storage.h"
#include "support/base/documents.h"
#include "support/base/files.h"
#include "support/base/profile.h"
#include "support/cloud/cloud.h"

#include <QElapsedTimer>

using namespace narv::drel;

namespace {

/// Milliseconds of one call of \a method through \a proxy, awaited in an event loop of its own that ends as it comes.
template <typename Result, typename Arg>
double callMs(KCloudSvrProxy& proxy, const QString& method, const Arg& arg, Result* result = nullptr)
{
    // The reply is tied to this loop and ends it. quit() has no effect before exec() runs, so the
    // reply has to be delivered by the event loop and not from within the call.
    QEventLoop waiting;
    QElapsedTimer clock;
    clock.start();
    const cloud::Reply reply(&waiting, [&](bool, const QString&, const Result& answer) {
        if (result)
            *result = answer;
        waiting.quit();
    });
    // String lists and argument structs go through different calls of the proxy. The branch must
    // be chosen at compile time, as the one that does not fit Arg is then never instantiated.
    if constexpr (std::is_same_v<Arg, QStringList>)
        proxy.asyncCall(method, arg, reply);
    else
        proxy.asynCallEx(method, arg, reply);
    waiting.exec();
    return clock.nsecsElapsed() / 1e6;
}

// Takes a copy, because it sorts. With 200 values and a share of 0.95 the index is 190, the 191st
// smallest; a share of 1 would give 200 and is held to 199. There must be at least one value.
double percentile(QVector<double> values, double share)
{
    std::ranges::sort(values);
    return values[std::min<qsizetype>(values.size() * share, values.size() - 1)];
}

// The offset counts items, not pages: with 50 to a page, offset 199,950 is the last page of
// 200,000 matches.
CloudDocSearchArg nameSearch(const QString& text, int offset)
{
    CloudDocSearchArg arg;
    arg.searchName = text.toStdString();
    arg.orderBy = "mtime";
    arg.order = "desc";
    arg.offset = offset;
    arg.count = 50;
    return arg;
}

} // namespace

/// Search of the person's cloud documents by name over 200,000 items, and by content over ten thousand documents.
class SearchBench : public QObject
{
    Q_OBJECT

private slots:
    void nameSearchOverTwoHundredThousandItems()
    {
        constexpr int kItems = 200'000;
        constexpr int kPerFolder = 1000;
        const QStringList words = {"report", "budget", "holiday", "notes",    "invoice",
                                   "photo",  "draft",  "预算",    "会议纪要", "plan"};
        test::Cloud cloud;
        cloud.signIn();
        // Signing in first lets the service set up the account's data; it is then stopped, so that
        // it does not run while the test writes to the storage itself.
        cloud.stop();
        {
            // The surrounding block closes the storage before the next sign-in brings the service
            // back.
            service::Storage storage(os::paths::dataDir());
            // One transaction for the whole fill, as a commit for each of the 200,000 files would
            // take far longer.
            storage.database.transaction([&] {
                service::FileStore::FolderGroups groups(storage.files);
                qint64 folder = 0;
                for (int i = 0; i < kItems; ++i) {
                    // True at 0 already, so the folder is set before its first use; 200 folders
                    // come of it.
                    if (i % kPerFolder == 0)
                        folder =
                            storage.files.createFolder(storage.files.personalRoot(), QStringLiteral("Folder %1").arg(i))
                                .id;
                    // Item 12 becomes "holiday budget 12.txt": its last digit picks the first
                    // word, the digit before that the second. A given word is thus in 19 of each
                    // hundred names, "report" in 38,000.
                    const QString name = QStringLiteral("%1 %2 %3.txt").arg(words[i % 10], words[(i / 10) % 10]).arg(i);
                    storage.files.createFileIn(folder, name, {1, "hash"});
                }
            });
        }
        cloud.signIn();

        // Words that most names hold, some, a few and none, of one, two, three and more letters, at the first page,
        // pages further on and the last.
        struct Search
        {
            QString text;
            int offset;
        };
        // Eight texts at five offsets make 40 searches. For the rarer texts the far offsets lie
        // past the last match: "19999" is in 12 names only, so those pages measure a search that
        // comes back empty.
        QVector<Search> searches;
        for (const char* text : {"txt", "report", "budget 7", "预算", "会议纪要 draft", "7", "19999", "nowhere"}) {
            for (const int offset : {0, 1000, 20'000, 100'000, 199'950})
                searches.append({text, offset});
        }
        KCloudSvrProxy& proxy = cloud.proxy();
        // Also used under load further down, so both figures come from the same 200 calls.
        const auto idle = [&] {
            QVector<double> times;
            for (int i = 0; i < 200; ++i) {
                // Waits in the event loop, so the other client's replies are handled and its next
                // searches sent meanwhile.
                QTest::qWait(5);
                times << callMs<KRpcResponse>(proxy, "getStorageInfo", QStringList());
            }
            return percentile(times, 0.95);
        };
        const double idleMs = idle();

        double slowestMs = 0;
        QString slowest;
        // Three rounds of the 40 searches, of which the single slowest call is kept, not an
        // average.
        for (int round = 0; round < 3; ++round) {
            for (const Search& search : searches) {
                CloudDocSearchResult page;
                const double ms = callMs(proxy, "cloudDocSearch", nameSearch(search.text, search.offset), &page);
                if (ms > slowestMs) {
                    slowestMs = ms;
                    slowest = QStringLiteral("\"%1\" at %2").arg(search.text).arg(search.offset);
                }
            }
        }
        test::reportFigure("name search over 200,000 items, the slowest page (" + slowest + ")", slowestMs, "ms", 50);
        CloudDocSearchResult first;
        callMs(proxy, "cloudDocSearch", nameSearch("report", 0), &first);
        // A full first page shows that the searches timed above really reach the generated names.
        QCOMPARE(first.items.size(), size_t(50));

        // Another client searches page after page, each as soon as the one before came, while this one makes its small
        // calls.
        KCloudSvrProxy greedy;
        int searched = 0;
        int waiting = 0;
        // Cleared to end the chain: the next reply then starts no further search.
        bool searching = true;
        // A std::function, captured by reference, can call itself from the reply. As it uses
        // locals of this test, no reply may be outstanding when they go.
        std::function<void(int)> searchOn = [&](int next) {
            if (!searching)
                return;
            const Search& search = searches[next % searches.size()];
            ++waiting;
            // Sent again only from the reply, so one search at a time is under way. The position
            // is captured by value, since the parameter is gone when the reply comes.
            greedy.asynCallEx("cloudDocSearch", nameSearch(search.text, search.offset),
                              {&greedy, [&, next](bool, const QString&, const CloudDocSearchResult&) {
                                   ++searched;
                                   --waiting;
                                   searchOn(next + 1);
                               }});
        };
        searchOn(0);
        // Makes sure that the chain is running before the small calls are timed.
        QVERIFY(test::waitFor([&] { return searched > 4; }));
        const double busyMs = idle();
        searching = false;
        // Lets the last search come back while the variables that its reply changes still exist.
        QVERIFY(test::waitFor([&] { return waiting == 0; }));
        test::reportFigure("a small call, 95th percentile on an idle service", idleMs, "ms");
        test::reportFigure("the same while another client searches names", busyMs, "ms");
        test::reportFigure("the one against the other", busyMs / idleMs, "x", 3);
        test::reportFigure("name searches meanwhile", searched, "");
        cloud.reset();
    }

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
            // Read while the reader still lives, since it goes at the end of each turn and the
            // peak is asked for by its process id.
            mostKiB = std::max(mostKiB, test::peakMemoryKiB(reader.processId()));
        }
        test::reportFigure("the document reader over hostile files of at most 1 MiB, slowest", mostMs, "ms", 1000);
        test::reportFigure("the same, the most memory that it held", mostKiB / 1024.0, "MiB", 64);
    }

    void contentSearchOverTenThousandDocuments()
    {
        const QStringList words = {"harbour", "budget",  "meeting", "lighthouse",
                                   "invoice", "holiday", "garden",  "river"};
        // A failed check inside leaves only contentSearch, not this function, so nothing that
        // depends on its success may follow the call.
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
            // Steps of 3 through 8 words reach each of them, so a document holds every word five
            // times. The numbers run on from the document's own, modulo 997: 500 is in documents
            // 461 to 500, 1458 to 1497 and so on, 400 in all, which is what the queries find.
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
        // Started once the switch has been accepted, so the figure is the time until the status is
        // seen to be 2.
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
        // An empty page would be quick and worthless as a figure, so each round must find
        // something.
        for (int i = 0; i < kRounds; ++i)
            QVERIFY(!cloud.call<CloudDocContentSearchResult>("cloudDocContentSearch", arg).items.empty());
        // The clock gives whole milliseconds for all 20 rounds; dividing by a double keeps the
        // fraction, so 90 ms are reported as 4.5.
        test::reportFigure("content search over 10,000 documents" + language + ", first page",
                           answering.elapsed() / double(kRounds), "ms", 100);

        // The greediest search that is taken: as many characters as may be, the commonest of the documents, in
        // words that no document holds.
        const QString all = words.join(QString());
        QStringList greedy;
        // Four words of 64 characters make the 256, blanks not counted. Each takes every fifth
        // character of the joined words, beginning one further on than the last: from
        // "harbourbudget…" the first starts "hug", the second "are".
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
        // Checked after the figure is reported, and only for having been accepted, as no match is
        // expected.
        QVERIFY2(answer.ok, answer.message.c_str());
        cloud.reset();
    }
};

NARVBOX_TEST(SearchBench)
#include "search_bench.moc"
