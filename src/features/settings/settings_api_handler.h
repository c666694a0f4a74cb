#pragma once

#include "core/request.h"
#include "platform/web/js_object.h"
#include "web/calls/page_call.h"

#include <QJsonArray>

#include <optional>

/// The base of the cloud-settings pages' handlers: a call is accepted once the cloud service is there, its late
/// answer goes to the page function that the call names, and the handler's news reaches the page as events.
class KCloudSettingsApiHandler : public KxWebViewJSApiHandler
{
    Q_OBJECT

public:
    KCloudSettingsApiHandler(QObject* parent, KxWebViewAsynJSObject* jsObject);

    /// A reply's text read as a flag: true unless it is empty, "0" or "false" in any letter case.
    static bool flagOf(const QString& text);
    /// A reply's decimal text; 0 when it is no number.
    static qint64 numberOf(const QString& text);
    /// A switch as the service takes it: a text of the one byte 1 or 0.
    static QString byteFlag(bool on);
    /// A page's list as compact JSON text; an empty array for anything that is no list.
    static QString variantListToJsonText(const QVariant& value);
    /// The array that \a text holds; empty when it holds none.
    static QJsonArray jsonTextToArray(const QString& text);

    /// {"callstatus": "error"}, the pages' answer to a call that failed.
    static QJsonObject errorAnswer() { return {{"callstatus", "error"}}; }
    /// Answers "result" as a flag from the reply's entry of that name; "error" when it failed or has no such entry.
    static void onBoolResultFinished(const PageCall& call, bool ok, const DrelIpcResult& result);

protected:
    /// The call, when the cloud service is there; otherwise it is answered "error" at once. With \a needsCallback, a
    /// call that names no page function for its answer is refused first.
    std::optional<PageCall> acceptCall(KxWebViewJSContext& context, bool needsCallback);
    void broadcastEvent(const QString& name, const QJsonObject& data = {}) const { raiseEvent(name, data); }
};
