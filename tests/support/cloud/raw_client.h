#pragma once

#include "schema/wire_types.h"

#include <QLocalSocket>

#include <memory>
#include <vector>

namespace test {

/// A client of the service's socket that writes its frames by hand, for tests that play a client gone wrong: one that
/// only connects, leaves a frame unfinished, sends many calls at once or reads nothing. It belongs to the thread that
/// made it, and reads only when told to.
class RawClient
{
public:
    RawClient();

    /// A frame as it travels: its size, then its bytes.
    static QByteArray framed(const narv::wire::Frame& frame);
    static QByteArray call(const QString& method, const std::string& payload, const std::string& callId = "raw");

    /// Takes in no more from the socket than it holds already, as a client that is stuck would, even while the event
    /// loop runs.
    void stopReading() { m_socket.setReadBufferSize(1); }
    /// Sends bytes and waits until they have left.
    void send(const QByteArray& bytes);
    /// Takes in what has come, without waiting.
    void read();
    /// The same, waiting up to \a ms for something to come first; false when nothing did.
    bool readMore(int ms);

    /// The kind of the first frame, once it has come; 0 while none has.
    int greeting();
    /// Whether the service has said why it turns this client away, and the reason.
    bool wasRefused();
    QString refusal() const;
    /// Replies taken in so far.
    int replies() const { return m_replies; }
    bool isClosed() const { return m_socket.state() == QLocalSocket::UnconnectedState; }
    /// Whether the service has closed its end, which it tells without this client reading what waits for it.
    bool peerHasClosed() const;
    /// The process at the other end.
    qint64 peerProcess() const;

private:
    QLocalSocket m_socket;
    QByteArray m_received;
    int m_readUpTo = 0;
    QVector<int> m_kinds;
    int m_replies = 0;
    std::string m_refusal;
};

using RawClients = std::vector<std::unique_ptr<RawClient>>;

/// \a count clients, each connecting as it is made.
RawClients connectMany(int count);

} // namespace test
