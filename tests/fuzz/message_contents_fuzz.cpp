// What the messages bring from the cloud service to the message page's object: the answers of its lists and summaries,
// the pushes of new messages, the content of each (JSON in Base64) and the links of their cards. Whatever the service
// sends, every request of the page is answered, only messages of the categories shown reach the page and the count,
// a content reads back as it was written, and a link starts nothing but the suite's browser with a web address, or
// the launcher with a link that bears no signature of ours.
//
// The input's first byte picks the reader; the rest is the service's JSON text of an answer, pushed messages one a
// line, a content, or links one a line.

#include "core/protocol_links.h"
#include "features/messages/message_channel_js_api.h"
#include "fuzz/fuzz.h"
#include "platform/os/programs.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/settings.h"
#include "platform/web/container.h"
#include "support/core/test_core.h"
#include "support/desktop/fake_desktop.h"
#include "support/scripted/scripted_service.h"
#include "support/web/direct_page.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QWidget>

namespace {

/// The service answers at once: this only allows for a busy machine.
constexpr int kAnswerPatienceMs = 10000;

const QStringList kNamedCategories = {"cooperation", "filetransfer"};
const QStringList kNumberedCategories = {"0", "20"};

QList<QStringList> starts;

/// Shows the named categories and the numbered ones, as the cloud service configures them.
void configure()
{
    qzr::KVIREDerizSettings settings;
    settings.beginGroup("msgcenter");
    for (const QString& category : kNumberedCategories)
        settings.setValue("oldMsgConfigs/" + category, "Notices");
    for (const QString& category : kNamedCategories) {
        settings.beginGroup("msgConfigs/notify/" + category);
        settings.setValue("category", category);
        settings.setValue("title", category.toUpper());
        settings.setValue("remind", true);
        settings.endGroup();
    }
}

QJsonObject objectOf(const QString& text)
{
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

class Messages
{
public:
    Messages()
    {
        configure();
        for (const char* method : {"rpullMsgFromTargetServer", "getMsgByPageFromTargetServer",
                                   "getUnreadMsgListFromTargetServer", "getMsgSummaryFromTargetServer"}) {
            m_service.on(method, [this](const cloud::Call& call) {
                call.reply({{"response", m_answer}, {"pullMore", m_answer.left(1)}});
            });
        }
        fuzz::check(m_core.waitUntilConnected(), "the core connects to the scripted service");
        m_container.setJavaScriptObject("clientAPI", m_api);
        m_page.call("narvbox.msgchannel.registerMsgArrivedListener", {{"callback", "arrived"}});
        QObject::connect(m_api, &KMessageChannelWebviewJsApi::sigMsgUnreadCountChanged,
                         [](quint64 notifying, quint64 total) {
                             fuzz::check(notifying <= total, "the messages that notify are some of all");
                         });
    }

    void answer(const QString& text)
    {
        m_answer = text;
        const int category = m_round++;
        ask("getMsgList", {{"size", 10}, {"categoryId", kNamedCategories[category % kNamedCategories.size()]}});
        ask("getMsgList",
            {{"size", 10}, {"page", 1 + category % 3}, {"categoryId", kNumberedCategories[category % 2]}});
        ask("getUnreadMsgList", {{"size", 10}});
        ask("getNewMsgSummaryData", {});
        ask("getOldMsgSummaryData", {});
    }

    void push(const QStringList& messages)
    {
        const qsizetype before = m_page.eventTexts("arrived").size();
        m_api->onNewMsgListArrived(messages);
        const QStringList arrived = m_page.eventTexts("arrived").mid(before);
        fuzz::check(arrived.size() <= 1, "a push reaches the page at most once");
        for (const QString& text : arrived) {
            for (const QJsonValue& value : objectOf(text).value("messages").toArray()) {
                const QJsonObject message = value.toObject();
                const QString category = msgCategory(message, decodeMsgContent(message));
                fuzz::check(!message.value("mesg_id").toString().isEmpty(), "a message on the page has its id");
                fuzz::check(kNamedCategories.contains(category) || kNumberedCategories.contains(category),
                            "only messages of the categories shown reach the page", category);
            }
        }
    }

    void open(const QString& link)
    {
        for (const QString& category : {kNamedCategories[0], kNumberedCategories[0]}) {
            m_api->onOpenUrl(link, category);
            for (const QStringList& start : std::exchange(starts, {})) {
                fuzz::check(start.value(0) == qzr::dirs::launchExePath() && start.size() == 3,
                            "a message's link starts only the launcher", start.join(' '));
                if (start[1] == "/velarium") {
                    fuzz::check(start[2].startsWith("plugin://pageBrowser?"), "the browser is given a page", start[2]);
                } else {
                    fuzz::check(start[1] == "/tessary", "the launcher opens the link", start.join(' '));
                    fuzz::check(!ProtocolLinkHlp::verifyProtocolLink(start[2]),
                                "the launcher is given a message's link unsigned", start[2]);
                }
            }
        }
    }

private:
    /// Calls the slot, whose answer must come to the page through its callback, once.
    void ask(const QString& method, QJsonObject params)
    {
        const QString callback = method + QString::number(m_round);
        params.insert("callback", callback);
        m_page.start(method, params, false);
        const QDeadlineTimer deadline(kAnswerPatienceMs);
        while (m_page.eventTexts(callback).isEmpty() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        const QStringList answers = m_page.eventTexts(callback);
        fuzz::check(!answers.isEmpty(), "every request of the page is answered", method + ' ' + m_answer);
        fuzz::check(QJsonDocument::fromJson(answers[0].toUtf8()).isObject(), "an answer is a JSON object", answers[0]);
    }

    test::FakeDesktop m_desktop;
    test::FakeLauncher m_launcher;
    test::ScriptedService m_service;
    test::TestCore m_core;
    QWidget m_window;
    KxWebViewContainer m_container{&m_window, 0, "messages"};
    KMessageChannelWebviewJsApi* m_api = new KMessageChannelWebviewJsApi(&m_container);
    test::DirectPage m_page{&m_container};
    QString m_answer;
    int m_round = 0;
};

/// What the service writes as a message's content, the program reads back as it was.
void readContent(const QString& text)
{
    QJsonObject content = objectOf(text);
    if (content.isEmpty())
        content = {{"text", text}, {"category", text.left(8)}};
    const QByteArray encoded = QJsonDocument(content).toJson(QJsonDocument::Compact).toBase64();
    for (const QString& prefix : {QStringLiteral("base64:"), QString()}) {
        const QJsonObject message{{"mesg_id", text.left(16)}, {"content", prefix + QString::fromLatin1(encoded)}};
        fuzz::check(decodeMsgContent(message) == content, "a message's content reads back as it was written", text);

        MessageRecords records;
        records.record(message);
        records.record(message);
        const QString id = message.value("mesg_id").toString();
        if (id.isEmpty())
            continue;
        fuzz::check(records.size() == 1, "a message seen twice is one record", id);
        fuzz::check(records.find(id.toCaseFolded()) == records.find(id) && records.find(id),
                    "a message is found by its id in any letter case", id);
    }
}

} // namespace

namespace os {

// These take the place of the platform's own, in this program only: no input starts anything.
bool startDetached(const QString& program, const QStringList& arguments, const QString&, qint64*)
{
    starts << QStringList(program) + arguments;
    return true;
}

} // namespace os

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::setUp(fuzz::Application::Widgets);
    static Messages* messages = new Messages;
    if (size == 0)
        return 0;
    // The first byte picks what the rest is read as: each costs much under the sanitizers' slow unwinding of JSON.
    const QString text = fuzz::text(data + 1, size - 1);
    switch (data[0] % 4) {
    case 0:
        messages->answer(text);
        break;
    case 1:
        messages->push(text.split('\n'));
        break;
    case 2:
        readContent(text);
        break;
    default:
        for (const QString& line : text.split('\n').mid(0, 4))
            messages->open(line);
    }
    return 0;
}
