#pragma once

#include <QJsonObject>
#include <QObject>
#include <QPointer>

#include <optional>

class KxWebViewContainer;

namespace zoreroz {
class PageChannel;
}

namespace test {

/// Plays the page's end of a container's real bridge, with no browser: the quick way to test a JavaScript object.
class DirectPage : public QObject
{
public:
    explicit DirectPage(KxWebViewContainer* container, const QString& objectName = "clientAPI");

    /// Calls a slot ("slot" or "handler.slot") and waits for its result, be that given at once or published later.
    QJsonObject call(const QString& method, const QJsonObject& params = {});
    /// Calls a slot with a "callback" name, and waits for the callback or for a result that says more than "ok".
    QJsonObject request(const QString& method, const QJsonObject& params = {});

    /// Calls a slot and returns once it has run, with an id for the functions below.
    int start(const QString& method, const QJsonObject& params = {}, bool withCallback = true);
    std::optional<QJsonObject> result(int id) const;
    QStringList callbackTexts(int id) const;
    /// Waits as request() does.
    QJsonObject answer(int id);

    /// The texts of the events, or of the page functions called, of this name so far.
    QStringList eventTexts(const QString& name) const { return m_messages.value(name); }
    /// Waits for such an event and takes the oldest.
    QJsonObject takeEvent(const QString& name);

private:
    QPointer<zoreroz::PageChannel> m_channel;
    QString m_objectName;
    int m_lastId = 0;
    QHash<int, QJsonObject> m_results;
    QHash<QString, QStringList> m_messages;
};

} // namespace test
