#include "platform/os/paths.h"
#include "support/base/files.h"
#include "support/client/usage_events.h"
#include "support/program/journey.h"
#include "support/program/narvbox_window.h"
#include "support/program/remote_page.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

const QString kWindowTitle = "^Narvbox cloud drive$";
const QString kLaunchEvent = "cloud_feedback_diagnostic_autoslientrepair_commonlaunch";
constexpr int kErrorStatus = 5;
constexpr int kFinishedStatus = 4;

QJsonObject object(const QString& text)
{
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

} // namespace

/// The silent repair of the compact sync assistant in the real program, with the real service, launcher and
/// diagnostic tool: a sync task that fails has the tool repair what it can, and the task is tried again.
class RepairJourneyTest : public QObject
{
    Q_OBJECT

    std::optional<test::Journey> m_journey;
    QList<QMap<QString, QString>> m_answers;

    /// The sync assistant's record of the task \a id; empty once the task has gone.
    QJsonObject syncRecord(const std::string& id)
    {
        const auto info =
            m_journey->cloud.ask("syncAssistantGetTaskInfo", {{"taskIdList", QString::fromStdString(id)}});
        return object(cloud::entry(info.resultMap, "data")).value("itemList").toArray().at(0).toObject();
    }

private slots:
    void initTestCase()
    {
        test::writeFile(os::paths::configDir() + "/defaults.ini", "[Support]\nSyncAssistantSwitch=true\n");
        m_journey.emplace();
        // The tool's answer reaches every client of the service, this one too.
        connect(m_journey->cloud.events(), &KDrelEventObject::signal_notifyActionsMapDefault, this,
                [this](const QMap<QString, QString>& push) {
                    if (push.value("type") == "notifyDiagnostictoolsResult")
                        m_answers << push;
                });
    }

    void cleanup() { m_journey->endPrograms(); }

    void aTaskThatFailsForAFileInTheCachesPlaceIsRepairedAndTriedAgain()
    {
        const narv::drel::CloudItem file = m_journey->cloud.upload("report.txt", "the figures");
        // A file of the person's has taken the cache folder's name while the service ran, which no permission of
        // the superuser's gets past.
        const QString root = m_journey->cloud.proxy().loginInfo().cloudFileRoot;
        QVERIFY(QDir(root).removeRecursively());
        test::writeFile(root, "my own notes");
        narv::drel::DownloadCloudFileArg fetch;
        fetch.fileid = file.fileId;
        const auto started = m_journey->cloud.call<DownloadCloudFileResult>("downloadFileFromCloud", fetch);
        QVERIFY(started.ok && !started.taskId.empty());
        QCOMPARE(m_journey->cloud.waitForEnd(started.taskId).fileState, narv::drel::FileState::DownloadFailed);
        QCOMPARE(syncRecord(started.taskId).value("status").toInt(), kErrorStatus);

        const test::UsageEvents usage;
        test::NarvboxWindow narvbox;
        narvbox.setWindowTitle(kWindowTitle);
        QVERIFY(narvbox.waitUntilShown());
        test::RemotePage page("syncassistant/index.html");

        // The failed task that the page lists starts the tool, which moves the file aside, makes the folder, and
        // answers with the code of its launch.
        QVERIFY(test::waitFor([&] { return !m_answers.isEmpty(); }, 60000));
        const QMap<QString, QString> answer = m_answers.first();
        QCOMPARE(object(answer.value("detectResults")).value("cacheFolder").toString(), "taken by a file");
        const QJsonObject repaired = object(answer.value("repairResults"));
        QCOMPARE(repaired.value("cacheFolder").toString(), "made");
        QCOMPARE(test::readFile(repaired.value("movedAside").toString()), "my own notes");
        QVERIFY(QFileInfo(root).isDir());
        QVERIFY(test::waitFor([&] { return !usage.events(kLaunchEvent).isEmpty(); }));
        const QVariantMap launch = usage.last(kLaunchEvent);
        QCOMPARE(launch.value("result"), "1");
        QCOMPARE(launch.value("error_code"), "1");
        QCOMPARE(answer.value("randomCode"), launch.value("lanuch_id").toString());

        // Its answer has the failed task tried again, well before the repair's minute is up, and it succeeds.
        QVERIFY(test::waitFor([&] { return syncRecord(started.taskId).value("status").toInt() == kFinishedStatus; }));
        QCOMPARE(test::readFile(m_journey->cloud.open(file)), "the figures");
        QVERIFY(page.waitFor(".list-row text=report.txt >> text=Done"));
        // One start of the tool, and one answer, for the whole episode.
        QCOMPARE(usage.events(kLaunchEvent).size(), 1);
        QCOMPARE(m_answers.size(), 1);
        QVERIFY(narvbox.exits());
    }
};

NARVBOX_X11_TEST(RepairJourneyTest)
#include "repair_journey_test.moc"
