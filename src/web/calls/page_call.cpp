#include "web/calls/page_call.h"

#include "core/core_base.h"
#include "platform/runtime/json_helper.h"
#include "platform/web/js_object.h"
#include "platform/web/json_text_writer.h"

struct PageCall::State
{
    enum class Route { Result, Callback };

    State(KxWebViewJSApiHandler* owner, const KxWebViewJSContext& context, Route route)
        : owner(owner)
        , object(owner->jsObject())
        , context(context)
        , arguments(context.arguments())
        , route(route)
    {
    }

    ~State()
    {
        // The page would take an empty callback for success.
        finish(route == Route::Callback ? answers::errorResult("no answer") : QJsonObject());
    }

    QString callbackName() const { return context.getValue("callback").toString(); }

    void finish(const QJsonObject& answer) { finish(JsonHelper::convertQJsonToString(answer)); }

    /// The same with the text of an object, which goes to the page as it is.
    void finish(QString answer)
    {
        if (route == Route::Callback)
            return callBack(answer);
        if (!claim())
            return;
        context.setResultText(std::move(answer));
        object->publishResult(context);
    }

    void callBack(const QString& text)
    {
        if (claim())
            object->callbackToJS(callbackName(), text);
    }

    /// True once, if there is still a page to answer.
    bool claim() { return !std::exchange(answered, true) && object; }

    QPointer<KxWebViewJSApiHandler> owner;
    QPointer<KxWebViewAsynJSObject> object;
    KxWebViewJSContext context;
    const QVariantMap arguments;
    const Route route;
    bool answered = false;
};

PageCall::PageCall(std::shared_ptr<State> state)
    : m_state(std::move(state))
{
}

PageCall::PageCall(KxWebViewJSApiHandler* owner, KxWebViewJSContext& context)
    : PageCall(std::make_shared<State>(owner, context, State::Route::Result))
{
    context.setDefaultPublishResult(false);
}

std::optional<PageCall> PageCall::accept(KxWebViewJSApiHandler* owner, KxWebViewJSContext& context, const Needs& needs)
{
    const auto refuse = [&](const QJsonObject& answer) {
        PageCall(owner, context).answer(answer);
        return std::nullopt;
    };
    if (needs.host && !*needs.host)
        return refuse(answers::invalidWebviewResult());
    if (needs.arguments && context.arguments().isEmpty())
        return refuse(answers::inputJsonInvalidResult());
    if (needs.callback && context.getValue("callback").toString().isEmpty())
        return refuse(answers::invalidParamResult());
    if (needs.signedIn && !narvbox::isSignedIn())
        return refuse(answers::noLoginResult());
    const auto route = needs.callback ? State::Route::Callback : State::Route::Result;
    if (route == State::Route::Result)
        context.setDefaultPublishResult(false);
    return PageCall(std::make_shared<State>(owner, context, route));
}

const QVariantMap& PageCall::arguments() const
{
    return m_state->arguments;
}

QString PageCall::text(const QString& key, const QString& fallback) const
{
    return arguments().value(key, fallback).toString();
}

int PageCall::number(const QString& key, int fallback) const
{
    return arguments().value(key, fallback).toInt();
}

qint64 PageCall::longNumber(const QString& key, qint64 fallback) const
{
    return arguments().value(key, fallback).toLongLong();
}

bool PageCall::flag(const QString& key, bool fallback) const
{
    return arguments().value(key, fallback).toBool();
}

QStringList PageCall::texts(const QString& key) const
{
    return arguments().value(key).toStringList();
}

QString PageCall::callbackName() const
{
    return m_state->callbackName();
}

void PageCall::answer(const QJsonObject& answer) const
{
    m_state->finish(answer);
}

void PageCall::answer(JsonTextWriter& answer) const
{
    m_state->finish(answer.take());
}

void PageCall::answerText(const QString& json) const
{
    if (m_state->route == State::Route::Callback)
        m_state->callBack(json);
    else
        answer(JsonHelper::convertStringToQJson(json));
}

void PageCall::answerData(bool ok, const DrelIpcResult& result) const
{
    if (succeeded(ok, result))
        answerText(replyEntry(result, "data"));
    else
        answer(answers::ipcErrorResult(result.state));
}

QObject* PageCall::owner() const
{
    return m_state->owner;
}
