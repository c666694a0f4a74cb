#pragma once

#include "platform/cloud/events.h"
#include "platform/cloud/server.h"

#include <QHash>

namespace test {

/// Takes the cloud service's place inside the test's own process, on the real socket. It records every call, answers
/// as it is told, and fails the rest. Make it before the event loop runs with a proxy, or the real service starts.
class ScriptedService : public cloud::Server
{
public:
    /// Somebody is signed in from the start; see signedInUser().
    ScriptedService();

    static KDrelIpcLoginCache signedInUser();

    void on(const QString& name, std::function<void(const cloud::Call&)> handler);
    void replyTo(const QString& name, const cloud::TextMap& entries = {});
    /// Leaves calls of that name open, for the test to answer through next().
    void hold(const QString& name);

    /// The calls of that name received so far.
    QList<cloud::Call> calls(const QString& name) const { return m_calls.value(name); }
    /// Waits for the first call of that name that was not yet taken. When none comes, the test fails.
    cloud::Call next(const QString& name);

private:
    QHash<QString, std::function<void(const cloud::Call&)>> m_handlers;
    QHash<QString, QList<cloud::Call>> m_calls;
    QHash<QString, int> m_taken;
};

} // namespace test
