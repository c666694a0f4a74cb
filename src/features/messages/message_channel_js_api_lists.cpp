// The message lists and summaries, the batched state requests and what their answers become for the page.

#include "features/messages/message_channel_js_api.h"

#include "core/core_base.h"
#include "core/request.h"
#include "platform/runtime/json_helper.h"
#include "platform/runtime/product.h"

#include <QJsonDocument>

namespace {

// The servers' kinds of request: the pull of named categories and the pages of numbered ones.
constexpr int kNewStyleUrlType = 71;
constexpr int kOldStyleUrlType = 25;
/// The most ids that one state request carries.
constexpr int kBatchSize = 30;
/// The most unread messages that the pull of named categories gives at once.
constexpr int kMostUnread = 500;

bool succeeded(bool ok, const DrelIpcResult& result)
{
    return ok && result.state == ResultState::Ok;
}

QJsonObject responseOf(const DrelIpcResult& result)
{
    return JsonHelper::convertStringToQJson(replyEntry(result, "response"));
}

/// The way Qt reads a text as a flag.
bool flagText(const QString& text)
{
    return !(text.isEmpty() || text == "0" || text.compare("false", Qt::CaseInsensitive) == 0);
}

QVariantMap serverEntries(QVariantMap entries)
{
    entries.insert("appId", "1");
    entries.insert("terminal", "1");
    return entries;
}

} // namespace

// ---- Lists

void KMessageChannelWebviewJsApi::getMsgList(KxWebViewJSContext& context)
{
    const QVariantMap args = parseContextArgs(context);
    const QString callback = args.value("callback").toString();
    const GetMsgRequestArg request{args.value("page", 1).toInt(), args.value("size", 0).toInt(),
                                   args.value("categoryId").toString(), args.value("trace_id").toString()};
    if (callback.isEmpty() || request.size < 1 || request.page < 1 || request.categoryId.isEmpty())
        return invalidParam(context, "KMessageChannelWebviewJsApi::getMsgList");
    m_callbacks.insert("KNarvbox.Event.GetMsgList", callback);
    onGetMsgList(request);
}

void KMessageChannelWebviewJsApi::onGetMsgList(const GetMsgRequestArg& request)
{
    const QString& category = request.categoryId;
    if (m_pageEnded.value(category) && !m_pullMode.value(category)) {
        pushResultToWeb("KNarvbox.Event.GetMsgList", true, QStringLiteral("{\"result\":0,\"messages\":[]}"),
                        "KMessageChannelWebviewJsApi::onGetMsgList");
        return;
    }
    QVariantMap entries = serverEntries({{"size", QString::number(request.size)},
                                         {"category", category},
                                         {"pullMore", m_pullMode.value(category) ? "1" : "0"},
                                         {"traceId", request.traceId}});
    QString callId;
    if (isCategoryEnabled(category, true)) {
        entries.insert("cursorPos", m_nextPos.value(category));
        entries.insert("urlType", QString::number(kNewStyleUrlType));
        callId = callObjRequest("rpullMsgFromTargetServer", entries)
                     .send(this, &KMessageChannelWebviewJsApi::onGetMsgListRequestFinish);
    } else {
        entries.insert("page", QString::number(request.page));
        entries.insert("urlType", QString::number(kOldStyleUrlType));
        callId = callObjRequest("getMsgByPageFromTargetServer", entries)
                     .send(this, &KMessageChannelWebviewJsApi::onGetMsgListRequestFinish);
    }
    if (!callId.isEmpty())
        m_listRequests.insert(callId, category);
}

void KMessageChannelWebviewJsApi::onGetMsgListRequestFinish(bool ok, const QString& callId, const DrelIpcResult& result)
{
    if (!m_listRequests.contains(callId))
        return;
    parseGetMsgListResult(succeeded(ok, result), callId, responseOf(result), flagText(replyEntry(result, "pullMore")));
}

