/*
 * Serves the message centre from the messages stored by service.messages: it pages through them,
 * sums them up, marks and deletes them, and keeps the switches of numbered categories. Handlers
 * read loosely typed text entries, check them with the small helpers at the top, and wrap their
 * result as JSON text through answer(). Changes of status and configuration are pushed to the
 * clients through service.server. Some requests reach further: a message's file is looked up in
 * service.files, saved copies become download tasks, and a card's web request is answered later,
 * when the network reply finishes.
 */
#include "platform/cloud/events.h"
#include "programs/service/service.h"
#include "programs/service/sign_in_links.h"
#include "schema/drel_types.h"
#include "schema/results_types.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QStandardPaths>

// The message centre. Requests name their kind by "urlType": 71 for named categories, listed by a cursor, and 25 for
// numbered ones, listed page by page. Answers carry the server's JSON text in "response".

namespace service {
namespace {

constexpr int kNumberedUrlType = 25;
/// The most messages that one answer carries.
constexpr int kMostPerAnswer = 500;

// A missing or unreadable "urlType" converts to 0 and so counts as the named kind.
bool numberedIn(const Entries& arg)
{
    return arg.value("urlType").toInt() == kNumberedUrlType;
}

// A missing or unreadable size converts to 0 and is refused, while a large one is cut down without
// an error: 2000 becomes 500. Callers must therefore page with the returned size and not with the
// one in the request.
int sizeIn(const Entries& arg)
{
    const int size = arg.value("size").toInt();
    if (size < 1)
        throw Failure{ErrorCode::InvalidArgument, Service::tr("The request asks for no messages.")};
    return std::min(size, kMostPerAnswer);
}

// The response is inserted last, so it replaces an entry of that name in the additional ones.
Entries answer(const QJsonObject& response, const Entries& more = {})
{
    Entries entries = more;
    entries.insert("response", QString::fromUtf8(QJsonDocument(response).toJson(QJsonDocument::Compact)));
    return entries;
}

QJsonArray describe(Service& service, const QVector<Message>& messages)
{
    QJsonArray array;
    for (const Message& message : messages)
        array.append(service.messages.describe(message));
    return array;
}

// Reads a comma-separated list and drops blanks and whatever idFrom turns into 0, so one bad id
// does not spoil the request. The list can come out empty.
QList<qint64> idsIn(const Entries& arg)
{
    QList<qint64> ids;
    for (const QString& text : arg.value("msgIds").split(',', Qt::SkipEmptyParts)) {
        if (const qint64 id = Messages::idFrom(text.trimmed()))
            ids << id;
    }
    return ids;
}

Entries rpullMsgFromTargetServer(Service& service, const Entries& arg)
{
    const QString category = arg.value("category");
    const QString cursor = arg.value("cursorPos");
    const QVector<Message> messages = service.messages.page(category, Messages::idFrom(cursor), sizeIn(arg));
    // One message beyond the last one is asked for, to learn whether another pull is worthwhile.
    // If the page ends with id 35, the probe starts from 35 with a size of 1, and 35 also becomes
    // the next cursor.
    const bool more = !messages.isEmpty() && !service.messages.page(category, messages.last().id, 1).isEmpty();
    // The cursor stays where it was when nothing older came, and before the first message when there is none.
    const QString next = !messages.isEmpty() ? QString::number(messages.last().id) : cursor.isEmpty() ? "1" : cursor;
    return answer({{"result", 0}, {"messages", describe(service, messages)}, {"next_pos", next}, {"more", more}},
                  {{"pullMore", arg.value("pullMore")}});
}

Entries getMsgByPageFromTargetServer(Service& service, const Entries& arg)
{
    // Pages count from 1; a missing, zero or negative number means the first page.
    const int page = std::max(1, arg.value("page").toInt());
    const int size = sizeIn(arg);
    const QString category = arg.value("category");
    const QVector<Message> messages = service.messages.pageAt(category, page, size);
    // The following page is read with the same limited size, so that its boundaries agree with the
    // page just given. "next_pos" is the following page number even when "more" is false.
    const bool more = !service.messages.pageAt(category, page + 1, size).isEmpty();
    return answer({{"result", 0},
                   {"messages", describe(service, messages)},
                   {"next_pos", QString::number(page + 1)},
                   {"more", more}},
                  {{"pullMore", arg.value("pullMore")}});
}

Entries getUnreadMsgListFromTargetServer(Service& service, const Entries& arg)
{
    return answer(
        {{"result", 0}, {"messages", describe(service, service.messages.unread(numberedIn(arg), sizeIn(arg)))}});
}

Entries getMsgSummaryFromTargetServer(Service& service, const Entries& arg)
{
    const bool numbered = numberedIn(arg);
    QJsonArray summary;
    for (const Messages::Summary& entry : service.messages.summaries(numbered)) {
        // Clients get the category of the numbered kind as a JSON number and that of the named
        // kind as text. A category without a newest message leaves out "newst_mesg", whose
        // spelling is part of the reply's format.
        QJsonObject item{{"category", numbered ? QJsonValue(entry.category.toInt()) : QJsonValue(entry.category)},
                         {"unread_cnt", entry.unread}};
        if (entry.newest)
            item.insert("newst_mesg", service.messages.describe(*entry.newest));
        summary.append(item);
    }
    return answer({{"result", 0}, {"summary", summary}});
}

Entries markMsgReadFromTargetServer(Service& service, const Entries& arg)
{
    service.messages.markRead(idsIn(arg));
    return answer({{"result", 0}});
}

Entries deleteMsgFromTargetServer(Service& service, const Entries& arg)
{
    service.messages.remove(idsIn(arg));
    return answer({{"result", 0}});
}

/// Tells every client, with the ids as they know them.
void callNotifyMsgStatusChanged(Service& service, const narv::drel::CallNotifyMsgStatusChangedArg& arg)
{
    NotifyMsgStatusChangedArg push;
    push.msgStatus = arg.msgStatus;
    for (const narv::drel::MsgStatusChangedItem& item : arg.msgItemList) {
        const QString text = QString::fromStdString(item.msgId);
        const qint64 id = Messages::idFrom(text);
        if (id == 0)
            continue;
        // The request's own id and category serve when the message is no longer stored, so that a
        // notice about a deleted message can still be passed on. A stored message takes
        // precedence, since clientId works from its fields.
        Message message;
        message.id = id;
        message.category = QString::fromStdString(item.category);
        if (const std::optional<Message> stored = service.messages.find(id))
            message = *stored;
        narv::drel::MsgStatusChangedItem& pushed = push.msgItemList.emplace_back();
        pushed.category = message.category.toStdString();
        pushed.msgId = Messages::clientId(message).toStdString();
    }
    // When no id in the request was usable, no client is disturbed with an empty notice.
    if (!push.msgItemList.empty())
        service.server.push(&KDrelEventObject::signal_notifyMsgStatusChanged, push);
}

/// The file or folder that a message is about.
Entries getTransferRecordInfo(Service& service, const Entries& arg)
{
    const std::optional<Message> message = service.messages.find(arg.value("record_id").toLongLong());
    // An itemId of 0 means that the message is about no item. That case, an unknown message and an
    // item that has gone all end in the same NotFound.
    const std::optional<Item> item =
        message && message->itemId != 0 ? service.files.find(message->itemId) : std::nullopt;
    if (!item)
        throw Failure{ErrorCode::NotFound, Service::tr("The file of this message is no longer in the cloud.")};
    return {{"file_id", QString::number(item->id)}, {"group_id", QString::number(item->groupId)}};
}

Entries getMsgSwitchList(Service& service)
{
    QStringList pairs;
    const QHash<QString, bool> switches = service.messages.switches();
    for (auto entry = switches.cbegin(); entry != switches.cend(); ++entry)
        pairs << QStringLiteral("%1=%2").arg(entry.key(), entry.value() ? "1" : "0");
    // A QHash has no fixed order, so sorting keeps the answer the same for the same switches. The
    // order is that of text: "10=1" comes before "2=0", giving "10=1|2=0".
    pairs.sort();
    return {{"switchList", pairs.join('|')}};
}

void updateMsgSwitch(Service& service, const QStringList& arg)
{
    const QStringList pair = arg.value(0).split('=');
    // Exactly one "=" and a value of 0 or 1 are required: "7=0" has the right form, while "7",
    // "7=true" and "7=1=0" are refused before anything is stored.
    if (pair.size() != 2 || !Messages::isNumbered(pair[0]) || (pair[1] != "0" && pair[1] != "1"))
        throw Failure{ErrorCode::InvalidArgument, Service::tr("Only a numbered category has a switch.")};
    service.messages.setSwitch(pair[0], pair[1] == "1");
}

void reloadMessageConfig(Service& service, const Entries&)
{
    // The configuration is written before the notice goes out, so that a client that reads it on
    // being told finds the new state.
    Messages::writeConfiguration();
    service.server.push(&KDrelEventObject::signal_notifyActionsMapForReadMessage,
                        {{"commandline", "notifyMsgConfigUpdated"}});
}

void setMsgWaitForUpdate(Service& service, const Entries& arg)
{
    const qint64 id = Messages::idFrom(arg.value("msgId"));
    if (id == 0)
        throw Failure{ErrorCode::InvalidArgument, Service::tr("There is no such message.")};
    // Only the exact text "true" sets the mark; a missing or different value clears it.
    service.messages.setWaitForUpdate(id, arg.value("waitForUpdate") == "true");
}

// This amounts to a test of existence: the reply repeats the requested id if a group has it, and
// fills in nothing else.
GetGroupInfoResult getGroupInfo(Service& service, const narv::drel::GetGroupInfoArg& arg)
{
    const qint64 id = QString::fromStdString(arg.groupId).toLongLong();
    for (const Group& group : service.files.groups()) {
        if (group.root.groupId == id) {
            GetGroupInfoResult result;
            result.groupId = arg.groupId;
            return result;
        }
    }
    throw Failure{ErrorCode::NotFound, Service::tr("There is no such group.")};
}

/// Saves copies of the files into the person's downloads folder, as transfers that the transfer list shows.
void cloudItemsSaveAs(Service& service, const narv::drel::CloudItemsSaveAsArg& arg)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::HomeLocation);
    if (!QDir().mkpath(folder))
        throw Failure::ofFile(folder);
    // Tasks are gathered first and added together at the end. If the third of five files belongs
    // to another group, the exception leaves the queue untouched, without downloads for the first
    // two.
    QVector<Task> tasks;
    for (const std::string& fileId : arg.fileIds) {
        const Item item = itemById(service.files, fileId);
        if (QString::number(item.groupId) != QString::fromStdString(arg.groupId))
            throw Failure{ErrorCode::NotFound, Service::tr("This file is not in that group.")};
        tasks << downloadTask(item, folder + '/' + item.name);
    }
    service.tasks.add(tasks);
}

