/*
 * Runs the requests for a file's history against the service and checks what comes back, what the
 * versions then hold, what the local copy holds and which states are pushed. Most tests start from
 * a file with three versions, send requests through ask(), which adds the entries that name the
 * file, and read the history back with versions(). The connection made in init() gathers pushed
 * states in m_states while a test runs, and cleanup() cuts it before the cloud is reset. States
 * can arrive after the answer to a request, so tests wait for them and don't read them at once.
 */
#include "support/base/files.h"
#include "support/cloud/cloud.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

using namespace narv::drel;

namespace {

QString text(const std::string& utf8)
{
    return QString::fromStdString(utf8);
}

// A file that cannot be opened gives "<missing>" and not an empty array, so a comparison tells a
// lost file from an empty one.
QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QString entry(const test::Answer<DrelIpcResult>& answer, const std::string& key)
{
    return cloud::entry(answer.resultMap, key);
}

// Fails as well when fewer bytes are taken than were given, so a test does not go on with half a
// file.
bool write(const QString& path, const QByteArray& contents)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(contents) == contents.size();
}

} // namespace

/// The versions of a file in the real service: recovering one, saving one elsewhere, uploading a new one.
class VersionsTest : public QObject
{
    Q_OBJECT

    cloud::TextMap fileEntries(const CloudItem& file) const
    {
        return {{"fileId", text(file.id)}, {"groupId", text(file.groupId)}, {"fileName", text(file.name)}};
    }

    /// The version numbers, newest first.
    QStringList versions(const CloudItem& file)
    {
        // The answer carries the list as JSON text in its "data" entry, so it is parsed a second
        // time here. Text that is not JSON gives an empty object and so an empty list, which the
        // size checks of the tests notice.
        const auto answer = m_cloud.ask("listVersions", fileEntries(file));
        const QJsonObject data = QJsonDocument::fromJson(cloud::entry(answer.resultMap, "data").toUtf8()).object();
        QStringList numbers;
        for (const QJsonValue version : data["versions"].toArray())
            numbers << version["historyId"].toString();
        return numbers;
    }

    // Sends a request about one file: its id, group and name, with the entries that only this
    // method needs put in beside them.
    test::Answer<DrelIpcResult> ask(const QString& method, const CloudItem& file, const cloud::TextMap& more)
    {
        cloud::TextMap entries = fileEntries(file);
        entries.insert(more);
        return m_cloud.ask(method, entries);
    }

    /// A file with the versions "one", "two" and "three", the last one fetched into the cache.
    CloudItem fileWithThreeVersions(QString* localCopy)
    {
        CloudItem file;
        // Uploading under the same name adds a version to the same file, so the contents get the
        // numbers 1, 2 and 3 in this order. The item kept is that of the last upload.
        for (const char* contents : {"one", "two", "three"})
            file = m_cloud.upload("report.txt", contents);
        *localCopy = m_cloud.open(file);
        return file;
    }

    /// The states pushed for the history since the start of the test.
    QList<int> states() const { return m_states; }

    test::Cloud m_cloud;
    // Filled by the connection that init() makes, in the order in which the states arrive.
    QList<int> m_states;

private slots:
    void init()
    {
        m_states.clear();
        connect(m_cloud.events(), &KDrelEventObject::signal_notifyActionsMapForReadMessage, this,
                [this](const QMap<QString, QString>& message) {
                    // Other kinds of message come through the same signal; only changes of a
                    // file's state count here.
                    if (message.value("type") != "notifyFileStateChanged")
                        return;
                    // The payload is JSON wrapped in Base64, with the state two objects deep. A
                    // missing number would be recorded as 0.
                    const QJsonObject data =
                        QJsonDocument::fromJson(QByteArray::fromBase64(message.value("data").toLatin1())).object();
                    m_states << data["fileStateItemInfo"]["fileState"].toInt();
                });
    }

    void cleanup()
    {
        // Without this, the connection of the next init() would come on top of the old one and
        // each state would be recorded twice. It goes before the reset, so that nothing pushed
        // during the reset is recorded.
        disconnect(m_cloud.events(), nullptr, this, nullptr);
        m_cloud.reset();
    }

