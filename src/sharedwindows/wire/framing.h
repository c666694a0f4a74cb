#pragma once

#include <QStringList>

class QIODevice;
class QLocalSocket;

/// How texts travel over a local socket: in Base64, with one of two ways to tell where a text ends.
namespace wire {

enum class Framing {
    Counted, ///< after a 32-bit big-endian byte count: shared windows
    Lines, ///< before a line feed: modal links
};

constexpr int kMaxFrameBytes = 4 * 1024 * 1024;

/// Writes one frame without waiting. False when the socket is not connected, or the text empty or too long.
bool send(QLocalSocket& socket, Framing framing, const QString& text);

/// The non-empty texts of the frames that have arrived whole; the rest stays in the socket. A frame above the limit
/// ends the connection.
QStringList receive(QLocalSocket& socket, Framing framing);

/// The same from any device. \a oversized tells of a frame above the limit, after which the device is of no use.
QStringList take(QIODevice& device, Framing framing, bool& oversized);

} // namespace wire