/// This service has one device: the one it runs on.
void logoutRemoteDevice(Service&, const QStringList&)
{
    throw Failure{ErrorCode::NotFound, Service::tr("No other device is signed in to this account.")};
}

/// A web request of a message card, in the account's name: the arguments are the method, a blank, the origin, the
/// path, the query, the kind of authorisation, the body, its content type, a blank, the time-out in milliseconds and
/// the request's key. Only web addresses are asked for, and only the product's own sites get the session.
void sendAuthHttpRequestPlus(Service& service, const QStringList& arg, const cloud::Call& call)
{
    const QString query = arg.value(4);
    const QUrl url(arg.value(2) + arg.value(3) + (query.isEmpty() ? QString() : '?' + query), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || (url.scheme() != "http" && url.scheme() != "https"))
        throw Failure{ErrorCode::InvalidArgument, Service::tr("Only a web address can be asked for.")};
    QNetworkRequest request(url);
    // Qt takes a time-out of 0 as none at all, so the value is raised to at least 1 millisecond
    // and a silent server cannot keep the call open for ever.
    request.setTransferTimeout(std::max(1, arg.value(9).toInt()));
    if (!arg.value(7).isEmpty())
        request.setHeader(QNetworkRequest::ContentTypeHeader, arg.value(7));
    if (isProductSite(url) && service.account.isSignedIn())
        request.setRawHeader("Cookie", "narv_sid=" + service.account.loginRecord().sessionId.toUtf8());

    // The manager is created by the first request and shared by later ones.
    static QNetworkAccessManager* const network = new QNetworkAccessManager(&service);
    const QByteArray method = arg.value(0).isEmpty() ? QByteArray("GET") : arg.value(0).toUpper().toLatin1();
    QNetworkReply* reply = network->sendCustomRequest(request, method, arg.value(6).toUtf8());
    // The lambda holds its own copy of the call, because the handler returns before the answer is
    // there. From here on dispatch can no longer catch a Failure, so errors must go through
    // call.fail. The reply is released with deleteLater, since it is still emitting the signal.
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, call] {
        reply->deleteLater();
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        // Without a status no HTTP answer arrived, as after a time-out or a failed connection. An
        // answer such as 404 does have one and is passed on as a normal reply, for the caller to
        // judge.
        if (!status.isValid()) {
            call.fail(reply->errorString());
            return;
        }
        call.reply(cloud::TextMap{{"statusCode", QString::number(status.toInt())},
                                  {"contentType", reply->header(QNetworkRequest::ContentTypeHeader).toString()},
                                  {"contentData", QString::fromUtf8(reply->readAll())}});
    });
}

} // namespace

