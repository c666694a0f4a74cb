#include "platform/os/paths.h"
#include "platform/runtime/name_match.h"
#include "programs/service/store/name_memory.h"
#include "programs/service/store/name_search.h"
#include "programs/service/store/storage.h"
#include "support/base/documents.h"
#include "support/base/odd_names.h"
#include "support/base/profile.h"
#include "support/base/runner.h"
#include "support/cloud/cloud.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

using namespace narv::drel;

/// The service's search of the person's cloud documents: by name, by company group and by content.
class SearchTest : public QObject
{
    Q_OBJECT

    test::Cloud m_cloud;

    test::Answer<CloudDocSearchResult> byName(const QString& text, int offset = 0, int count = 50)
    {
        CloudDocSearchArg arg;
        arg.searchName = text.toStdString();
        arg.orderBy = "mtime";
        arg.order = "desc";
        arg.offset = offset;
        arg.count = count;
        return m_cloud.call<CloudDocSearchResult>("cloudDocSearch", arg);
    }

    test::Answer<CloudDocContentSearchResult> byContent(const QString& text)
    {
        CloudDocContentSearchArg arg;
        arg.searchName = text.toStdString();
        arg.offset = 0;
        arg.count = 50;
        arg.search_file_name = false;
        arg.search_file_content = true;
        arg.highlight_len = 40;
        return m_cloud.call<CloudDocContentSearchResult>("cloudDocContentSearch", arg);
    }

    int contentStatus()
    {
        return m_cloud.call<GetContentSearchStatusResult>("getContentSearchStatus", GetContentSearchStatusArg()).status;
    }

    test::Answer<ChangeContentSearchStatusResult> switchContent(int status)
    {
        ChangeContentSearchStatusArg arg;
        arg.status = status;
        return m_cloud.call<ChangeContentSearchStatusResult>("changeContentSearchStatus", arg);
    }

    static QSet<QString> nameSet(const std::vector<CloudDocSearchItem>& items)
    {
        const QStringList found = names(items);
        return {found.begin(), found.end()};
    }

    static QStringList names(const std::vector<CloudDocSearchItem>& items)
    {
        QStringList found;
        for (const CloudDocSearchItem& item : items)
            found << QString::fromStdString(item.fileName);
        return found;
    }

    /// The name search as a person got it from a reading of every name: the live items but the groups' roots, newest
    /// first and by id within a second, whose names hold each word of the text, as white space parts it, in any letter
    /// case; their ids.
    static QStringList scanOfEveryName(const QString& text)
    {
        const QStringList words = text.simplified().split(' ', Qt::SkipEmptyParts);
        service::Database store(os::paths::dataDir() + "/store/metadata.sqlite", service::Database::Use::Read);
        QStringList ids;
        for (const auto& [id, name] : store.rows(
                 "SELECT id, name FROM items WHERE removed = 0 AND parent_id <> 0 ORDER BY modified DESC, id DESC", {},
                 [](const service::Database::Row& row) {
                     return std::pair(row.value(0).toLongLong(), row.value(1).toString());
                 })) {
            if (!words.isEmpty() && std::ranges::all_of(words, [&](const QString& word) {
                    return name.contains(word, Qt::CaseInsensitive);
                }))
                ids << QString::number(id);
        }
        return ids;
    }

    /// The ids of every page of \a pageSize that the service gives, one after the other.
    QStringList pagesOf(const QString& text, int pageSize)
    {
        QStringList ids;
        for (int offset = 0;; offset += pageSize) {
            const auto page = byName(text, offset, pageSize);
            if (!page.ok)
                return {"refused"};
            for (const CloudDocSearchItem& item : page.items)
                ids << QString::fromStdString(item.fileId);
            if (int(page.items.size()) < pageSize)
                return ids;
        }
    }

private slots:
    void cleanup() { m_cloud.reset(); }