    void aLongHistoryIsListedAPageAtATime()
    {
        QString local;
        const CloudItem file = fileWithThreeVersions(&local);
        // Writes a page as "number:size" pairs, so one string checks order, numbers and sizes:
        // "3:5 2:3" is version 3 with the five bytes of "three", then version 2 with the three of
        // "two". A request that fails gives "refused", which differs from an empty page.
        const auto page = [&](const QString& offset, const QString& count) {
            const auto answer = ask("listVersions", file, {{"offset", offset}, {"count", count}});
            const QJsonObject data = QJsonDocument::fromJson(entry(answer, "data").toUtf8()).object();
            QStringList numbers;
            for (const QJsonValue version : data["versions"].toArray())
                numbers << version["historyId"].toString() + ':' + QString::number(version["size"].toInt());
            return std::pair{answer.ok ? numbers.join(' ') : "refused", data["total"].toInt()};
        };
        // An empty count lists everything. An offset equal to the number of versions, 3, is valid
        // and gives an empty page, while a negative one is refused.
        const std::tuple<QString, QString, QString> cases[] = {
            {"0", "", "3:5 2:3 1:3"}, {"0", "2", "3:5 2:3"}, {"2", "2", "1:3"}, {"3", "2", ""}, {"-1", "2", "refused"},
        };
        for (const auto& [offset, count, listed] : cases) {
            const auto [numbers, total] = page(offset, count);
            QCOMPARE(numbers, listed);
            // The total counts the whole history, not the page, so it stays 3 even for the empty
            // page.
            if (listed != "refused")
                QCOMPARE(total, 3);
        }
        // The author's name is written as JSON text, whatever it holds.
        m_cloud.setAccount({{"name", "Ada \"Quote\" \\ Lovelace"}});
        const auto answer = ask("listVersions", file, {{"count", "1"}});
        const QJsonObject data = QJsonDocument::fromJson(entry(answer, "data").toUtf8()).object();
        QCOMPARE(data["versions"][0]["userName"].toString(), QString("Ada \"Quote\" \\ Lovelace"));
        QCOMPARE(data["file"]["name"].toString(), QString("report.txt"));
    }

    void recoveringAppendsTheVersionAndUpdatesTheLocalCopy()
    {
        QString local;
        const CloudItem file = fileWithThreeVersions(&local);
        const QStringList before = versions(file);
        QCOMPARE(before.size(), 3);

        // The local copy was just fetched and has no edits, so the recovery below adds one version
        // and not two.
        QCOMPARE(entry(ask("checkFileDirtyState", file, {}), "dirty"), QString("false"));
        const auto recovered = ask("historyVersionRecover", file, {{"historyId", before.last()}});
        QVERIFY2(recovered.ok, recovered.message.c_str());

        const QStringList after = versions(file);
        QCOMPARE(after.size(), 4);
        // Recovering never rewinds the history: behind the new version the three earlier ones
        // stand unchanged, with their numbers.
        QCOMPARE(after.mid(1), before);
        QCOMPARE(m_cloud.download(file), QByteArray("one"));
        QCOMPARE(contentsOf(local), QByteArray("one"));
        // The states may come later than the answer. Once 301 is there, 300 must have been the
        // first of all, and 302 must not have come up to then.
        QVERIFY(test::waitFor([&] { return states().contains(301); }));
        QCOMPARE(states().first(), 300);
        QVERIFY(!states().contains(302));
    }

    void unsyncedEditsAreKeptAsAVersionBeforeTheyAreReplaced()
    {
        QString local;
        const CloudItem file = fileWithThreeVersions(&local);
        const QString oldest = versions(file).last();
        QVERIFY(write(local, "edited here"));

        QCOMPARE(entry(ask("checkFileDirtyState", file, {}), "dirty"), QString("true"));
        QVERIFY(ask("historyVersionRecover", file, {{"historyId", oldest}}).ok);

        QCOMPARE(contentsOf(local), QByteArray("one"));
        // The history grows from three versions to five: the edits are saved as the fourth, then
        // the contents of the oldest are appended as the fifth. Each version is downloaded by its
        // number, newest first, so the list ends with the original "one".
        QByteArrayList kept;
        for (const QString& number : versions(file))
            kept << m_cloud.download(file, number.toInt());
        QCOMPARE(kept, (QByteArrayList{"one", "edited here", "three", "two", "one"}));
    }

