#include "platform/os/paths.h"
#include "platform/os/save_file.h"
#include "platform/runtime/kcc.h"
#include "support/base/display.h"
#include "support/base/files.h"
#include "support/base/shots.h"
#include "support/client/usage_events.h"
#include "support/program/journey.h"
#include "support/program/narvbox_window.h"
#include "support/program/remote_page.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QScopeGuard>

namespace {

const QString kWindowTitle = "^Narvbox cloud drive$";
const QString kLaunchEvent = "cloud_feedback_diagnostic_autoslientrepair_commonlaunch";
constexpr int kErrorStatus = 5;
constexpr int kFinishedStatus = 4;

/// The question of the diagnostic tool, once it has looked at the connection, whether the failed tasks are tried again.
const QString kToolQuestion = "Narvbox sync assistant";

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

    /// A download of a new file \a name that fails for a file of the person's in the cache folder's place: the file
    /// and the download's task, which is empty when it did not fail so.
    std::pair<narv::drel::CloudItem, std::string> aFailedDownload(const QString& name)
    {
        const narv::drel::CloudItem file = m_journey->cloud.upload(name, "the figures");
        // A file of the person's has taken the cache folder's name while the service ran, which no permission of
        // the superuser's gets past.
        const QString root = m_journey->cloud.proxy().loginInfo().cloudFileRoot;
        if (!QDir(root).removeRecursively())
            return {file, {}};
        test::writeFile(root, "my own notes");
        narv::drel::DownloadCloudFileArg fetch;
        fetch.fileid = file.fileId;
        const auto started = m_journey->cloud.call<DownloadCloudFileResult>("downloadFileFromCloud", fetch);
        if (!started.ok
            || m_journey->cloud.waitForEnd(started.taskId).fileState != narv::drel::FileState::DownloadFailed)
            return {file, {}};
        return {file, started.taskId};
    }

    /// The remote configuration, whose diagnostic-tool switch is \a diagnosis, and which keeps the silent repair
    /// from the failed tasks; whether it was written.
    static bool configure(const QString& diagnosis)
    {
        return os::saveFile(os::paths::configDir() + "/remote-config.json",
                            QString(R"({"70661": {"1": {"forbidden_list": ["syncassistant_syncerror_autorepair"]}},)"
                                    R"( "60": {"58512": {"cloud_diagnostic_tool_enable": %1}}})")
                                .arg(diagnosis)
                                .toUtf8());
    }

    /// Whether the menu of the failed row \a row offers to look for the cause, as it is opened anew.
    static bool offersTheTool(test::RemotePage& page, const QString& row)
    {
        // The menu of before takes the Esc, which would otherwise hide the window.
        if (page.count("[role=menu]") > 0) {
            page.press(Qt::Key_Escape);
            if (!page.waitForGone("[role=menu]"))
                return false;
        }
        return page.rightClick(row) && page.waitFor("[role=menuitem] text=Retry")
               && page.count("[role=menuitem] text=Look for the cause") == 1;
    }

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
        const auto failed = aFailedDownload("report.txt");
        const narv::drel::CloudItem file = failed.first;
        const std::string taskId = failed.second;
        QVERIFY(!taskId.empty());
        QCOMPARE(syncRecord(taskId).value("status").toInt(), kErrorStatus);
        const QString root = m_journey->cloud.proxy().loginInfo().cloudFileRoot;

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
        QVERIFY(test::waitFor([&] { return syncRecord(taskId).value("status").toInt() == kFinishedStatus; }));
        QCOMPARE(test::readFile(m_journey->cloud.open(file)), "the figures");
        QVERIFY(page.waitFor(".list-row text=report.txt >> text=Done"));
        // One start of the tool, and one answer, for the whole episode.
        QCOMPARE(usage.events(kLaunchEvent).size(), 1);
        QCOMPARE(m_answers.size(), 1);
        QVERIFY(narvbox.exits());
    }

    void theOfferToLookForTheCauseAndItsLaunchFollowTheRemoteSwitch()
    {
        QVERIFY(configure("true"));
        const auto removed = qScopeGuard([] { QFile::remove(os::paths::configDir() + "/remote-config.json"); });
        const std::string task = aFailedDownload("figures.txt").second;
        QVERIFY(!task.empty());
        const qsizetype answered = m_answers.size();
        test::NarvboxWindow narvbox;
        narvbox.setWindowTitle(kWindowTitle);
        QVERIFY(narvbox.waitUntilShown());
        test::RemotePage page("syncassistant/index.html");
        const QString row = ".list-row text=figures.txt";
        QVERIFY(page.waitFor(row));

        // Offered, and the tool looks, then asks.
        QVERIFY(offersTheTool(page, row));
        QVERIFY(page.click("[role=menuitem] text=Look for the cause"));
        const QString question = test::theWindowNamed(kToolQuestion, 60000);
        QVERIFY(!question.isEmpty());
        test::shot(test::screenPicture(question), "assistant-diagnostic-question");
        test::pressIn(question, {"Escape"});
        QVERIFY(test::waitFor([] { return test::windowsNamed(kToolQuestion).isEmpty(); }));
        QVERIFY(test::waitFor([&] { return m_answers.size() == answered + 1; }));

        // Turned off while the window is open, with the menu still open as it was: the launch that it asks for no
        // longer comes, and the menu opened anew offers it no more.
        QVERIFY(page.rightClick(row));
        QVERIFY(page.waitFor("[role=menuitem] text=Look for the cause"));
        QVERIFY(configure("false"));
        const QString mirrored = "narvoffice/plugins/cloudModule/cloud_diagnostic_tool_enable";
        QVERIFY(test::waitFor([&] { return !qzr::kcc::value(mirrored, true).toBool(); }));
        QVERIFY(page.click("[role=menuitem] text=Look for the cause"));
        // Many times as long as the tool took to ask above.
        QVERIFY(!test::waitFor([] { return !test::windowsNamed(kToolQuestion).isEmpty(); }, 8000));
        QCOMPARE(m_answers.size(), answered + 1);
        QVERIFY(test::waitFor([&] { return !offersTheTool(page, row); }, 10000));

        // On again: offered, and launched.
        QVERIFY(configure("true"));
        QVERIFY(test::waitFor([&] { return offersTheTool(page, row); }, 10000));
        QVERIFY(page.click("[role=menuitem] text=Look for the cause"));
        const QString again = test::theWindowNamed(kToolQuestion, 60000);
        QVERIFY(!again.isEmpty());
        test::pressIn(again, {"Escape"});
        QVERIFY(test::waitFor([&] { return m_answers.size() == answered + 2; }));
        // The person said "Not now": the task is left as it failed.
        QCOMPARE(syncRecord(task).value("status").toInt(), kErrorStatus);
        QVERIFY(narvbox.exits());
    }
};

NARVBOX_X11_TEST(RepairJourneyTest)
#include "repair_journey_test.moc"
