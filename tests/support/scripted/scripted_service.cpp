/*
 * Answers cloud calls inside the test process from a table of handlers keyed by call name. An
 * incoming call is first recorded under its name, then handed to the handler for that name, or
 * failed when there is none. A test sets handlers through on() and its two shorthands, and takes
 * the recorded calls in order through next().
 */
#include "support/scripted/scripted_service.h"

#include "support/base/files.h"
#include "support/base/profile.h"
#include "support/base/runner.h"

namespace test {
namespace {

/// The command lines of the profile's other programs, such as a service that one of them started.
QString programsOfTheProfile()
{
    QStringList lines;
    for (const qint64 pid : processes()) {
        // A program that is ending has no command line left.
        const QByteArray line = readFile(QStringLiteral("/proc/%1/cmdline").arg(pid)).replace('\0', ' ').trimmed();
        if (!line.isEmpty())
            lines << QString::fromLocal8Bit(line);
    }
    return lines.isEmpty() ? QStringLiteral("none") : lines.join("; ");
}

} // namespace

ScriptedService::ScriptedService()
{
    if (listen() != os::NamedLock::Result::Acquired)
        qFatal("Another cloud service is running in this profile; its programs: %s",
               qPrintable(programsOfTheProfile()));
    setLogin(signedInUser());
    connect(this, &Server::called, this, [this](const cloud::Call& call) {
        m_calls[call.name()] << call;
        if (const auto handler = m_handlers.value(call.name()))
            handler(call);
        else
            call.fail("No reply is scripted for " + call.name());
    });
}

KDrelIpcLoginCache ScriptedService::signedInUser()
{
    return {.loggedIn = true,
            .userId = "1001",
            .userName = "Ada Byron",
            .sessionId = "scripted-secret",
            .cloudFileRoot = homePath("Cloud"),
            .localRoot = homePath("Cloud")};
}

void ScriptedService::on(const QString& name, std::function<void(const cloud::Call&)> handler)
{
    // A later handler for the same name replaces the earlier one. Calls already received are not
    // handed to it.
    m_handlers.insert(name, std::move(handler));
}

void ScriptedService::replyTo(const QString& name, const cloud::TextMap& entries)
{
    on(name, [entries](const cloud::Call& call) { call.reply(entries); });
}

void ScriptedService::hold(const QString& name)
{
    // The empty handler keeps the call from being failed as unscripted. The copy in m_calls is
    // what the test answers later.
    on(name, [](const cloud::Call&) {});
}

cloud::Call ScriptedService::next(const QString& name)
{
    // The first next() for a name takes entry 0, the second takes entry 1 and so waits until two
    // calls are recorded. The place is used up even when the wait fails.
    const int index = m_taken[name]++;
    if (waitFor([&] { return calls(name).size() > index; }))
        return calls(name).at(index);
    QTest::qFail(qPrintable("The service was not called with " + name), __FILE__, __LINE__);
    // qFail() records the failure and returns, so the caller still gets an empty call.
    return {{}, {}, {}};
}

} // namespace test
