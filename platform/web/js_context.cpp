/*
 * Reads the arguments of one page call from JSON and holds its result, either as a JSON value or
 * as finished text. The text wins while it is set, so each setter also resets the other form.
 */
#include "platform/web/js_context.h"

#include <QJsonDocument>

#include <json/writer.h>

KxWebViewJSContext::KxWebViewJSContext(quint64 callId)
    : m_callId(callId)
{
}

bool KxWebViewJSContext::parse(const QString& json)
{
    // Malformed text or a top-level array leaves an empty call and returns false.
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8());
    m_call = document.object();
    return document.isObject();
}

QVariant KxWebViewJSContext::getValue(const QString& key, const QVariant& defaultValue) const
{
    // The top level wins over "params": {"a":1,"params":{"a":2}} gives 1 for "a". The default
    // stands in only for a missing key, not for a null.
    const QJsonValue value = m_call.contains(key) ? m_call.value(key) : argumentObject().value(key);
    return value.isUndefined() ? defaultValue : value.toVariant();
}

QVariantMap KxWebViewJSContext::arguments() const
{
    return argumentObject().toVariantMap();
}

void KxWebViewJSContext::setResult(const QJsonObject& result)
{
    setResultText(QString::fromUtf8(QJsonDocument(result).toJson(QJsonDocument::Compact)));
}

void KxWebViewJSContext::setResultText(QString json)
{
    m_result = Json::objectValue;
    m_resultText = std::move(json);
}

QString KxWebViewJSContext::resultText() const
{
    if (m_resultText)
        return *m_resultText;
    Json::FastWriter writer;
    writer.omitEndingLineFeed();
    return QString::fromStdString(writer.write(m_result));
}

void KxWebViewJSContext::setError(const QString& message)
{
    // Without this, a text set earlier would hide the error.
    m_resultText.reset();
    m_result = Json::objectValue;
    m_result["callstatus"] = "error";
    m_result["errormsg"] = message.toStdString();
}

QJsonObject KxWebViewJSContext::argumentObject() const
{
    const QJsonValue params = m_call.value(QLatin1String("params"));
    // A "params" that is not an object counts as no arguments.
    return params.isUndefined() ? m_call : params.toObject();
}
