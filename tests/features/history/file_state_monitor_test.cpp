/*
 * Feeds pushed file states to the history monitor and checks the overall progress it reports and
 * the code it ends with. A task has to be started first, since its kind decides how a state's own
 * percentage counts towards the whole. Most sequences run through a table and one helper that
 * records the result of each push. The save into the cloud has its own test, because halfway
 * through it changes from following ids to following the path of the copy. Starts with missing ids
 * are checked last.
 */
#include "features/history/file_state_monitor.h"
#include "support/base/runner.h"

#include <QJsonDocument>
#include <QSignalSpy>

namespace {

/// One pushed file state: the state, the step's own percentage and what else the item carries.
struct Push
{
    int state;
    int progress = 0;
    QJsonObject more = {};
};

// Packs a state the way the service sends it: a JSON object in base64 under "data". The default
// ids are the ones that follow() starts its tasks with, so the monitor takes the item as its own.
QMap<QString, QString> fileStateMessage(const Push& push, const QString& fileId = "7", const QString& historyId = "2")
{
    QJsonObject item{{"fileId", fileId},
                     {"historyId", historyId},
                     {"fileState", push.state},
                     {"progress", push.progress},
                     {"transferTaskId", "41"}};
    // Added after the fixed fields, so an extra with the same key replaces the fixed one.
    for (auto entry = push.more.begin(); entry != push.more.end(); ++entry)
        item.insert(entry.key(), entry.value());
    const QByteArray data = QJsonDocument(QJsonObject{{"fileStateItemInfo", item}}).toJson(QJsonDocument::Compact);
    return {{"type", "notifyFileStateChanged"}, {"data", QString::fromLatin1(data.toBase64())}};
}

/// What the monitor told the page for each push: the overall progress, or -1 for a push that it did not take.
struct Run
{
    QList<int> progress;
    QList<int> ends;
};

enum class Kind { Recover, SaveAs, SaveAsToCloud, Upload };

// Starts a fresh monitor for each case, so no state carries over from one sequence to the next.
Run follow(Kind kind, const QList<Push>& pushes)
{
    KHistoryFileStateMonitor monitor(nullptr);
    if (kind == Kind::Upload)
        monitor.startUploadNewFileTask("7");
    else if (kind == Kind::Recover)
        monitor.startRecoverTask("7", "2");
    else
        monitor.startSaveAsTask("7", "2");
    // Comes on top of a started save-as; the kind is not a task of its own.
    if (kind == Kind::SaveAsToCloud)
        monitor.setSaveAsToCloud();

    Run run;
    QObject::connect(&monitor, &KHistoryFileStateMonitor::sigFileMonitorEnd, [&](int code) { run.ends << code; });
    for (const Push& push : pushes) {
        // Stays -1 if the push causes no signal, while -2 means that a signal came without a
        // numeric totalProgress.
        int reported = -1;
        // Connected for one push only, because the lambda writes to a local variable of this
        // round. With no receiver object the call is direct, so the value is there as soon as the
        // message has been handled.
        const auto connection =
            QObject::connect(&monitor, &KHistoryFileStateMonitor::sigFileStateChanged, [&](const QString& text) {
                reported = QJsonDocument::fromJson(text.toUtf8()).object().value("totalProgress").toInt(-2);
            });
        monitor.onNotifyActionsMapForReadMessage(fileStateMessage(push));
        QObject::disconnect(connection);
        run.progress << reported;
    }
    return run;
}

} // namespace

/// How each kind of history operation turns the service's file states into progress and an end.
class FileStateMonitorTest : public QObject
{
    Q_OBJECT

private slots:
    // When a task has two steps, each counts for half. In the first case state 104 at 50 gives 25,
    // state 300 at 0 gives 50 and 301 gives 100. Without an upload before it, state 300 at 50
    // counts in full and gives 50. A save-as into the cloud halves its download in the same way:
    // 201 at 50 gives 25 and 203 at 100 gives 50, with no end yet because the upload is still to
    // come.
    void statesBecomeProgressAndAnEnd()
    {
        const struct
        {
            // Printed when the case fails, as the only hint to which row it was.
            const char* what;
            Kind kind;
            QList<Push> pushes;
            // One value per push. It may fall: in the upload that saves the open file first, 304
            // at 100 gives 100, and the 106 after it gives 50.
            QList<int> progress;
            // The codes in the order they came, 0 for success and -1 for failure. An empty list
            // means that the task is still running, and the list does not tell which push caused
            // an end.
            QList<int> ends;
        } cases[] = {
            {"a recovery that stores the local edits first",
             Kind::Recover,
             {{100, 40}, {104, 50}, {300, 0}, {301, 0}},
             {40, 25, 50, 100},
             {0}},
            {"a recovery without an upload", Kind::Recover, {{300, 50}, {301}}, {50, 100}, {0}},
            {"an upload that fails before it started is not the recovery's",
             Kind::Recover,
             {{103}, {107}, {300, 10}, {302}},
             {0, 0, 10, 0},
             {-1}},
            {"a recovery that closes the file ends when it is open again",
             Kind::Recover,
             {{305}, {301}, {306}},
             {0, 0, 0},
             {0}},
            {"a state without a name is nobody's", Kind::Recover, {{150}, {303}}, {-1, -1}, {}},
            {"a local save-as",
             Kind::SaveAs,
             {{200}, {201, 50}, {203, 100}, {205}, {206}},
             {0, 50, 100, 100, 100},
             {0}},
            {"a save-as into the cloud downloads the first half",
             Kind::SaveAsToCloud,
             {{201, 50}, {203, 100}},
             {25, 50},
             {}},
            {"a failed save-as", Kind::SaveAs, {{201, 10}, {207}}, {10, 0}, {-1}},
            {"an upload whose local copy needs no upload",
             Kind::Upload,
             {{100, 50}, {106, 100, {{"noCacheUplaod", true}}}},
             {50, 100},
             {0}},
            {"an upload that the cache upload follows",
             Kind::Upload,
             {{104, 100}, {106, 100}, {2}, {106, 100}},
             {100, 100, 100, 100},
             {0}},
            {"an upload that saves the open file first",
             Kind::Upload,
             {{304, 100}, {106, 100}, {305}, {306}},
             {100, 50, 50, 50},
             {0}},
            {"a failed upload", Kind::Upload, {{104, 30}, {107}}, {30, 0}, {-1}},
        };
        // State 107 ends an upload with -1, but a recovery that has seen no 104 reports 0 for it
        // and goes on. With "noCacheUplaod" set, one 106 is enough to end an upload; in the row
        // without it two arrive, with state 2 between them, and there is still a single end.
        for (const auto& each : cases) {
            const Run run = follow(each.kind, each.pushes);
            QVERIFY2(run.progress == each.progress && run.ends == each.ends, each.what);
        }
    }

