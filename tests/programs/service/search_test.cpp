#include "support/base/documents.h"
#include "support/base/profile.h"
#include "support/base/runner.h"
#include "support/cloud/cloud.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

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
        // The service read none of them itself; what they hold within bounds is found.
        QVERIFY(test::processes("narvbox-service").contains(service.first()));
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
