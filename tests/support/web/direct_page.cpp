/*
 * Sends calls straight into a container's page channel and collects what comes back through two
 * signals. Results are kept by call id, while messages, which carry both events and callbacks, are
 * queued by name. start() issues a call, and the waiting functions watch those two stores.
 */
#include "support/web/direct_page.h"

#include "platform/web/browser.h"
#include "platform/web/container.h"
#include "platform/web/page_channel.h"
#include "support/base/runner.h"

namespace test {
namespace {

QJsonObject parse(const QString& text)
{
    // Text that is not a JSON object gives an empty object.
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

QString callbackName(int id)
{
    return QStringLiteral("callback:%1").arg(id);
}

void expect(const QString& what, const std::function<bool()>& condition)
{
    // QVERIFY2 returns from this helper alone. Callers carry on after a timeout, so they must cope
    // with an entry that never came.
    QVERIFY2(waitFor(condition), qPrintable("The page never got " + what));
}

} // namespace

DirectPage::DirectPage(KxWebViewContainer* container, const QString& objectName)
    : m_channel(container->channel())
    , m_objectName(objectName)
{
    // Both signals are connected before connectPage(), so that nothing sent during the set-up is
    // lost.
    connect(m_channel, &zoreroz::PageChannel::resultReady, this,
            [this](int id, const QString& json) { m_results.insert(id, parse(json)); });
    connect(m_channel, &zoreroz::PageChannel::messageReady, this,
            [this](const QString& name, const QString& text) { m_messages[name] << text; });
    m_channel->connectPage();
    m_channel->prepareObjects();
}

QJsonObject DirectPage::call(const QString& method, const QJsonObject& params)
{
    const int id = start(method, params, false);
    expect("the result of " + method, [&] { return m_results.contains(id); });
    return m_results.value(id);
}

QJsonObject DirectPage::request(const QString& method, const QJsonObject& params)
{
    return answer(start(method, params));
}

int DirectPage::start(const QString& method, const QJsonObject& params, bool withCallback)
{
    const int id = ++m_lastId;
    QJsonObject envelope{{"params", params}};
    // The id ties the callback to its call: call 3 is answered by a message named "callback:3".
    if (withCallback)
        envelope["callback"] = callbackName(id);
    m_channel->call(id, m_objectName, method, QJsonDocument(envelope).toJson(), zoreroz::localPageKey());
    // Delivers the calls queued for the channel at once, so that the slot has run when start()
    // returns.
    QCoreApplication::sendPostedEvents(m_channel, QEvent::MetaCall);
    return id;
}

std::optional<QJsonObject> DirectPage::result(int id) const
{
    return m_results.contains(id) ? std::optional(m_results.value(id)) : std::nullopt;
}

QStringList DirectPage::callbackTexts(int id) const
{
    return eventTexts(callbackName(id));
}

QJsonObject DirectPage::answer(int id)
{
    // A bare receipt only says that the call was accepted, so the wait goes on until a callback or
    // a fuller result arrives.
    const QJsonObject receipt{{"callstatus", "ok"}};
    expect("an answer", [&] {
        return !callbackTexts(id).isEmpty() || (!m_results.value(id).isEmpty() && m_results.value(id) != receipt);
    });
    // A callback wins when a result is there too.
    return callbackTexts(id).isEmpty() ? m_results.value(id) : parse(callbackTexts(id).first());
}

QJsonObject DirectPage::takeEvent(const QString& name)
{
    expect(name, [&] { return !eventTexts(name).isEmpty(); });
    // Taking the event from the stored list makes the next takeEvent() wait for a newer one. After
    // a timeout the list is empty, and takeFirst() must not be called on it.
    return eventTexts(name).isEmpty() ? QJsonObject() : parse(m_messages[name].takeFirst());
}

} // namespace test
