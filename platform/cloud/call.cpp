#include "platform/cloud/call.h"

#include "schema/results_types.h"

namespace cloud {

struct Call::State
{
    ~State()
    {
        if (answer)
            finish(false, encodeFailure(ResultState::Failed, "The request was dropped."));
    }

    void finish(bool ok, const std::string& result)
    {
        if (const Answer send = std::exchange(answer, nullptr))
            send(ok, result);
    }

    QString name;
    std::string payload;
    Answer answer;
    std::shared_ptr<const Caller> caller;
    const Framing framing;
};

Call::Call(const QString& name, std::string payload, Answer answer, std::shared_ptr<const Caller> caller)
    : Call(name, std::move(payload), std::move(answer), std::move(caller), {})
{
}

Call::Call(const QString& name, std::string payload, Answer answer, std::shared_ptr<const Caller> caller,
           Framing framing)
    : m_state(new State{name, std::move(payload), std::move(answer),
                        caller ? std::move(caller) : std::make_shared<const Caller>(), std::move(framing)})
{
}

const std::shared_ptr<const Caller>& Call::caller() const
{
    return m_state->caller;
}

const QString& Call::name() const
{
    return m_state->name;
}

const std::string& Call::payload() const
{
    return m_state->payload;
}

QStringList Call::texts() const
{
    return argument<QStringList>().value_or(QStringList());
}

TextMap Call::entries() const
{
    const auto envelope = argument<narv::drel::DrelIpcArg>();
    return envelope ? toQt(envelope->argMap) : TextMap();
}

void Call::reply() const
{
    reply(StatusResult());
}

void Call::reply(const apache::thrift::TBase& result) const
{
    m_state->finish(true, encode(result));
}

void Call::reply(const TextMap& entries) const
{
    m_state->finish(true, encode(entries));
}

void Call::fail(const QString& message, int state) const
{
    m_state->finish(false, encodeFailure(state, message));
}

void Call::fail(const apache::thrift::TBase& result) const
{
    m_state->finish(false, encode(result));
}

void Call::answer(bool ok, const std::string& payload) const
{
    m_state->finish(ok, payload);
}

std::string Call::frame(bool ok, const std::string& payload) const
{
    return m_state->framing.frame ? m_state->framing.frame(ok, payload) : std::string();
}

void Call::answerFramed(std::string&& framed) const
{
    if (std::exchange(m_state->answer, nullptr))
        m_state->framing.send(std::move(framed));
}

} // namespace cloud