    void findsNamesHoldingEveryWordNewestFirstInPages()
    {
        const auto folder = m_cloud.createFolder("Reports");
        m_cloud.upload("annual report 2024.txt", "a", folder);
        m_cloud.upload("Report draft.docx", "b");
        m_cloud.upload("notes.txt", "c");
        QTest::qSleep(1100); // Seconds tell the newest apart.
        m_cloud.upload("report final.txt", "d");

        const auto all = byName("REPORT");
        QVERIFY(all.ok);
        QCOMPARE(names(all.items).value(0), "report final.txt");
        QCOMPARE(nameSet(all.items),
                 QSet<QString>({"Reports", "annual report 2024.txt", "Report draft.docx", "report final.txt"}));

        // Each word anywhere in the name; the name with its hits marked is the highlight.
        const auto two = byName(" annual  2024 ");
        QCOMPARE(names(two.items), QStringList{"annual report 2024.txt"});
        // The folder as the cloud drive names it, from the top of the person's documents.
        QVERIFY(QString::fromStdString(two.items[0].path).endsWith("/Reports"));
        QCOMPARE(two.items[0].highlights, std::vector<std::string>{"<em>annual</em> report <em>2024</em>.txt"});
        QCOMPARE(byName("Reports").items[0].type, "folder");

        // Pages follow one another without overlap.
        const QStringList first = names(byName("report", 0, 2).items);
        const QStringList rest = names(byName("report", 2, 50).items);
        QCOMPARE(first.size(), 2);
        QCOMPARE(first + rest, names(all.items));
        QVERIFY(byName("   ").items.empty());
        QVERIFY(!byName("report", -1).ok);

        // Removed items are not found.
        m_cloud.remove(m_cloud.find("notes.txt"));
        QVERIFY(byName("notes").items.empty());
    }

    void findsByNameWhatAReadingOfEveryNameFinds()
    {
        m_cloud.signIn();
        m_cloud.stop();
        {
            // Names of every kind of letter, in folders that are renamed, moved and removed, with new versions.
            service::Storage storage(os::paths::dataDir());
            service::FileStore& files = storage.files;
            const service::Item root = files.personalRoot();
            const service::Item reports = files.createFolder(root, "Reports ÄÖÜ");
            const service::Item old = files.createFolder(reports, "old");
            const QStringList names = test::oddNames();
            QVector<service::Item> made;
            for (qsizetype i = 0; i < names.size(); ++i)
                made << files.createFile(i % 3 == 0 ? root : i % 3 == 1 ? reports : old, names[i], {1, "hash"});
            files.rename(made[1], "ärger-übung renamed.TXT");
            files.move(made[4], root);
            files.remove(made[5]);
            files.rename(old, "older 预算");
            QTest::qSleep(1100); // A second apart: newer versions come first.
            files.addVersion(made[10], {2, "other"});
            files.addVersion(made[0], {2, "other"});
            files.removeCompletely(made[7]);
            files.copy(reports, root);
            files.createFile(root, "Ärger later.txt", {1, "hash"});
        }
        m_cloud.signIn();

        const QStringList queries =
            test::oddNameWords() + QStringList{"report", "äöü old", "older", "copy", "renamed", "空白\u3000全角"};
        const auto check = [&] {
            for (const QString& query : queries) {
                const QStringList expected = scanOfEveryName(query);
                const QStringList found = pagesOf(query, 500);
                QVERIFY2(found == expected, qPrintable(query + ": " + found.join(',') + " for " + expected.join(',')));
                // Pages of three follow one another as the whole does.
                QCOMPARE(pagesOf(query, 3), expected);
            }
        };
        check();
        QVERIFY(!scanOfEveryName("txt").isEmpty());

        // An index that is missing is made again at the start.
        m_cloud.stop();
        {
            service::Database store(os::paths::dataDir() + "/store/metadata.sqlite");
            store.run("DROP TABLE name_index");
        }
        m_cloud.signIn();
        check();
    }