    void aVersionThatIsNotThereIsRefusedAndChangesNothing()
    {
        QString local;
        const CloudItem file = fileWithThreeVersions(&local);
        // A number beyond the history, a negative one and text that is no number.
        for (const char* historyId : {"99", "-1", "x"})
            QVERIFY(!ask("historyVersionRecover", file, {{"historyId", historyId}}).ok);
        QCOMPARE(versions(file).size(), 3);
        QCOMPARE(contentsOf(local), QByteArray("three"));
    }

    void savingAsReplacesWhatThePersonChoseToReplace()
    {
        QString local;
        const CloudItem file = fileWithThreeVersions(&local);
        const QTemporaryDir folder;
        const QString target = folder.filePath("chosen.txt");
        QVERIFY(write(target, "was here before"));

        // The list is newest first, so index 1 of 3, 2, 1 is version 2, with the contents "two".
        const auto answer =
            ask("historyVersionSaveAs", file, {{"historyId", versions(file).at(1)}, {"saveAsPath", target}});
        QCOMPARE(entry(answer, "saveAsType"), QString("local"));
        // The answer does not mean that the file is written, so the target is read only after one
        // of these states has arrived.
        QVERIFY(test::waitFor([&] { return states().contains(206) || states().contains(207); }));
        QCOMPARE(contentsOf(target), QByteArray("two"));
        // Hidden files are listed too, so a temporary file left beside the target would fail the
        // test.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"chosen.txt"});

        // The target must be an absolute path, and it must not be a folder.
        QVERIFY(!ask("historyVersionSaveAs", file, {{"historyId", "1"}, {"saveAsPath", "relative.txt"}}).ok);
        QVERIFY(!ask("historyVersionSaveAs", file, {{"historyId", "1"}, {"saveAsPath", folder.path()}}).ok);
    }

    void aNewVersionMustBeOfTheSameKind()
    {
        QString local;
        const CloudItem file = fileWithThreeVersions(&local);
        const QTemporaryDir folder;
        // Differs from report.txt in its base name and in the case of its suffix, and neither may
        // matter; new.md differs in the suffix itself.
        const QString same = folder.filePath("NEW.TXT");
        const QString other = folder.filePath("new.md");
        QVERIFY(write(same, "uploaded anew") && write(other, "other"));

        QVERIFY(!ask("historyVersionUploadNewFile", file, {{"newFilePath", other}}).ok);
        // The file's own local copy is no source for a new version, although its suffix fits.
        QVERIFY(!ask("historyVersionUploadNewFile", file, {{"newFilePath", local}}).ok);
        QCOMPARE(versions(file).size(), 3);

        QVERIFY(ask("historyVersionUploadNewFile", file, {{"newFilePath", same}}).ok);
        QCOMPARE(versions(file).size(), 4);
        QCOMPARE(m_cloud.download(file), QByteArray("uploaded anew"));
        QCOMPARE(contentsOf(local), QByteArray("uploaded anew"));
        QVERIFY(test::waitFor([&] { return states().contains(106); }));
    }

    void aFileIsFoundByItsPathInTheDocumentsOrTheCloudDrive()
    {
        const CloudItem folder = m_cloud.createFolder("Reports");
        const CloudItem file = m_cloud.upload("plan.txt", "plan", folder);
        const QString local = m_cloud.open(file);
        // A path relative to the documents, the same with a doubled slash, and the full path of
        // the local copy all lead to one file.
        for (const QString& path : {QString("Reports/plan.txt"), QString("Reports//plan.txt"), local}) {
            const auto found = m_cloud.ask("findCloudFile", {{"path", path}});
            QCOMPARE(entry(found, "fileId"), text(file.id));
            QCOMPARE(entry(found, "fileName"), QString("plan.txt"));
        }
        // A folder is not a file, the second path names nothing, and the third lies elsewhere
        // although its file name exists in the cloud.
        for (const char* path : {"Reports", "Reports/none.txt", "/tmp/plan.txt"})
            QVERIFY(!m_cloud.ask("findCloudFile", {{"path", path}}).ok);
    }

    void cancellingWhatDoesNotRunIsRefused()
    {
        // The refusal is read from the "result" entry of the answer, not from whether the request
        // went through.
        QCOMPARE(entry(m_cloud.ask("historyCancelTransfer", {{"transferTaskId", "saveas-none"}}), "result"),
                 QString("error"));
    }
};

NARVBOX_TEST(VersionsTest)
#include "versions_test.moc"