void KMessageChannelWebviewJsApi::parseGetMsgListResult(bool success, const QString& callId, const QJsonObject& reply,
                                                        bool pullMore)
{
    QJsonObject output{{"result", -1}, {"err_msg", "request_fail"}};
    if (success) {
        output = reply;
        if (!reply.isEmpty() && reply.value("result").toInt() == 0) {
            const QString category = m_listRequests.take(callId);
            const QString nextPos = reply.value("next_pos").toVariant().toString();
            if (!category.isEmpty() && !nextPos.isEmpty()) {
                m_nextPos.insert(category, nextPos);
                const bool more = reply.value("more").toBool(false);
                if (!m_pullMode.value(category)) {
                    m_pullMode.insert(category, false);
                    m_pageEnded.insert(category, !more);
                    if (pullMore) {
                        output.insert("more", true);
                        m_pullMode.insert(category, true);
                    }
                } else {
                    m_pullMode.insert(category, more);
                }
            }
            for (const QJsonValue& message : reply.value("messages").toArray())
                m_msgRecords.record(message.toObject());
        }
    }
    pushResultToWeb("KNarvbox.Event.GetMsgList", true, output, "KMessageChannelWebviewJsApi::_parseGetMsgListResult");
}

void KMessageChannelWebviewJsApi::getUnreadMsgList(KxWebViewJSContext& context)
{
    const QVariantMap args = parseContextArgs(context);
    const QString callback = args.value("callback").toString();
    const int size = args.value("size", 0).toInt();
    if (callback.isEmpty() || size < 1)
        return invalidParam(context, "KMessageChannelWebviewJsApi::getUnreadMsgList");
    m_callbacks.insert("KNarvbox.Event.GetUnreadMsgList", callback);
    onGetUnreadMsgList(size);
}

void KMessageChannelWebviewJsApi::onGetUnreadMsgList(int size)
{
    const auto request = [this](int count, int urlType) {
        callObjRequest("getUnreadMsgListFromTargetServer",
                       serverEntries({{"size", QString::number(count)}, {"urlType", QString::number(urlType)}}))
            .send(this, &KMessageChannelWebviewJsApi::onGetUnreadMsgListRequestFinish);
    };
    request(std::min(size, kMostUnread), kNewStyleUrlType);
    if (msgConfig().oldCategories.isEmpty()
        || !qzr::kcmc::support("NarvBoxMessageChannelGetUnreadMsgListFromNoticeUrl")) {
        pushResultToWeb("KNarvbox.Event.GetUnreadMsgList", false, QStringLiteral("{\"messages\":[],\"result\":0}"),
                        "KMessageChannelWebviewJsApi::onGetUnreadMsgList");
        return;
    }
    request(size, kOldStyleUrlType);
}

void KMessageChannelWebviewJsApi::onGetUnreadMsgListRequestFinish(bool ok, const QString&, const DrelIpcResult& result)
{
    parseGetUnreadMsgListResult(succeeded(ok, result), responseOf(result));
}

void KMessageChannelWebviewJsApi::parseGetUnreadMsgListResult(bool success, const QJsonObject& reply)
{
    QJsonObject output{{"result", -1}};
    if (success) {
        output = reply;
        const QJsonArray messages = reply.value("messages").toArray();
        if (!reply.isEmpty() && reply.value("result").toInt() == 0 && !messages.isEmpty()) {
            for (const QJsonValue& message : messages)
                m_msgRecords.record(message.toObject());
            if (!m_handlersInited)
                updateUnreadCount(messages);
        }
    }
    pushResultToWeb("KNarvbox.Event.GetUnreadMsgList", false, output,
                    "KMessageChannelWebviewJsApi::_parseGetUnreadMsgListResult");
}

// ---- Summaries

void KMessageChannelWebviewJsApi::getNewMsgSummaryData(KxWebViewJSContext& context)
{
    addCallback("KNarvbox.Event.GetNewMsgSummaryData", context, "KMessageChannelWebviewJsApi::_addCallback");
    callObjRequest("getMsgSummaryFromTargetServer", serverEntries({{"urlType", QString::number(kNewStyleUrlType)}}))
        .send(this, &KMessageChannelWebviewJsApi::onGetNewMsgSummaryDataRequestFinish);
}

