#include "support/base/files.h"
#include "support/cloud/cloud.h"
#include "support/desktop/fake_desktop.h"
#include "support/program/conflict_dialog.h"
#include "support/program/journey.h"
#include "support/program/narvbox_window.h"
#include "support/program/remote_page.h"
#include "support/program/sibling.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using narv::drel::CloudItem;

namespace {

const QByteArray kTheirs = "theirs, from another computer";
/// How long a plan may take from the press that chose it, on a loaded machine.
constexpr int kPlanPatienceMs = 90000;

} // namespace

/// Conflicts that real edits make, seen and settled in the real program with the real service and launcher.
class ConflictProgramJourneysTest : public QObject
{
    Q_OBJECT

    std::optional<test::Journey> m_journey;
    CloudItem m_file;
    QString m_local;

    /// The person edits the copy that was opened, while the cloud version moves on elsewhere; \a age sets the edit's
    /// time back by as many seconds.
    void makeConflict(const QByteArray& edit, int age = 0, const QByteArray& theirs = kTheirs)
    {
        m_file = m_journey->cloud.upload("report.txt", "first");
        m_local = m_journey->cloud.open(m_file);
        m_journey->cloud.upload("report.txt", theirs);
        // The versions' times are told to the second: an edit of now comes in a second after the upload's.
        if (age == 0)
            QTest::qWait(1100);
        QFile local(m_local);
        QVERIFY(local.open(QIODevice::WriteOnly | QIODevice::Truncate) && local.write(edit) == edit.size());
        // The edit reaches the file before its time is set: written later, it would bear the time of that write, and
        // which version is the later one would depend on whether a second ended between the upload and the edit.
        QVERIFY(local.flush());
        const QDateTime edited = QDateTime::currentDateTime().addSecs(-age);
        QVERIFY(local.setFileTime(edited, QFileDevice::FileModificationTime));
        local.close();
        QCOMPARE(QFileInfo(m_local).lastModified().toSecsSinceEpoch(), edited.toSecsSinceEpoch());
        QVERIFY(test::waitFor([&] { return !conflictTask().empty(); }));
    }

    std::string conflictTask()
    {
        narv::drel::GetConflictFileInfoArg arg;
        arg.fileId = m_file.id;
        arg.groupId = m_file.groupId;
        arg.localFilePath = m_local.toStdString();
        return m_journey->cloud.call<GetConflictFileInfoResult>("getConflictFileInfo", arg).taskId;
    }

    /// The contents of the file's versions, newest first.
    QByteArrayList versions()
    {
        const auto answer = m_journey->cloud.ask("listVersions", {{"fileId", QString::fromStdString(m_file.id)}});
        const QJsonObject data = QJsonDocument::fromJson(cloud::entry(answer.resultMap, "data").toUtf8()).object();
        QByteArrayList contents;
        for (const QJsonValue version : data["versions"].toArray())
            contents << m_journey->cloud.download(m_file, version["version"].toInt());
        return contents;
    }

    QString backupFolder() const { return m_journey->cloud.proxy().loginInfo().cloudFileRoot + "/cachebackup"; }

    /// The one backup copy, or nothing.
    QByteArray backup() const
    {
        const QStringList names = QDir(backupFolder()).entryList(QDir::Files);
        return names.size() == 1 ? test::readFile(backupFolder() + '/' + names.first()) : QByteArray("<none>");
    }

    /// From the failed list of the transfer page to the conflict dialog, which the program shows itself; its window.
    QString openTheConflictFromTheTransfers(test::NarvboxWindow& narvbox)
    {
        if (!narvbox.waitUntilShown())
            return {};
        test::RemotePage transfers("filetransfer/index.html");
        const QString dialog = test::openTheConflictFromTheTransfers(transfers, "report.txt");
        if (dialog.isEmpty())
            return {};
        return test::xdotool({"getwindowpid", dialog}).toLongLong() == narvbox.processId() ? dialog : QString();
    }

private slots:
    void initTestCase() { m_journey.emplace(); }

    void cleanup()
    {
        m_journey->endPrograms();
        QDir(backupFolder()).removeRecursively();
        m_journey->cloud.reset();
        m_journey->cloud.signIn();
    }

    void theLaterLocalEditIsChosenAndKeptWithTheCloudVersionInTheHistory()
    {
        test::FakeDesktop desktop;
        const QByteArray mine = "mine, which is the later and the longer one";
        makeConflict(mine);
        test::NarvboxWindow narvbox({"/tab=FileTransfer"});
        const QString dialog = openTheConflictFromTheTransfers(narvbox);
        QVERIFY(!dialog.isEmpty());

        // The later version is chosen, and its OK has the focus; the cloud one is backed up beside it.
        test::pressIn(dialog, {"space"});
        // The conflict is settled once the edit's upload is queued again, before it is stored.
        QVERIFY(test::waitFor([&] { return conflictTask().empty(); }, kPlanPatienceMs));
        QVERIFY(test::waitFor([&] { return versions().size() == 3; }, kPlanPatienceMs));
        QCOMPARE(versions(), (QByteArrayList{mine, kTheirs, "first"}));
        QCOMPARE(test::readFile(m_local), mine);
        QVERIFY(test::waitFor([&] { return backup() == kTheirs; }));
        QCOMPARE(desktop.next(), backupFolder());
    }

