#pragma once

#include "core/request.h"
#include "web/calls/answers.h"

#include <QJsonObject>

#include <memory>
#include <optional>

class JsonTextWriter;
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

    /// What a call must bring, or find, to be carried out. A call that lacks something is answered at once with the
    /// standard error for it, in this order.
    struct Needs
    {
        /// A page host that may have gone: "invalid webview" once it has.
        std::optional<const QObject*> host;
        /// "input json invalid" for a call without arguments.
        bool arguments = false;
        /// "invalid param" for a call that names no "callback". The answer then goes to that page function; the slot
        /// may still set the context's own, immediate result.
        bool callback = false;
        /// "no login" while nobody is signed in.
        bool signedIn = false;
    };

    /// Answers with the call's result.
    PageCall(KxWebViewJSApiHandler* owner, KxWebViewJSContext& context);
    /// The call, unless it lacks what \a needs names.
    static std::optional<PageCall> accept(KxWebViewJSApiHandler* owner, KxWebViewJSContext& context,
                                          const Needs& needs);
    static std::optional<PageCall> withArguments(KxWebViewJSApiHandler* owner, KxWebViewJSContext& context)
    {
        return accept(owner, context, {.arguments = true});
    }
    static std::optional<PageCall> withCallback(KxWebViewJSApiHandler* owner, KxWebViewJSContext& context)
    {
        return accept(owner, context, {.callback = true});
    }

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
    /// Answers with the object that \a answer has written, which it takes: for answers too long to build as a
    /// QJsonObject first.
    void answer(JsonTextWriter& answer) const;
    /// Passes JSON text on as it is.
    void answerText(const QString& json) const;
    // Both answer a failed reply with the ipc error; a good one with "ok", or with the text of its entry "data".
    template <typename Result>
    void answerStatus(bool ok, const Result& result) const
    {
        answer(succeeded(ok, result) ? answers::okResult() : answers::ipcErrorResult(result.state));
    }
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
