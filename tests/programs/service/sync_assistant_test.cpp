#include "platform/cloud/events.h"
#include "platform/cloud/sync_task.h"
#include "platform/os/paths.h"
#include "support/base/files.h"
#include "support/cloud/cloud.h"
#include "support/desktop/fake_desktop.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QThread>

using namespace cloud::syncTask;

namespace {

QJsonObject jsonObject(const QString& text)
{
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

int number(const QJsonObject& record, const QString& key)
{
    return record.value(key).toInt();
}

} // namespace

/// The sync assistant's tree of the real service's tasks: pages, records, summary, actions and pushes.
class SyncAssistantTest : public QObject
{
    Q_OBJECT

    using Answer = test::Answer<DrelIpcResult>;

    // The service that the first call starts opens what it shows with the fake.
    test::FakeDesktop m_desktop;
    test::Cloud m_cloud;
    /// The sync assistant's pushes, by type.
    QMap<QString, QList<QMap<QString, QString>>> m_notices;
    QList<QMap<QString, QString>> m_actions;
    const QString m_home = test::homePath("assistant");

    struct Page
    {
        QStringList ids;
        QString totalCount;
    };

    Page page(int filter, int begin, int end, const QString& search = {}, const QString& parent = "0")
    {
        const Answer answer = m_cloud.ask("syncAssistantGetTaskIdList", {{"parentTaskId", parent},
                                                                         {"beginOffset", QString::number(begin)},
                                                                         {"endOffset", QString::number(end)},
                                                                         {"filter", QString::number(filter)},
                                                                         {"searchKey", search},
                                                                         {"callFrom", "syncAssistant"}});
        Page page;
        for (const std::string& id : answer.resultList)
            page.ids << QString::fromStdString(id);
        page.totalCount = cloud::entry(answer.resultMap, "totalCount");
        return page;
    }

    QJsonArray records(const QStringList& ids)
    {
        const Answer answer = m_cloud.ask("syncAssistantGetTaskInfo", {{"taskIdList", joinIds(ids)}});
        return jsonObject(cloud::entry(answer.resultMap, "data")).value("itemList").toArray();
    }

    QJsonObject record(const QString& id) { return records({id}).first().toObject(); }

    cloud::TextMap entries(const QString& method, const cloud::TextMap& arg = {})
    {
        const Answer answer = m_cloud.ask(method, arg);
        return answer.ok ? cloud::toQt(answer.resultMap) : cloud::TextMap{{"failed", answer.message.c_str()}};
    }

    bool pushedAction(const QString& type)
    {
        return test::waitFor([&] {
            return std::ranges::any_of(m_actions, [&](const auto& push) { return push.value("type") == type; });
        });
    }

    Answer act(TaskAction action, const QStringList& ids, SyncListFilter filter = SyncListFilter::Active)
    {
        return m_cloud.ask("syncAssistantDoAction", {{"syncParentTaskId", "0"},
                                                     {"taskIdList", joinIds(ids)},
                                                     {"action", QString::number(int(action))},
                                                     {"filter", QString::number(int(filter))}});
    }

    cloud::TextMap summary() { return cloud::toQt(m_cloud.ask("syncAssistantGetTotalStatus").resultMap); }

    QString upload(const QString& name, const QByteArray& contents)
    {
        return QString::fromStdString(m_cloud.startUpload(test::writeFile(m_home + '/' + name, contents)).taskId);
    }

    bool reaches(const QString& id, TaskStatus status)
    {
        return test::waitFor([&] { return number(record(id), field::status) == int(status); });
    }

    /// The records that the pushes carried of a task, oldest first.
    QList<QJsonObject> pushedRecords(const QString& id) const
    {
        QList<QJsonObject> found;
        for (const auto& notice : m_notices.value(kTasksChangedNotice)) {
            const QByteArray json = QByteArray::fromBase64(notice.value("data").toLatin1());
            for (const QJsonValue each : QJsonDocument::fromJson(json).object().value("itemList").toArray()) {
                if (each[field::syncTaskId] == id)
                    found << each.toObject();
            }
        }
        return found;
    }