void KMessageChannelWebviewJsApi::getOldMsgSummaryData(KxWebViewJSContext& context)
{
    addCallback("KNarvbox.Event.GetOldMsgSummaryData", context, "KMessageChannelWebviewJsApi::_addCallback");
    if (msgConfig().oldCategories.isEmpty()) {
        pushResultToWeb("KNarvbox.Event.GetOldMsgSummaryData", true,
                        QStringLiteral("{\"result\":0,\"summaryArray\":[]}"),
                        "KMessageChannelWebviewJsApi::getOldMsgSummaryData");
        return;
    }
    callObjRequest("getMsgSummaryFromTargetServer", serverEntries({{"urlType", QString::number(kOldStyleUrlType)}}))
        .send(this, &KMessageChannelWebviewJsApi::onGetOldMsgSummaryDataRequestFinish);
}

void KMessageChannelWebviewJsApi::onGetNewMsgSummaryDataRequestFinish(bool ok, const QString&,
                                                                      const DrelIpcResult& result)
{
    pushResultToWeb("KNarvbox.Event.GetNewMsgSummaryData", true,
                    parseMsgSummaryResult(succeeded(ok, result), responseOf(result), true),
                    "KMessageChannelWebviewJsApi::onGetNewMsgSummaryDataRequestFinish");
}

void KMessageChannelWebviewJsApi::onGetOldMsgSummaryDataRequestFinish(bool ok, const QString&,
                                                                      const DrelIpcResult& result)
{
    pushResultToWeb("KNarvbox.Event.GetOldMsgSummaryData", true,
                    parseMsgSummaryResult(succeeded(ok, result), responseOf(result), false),
                    "KMessageChannelWebviewJsApi::onGetOldMsgSummaryDataRequestFinish");
}

QJsonObject KMessageChannelWebviewJsApi::parseMsgSummaryResult(bool success, const QJsonObject& reply, bool newStyle)
{
    if (!success)
        return {{"result", -1}};
    int resultCode = -1;
    QJsonArray summaries;
    if (!reply.isEmpty() && reply.value("result").toInt(0) == 0) {
        resultCode = 0;
        for (const QJsonValue& value : reply.value("summary").toArray()) {
            const QJsonObject summary = value.toObject();
            const QString category = newStyle ? summary.value("category").toVariant().toString()
                                              : QString::number(summary.value("category").toInt());
            if (msgConfig().isEmpty() || !isCategoryEnabled(category, newStyle))
                continue;
            const QJsonObject newest = summary.value("newst_mesg").toObject();
            summaries.append(QJsonObject{
                {"categoryId", category}, {"unreadCount", summary.value("unread_cnt")}, {"lastMessage", newest}});
            m_msgRecords.record(newest);
        }
    }
    return {{"result", resultCode}, {"summaryArray", summaries}};
}

// ---- Read and deleted

void KMessageChannelWebviewJsApi::splitMsgIdsByPullSource(const QStringList& ids, const QString& category,
                                                          QStringList* oldStyle, QStringList* newStyle) const
{
    bool isNumber = false;
    const int number = category.toInt(&isNumber);
    const bool oldCategory = isNumber && (category == "0" || number != 0);
    for (const QString& id : ids) {
        if (const MsgRecord* record = m_msgRecords.find(id))
            (record->pullSource.compare("msgsend", Qt::CaseInsensitive) == 0 ? newStyle : oldStyle)->append(id);
        else
            (oldCategory ? oldStyle : newStyle)->append(id);
    }
}