void addMessageMethods(MethodTable& methods)
{
    methods.add("rpullMsgFromTargetServer", rpullMsgFromTargetServer);
    methods.add("getMsgByPageFromTargetServer", getMsgByPageFromTargetServer);
    methods.add("getUnreadMsgListFromTargetServer", getUnreadMsgListFromTargetServer);
    methods.add("getMsgSummaryFromTargetServer", getMsgSummaryFromTargetServer);
    methods.add("markMsgReadFromTargetServer", markMsgReadFromTargetServer);
    methods.add("deleteMsgFromTargetServer", deleteMsgFromTargetServer);
    methods.add("callNotifyMsgStatusChanged", callNotifyMsgStatusChanged);
    methods.add("getTransferRecordInfo", getTransferRecordInfo);
    methods.add("getMsgSwitchList", getMsgSwitchList);
    methods.add("updateMsgSwitch", updateMsgSwitch);
    methods.add("reloadMessageConfig", reloadMessageConfig);
    methods.add("setMsgWaitForUpdate", setMsgWaitForUpdate);
    methods.add("getGroupInfo", getGroupInfo);
    methods.add("cloudItemsSaveAs", cloudItemsSaveAs);
    methods.add("logoutRemoteDevice", logoutRemoteDevice);
    methods.add("sendAuthHttpRequestPlus", sendAuthHttpRequestPlus);
}

} // namespace service