    void keepingTheLaterCloudVersionBacksUpTheEditAndOpensItsFolder()
    {
        test::FakeDesktop desktop;
        makeConflict("mine", 3600);
        test::NarvboxWindow narvbox({"/tab=FileTransfer"});
        const QString dialog = openTheConflictFromTheTransfers(narvbox);
        QVERIFY(!dialog.isEmpty());

        test::pressIn(dialog, {"space"});
        QVERIFY(test::waitFor([&] { return test::readFile(m_local) == kTheirs; }, kPlanPatienceMs));
        QVERIFY(test::waitFor([&] { return conflictTask().empty(); }));
        QCOMPARE(backup(), QByteArray("mine"));
        QCOMPARE(desktop.next(), backupFolder());
        QCOMPARE(versions(), (QByteArrayList{kTheirs, "first"}));
    }

    void aStepThatFailsIsRetriedOrCancelledAndNoVersionIsLost_data()
    {
        QTest::addColumn<bool>("retry");
        QTest::newRow("retried") << true;
        QTest::newRow("cancelled") << false;
    }

    void aStepThatFailsIsRetriedOrCancelledAndNoVersionIsLost()
    {
        QFETCH(bool, retry);
        test::FakeDesktop desktop;
        const QByteArray theirs = test::noise(3'000'000, 7);
        makeConflict("mine", 3600, theirs);
        test::NarvboxWindow narvbox({"/tab=FileTransfer"});
        const QString dialog = openTheConflictFromTheTransfers(narvbox);
        QVERIFY(!dialog.isEmpty());

        // The cloud version comes slowly, and the service goes down while it does.
        m_journey->cloud.setSpeedLimit(300'000);
        test::pressIn(dialog, {"space"});
        QVERIFY(!test::theWindowNamed("Updating the document ...").isEmpty());
        QTest::qWait(1000);
        m_journey->cloud.kill();
        const QString failed = test::theWindowNamed("Update failed ...");
        QVERIFY(!failed.isEmpty());
        QCOMPARE(test::readFile(m_local), QByteArray("mine"));

        // The next call starts the service again.
        m_journey->cloud.setSpeedLimit(0);
        test::pressIn(failed, {retry ? "space" : "Escape"});
        QVERIFY(test::waitFor([&] { return test::windowsNamed("Update failed ...").isEmpty(); }));
        if (retry) {
            QVERIFY(test::waitFor([&] { return test::readFile(m_local) == theirs; }));
            QVERIFY(test::waitFor([&] { return conflictTask().empty(); }));
            QCOMPARE(desktop.next(), backupFolder());
        } else {
            QTest::qWait(500);
            QCOMPARE(test::readFile(m_local), QByteArray("mine"));
            // The service that started again looks at the edit once more, and finds the conflict again.
            QVERIFY(test::waitFor([&] { return !conflictTask().empty(); }));
        }
        // The edit is in every backup that was made, and the cloud has both versions that it had. The backup is the
        // edit itself, moved aside as the cloud's version takes its place, so the cancel that leaves the edit in the
        // local file leaves none.
        const QStringList backups = QDir(backupFolder()).entryList(QDir::Files);
        QCOMPARE(backups.isEmpty(), !retry);
        for (const QString& name : backups)
            QCOMPARE(test::readFile(backupFolder() + '/' + name), QByteArray("mine"));
        const CloudItem stored = m_journey->cloud.find("report.txt");
        QCOMPARE(stored.cloudVersion, 2);
        QCOMPARE(stored.size, theirs.size());
    }

    void aModuleThatSavedAsksAndGetsTheChoiceBack_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("openWay");
        QTest::newRow("overwrite") << QStringList{"space"} << "OpenWay_UseLocal";
        // Back to the other row, then on to the confirmation.
        QTest::newRow("save as copy") << QStringList{"shift+Tab", "space", "Tab", "space"}
                                      << "OpenWay_UseCloudAndSaveLocal";
    }

    void aModuleThatSavedAsksAndGetsTheChoiceBack()
    {
        QFETCH(QStringList, keys);
        QFETCH(QString, openWay);
        makeConflict("mine, just saved");
        // The module shows the add-on's dialog itself, and carries the choice out itself.
        test::Sibling sibling(QStringList{});
        sibling.tell(QStringLiteral("show FileConflictDlg path=report.txt \"filePath=%1\" isAfterSave=true "
                                    "handlerResultByCaller=true")
                         .arg(m_local));
        QVERIFY(sibling.nextEvent().startsWith("shown FileConflictDlg"));
        const QString dialog = test::theWindowNamed("There is a new version in the cloud");
        QVERIFY(!dialog.isEmpty());
        test::pressIn(dialog, keys);

        const QString closed = sibling.nextEvent();
        QVERIFY2(closed.startsWith("closed FileConflictDlg"), qPrintable(closed));
        QVERIFY2(closed.contains("result_openWay=" + openWay), qPrintable(closed));
        QVERIFY(closed.contains("result_fileId=" + QString::fromStdString(m_file.id)));
        QVERIFY(closed.contains("result_filePath=" + m_local));
        // Nothing was carried out for it: the conflict and both versions are as they were.
        QCOMPARE(test::readFile(m_local), QByteArray("mine, just saved"));
        QCOMPARE(m_journey->cloud.find("report.txt").size, kTheirs.size());
        QCOMPARE(m_journey->cloud.find("report.txt").cloudVersion, 2);
        QVERIFY(!conflictTask().empty());
    }
};

NARVBOX_X11_TEST(ConflictProgramJourneysTest)
#include "conflict_program_journeys_test.moc"
