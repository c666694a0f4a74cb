/*
 * Asks the real service directly, without dialog or page, for the operations the selector relies
 * on. Each case starts with a.txt at the top and an empty folder Work; into adds that folder as
 * the target of a request, and the answer's state and result map are checked along with the files
 * that result. Uploads run as tasks, so their ids must be waited for before the folder is listed.
 */
#include "support/base/files.h"
#include "support/cloud/cloud.h"

namespace {

QString idOf(const test::Cloud::Item& item)
{
    return QString::fromStdString(item.id);
}

} // namespace

/// The real service carries out what the selector asks of it.
class ServiceTest : public QObject
{
    Q_OBJECT

    test::Cloud m_cloud;
    // Both are set anew by init, since the reset after each case makes the old ids useless.
    test::Cloud::Item m_file;
    test::Cloud::Item m_folder;

    // The entries come by value, so a map the caller still holds is left as it was.
    cloud::TextMap into(const test::Cloud::Item& folder, cloud::TextMap entries)
    {
        entries.insert("targetGroupId", QString::fromStdString(folder.groupId));
        entries.insert("targetParentId", idOf(folder));
        return entries;
    }

private slots:
    void init()
    {
        m_file = m_cloud.upload("a.txt", "text");
        m_folder = m_cloud.createFolder("Work");
    }
    void cleanup() { m_cloud.reset(); }

    void copiesUnderTheNameAsked()
    {
        // Codes 0 and 2 both copy. The code is part of the new name, b0 and b2, so that the second
        // copy does not clash with the first.
        for (const QString operation : {"0", "2"}) {
            const auto answer = m_cloud.ask("operationFile", into(m_folder, {{"operation", operation},
                                                                             {"sourceFileId", idOf(m_file)},
                                                                             {"fileName", "b" + operation}}));
            QVERIFY(answer.ok);
        }
        QCOMPARE(m_cloud.names(m_folder), QStringList({"b0", "b2"}));
        QCOMPARE(m_cloud.download(m_cloud.find("Work/b2")), "text");
        QVERIFY(m_cloud.names().contains("a.txt"));
    }

    void aTakenNameIsReportedOrAvoidedAsAsked()
    {
        m_cloud.upload("a.txt", "other", m_folder);
        const cloud::TextMap move = into(m_folder, {{"operation", "1"}, {"sourceFileId", idOf(m_file)}});
        const auto clash = m_cloud.ask("operationFile", move);
        QVERIFY(!clash.ok);
        // The selector's page asks for another name upon this state and entry, so both are part of
        // the contract.
        QCOMPARE(clash.state, 3);
        QCOMPARE(cloud::entry(clash.resultMap, "isDuplicatedName"), "true");

        cloud::TextMap keepBoth = move;
        // The same request with one more entry: the service now finds a free name itself instead
        // of reporting the clash.
        keepBoth.insert("duplicated_name_model", "rename");
        QVERIFY(m_cloud.ask("operationFile", keepBoth).ok);
        QCOMPARE(m_cloud.names(m_folder).size(), 2);
        // Only the folder is left at the top, so the file was moved although its name had to
        // change.
        QCOMPARE(m_cloud.names(), QStringList("Work"));
    }

    void uploadsAndSendsLocalFiles()
    {
        const QString first = test::writeFile("up/one.txt", "1");
        const QString second = test::writeFile("up/two.txt", "22");
        const auto uploaded = m_cloud.ask(
            "operationFile", into(m_folder, {{"operation", "3"}, {"sourceFileList", first + ";" + second}}));
        QVERIFY(uploaded.ok);
        // The answer comes when the uploads are queued, not when they are stored. The ids are
        // joined by semicolons like the paths sent, one for each task.
        for (const QString& task : cloud::entry(uploaded.resultMap, "taskIds").split(';'))
            m_cloud.waitForEnd(task.toStdString());
        const auto sent =
            m_cloud.ask("operationFile",
                        into(m_folder, {{"operation", "7"}, {"sourceFilePath", first}, {"fileName", "three.txt"}}));
        QVERIFY(sent.ok);
        m_cloud.waitForEnd(cloud::entry(sent.resultMap, "taskIds").toStdString());
        // first was sent a second time under fileName, so it appears as three.txt beside one.txt.
        QCOMPARE(m_cloud.names(m_folder), QStringList({"one.txt", "three.txt", "two.txt"}));
    }

    void refusesWhatItCannotDoTruthfully()
    {
        // The selector accepts 8 as a request, but operationFile does not carry it out, and it
        // must say so instead of answering ok.
        for (const QString operation : {"8", "10", "99"}) {
            const auto answer = m_cloud.ask("operationFile", into(m_folder, {{"operation", operation}}));
            QVERIFY(!answer.ok);
            QVERIFY(answer.state != 0);
        }
        for (const QString method : {"showUserOpenPrivateFolder", "exitSelectMode"})
            QVERIFY(m_cloud.ask(method).state != 0);
    }

    void makesSharedFoldersAtTheTop()
    {
        const auto made = m_cloud.ask("createLinkFolder", {{"parentId", "0"}, {"name", "Team"}});
        QCOMPARE(cloud::entry(made.resultMap, "result"), "ok");
        QCOMPARE(cloud::entry(made.resultMap, "name"), "Team");
        // The same name a second time is refused through the entries "result" and "msg", so a
        // caller has to read the map.
        const auto again = m_cloud.ask("createLinkFolder", {{"parentId", "0"}, {"name", "Team"}});
        QCOMPARE(cloud::entry(again.resultMap, "result"), "error");
        QVERIFY(!cloud::entry(again.resultMap, "msg").isEmpty());
    }
};

NARVBOX_TEST(ServiceTest)
#include "service_test.moc"
