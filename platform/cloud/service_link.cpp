#include "platform/cloud/service_link.h"

#include "platform/cloud/connection.h"
#include "platform/os/named_lock.h"
#include "platform/os/paths.h"
#include "platform/os/programs.h"
#include "schema/wire_types.h"

#include <QDir>
#include <QLocalSocket>

using namespace std::chrono_literals;
using narv::wire::Frame;
using narv::wire::FrameKind;

namespace cloud {
namespace {

constexpr std::chrono::milliseconds kFirstRetry = 4ms;
constexpr std::chrono::milliseconds kSlowestRetry = 500ms;
constexpr std::chrono::milliseconds kFirstBackOff = 500ms;
constexpr std::chrono::milliseconds kLongestBackOff = 15s;
constexpr std::chrono::milliseconds kProbation = 3s;
/// A service that turned us away is not asked again at once.
constexpr std::chrono::milliseconds kAfterRefusal = 1s;
/// The service drops a client that sends nothing for long (two minutes unless told otherwise); a link that has been
/// quiet for this long gives a sign of life, or sooner where the service's greeting says that it waits less.
constexpr std::chrono::milliseconds kKeepAlive = 30s;
constexpr int kSignsInPatience = 3;

/// Until then a service started ahead of the links is still on its way.
QDeadlineTimer& earlyStartUnderWay()
{
    static QDeadlineTimer deadline;
    return deadline;
}

bool startServiceProgram()
{
    // The service outlives this process, so it must not keep our folder or our pipes in use.
    return os::startDetached(os::paths::program("narvbox-service"), {}, QDir::rootPath());
}

} // namespace

ServiceLink::ServiceLink(QObject* parent)
    : QObject(parent)
{
    m_retry.setSingleShot(true);
    connect(&m_retry, &QTimer::timeout, this, &ServiceLink::tryToConnect);
    connect(&m_keepAlive, &QTimer::timeout, this, &ServiceLink::ping);
    m_keepAlive.start(kKeepAlive);
}

void ServiceLink::startServiceUnlessRunning()
{
    if (os::NamedLock::exists(kServiceName) || !startServiceProgram())
        return;
    earlyStartUnderWay().setRemainingTime(kFirstBackOff);
}

void ServiceLink::open()
{
    if (!m_connection && !m_retry.isActive())
        m_retry.start(0);
}

bool ServiceLink::send(const Frame& frame)
{
    if (!m_connection || !m_connection->send(frame))
        return false;
    m_keepAlive.start();
    return true;
}

void ServiceLink::ping()
{
    Frame frame;
    frame.kind = FrameKind::Ping;
    send(frame);
}

void ServiceLink::drop()
{
    if (m_connection)
        m_connection->abort();
}

void ServiceLink::tryToConnect()
{
    // A local socket connects, or is refused, at once.
    auto socket = std::make_unique<QLocalSocket>();
    socket->connectToServer(os::paths::runtimeFile(kServiceName));
    if (socket->state() != QLocalSocket::ConnectedState) {
        m_retry.start(std::clamp(m_retry.intervalAsDuration() * 5 / 4, kFirstRetry, kSlowestRetry));
        if (m_nextStart.hasExpired() && earlyStartUnderWay().hasExpired() && !os::NamedLock::exists(kServiceName))
            startService();
        return;
    }

    m_saidGoodbye = false;
    m_refused = false;
    m_keepAlive.setInterval(kKeepAlive);
    m_probation.setRemainingTime(kProbation);
    m_connection = new Connection(socket.release(), this);
    connect(m_connection, &Connection::received, this, &ServiceLink::handleFrame);
    connect(m_connection, &Connection::closed, this, &ServiceLink::handleClosed);
}

void ServiceLink::startService()
{
    m_backOff = std::clamp(m_backOff * 2, kFirstBackOff, kLongestBackOff);
    m_nextStart.setRemainingTime(m_backOff);
    m_retry.start(kFirstRetry);

    if (!startServiceProgram())
        emit startFailed();
}

void ServiceLink::handleFrame(const Frame& frame)
{
    if (frame.kind == FrameKind::Goodbye)
        m_saidGoodbye = true;
    if (frame.kind == FrameKind::Refused)
        m_refused = true;
    if (frame.kind == FrameKind::Login && frame.patience > 0)
        m_keepAlive.setInterval(std::min(kKeepAlive, std::chrono::milliseconds(frame.patience) / kSignsInPatience));
    emit received(frame);
}

void ServiceLink::handleClosed()
{
    std::exchange(m_connection, nullptr)->deleteLater();
    if (m_saidGoodbye || m_probation.hasExpired()) {
        m_backOff = 0ms;
        m_nextStart.setRemainingTime(0);
    }
    if (m_refused)
        m_retry.start(kAfterRefusal);
    else if (!m_saidGoodbye)
        m_retry.start(m_probation.hasExpired() ? kFirstRetry : kFirstRetry * 10);
    emit closed(m_saidGoodbye);
}

} // namespace cloud
