#pragma once

#include <QJsonObject>
#include <QVariant>

#include <json/value.h>

#include <optional>

/// One call of a page: what the page sent, and the result that goes back. A slot that answers later turns default
/// publishing off, keeps a copy, and hands that to KxWebViewAsynJSObject::publishResult().
class KxWebViewJSContext
{
public:
    KxWebViewJSContext() = default;
    explicit KxWebViewJSContext(quint64 callId);

    /// Reads a call's text: {"params": {arguments}, "callback": name}, or just the arguments.
    bool parse(const QString& json);

    /// A member of the call, such as "callback", or else the argument of that name.
    QVariant getValue(const QString& key, const QVariant& defaultValue = {}) const;
    QVariantMap arguments() const;

    /// The result, to change in place; that takes the place of one set as an object.
    Json::Value& result()
    {
        m_resultText.reset();
        return m_result;
    }
    /// The result set in place, not one set as an object.
    const Json::Value& result() const { return m_result; }
    /// Sets the result from an object, kept as its text: long answers take no detour through another form.
    void setResult(const QJsonObject& result);
    /// Sets the result from the text of a JSON object, which goes to the page as it is.
    void setResultText(QString json);
    /// The result as compact JSON.
    QString resultText() const;
    /// Makes the result {"callstatus": "error", "errormsg": message}.
    void setError(const QString& message);

    /// Whether the result goes to the page when the slot returns. On at first.
    void setDefaultPublishResult(bool publish) { m_publishesByDefault = publish; }
    bool isDefaultPublishResult() const { return m_publishesByDefault; }

    /// Zero when no page waits for this context.
    quint64 callId() const { return m_callId; }

private:
    QJsonObject argumentObject() const;

    quint64 m_callId = 0;
    QJsonObject m_call;
    Json::Value m_result{Json::objectValue};
    std::optional<QString> m_resultText;
    bool m_publishesByDefault = true;
};