void KMessageChannelWebviewJsApi::sendBatches(bool markRead, int urlType, const QString& category,
                                              const QStringList& ids)
{
    for (qsizetype first = 0; first < ids.size(); first += kBatchSize) {
        const QStringList batch = ids.mid(first, kBatchSize);
        const QVariantMap entries = serverEntries({{"msgIds", batch.join(',')}, {"urlType", QString::number(urlType)}});
        if (markRead) {
            const QString callId = callObjRequest("markMsgReadFromTargetServer", entries)
                                       .send(this, &KMessageChannelWebviewJsApi::onMarkMsgReadRequestFinish);
            m_pendingMarkReads.insert(callId, {category, batch});
        } else {
            const QString callId = callObjRequest("deleteMsgFromTargetServer", entries)
                                       .send(this, &KMessageChannelWebviewJsApi::onDeleteMsgRequestFinish);
            m_pendingDeletes.insert(callId, {category, batch});
        }
    }
}

void KMessageChannelWebviewJsApi::markOrDelete(bool markRead, const QString& category, const QStringList& ids)
{
    QStringList oldStyle;
    QStringList newStyle;
    splitMsgIdsByPullSource(ids, category, &oldStyle, &newStyle);
    sendBatches(markRead, kOldStyleUrlType, category, oldStyle);
    sendBatches(markRead, kNewStyleUrlType, category, newStyle);
}

void KMessageChannelWebviewJsApi::onMarkMsgRead(const QString& categoryId, const QStringList& msgIds)
{
    markOrDelete(true, categoryId, msgIds);
}

void KMessageChannelWebviewJsApi::onDeleteMsg(const QString& categoryId, const QStringList& msgIds)
{
    markOrDelete(false, categoryId, msgIds);
}

void KMessageChannelWebviewJsApi::onMarkMsgReadRequestFinish(bool ok, const QString& callId,
                                                             const DrelIpcResult& result)
{
    if (callId.isEmpty() || !m_pendingMarkReads.contains(callId))
        return;
    const Batch batch = m_pendingMarkReads.take(callId);
    const QJsonObject answer =
        parseMsgStatusResult(succeeded(ok, result), batch.first, batch.second, responseOf(result), 0);
    if (!answer.isEmpty())
        pushResultToWeb("KNarvbox.Event.MarkMsgRead", false, answer,
                        "KMessageChannelWebviewJsApi::onMarkMsgReadRequestFinish");
}

void KMessageChannelWebviewJsApi::onDeleteMsgRequestFinish(bool ok, const QString& callId, const DrelIpcResult& result)
{
    if (callId.isEmpty() || !m_pendingDeletes.contains(callId))
        return;
    const Batch batch = m_pendingDeletes.take(callId);
    const QJsonObject answer =
        parseMsgStatusResult(succeeded(ok, result), batch.first, batch.second, responseOf(result), 1);
    if (!answer.isEmpty())
        pushResultToWeb("KNarvbox.Event.DeleteMsg", false, answer,
                        "KMessageChannelWebviewJsApi::onDeleteMsgRequestFinish");
}

QJsonObject KMessageChannelWebviewJsApi::parseMsgStatusResult(bool success, const QString& category,
                                                              const QStringList& ids, const QJsonObject& reply,
                                                              int status)
{
    if (ids.isEmpty())
        return {};
    QStringList serverIds;
    for (const QString& id : ids) {
        const QStringList parts = id.split('_', Qt::SkipEmptyParts);
        if (parts.size() == 2)
            serverIds << parts[1];
    }
    const int resultCode = success ? reply.value("result").toInt() : -1;
    // Only what the server did is told to the service as read or deleted.
    if (success && resultCode == 0)
        callNotifyMsgStatusChanged(category, serverIds, status);
    return {{"result", resultCode}, {"msgIdList", QJsonArray::fromStringList(serverIds)}};
}

void KMessageChannelWebviewJsApi::callNotifyMsgStatusChanged(const QString& category, const QStringList& ids,
                                                             int status)
{
    narv::drel::CallNotifyMsgStatusChangedArg arg;
    arg.msgStatus = status;
    for (const QString& id : ids) {
        narv::drel::MsgStatusChangedItem& item = arg.msgItemList.emplace_back();
        item.category = category.toStdString();
        item.msgId = id.toStdString();
    }
    typedRequest("callNotifyMsgStatusChanged", std::move(arg)).send();
}

