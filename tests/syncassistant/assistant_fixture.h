/*
 * Plays the sync service for the assistant widget from one table in memory. The constructor signs
 * in and routes the list, record, summary and action calls to handlers that read the table anew,
 * so a change made by a test or by act() shows in the next reply. open() comes last, as it starts
 * the load that those replies serve.
 */
#pragma once

#include "platform/ui/lite_style.h"
#include "platform/web/page_host.h"
#include "support/client/client.h"
#include "support/web/local_page.h"
#include "syncassistant/sync_assistant_widget.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

/// A scripted service with a table of sync tasks, as the page pages through them, and the compact window over it.
struct AssistantFixture : test::Client
{
    struct Task
    {
        QString id;
        QString name;
        int status = 2;
        QString errorMsg;
        int errorCode = 0;
    };

    AssistantFixture()
    {
        signIn();
        service.on("syncAssistantGetTaskIdList", [this](const cloud::Call& call) { listIds(call); });
        service.on("syncAssistantGetTaskInfo", [this](const cloud::Call& call) { records(call); });
        service.on("syncAssistantGetTotalStatus", [this](const cloud::Call& call) { summary(call); });
        service.on("syncAssistantDoAction", [this](const cloud::Call& call) { act(call); });
        service.replyTo("syncAssistantSubscribeNotify");
        service.replyTo("narvBoxAsynCommandLine");
        window.resize(KLiteStyle::dpiScaledSize(420, 650));
        assistant->resize(window.size());
    }

    void open()
    {
        window.show();
        assistant->showAndLoad();
    }

    // Offsets are positions among the matching tasks, with both ends included. For offsets 0 and 1
    // and no search key, the default table gives ids 1 and 2 and a totalCount of 3.
    void listIds(const cloud::Call& call)
    {
        const cloud::TextMap entries = call.entries();
        const QString key = entries.value("searchKey");
        std::vector<std::string> ids;
        int matching = 0;
        const int begin = entries.value("beginOffset").toInt();
        const int end = entries.value("endOffset").toInt();
        for (const Task& task : tasks) {
            if (!key.isEmpty() && !task.name.contains(key, Qt::CaseInsensitive))
                continue;
            if (matching >= begin && matching <= end)
                ids.push_back(task.id.toStdString());
            // Counting goes on past the page's end, so the total covers every match.
            ++matching;
        }
        DrelIpcResult result;
        result.resultList = ids;
        result.resultMap["totalCount"] = std::to_string(matching);
        call.reply(result);
    }

    // Items come in the table's order whatever order was asked: "3|1" gives 1, then 3. An unknown
    // id is left out without an error.
    void records(const cloud::Call& call)
    {
        const QStringList wanted = call.entries().value("taskIdList").split('|');
        QJsonArray items;
        for (const Task& task : tasks) {
            if (wanted.contains(task.id))
                items.append(QJsonObject{{"syncTaskId", task.id},
                                         {"fileName", task.name},
                                         {"localPath", "/home/ada/Sync/" + task.name},
                                         {"type", 5},
                                         {"status", task.status},
                                         {"errorMsg", task.errorMsg},
                                         {"errorCode", task.errorCode},
                                         {"fileSize", 2048},
                                         {"completeSize", 1024}});
        }
        call.reply({{"data", QJsonDocument(QJsonObject{{"itemList", items}}).toJson(QJsonDocument::Compact)}});
    }

    // The default table has statuses 2, 4 and 5: one syncing, one error, and the 4 in neither
    // count, so syncStatus is "1". Syncing wins over errors; "3" needs an error and nothing
    // syncing.
    void summary(const cloud::Call& call)
    {
        int syncing = 0, errors = 0;
        for (const Task& task : tasks) {
            syncing += task.status <= 3;
            errors += task.status == 5;
        }
        call.reply({{"syncStatus", syncing > 0  ? "1"
                                   : errors > 0 ? "3"
                                                : "0"},
                    {"totalCount", QString::number(tasks.size())},
                    {"syncingCount", QString::number(syncing)},
                    {"errorCount", QString::number(errors)},
                    {"fileSize", QString::number(syncing * 2048)},
                    {"completeSize", QString::number(syncing * 1024)}});
    }

    // Action 1 sets status 3 and any other sets 2, whatever the task had before; the error text
    // stays. An empty id list splits into one empty text, which matches none of the default ids.
    void act(const cloud::Call& call)
    {
        const int action = call.entries().value("action").toInt();
        for (Task& task : tasks) {
            if (call.entries().value("taskIdList").split('|').contains(task.id))
                task.status = action == 1 ? 3 : 2;
        }
        call.reply();
    }

    QList<Task> tasks{{"1", "Budget.xlsx", 2}, {"2", "Minutes.docx", 4}, {"3", "Slides.pptx", 5, "No room left"}};
    // Declared ahead of the widget and the page, which take its address.
    QWidget window;
    narvbox::KSyncAssistantWidget* assistant = new narvbox::KSyncAssistantWidget(&window);
    test::LocalPage page{&window};
};
