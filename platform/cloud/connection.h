#pragma once

#include <QObject>

class QLocalSocket;

namespace narv::wire {
class Frame;
}

namespace cloud {

/// The name of the service's socket, and of the lock that its process holds.
inline const QString kServiceName = QStringLiteral("cloud-service");

enum class FrameRead { Whole, Incomplete, Malformed };

/// Reads the frame that begins at \a offset of what has been received, and moves \a offset behind it when it is whole.
/// A frame follows its size, four big-endian bytes.
FrameRead readFrame(const QByteArray& received, int& offset, narv::wire::Frame& frame);

/// One end of the service's socket, in frames. A malformed or oversized frame closes it.
class Connection : public QObject
{
    Q_OBJECT

public:
    static constexpr quint32 kFrameLimit = 64 * 1024 * 1024;

    /// Takes over a connected socket.
    Connection(QLocalSocket* socket, QObject* parent);
    ~Connection() override;

    /// False when the frame is too large or the socket is closed.
    bool send(const narv::wire::Frame& frame);
    /// Writes out what is still buffered, for a process that is about to end.
    void flush();
    void abort();

signals:
    void received(const narv::wire::Frame& frame);
    /// Comes once, from the event loop, after the last frame.
    void closed();

private:
    bool isOpen() const;
    void collect();
    void queueStep();
    void step();

    QLocalSocket* const m_socket;
    QByteArray m_unread;
    int m_readUpTo = 0;
    bool m_stepQueued = false;
    bool m_closed = false;
};

} // namespace cloud
