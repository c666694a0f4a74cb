#include "support/base/runner.h"
#include "support/cloud/cloud.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <zlib.h>

using namespace narv::drel;

namespace {

QByteArray little(quint32 value, int bytes)
{
    QByteArray out;
    for (int i = 0; i < bytes; ++i)
        out += char((value >> (8 * i)) & 0xff);
    return out;
}

QByteArray deflated(const QByteArray& data)
{
    QByteArray out(int(compressBound(uLong(data.size()))) + 64, Qt::Uninitialized);
    z_stream stream{};
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    deflate(&stream, Z_FINISH);
    deflateEnd(&stream);
    return out.left(int(stream.total_out));
}

/// A zip of deflated parts, as office programs write them.
QByteArray zipOf(const QList<std::pair<QString, QByteArray>>& parts)
{
    QByteArray zip;
    QByteArray directory;
    for (const auto& [name, data] : parts) {
        const QByteArray packed = deflated(data);
        const QByteArray fileName = name.toUtf8();
        const quint32 crc = crc32(0, reinterpret_cast<const Bytef*>(data.constData()), uInt(data.size()));
        const QByteArray common = little(20, 2) + little(0, 2) + little(8, 2) + little(0, 4) + little(crc, 4)
                                  + little(packed.size(), 4) + little(data.size(), 4) + little(fileName.size(), 2);
        directory += little(0x02014b50, 4) + little(20, 2) + common + little(0, 2) + little(0, 2) + little(0, 2)
                     + little(0, 2) + little(0, 4) + little(zip.size(), 4) + fileName;
        zip += little(0x04034b50, 4) + common + little(0, 2) + fileName + packed;
    }
    const int directoryAt = zip.size();
    zip += directory;
    zip += little(0x06054b50, 4) + little(0, 2) + little(0, 2) + little(parts.size(), 2) + little(parts.size(), 2)
           + little(directory.size(), 4) + little(directoryAt, 4) + little(0, 2);
    return zip;
}

QByteArray docx(const QString& text)
{
    const QString xml = QStringLiteral(R"(<?xml version="1.0"?><w:document xmlns:w="w"><w:body><w:p><w:r>)"
                                       R"(<w:t>%1</w:t></w:r></w:p></w:body></w:document>)")
                            .arg(text.toHtmlEscaped());
    return zipOf({{"[Content_Types].xml", "<Types/>"}, {"word/document.xml", xml.toUtf8()}});
}

} // namespace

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
        m_cloud.upload("minutes.docx", docx("The budget for the lighthouse was approved"));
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
};

NARVBOX_TEST(SearchTest)
#include "search_test.moc"