    void aSaveAsIntoTheCloudFollowsTheUploadOfItsCopy()
    {
        KHistoryFileStateMonitor monitor(nullptr);
        monitor.startSaveAsTask("7", "2");
        monitor.setSaveAsToCloud();
        QSignalSpy states(&monitor, &KHistoryFileStateMonitor::sigFileStateChanged);
        QSignalSpy ends(&monitor, &KHistoryFileStateMonitor::sigFileMonitorEnd);
        monitor.onNotifyActionsMapForReadMessage(fileStateMessage({203, 100}));
        const QString path = "/home/ada/copy of report.docx";
        // Tells that the copy is written and where it lies. The path is base64 here, whereas the
        // file states below carry it as plain text inside their encoded item.
        monitor.onNotifyActionsMapForReadMessage({{"type", "historyVersionSaveAsCloud"},
                                                  {"fileId", "7"},
                                                  {"historyId", "2"},
                                                  {"result", "true"},
                                                  {"saveAsFilePath", path.toUtf8().toBase64()}});
        const QJsonObject started = QJsonDocument::fromJson(states.last().first().toByteArray()).object();
        QCOMPARE(started.value("state").toString(), QString("FileState_startUpload"));
        // The download is complete, which is the first half of the whole.
        QCOMPARE(started.value("totalProgress").toInt(), 50);

        // From now on the copy's path tells its states.
        monitor.onNotifyActionsMapForReadMessage(fileStateMessage({104, 50}));
        // The push above named the task by its ids and was ignored, so the count is still the
        // download's state and the start of the upload.
        QCOMPARE(states.size(), 2);
        for (const int state : {104, 106}) {
            // Carries neither fileId nor historyId, so the path alone has to match.
            QJsonObject item{{"fileState", state}, {"progress", 50}, {"filePath", path}};
            const QByteArray data = QJsonDocument(QJsonObject{{"fileStateItemInfo", item}}).toJson();
            monitor.onNotifyActionsMapForReadMessage({{"type", "notifyFileStateChanged"}, {"data", data.toBase64()}});
        }
        // Index 2 is the state 104 from the loop. Its 50 counts for half and is added to the
        // finished download: 50 + 25 = 75.
        QCOMPARE(QJsonDocument::fromJson(states.at(2).first().toByteArray()).object().value("totalProgress").toInt(),
                 75);
        QCOMPARE(ends.size(), 1);
        // State 106 ends the task with success although its own percentage was only 50.
        QCOMPARE(ends.first().first().toInt(), 0);
        QVERIFY(!monitor.hasTask());
    }

    void aStartNeedsItsIdsAndKeepsTheRunningTaskOtherwise()
    {
        KHistoryFileStateMonitor monitor(nullptr);
        QVERIFY(monitor.startRecoverTask("7", "2"));
        // A refused start must leave the recovery above running, which hasTask() confirms after
        // both attempts.
        QVERIFY(!monitor.startRecoverTask("7", ""));
        QVERIFY(!monitor.startUploadNewFileTask(""));
        QVERIFY(monitor.hasTask());
        QCOMPARE(KHistoryFileStateMonitor::stateName(301), QString("FileState_historyCloudRevocerOk"));
        // An empty name marks a state that the monitor does not know; the table has 150 as a push
        // that is not reported.
        QCOMPARE(KHistoryFileStateMonitor::stateName(150), QString());
    }
};

NARVBOX_TEST(FileStateMonitorTest)
#include "file_state_monitor_test.moc"