    void theCopyOfTheNamesInMemoryFindsWhatTheStoreFinds()
    {
        const QTemporaryDir folder;
        service::Storage storage(folder.path());
        service::FileStore& files = storage.files;
        const service::Item root = files.personalRoot();
        QVector<service::Item> made;
        for (int round = 0; round < 3; ++round) {
            const service::Item under = files.createFolder(root, QStringLiteral("Folder %1 预算").arg(round));
            for (const QString& name : test::oddNames())
                made << files.createFile(round == 1 ? root : under, name, {1, "hash"});
        }
        service::names::InMemory copy(storage.database);
        QVERIFY(test::waitFor([&] { return copy.isCurrent(); }));

        service::Database reader(storage.database.path(), service::Database::Use::Read);
        const auto ids = [](const QVector<service::Item>& items) {
            QList<qint64> found;
            for (const service::Item& item : items)
                found << item.id;
            return found;
        };
        // The page from the copy, when a reader's snapshot holds its names, and the page that the store gives itself.
        const auto pages = [&](const QString& text, int offset, int count) {
            const qzr::NameMatch match(text);
            std::pair<std::optional<QList<qint64>>, QList<qint64>> found;
            const service::names::InMemory::Mark mark = copy.mark();
            reader.snapshot([&] {
                if (copy.page(mark, match, 0, 1))
                    found.first = ids(service::names::search(reader, match, offset, count, &copy, mark));
                found.second = ids(service::names::search(reader, match, offset, count));
            });
            return found;
        };
        const auto check = [&] {
            for (const QString& text :
                 test::oddNameWords() + QStringList{"folder 预算", "txt", "nowhere", "空白\u3000全角"}) {
                for (const auto& [offset, count] : {std::pair(0, 500), {0, 3}, {2, 3}, {5, 1}, {400, 50}}) {
                    const auto [fromCopy, fromStore] = pages(text, offset, count);
                    if (text.trimmed().isEmpty())
                        continue;
                    QVERIFY2(fromCopy, qPrintable(text));
                    QVERIFY2(*fromCopy == fromStore, qPrintable(QStringLiteral("%1 at %2").arg(text).arg(offset)));
                }
            }
        };
        check();
        QVERIFY(!pages("txt", 0, 500).second.isEmpty());

        // A change leaves the copy behind at once: the store answers until the names have been still for a moment,
        // and a reader's snapshot taken before the change is not taken for one after it.
        const service::names::InMemory::Mark before = copy.mark();
        files.rename(made[0], "renamed nowhere.txt");
        files.remove(made[1]);
        QVERIFY(!copy.isCurrent());
        const auto behind = pages("nowhere", 0, 50);
        QCOMPARE(behind.first, std::nullopt);
        QCOMPARE(behind.second, QList<qint64>{made[0].id});
        QVERIFY(test::waitFor([&] { return copy.isCurrent(); }));
        QCOMPARE(copy.page(before, qzr::NameMatch(QStringLiteral("txt")), 0, 1), std::nullopt);
        check();
        QCOMPARE(pages("nowhere", 0, 50).first, QList<qint64>{made[0].id});
    }

    void searchesTheTeamFoldersOfTheCompanyOnly()
    {
        const auto groups = [&](const QStringList& arg) {
            const auto answer = m_cloud.call<KRpcResponse>("companyGroupSearch", arg);
            return QJsonDocument::fromJson(answer.value("groupInfos").toUtf8()).object();
        };
        // A personal account has no company groups.
        QCOMPARE(groups({"team", "77", "0", "0"})["groups"].toArray().size(), 0);

        m_cloud.setAccount({{"companyId", "77"}});
        QVERIFY(m_cloud.ask("createLinkFolder", {{"name", "Design team"}}).ok);
        const QJsonObject found = groups({"TEAM", "77", "0", "0"});
        QCOMPARE(found["total"].toInt(), 1);
        QCOMPARE(found["groups"].toArray()[0].toObject()["name"].toString(), "Design team");
        QCOMPARE(groups({"team", "78", "0", "0"})["total"].toInt(), 0);
    }