    bool pushedStatus(const QString& id, TaskStatus status)
    {
        return test::waitFor([&] {
            const auto pushed = pushedRecords(id);
            return !pushed.isEmpty() && number(pushed.last(), field::status) == int(status);
        });
    }

    bool pushedSummary(SyncStatus status)
    {
        return test::waitFor([&] {
            const auto& pushed = m_notices.value(kSummaryChangedNotice);
            return !pushed.isEmpty() && pushed.last().value(summaryField::syncStatus) == QString::number(int(status));
        });
    }

private slots:
    void init()
    {
        m_notices.clear();
        m_actions.clear();
        connect(m_cloud.events(), &KDrelEventObject::signal_notifyActionsMapForReadMessage, this,
                [this](const QMap<QString, QString>& push) { m_notices[push.value("type")] << push; });
        connect(m_cloud.events(), &KDrelEventObject::signal_notifyActionsMapDefault, this,
                [this](const QMap<QString, QString>& push) { m_actions << push; });
    }

    void cleanup()
    {
        disconnect(m_cloud.events(), nullptr, this, nullptr);
        m_cloud.reset();
        QDir(m_home).removeRecursively();
        QDir(test::homePath("Desktop")).removeRecursively();
    }

    void pagesSearchesAndDescribesEveryKindOfTask()
    {
        m_cloud.setQuota(100'000);
        const QString a = upload("a.txt", "a");
        const QString b = upload("b.txt", "bb");
        QVERIFY(reaches(a, TaskStatus::Finished) && reaches(b, TaskStatus::Finished));
        const QString tooLarge = upload("large.bin", test::noise(200'000));
        QVERIFY(reaches(tooLarge, TaskStatus::Error));
        QVERIFY(reaches(upload("fill.bin", test::noise(60'000, 3)), TaskStatus::Finished));
        const QString noRoom = upload("no room.bin", test::noise(50'000, 4));
        QVERIFY(reaches(noRoom, TaskStatus::Error));
        test::writeFile(m_home + "/synced/one.txt", "1");
        test::writeFile(m_home + "/synced/two.txt", "2");
        QVERIFY(m_cloud.ask("addSyncFolder", {{"localPath", m_home + "/synced"}, {"callFrom", "test"}}).ok);
        QVERIFY(test::waitFor([&] { return page(int(SyncListFilter::Finished), 0, 9).ids.size() == 4; }));
        narv::drel::DownloadCloudFilesArg download;
        download.downloadPath = test::writeFile(m_home + "/out/.keep").section('/', 0, -2).toStdString();
        download.fileIdList = {record(a).value(field::fileId).toString().toStdString()};
        QVERIFY(m_cloud.call("downloadCloudFiles", download).ok);
        QVERIFY(test::waitFor([&] { return page(int(SyncListFilter::Finished), 0, 9).ids.size() == 5; }));
        m_cloud.setSpeedLimit(2'000);
        const QString running = upload("running.bin", test::noise(90'000, 2));

        // Whatever is still to do, then what failed, then what is done; both ends of a page count.
        const Page all = page(int(SyncListFilter::All), 0, 99);
        QCOMPARE(all.totalCount, "8");
        QCOMPARE(all.ids.mid(0, 3), QStringList({running, noRoom, tooLarge}));
        QCOMPARE(page(int(SyncListFilter::All), 2, 3).ids, all.ids.mid(2, 2));
        QCOMPARE(page(int(SyncListFilter::All), 7, 7).ids, all.ids.mid(7, 1));
        QCOMPARE(page(int(SyncListFilter::All), 8, 9).ids, QStringList());
        QCOMPARE(page(int(SyncListFilter::Failed), 0, 9).ids, QStringList({noRoom, tooLarge}));
        const Page searched = page(int(SyncListFilter::All), 0, 9, "B.TX");
        QCOMPARE(searched.ids, QStringList{b});
        QCOMPARE(searched.totalCount, "1");

        const QJsonObject failed = record(tooLarge);
        QCOMPARE(number(failed, field::status), int(TaskStatus::Error));
        QCOMPARE(number(failed, field::errorCode), int(ErrorCode::QuotaExceeded));
        QVERIFY(!failed.value(field::errorMsg).toString().isEmpty());
        QCOMPARE(failed.value(field::localPath).toString(), m_home + "/large.bin");

        const QJsonArray named = records(page(int(SyncListFilter::Finished), 0, 9, "a.txt").ids);
        QCOMPARE(named.size(), 2);
        const QJsonObject exported =
            named[0][field::localPath] == m_home + "/a.txt" ? named[1].toObject() : named[0].toObject();
        QCOMPARE(number(exported, field::type), int(TaskType::Download));
        QCOMPARE(exported.value(field::localPath).toString(), m_home + "/out/a.txt");
        QCOMPARE(test::readFile(m_home + "/out/a.txt"), "a");

        const QString folderId = page(int(SyncListFilter::Finished), 0, 9, "synced").ids.value(0);
        const QJsonObject folder = record(folderId);
        QCOMPARE(number(folder, field::type), int(TaskType::SyncFolder));
        QVERIFY(folder.value(field::hasChildren).toBool());
        QCOMPARE(number(folder, field::fileCount), 2);
        const Page files = page(int(SyncListFilter::All), 0, 9, {}, folderId);
        QCOMPARE(files.totalCount, "2");
        for (const QJsonValue file : records(files.ids)) {
            QCOMPARE(file[field::parentTaskId].toString(), folderId);
            QVERIFY(file[field::localPath].toString().startsWith(m_home + "/synced/"));
            QVERIFY(!file[field::fileId].toString().isEmpty() && !file[field::groupId].toString().isEmpty());
            QVERIFY(!file[field::isRoamingFile].toBool());
        }
        // Ended tasks are left out, in the order asked for.
        QCOMPARE(records({b, "999999", a}).size(), 2);
        QCOMPARE(records({b, "999999", a}).first()[field::syncTaskId], b);

        const cloud::TextMap figures = summary();
        QCOMPARE(figures.value(summaryField::syncStatus), QString::number(int(SyncStatus::Syncing)));
        QCOMPARE(figures.value(summaryField::totalCount), "8");
        QCOMPARE(figures.value(summaryField::syncingCount), "1");
        QCOMPARE(figures.value(summaryField::errorCount), "2");
        // The file larger than all the room is over the limit of a file; the other wants room.
        QCOMPARE(figures.value(summaryField::fullSpaceError), "1");
        QCOMPARE(figures.value(summaryField::fileSizeLimitError), "1");
        QCOMPARE(figures.value(summaryField::fileSize), "90000");
    }

    void tellsDesktopSyncApartFromOtherSyncFolders()
    {
        test::writeFile(test::homePath("Desktop/note.txt"), "n");
        narv::drel::TurnOnDesktopSyncArg on;
        on.fileCount = 1;
        on.fileTotalSize = 1;
        QVERIFY(m_cloud.call("turnOnDesktopSync", on).ok);
        QVERIFY(test::waitFor([&] { return page(int(SyncListFilter::Finished), 0, 9).ids.size() == 1; }));
        const QJsonObject desktop = record(page(int(SyncListFilter::Finished), 0, 0).ids.value(0));
        QCOMPARE(number(desktop, field::type), int(TaskType::Desktop));
        QCOMPARE(desktop.value(field::localPath).toString(), test::homePath("Desktop"));
        QVERIFY(m_cloud.ask("turnOffDesktopSync").ok);
    }

    void pausesAndResumesWithItsPushes()
    {
        QVERIFY(m_cloud.ask("syncAssistantSubscribeNotify", {{"type", "true"}}).ok);
        m_cloud.setSpeedLimit(20'000);
        const QString id = upload("slow.bin", test::noise(400'000));
        QVERIFY(test::waitFor([&] {
            for (const auto& notice : m_notices.value(kListChangedNotice)) {
                const QByteArray json = QByteArray::fromBase64(notice.value("data").toLatin1());
                if (QJsonDocument::fromJson(json)["added"].toArray().contains(id))
                    return true;
            }
            return false;
        }));
        QVERIFY(test::waitFor([&] { return number(record(id), field::completeSize) > 0; }));
        QVERIFY(pushedSummary(SyncStatus::Syncing));

        QVERIFY(act(TaskAction::Pause, {id}).ok);
        QVERIFY(reaches(id, TaskStatus::Paused));
        QVERIFY(pushedStatus(id, TaskStatus::Paused));
        QVERIFY(pushedSummary(SyncStatus::Paused));
        const qint64 kept = number(record(id), field::completeSize);
        QVERIFY(kept > 0);
        QCOMPARE(summary().value(summaryField::completeSize), QString::number(kept));
        // A paused task cannot be paused again.
        QCOMPARE(act(TaskAction::Pause, {id}).state, int(ErrorCode::NotFound));

        m_cloud.setSpeedLimit(0);
        QVERIFY(act(TaskAction::Resume, {id}).ok);
        QVERIFY(reaches(id, TaskStatus::Finished));
        QVERIFY(pushedStatus(id, TaskStatus::Finished));
        QVERIFY(pushedSummary(SyncStatus::Idle));

        // Nothing more is told once the page no longer listens.
        QVERIFY(m_cloud.ask("syncAssistantSubscribeNotify", {{"type", "false"}}).ok);
        m_notices.clear();
        const QString unheard = upload("unheard.txt", "u");
        QVERIFY(reaches(unheard, TaskStatus::Finished));
        QVERIFY(m_notices.isEmpty());
    }

    void aFloodIsToldAsOneRequestToListAgain()
    {
        QVERIFY(m_cloud.ask("syncAssistantSubscribeNotify", {{"type", "true"}}).ok);
        narv::drel::BatchCopyArg arg;
        arg.dirPath = m_home.toStdString();
        for (int i = 0; i < 600; ++i)
            arg.params.push_back(test::writeFile(m_home + QStringLiteral("/%1").arg(i)).section('/', -1).toStdString());
        QVERIFY(m_cloud.call("batchCopy", arg).ok);
        QVERIFY(test::waitFor([&] {
            const auto& told = m_notices.value(kListChangedNotice);
            return std::ranges::any_of(told, [](const auto& notice) {
                return QByteArray::fromBase64(notice.value("data").toLatin1()) == R"({"reload":true})";
            });
        }));
        QVERIFY(pushedSummary(SyncStatus::Idle));
        QCOMPARE(summary().value(summaryField::totalCount), "600");
    }

    void actsOnAWholeListAndRetriesWhatMayHavePassed()
    {
        // A file that could not be read while a directory stood in its place may be read once it is back.
        m_cloud.setSpeedLimit(1000);
        const QString path = m_home + "/flaky.txt";
        const QString flaky = upload("flaky.txt", test::noise(20'000));
        QVERIFY(act(TaskAction::Pause, {flaky}).ok);
        QVERIFY(QFile::remove(path) && QDir().mkpath(path));
        QVERIFY(act(TaskAction::Resume, {flaky}).ok);
        QVERIFY(reaches(flaky, TaskStatus::Error));
        QCOMPARE(number(record(flaky), field::errorCode), int(ErrorCode::Failed));
        QVERIFY(QDir(path).removeRecursively());
        test::writeFile(path, "back");
        m_cloud.setSpeedLimit(0);
        QCOMPARE(cloud::entry(m_cloud.ask("syncAssistantRetryAllNetworkErrorTask").resultMap, "count"), "1");
        QVERIFY(reaches(flaky, TaskStatus::Finished));

        m_cloud.setQuota(5);
        const QString first = upload("first.txt", "first file");
        const QString second = upload("second.txt", "second file");
        QVERIFY(reaches(first, TaskStatus::Error) && reaches(second, TaskStatus::Error));
        // Want of room does not pass by itself.
        QCOMPARE(cloud::entry(m_cloud.ask("syncAssistantRetryAllNetworkErrorTask").resultMap, "count"), "0");

        m_cloud.setQuota(100'000);
        const Answer retried = act(TaskAction::Retry, {}, SyncListFilter::Failed);
        QCOMPARE(cloud::entry(retried.resultMap, "count"), "2");
        QVERIFY(reaches(first, TaskStatus::Finished) && reaches(second, TaskStatus::Finished));
        QVERIFY(act(TaskAction::Clear, {}, SyncListFilter::Finished).ok);
        QCOMPARE(page(int(SyncListFilter::All), 0, 9).totalCount, "0");
    }

    void opensAndShowsATasksFile()
    {
        const QString path = m_home + "/opened.txt";
        const QString id = upload("opened.txt", "o");
        QVERIFY(reaches(id, TaskStatus::Finished));
        QCOMPARE(entries("syncAssistantExplorerTo", {{"taskId", id}}).value("result"), "ok");
        QCOMPARE(m_desktop.next(), m_home);
        QCOMPARE(entries("syncAssistantOpenFile", {{"taskId", id}}),
                 cloud::TextMap({{"openType", "openBySystem"}, {"localPath", path}}));

        // Once the local file is gone, the stored one is opened.
        QVERIFY(QFile::remove(path));
        QCOMPARE(entries("syncAssistantExplorerTo", {{"taskId", id}}).value("result"), "fileNotExists");
        const cloud::TextMap stored = entries("syncAssistantOpenFile", {{"taskId", id}});
        QCOMPARE(stored.value("openType"), "openById");
        QCOMPARE(stored.value("fileId"), record(id).value(field::fileId).toString());
        QCOMPARE(stored.value("fileName"), "opened.txt");

        QCOMPARE(entries("openVirtualCloudDiskRootPath", {{"openFrom", "syncAssistantSettingPage"}}), cloud::TextMap());
        QCOMPARE(m_desktop.next(), os::paths::dataDir() + "/files");
    }

    void pagesTheHistoryOfATasksFileWithoutLosingAnOperation()
    {
        const auto file = m_cloud.upload("history.txt", "1");
        QThread::msleep(1100);
        m_cloud.upload("history.txt", "22");
        QThread::msleep(1100);
        m_cloud.upload("history.txt", "333");
        m_cloud.upload("history.txt", "4444");

        // One operation a page at most, but never a second cut in two: each version comes once.
        QList<int> versions;
        QString lastTime = "0";
        for (int pages = 0; pages < 10; ++pages) {
            const cloud::TextMap answer = entries(
                "syncAssistantGetOpHistoryInfo",
                {{"syncTaskId", "7"}, {"fileId", file.fileId.c_str()}, {"lastOptime", lastTime}, {"count", "1"}});
            QCOMPARE(answer.value("syncTaskId"), "7");
            const QJsonObject data = jsonObject(answer.value("data"));
            QVERIFY(data.value("queryDay").toInt() >= 1);
            for (const QJsonValue operation : data.value("data").toArray()) {
                versions << operation["version"].toInt();
                lastTime = QString::number(qint64(operation["opTime"].toDouble()));
            }
            if (answer.value("isOver") == "true")
                break;
        }
        QCOMPARE(versions, QList<int>({4, 3, 2, 1}));
        QCOMPARE(entries("getFileOplogEntrySwitchState").value("isSupportFunc"), "true");
        QVERIFY(entries("syncAssistantGetOpHistoryInfo", {{"fileId", "999999"}, {"count", "5"}}).contains("failed"));
    }

    void answersWithWhatTheAccountHolds()
    {
        const auto file = m_cloud.upload("mine.txt", "m");
        const QJsonObject info =
            jsonObject(entries("getFileInfoV5", {{"fileId", file.fileId.c_str()}}).value("response"));
        const QJsonObject rights = info["user_acl"].toObject();
        QCOMPARE(rights["read"].toInt(), 1);
        QCOMPARE(rights["download"].toInt(), 1);
        QCOMPARE(info["fileinfo"].toObject()["fileid"].toString(), QString::fromStdString(file.fileId));
        const cloud::TextMap approval = entries("filePermissionApproval", {{"fileId", file.fileId.c_str()}});
        QVERIFY(!jsonObject(approval.value("response"))["allow"].toBool());
        QVERIFY(!jsonObject(approval.value("response"))["fail_reason"].toString().isEmpty());

        const cloud::TextMap expiry = entries("getVipExpireInfoEx", {{"callFrom", "syncAssistant"}});
        QCOMPARE(expiry.value("memberId"), "20");
        QCOMPARE(expiry.value("isExpired"), "0");
        QCOMPARE(jsonObject(expiry.value("expireList"))["expireList"], QJsonArray());
        m_cloud.setAccount({{"member", false}});
        QVERIFY(pushedAction("notifyUpdateVipExpireInfo"));
        QCOMPARE(entries("getVipExpireInfoEx").value("memberId"), "10");

        QCOMPARE(jsonObject(entries("getSpaceInfoConfig").value("response"))["data"].toObject()["data"], QJsonArray());
        // The add-on shows the warning of sync folders itself.
        QVERIFY(entries("showSyncFolderWarningWidget").contains("failed"));
        QCOMPARE(entries("getSyncFolderList",
                         {{"checkAndShowUnsyncFolders", "true"}, {"forceUpdate", "true"}, {"noDataReply", "true"}}),
                 cloud::TextMap());
        QVERIFY(pushedAction("notifySyncFolderChanged"));
    }

    void passesWordBetweenItsPages()
    {
        QCOMPARE(entries("sendCrossPageMsg",
                         {{"data", R"({"to":"settings"})"}, {"callFrom", "syncAssistant"}, {"sender", "page-1"}}),
                 cloud::TextMap());
        QVERIFY(test::waitFor([&] { return !m_notices.value(kCrossPageNotice).isEmpty(); }));
        const auto notice = m_notices.value(kCrossPageNotice).first();
        QCOMPARE(QByteArray::fromBase64(notice.value("data").toLatin1()), R"({"to":"settings"})");
        QCOMPARE(notice.value("sender"), "page-1");
        QVERIFY(entries("sendCrossPageMsg", {{"data", "not json"}}).contains("failed"));
    }

    void refusesWhatItCannotDo()
    {
        const QString id = upload("done.txt", "d");
        QVERIFY(reaches(id, TaskStatus::Finished));
        const auto refusal = [&](const QString& method, const cloud::TextMap& entries) {
            return m_cloud.ask(method, entries).state;
        };
        const QList<std::pair<int, ErrorCode>> cases{
            {refusal("syncAssistantDoAction", {{"taskIdList", id}, {"action", "9"}}), ErrorCode::InvalidArgument},
            {refusal("syncAssistantDoAction", {{"taskIdList", id}, {"action", "1"}}), ErrorCode::NotFound},
            {refusal("syncAssistantDoAction", {{"taskIdList", "999999"}, {"action", "2"}}), ErrorCode::NotFound},
            {refusal("syncAssistantGetTaskIdList", {{"filter", "7"}}), ErrorCode::InvalidArgument},
            {refusal("syncAssistantGetTaskIdList", {{"parentTaskId", "x"}}), ErrorCode::InvalidArgument},
            {refusal("syncAssistantExplorerTo", {{"taskId", "999999"}}), ErrorCode::NotFound},
            {refusal("syncAssistantGetTaskInfo", {{"userId", "someone else"}, {"taskIdList", id}}),
             ErrorCode::AccessDenied},
        };
        for (const auto& [state, expected] : cases)
            QCOMPARE(state, int(expected));

        m_cloud.signOut();
        QCOMPARE(refusal("syncAssistantGetTotalStatus", {}), int(ErrorCode::NotSignedIn));
    }
};

NARVBOX_TEST(SyncAssistantTest)
#include "sync_assistant_test.moc"
