#include "cloudclient/drel_util.h"
#include "features/transfer/file_transfer_widget.h"
#include "platform/cloud/events.h"
#include "schema/task_codes.h"
#include "support/base/runner.h"
#include "support/core/test_core.h"
#include "support/scripted/scripted_service.h"
#include "support/web/local_page.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

using service::TaskFilter;
using service::TaskStatus;
using service::TaskType;
namespace taskField = service::taskField;

/// The list of the page that a task of that status is in.
TaskFilter listOf(TaskStatus status)
{
    if (status == TaskStatus::Finished)
        return TaskFilter::Finished;
    return status == TaskStatus::Error ? TaskFilter::Failed : TaskFilter::Active;
}

/// The tasks of a service that the test plays, as the transfer page reads them.
struct Tasks
{
    void add(const QString& id, TaskStatus status, const QString& name)
    {
        records.insert(id, QJsonObject{{taskField::taskId, id},
                                       {taskField::parentTaskId, "0"},
                                       {taskField::type, static_cast<int>(TaskType::Upload)},
                                       {taskField::status, static_cast<int>(status)},
                                       {taskField::fileName, name},
                                       {taskField::localPath, "/home/ada/" + name},
                                       {taskField::fileSize, 2'000'000},
                                       {taskField::completeSize, status == TaskStatus::Finished ? 2'000'000 : 0}});
    }

    void set(const QString& id, TaskStatus status, qint64 completeSize)
    {
        records[id][taskField::status] = static_cast<int>(status);
        records[id][taskField::completeSize] = completeSize;
    }

    /// The answer to "getTransFileListInfo".
    cloud::TextMap listing(const cloud::TextMap& arg) const
    {
        QJsonArray rows;
        QJsonObject counts;
        for (const QJsonObject& record : records) {
            const int list = static_cast<int>(listOf(static_cast<TaskStatus>(record[taskField::status].toInt())));
            counts[QString::number(list)] = counts[QString::number(list)].toInt() + 1;
            if (list == arg.value("filter").toInt())
                rows.append(record);
        }
        const QJsonObject answer{{"tasks", rows}, {"total", rows.size()}, {"counts", counts}};
        return {{"data", QString::fromUtf8(QJsonDocument(answer).toJson(QJsonDocument::Compact))}};
    }

    /// What the service pushes as the task changes.
    static cloud::TextMap notice(const QString& type, const QJsonObject& data)
    {
        return {{"type", type}, {"data", QString::fromLatin1(QJsonDocument(data).toJson().toBase64())}};
    }
    cloud::TextMap changed(const QString& id) const
    {
        return notice("notifyTransFileStateChanged", {{"tasks", QJsonArray{records[id]}}});
    }

    QMap<QString, QJsonObject> records;
};

struct TransferTab
{
    TransferTab()
    {
        PyraLiteUi::KDrelUtil::instance()->init();
        window.resize(640, 520);
        widget->resize(window.size());
        window.show();
        widget->showPage();
    }

    QWidget window;
    FileTransferWidget* widget = new FileTransferWidget(&window);
    test::LocalPage page{&window};
};

} // namespace

/// What the transfer page asks of the service as its pushes come: rows and counts stay as the service has them, and
/// the page lists again only where a push can change what it shows.
class TransferPushesTest : public QObject
{
    Q_OBJECT

private slots:
    void thePageListsAgainOnlyAsATaskGoesFromOneListToAnother()
    {
        test::ScriptedService service;
        Tasks tasks;
        tasks.add("1", TaskStatus::Finished, "done.txt");
        tasks.add("2", TaskStatus::Running, "going.bin");
        const auto answer = [&](const cloud::Call& call) { call.reply(tasks.listing(call.entries())); };
        service.on("getTransFileListInfo", answer);
        service.replyTo("subscribeTransNotify");
        service.replyTo("narvBoxAsynCommandLine");
        test::TestCore core;
        TransferTab tab;
        const auto listings = [&] { return service.calls("getTransFileListInfo").size(); };
        const auto push = [&](const cloud::TextMap& notice) {
            service.push(&KDrelEventObject::signal_notifyActionsMapForReadMessage, notice);
        };
        QVERIFY(tab.page.waitFor(".list-row text=going.bin"));

        // The progress of a task in another list changes nothing that the finished list shows.
        QVERIFY(tab.page.click("[role=tab] text=Finished"));
        QVERIFY(tab.page.waitFor(".list-row text=done.txt"));
        QVERIFY(test::waitFor([&] { return listings() > 0; }));
        const qsizetype whileFinishedShown = listings();
        for (int part = 1; part <= 10; ++part) {
            tasks.set("2", TaskStatus::Running, part * 100'000);
            push(tasks.changed("2"));
            QTest::qWait(100);
        }
        QTest::qWait(500);
        QVERIFY2(listings() - whileFinishedShown <= 1, qPrintable(QString::number(listings() - whileFinishedShown)));

        // As it finishes, it comes into the list, and the counts follow.
        tasks.set("2", TaskStatus::Finished, 2'000'000);
        push(tasks.changed("2"));
        QVERIFY(tab.page.waitFor(".list-row text=going.bin"));
        QVERIFY(tab.page.waitFor("[role=tab] text=Finished >> text=2"));

        // The pushes of a new task, while the listing that its news asked for is on its way, ask for nothing more.
        QVERIFY(tab.page.click("[role=tab] text=Running"));
        QVERIFY(tab.page.waitFor("text=Nothing is being transferred"));
        service.hold("getTransFileListInfo");
        const qsizetype held = listings();
        tasks.add("3", TaskStatus::Waiting, "new.bin");
        push(Tasks::notice("notifyTransTaskCreation", {{"taskIds", QJsonArray{"3"}}}));
        QVERIFY(test::waitFor([&] { return listings() > held; }));
        tasks.set("3", TaskStatus::Running, 100'000);
        push(tasks.changed("3"));
        QTest::qWait(300);
        service.on("getTransFileListInfo", answer);
        service.calls("getTransFileListInfo")
            .at(held)
            .reply(tasks.listing(service.calls("getTransFileListInfo").at(held).entries()));
        QVERIFY(tab.page.waitFor(".list-row text=new.bin"));
        QTest::qWait(500);
        QCOMPARE(listings(), held + 1);
    }
};

NARVBOX_TEST(TransferPushesTest)
#include "transfer_pushes_test.moc"
