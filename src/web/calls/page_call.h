#pragma once

#include "core/request.h"
#include "web/calls/answers.h"

#include <QJsonObject>

#include <memory>
#include <optional>

class KxWebViewJSApiHandler;
class KxWebViewJSContext;

/// A page's call, taken over from its slot: typed arguments in, one answer out, now or later.
///
/// Copies share the answer, and the first one counts. A call is never left open: when its last copy goes unanswered,
/// the page gets an empty result, or an error if it waits for a callback.
class PageCall
{
public:
    template <typename Result>
    using Continuation = std::function<void(const PageCall& call, bool ok, const Result& result)>;

    /// Answers with the call's result.
    PageCall(KxWebViewJSApiHandler* owner, KxWebViewJSContext& context);
    /// The same, but refuses a call without arguments as "input json invalid".
    static std::optional<PageCall> withArguments(KxWebViewJSApiHandler* owner, KxWebViewJSContext& context);
    /// Answers through the page function that the call names as "callback", and refuses a call without one as
    /// "invalid param". The slot may still set the context's own, immediate result.
    static std::optional<PageCall> withCallback(KxWebViewJSApiHandler* owner, KxWebViewJSContext& context);

    // A missing argument gives the fallback; one of another type converts as a QVariant does.
    const QVariantMap& arguments() const;
    QString text(const QString& key, const QString& fallback = {}) const;
    int number(const QString& key, int fallback = 0) const;
    qint64 longNumber(const QString& key, qint64 fallback = 0) const;
    bool flag(const QString& key, bool fallback = false) const;
    QStringList texts(const QString& key) const;
    /// A text for a message structure.
    std::string utf8(const QString& key) const { return text(key).toStdString(); }
    QString callbackName() const;

    void answer(const QJsonObject& answer) const;
    /// Passes JSON text on as it is.
    void answerText(const QString& json) const;
    // Both answer a failed reply with the ipc error; a good one with "ok", or with the text of its entry "data".
    void answerStatus(bool ok, const DrelIpcResult& result) const;
    void answerData(bool ok, const DrelIpcResult& result) const;

    /// Sends \a request and keeps this call for its reply, which \a continuation turns into the answer. It runs while
    /// the owner lives, also when the request could not be sent.
    template <typename Result>
    void send(const Request<Result>& request, std::type_identity_t<Continuation<Result>> continuation) const
    {
        request.send(owner(), [call = *this, continuation](bool ok, const QString&, const Result& result) {
            continuation(call, ok, result);
        });
    }

    /// The same with a reply slot of the owner, or of a collaborator that lives as long.
    template <typename Result, typename Receiver, typename Slot>
    void send(const Request<Result>& request, Receiver* receiver, Slot slot) const
    {
        send(request, std::bind_front(slot, receiver));
    }

private:
    struct State;
    explicit PageCall(std::shared_ptr<State> state);
    QObject* owner() const;

    std::shared_ptr<State> m_state;
};