// ---- Pushes

void KMessageChannelWebviewJsApi::onNewMsgListArrived(const QStringList& messages)
{
    const QJsonArray accepted = filterNewMsgs(messages);
    if (!accepted.isEmpty())
        pushResultToWeb("KNarvbox.Event.NewMsgArrived", false, QJsonObject{{"messages", accepted}},
                        "KMessageChannelWebviewJsApi::onNewMsgListArrived");
}

void KMessageChannelWebviewJsApi::onReadMsgListArrived(const QMap<QString, QString>& message)
{
    if (!message.contains("commandline"))
        return;
    const QString command = message.value("commandline");
    const QString tag = QStringLiteral("KMessageChannelWebviewJsApi::onReadMsgListArrived");
    if (command.compare("notifyMsgConfigUpdated", Qt::CaseInsensitive) == 0) {
        pushResultToWeb("KNarvbox.Event.UpdateMsgConfig", false, msgConfig(true).object, tag);
    } else if (command.compare("notifyMsgSwitchUpdated", Qt::CaseInsensitive) == 0) {
        const QString category = message.value("category");
        const QString notify = message.value("notify");
        if (!category.isEmpty() && !notify.isEmpty())
            pushResultToWeb("KNarvbox.Event.MsgSwitchStatusChangde", false, QJsonObject{{category, flagText(notify)}},
                            tag);
    } else if (command.compare("notifyMsgUpdate", Qt::CaseInsensitive) == 0) {
        const QString text = message.value("message");
        if (!text.isEmpty())
            pushResultToWeb("KNarvbox.Event.MsgUpdate", false,
                            QJsonObject{{"message", text}, {"isFullMsg", flagText(message.value("isFullMsg"))}}, tag);
    }
}

void KMessageChannelWebviewJsApi::onMsgStatusChanged(const NotifyMsgStatusChangedArg& arg)
{
    if (arg.msgItemList.empty())
        return;
    QStringList ids;
    for (const narv::drel::MsgStatusChangedItem& item : arg.msgItemList)
        ids << QString::fromStdString(item.msgId);
    if (!m_handlersInited) {
        // Every listed id leaves the count, however many of one category the notification names.
        bool removed = false;
        for (QSet<QString>& unread : m_unreadIds) {
            for (const QString& id : std::as_const(ids))
                removed |= unread.remove(id);
        }
        if (removed)
            updateUnreadCount({});
        return;
    }
    pushResultToWeb("KNarvbox.Event.MsgStatusChanged", false,
                    QJsonObject{{"msgIdList", QJsonArray::fromStringList(ids)}, {"status", arg.msgStatus}},
                    "KMessageChannelWebviewJsApi::onMsgStatusChanged");
}

void KMessageChannelWebviewJsApi::onGeMsgSwitchListFinished(const QMap<QString, bool>& switches)
{
    m_switchListReceived = true;
    m_msgSwitches = switches;
    if (!m_handlersInited)
        updateUnreadCount({});
    if (switches.isEmpty())
        return;
    QJsonObject object;
    for (auto entry = switches.cbegin(); entry != switches.cend(); ++entry)
        object.insert(entry.key(), entry.value());
    pushResultToWeb("KNarvbox.Event.MsgSwitchStatusChangde", false, object,
                    "KMessageChannelWebviewJsApi::onGeMsgSwitchListFinished");
}

// ---- File messages

void KMessageChannelWebviewJsApi::getTransferRecordInfo(const QString& recordId, const QString& action)
{
    const auto slot = action == QLatin1String("openFilePosition") ? &KMessageChannelWebviewJsApi::onOpenFilePosition
                      : action == QLatin1String("saveAs")         ? &KMessageChannelWebviewJsApi::onSaveAs
                                                                  : nullptr;
    if (slot)
        callObjRequest("getTransferRecordInfo", {{"record_id", recordId}}).send(this, slot);
}
