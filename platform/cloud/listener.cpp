/*
 * Takes connections on a local socket and hands their descriptors out by signal. The notifier
 * reports waiting connections and starts a loop that empties the backlog. Running out of
 * descriptors leads to shedding with the spare one and, if that fails, to a pause timed by m_rest.
 */
#include "platform/cloud/listener.h"

#include "platform/runtime/logger.h"

#include <QFile>
#include <QSocketNotifier>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace std::chrono_literals;

namespace cloud {
namespace {

constexpr int kBacklog = 128;
constexpr auto kRestWithoutDescriptors = 100ms;

void logFailedAccept(int error)
{
    KxLoggerLite::writeWarning("cloud", QStringLiteral("Listener::acceptAll: a connection could not be accepted: %1")
                                            .arg(QString::fromLocal8Bit(std::strerror(error))));
}

int openSpare()
{
    return ::open("/dev/null", O_RDONLY | O_CLOEXEC);
}

} // namespace

Listener::Listener(QObject* parent)
    : QObject(parent)
{
    m_rest.setSingleShot(true);
    // The notifier is off during the rest, so it goes on again before the loop runs; a loop that
    // fails again turns it off and starts another 100 ms.
    connect(&m_rest, &QTimer::timeout, this, [this] {
        if (m_notifier)
            m_notifier->setEnabled(true);
        acceptAll();
    });
}

Listener::~Listener()
{
    close();
}

bool Listener::listen(const QString& path)
{
    close();
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    // The path must leave room for its closing zero, which the cleared address already holds: of
    // the 108 bytes of sun_path on Linux, a name may fill 107.
    if (name.isEmpty() || size_t(name.size()) >= sizeof(address.sun_path))
        return false;
    std::memcpy(address.sun_path, name.constData(), name.size());

    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return false;
    ::unlink(name.constData());
    // Nobody can connect before listen(), so the file is the user's alone by then.
    if (::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0
        || ::chmod(name.constData(), S_IRUSR | S_IWUSR) != 0 || ::listen(socket, kBacklog) != 0) {
        ::close(socket);
        ::unlink(name.constData());
        return false;
    }
    m_socket = socket;
    m_path = path;
    m_spare = openSpare();
    m_notifier = new QSocketNotifier(socket, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &Listener::acceptAll);
    return true;
}

void Listener::close()
{
    m_rest.stop();
    // Goes before the socket is closed, since the system may hand out the same descriptor number
    // again.
    delete std::exchange(m_notifier, nullptr);
    if (m_socket >= 0) {
        ::close(std::exchange(m_socket, -1));
        QFile::remove(m_path);
    }
    if (m_spare >= 0)
        ::close(std::exchange(m_spare, -1));
}

void Listener::acceptAll()
{
    // Checked each round because a receiver of accepted() may call close().
    while (m_socket >= 0) {
        const int descriptor = ::accept4(m_socket, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (descriptor >= 0) {
            emit accepted(descriptor);
            continue;
        }
        // Kept before logging, which may change errno.
        const int error = errno;
        if (error == EAGAIN || error == EWOULDBLOCK)
            return;
        if (error == EINTR || error == ECONNABORTED)
            continue;
        logFailedAccept(error);
        if ((error == EMFILE || error == ENFILE) && shedOne())
            continue;
        // Out of memory or descriptors for now: the connections wait in the backlog meanwhile.
        m_notifier->setEnabled(false);
        m_rest.start(kRestWithoutDescriptors);
        return;
    }
}

bool Listener::shedOne()
{
    if (m_spare < 0 && (m_spare = openSpare()) < 0)
        return false;
    ::close(std::exchange(m_spare, -1));
    // Succeeds under the limit thanks to the descriptor just freed; another thread, or another
    // process for ENFILE, may take that first, and then acceptAll() rests.
    const int descriptor = ::accept4(m_socket, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (descriptor >= 0) {
        emit shed(descriptor);
        ::close(descriptor);
    }
    m_spare = openSpare();
    return descriptor >= 0;
}

} // namespace cloud