    void contentSearchIndexesDocumentsInTheBackgroundAndFollowsTheirChanges()
    {
        m_cloud.upload("minutes.docx", test::docx("The budget for the lighthouse was approved"));
        m_cloud.upload("plain.txt", "Our lighthouse keeper writes <b>notes</b> daily");
        m_cloud.upload("photo.png", "lighthouse");
        QCOMPARE(contentStatus(), 0);
        QVERIFY(!byContent("lighthouse").ok);

        const auto switched = switchContent(1);
        QVERIFY(switched.ok);
        QVERIFY(switched.status == 1 || switched.status == 2);
        QVERIFY(test::waitFor([&] { return contentStatus() == 2; }));

        const auto hits = byContent("LIGHTHOUSE");
        QVERIFY2(hits.ok, hits.message.c_str());
        QCOMPARE(nameSet(hits.items), QSet<QString>({"minutes.docx", "plain.txt"}));
        for (const CloudDocSearchItem& item : hits.items)
            QVERIFY2(QString::fromStdString(item.highlights.at(0)).contains("<em>lighthouse</em>"),
                     item.highlights.at(0).c_str());
        QCOMPARE(names(byContent("budget approved").items), QStringList{"minutes.docx"});
        // Characters of the query syntax are only words.
        QVERIFY(byContent("\"budget OR").ok);

        // A new file is found once it is read; a removed one no longer.
        m_cloud.upload("later.txt", "the lighthouse again");
        QVERIFY(test::waitFor([&] { return names(byContent("again").items) == QStringList{"later.txt"}; }));
        m_cloud.remove(m_cloud.find("plain.txt"));
        QVERIFY(!names(byContent("lighthouse").items).contains("plain.txt"));
        // A new version replaces the old text.
        m_cloud.upload("later.txt", "nothing here");
        QVERIFY(test::waitFor([&] { return byContent("again").items.empty(); }));

        // The index survives a restart, and goes when content search is switched off.
        m_cloud.stop();
        QCOMPARE(contentStatus(), 2);
        QCOMPARE(names(byContent("budget").items), QStringList{"minutes.docx"});
        QCOMPARE(switchContent(0).status, 0);
        QVERIFY(!byContent("budget").ok);
    }

    void contentSearchFindsAWordInsideLongerTextsInEveryLanguage()
    {
        m_cloud.upload("zh.txt", "本年度财政预算已经批准，请各部门按时提交报告。");
        m_cloud.upload("zh-hant.docx", test::docx("本年度的預算報告已經完成"));
        m_cloud.upload("ja.txt", "会議の予算を確認してください。");
        m_cloud.upload("th.txt", "การประชุมงบประมาณประจำปีของบริษัท");
        m_cloud.upload("ko.txt", "올해 예산을 확인하세요");
        m_cloud.upload("en.txt", "The lighthouse budget was approved, and the Café too");
        m_cloud.upload("ru.txt", "Бюджет маяка утверждён");
        QVERIFY(switchContent(1).ok);
        QVERIFY(test::waitFor([&] { return contentStatus() == 2; }));

        const QList<std::pair<QString, QStringList>> cases = {
            // A word that the dictionary joins with its neighbours, and words across the dictionary's words.
            {"预算", {"zh.txt"}},
            {"年度", {"zh-hant.docx", "zh.txt"}},
            {"财政预算", {"zh.txt"}},
            {"提交报告", {"zh.txt"}},
            {"预算 报告", {"zh.txt"}},
            {"預算", {"zh-hant.docx"}},
            {"算已", {"zh.txt"}},
            {"予算", {"ja.txt"}},
            {"ください", {"ja.txt"}},
            {"งบประมาณ", {"th.txt"}},
            {"ประชุม", {"th.txt"}},
            {"예산", {"ko.txt"}},
            // Latin words as before: whole words, in any letter case, without their accents.
            {"BUDGET", {"en.txt"}},
            {"lighthouse budget", {"en.txt"}},
            {"light", {}},
            {"cafe", {"en.txt"}},
            {"БЮДЖЕТ", {"ru.txt"}},
            {"年度预算", {}},
        };
        for (const auto& [query, expected] : cases) {
            const auto hits = byContent(query);
            QVERIFY2(hits.ok, qPrintable(query));
            QStringList found = names(hits.items);
            found.sort();
            QVERIFY2(found == expected, qPrintable(query + ": " + found.join(", ")));
        }
        // The hit is marked where the word stands, whole.
        const QString snippet = QString::fromStdString(byContent("预算").items.at(0).highlights.at(0));
        QVERIFY2(snippet.contains("财政<em>预算</em>已经"), qPrintable(snippet));
    }

