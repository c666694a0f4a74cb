#include "features/settings/settings_api_handler.h"

#include "core/core_base.h"

#include <QJsonDocument>

KCloudSettingsApiHandler::KCloudSettingsApiHandler(QObject* parent, KxWebViewAsynJSObject* jsObject)
    : KxWebViewJSApiHandler(parent, jsObject)
{
}

bool KCloudSettingsApiHandler::flagOf(const QString& text)
{
    return !text.isEmpty() && text != QLatin1String("0") && text.compare("false", Qt::CaseInsensitive) != 0;
}

qint64 KCloudSettingsApiHandler::numberOf(const QString& text)
{
    return text.toLongLong();
}

QString KCloudSettingsApiHandler::byteFlag(bool on)
{
    return QString(QChar(on ? 1 : 0));
}

QString KCloudSettingsApiHandler::variantListToJsonText(const QVariant& value)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray::fromVariantList(value.toList())).toJson(QJsonDocument::Compact));
}

QJsonArray KCloudSettingsApiHandler::jsonTextToArray(const QString& text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    return error.error == QJsonParseError::NoError && document.isArray() ? document.array() : QJsonArray();
}

void KCloudSettingsApiHandler::onBoolResultFinished(const PageCall& call, bool ok, const DrelIpcResult& result)
{
    if (!succeeded(ok, result) || !result.resultMap.contains("result"))
        return call.answer(errorAnswer());
    call.answer({{"result", flagOf(replyEntry(result, "result"))}});
}

std::optional<PageCall> KCloudSettingsApiHandler::acceptCall(KxWebViewJSContext& context, bool needsCallback)
{
    auto call = PageCall::accept(this, context, {.callback = needsCallback});
    if (call && !narvbox::cloudSvr()) {
        call->answer(errorAnswer());
        return std::nullopt;
    }
    return call;
}