    void aGreedyContentSearchIsBoundedAndHoldsUpNoOtherCall()
    {
        for (int i = 0; i < 200; ++i)
            m_cloud.upload(QStringLiteral("note %1.txt").arg(i),
                           QStringLiteral("the budget of week %1, the budget again and budget %1").arg(i).toUtf8());
        QVERIFY(switchContent(1).ok);
        QVERIFY(test::waitFor([&] { return contentStatus() == 2; }));
        const QStringList once = names(byContent("budget").items);
        QCOMPARE(once.size(), 50);

        // Another client asks for the same word a thousand times over, then for a thousand words.
        KCloudSvrProxy greedy;
        QStringList answers;
        const auto ask = [&](const QString& text) {
            CloudDocContentSearchArg arg;
            arg.searchName = text.toStdString();
            arg.count = 50;
            arg.search_file_content = true;
            arg.highlight_len = 40;
            greedy.asynCallEx("cloudDocContentSearch", arg,
                              {&greedy, [&](bool ok, const QString&, const CloudDocContentSearchResult& result) {
                                   QStringList found;
                                   for (const CloudDocSearchItem& item : result.items)
                                       found << QString::fromStdString(item.fileName);
                                   answers << (ok ? found.join(',') : "refused");
                               }});
        };
        QStringList thousand;
        for (int i = 0; i < 1000; ++i)
            thousand << "word" + QString::number(i);
        ask("budget");
        QVERIFY(test::waitFor([&] { return answers.size() == 1; }));
        answers.clear();
        ask(QStringLiteral("budget ").repeated(1000));
        ask(thousand.join(' '));
        // Meanwhile everyone else is answered at once.
        QTest::qWait(100);
        QElapsedTimer time;
        time.start();
        QCOMPARE(contentStatus(), 2);
        QVERIFY2(time.elapsed() < 1000 * test::slowdown(), qPrintable(QString::number(time.elapsed())));
        QVERIFY(test::waitFor([&] { return answers.size() == 2; }, 5000));
        // Answered as they are done, in any order.
        answers.sort();
        QCOMPARE(answers, QStringList({once.join(','), "refused"}));
    }

    void contentSearchReadsHostileDocumentsApartAndPassesOverThem()
    {
        QStringList readable = {"minutes.docx"};
        for (const test::HostileDocument& document : test::hostileDocuments()) {
            m_cloud.upload(document.name, document.bytes);
            if (!document.word.isEmpty())
                readable << document.name;
        }
        m_cloud.upload("minutes.docx", test::docx("The ledger of the lighthouse"));
        const QList<qint64> service = test::processes("narvbox-service");
        QCOMPARE(service.size(), 1);

        QVERIFY(switchContent(1).ok);
        QVERIFY(test::waitFor([&] { return contentStatus() == 2; }));
        // The service read none of them itself, and its reading processes are gone; what the documents hold within
        // bounds is found.
        QVERIFY(test::processes("narvbox-service").contains(service.first()));
        QVERIFY(test::waitFor([] { return test::processes("--read-documents").isEmpty(); }));
        QStringList found = names(byContent("ledger").items);
        found.sort();
        readable.sort();
        QCOMPARE(found, readable);

        // The index is complete: a new start reads nothing again.
        m_cloud.stop();
        QCOMPARE(contentStatus(), 2);
        m_cloud.upload("later.txt", "another ledger");
        QVERIFY(test::waitFor([&] { return nameSet(byContent("ledger").items).contains("later.txt"); }));
    }
};

NARVBOX_TEST(SearchTest)
#include "search_test.moc"
