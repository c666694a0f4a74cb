#include "sharedwindows/wire/framing.h"

#include <QDataStream>
#include <QLocalSocket>
#include <QtEndian>

namespace wire {
namespace {

constexpr qint64 kCountBytes = sizeof(quint32);
/// What QDataStream writes as the count of a null array.
constexpr quint32 kNullCount = 0xffffffff;

struct Frame
{
    enum State { Whole, Incomplete, Oversized } state;
    QByteArray payload;
};

Frame takeCounted(QIODevice& device)
{
    if (device.bytesAvailable() < kCountBytes)
        return {Frame::Incomplete};
    const auto count = qFromBigEndian<quint32>(device.peek(kCountBytes).constData());
    const qint64 size = count == kNullCount ? 0 : count;
    if (size > kMaxFrameBytes)
        return {Frame::Oversized};
    if (device.bytesAvailable() < kCountBytes + size)
        return {Frame::Incomplete};
    return {Frame::Whole, device.read(kCountBytes + size).mid(kCountBytes)};
}

Frame takeLine(QIODevice& device)
{
    if (!device.canReadLine())
        return {device.bytesAvailable() > kMaxFrameBytes ? Frame::Oversized : Frame::Incomplete};
    const QByteArray line = device.readLine().trimmed();
    return {line.size() > kMaxFrameBytes ? Frame::Oversized : Frame::Whole, line};
}

} // namespace

bool send(QLocalSocket& socket, Framing framing, const QString& text)
{
    const QByteArray payload = text.toUtf8().toBase64();
    if (socket.state() != QLocalSocket::ConnectedState || payload.isEmpty() || payload.size() > kMaxFrameBytes)
        return false;
    if (framing == Framing::Counted)
        QDataStream(&socket).writeBytes(payload.constData(), payload.size());
    else
        socket.write(payload + '\n');
    socket.flush();
    return true;
}

QStringList receive(QLocalSocket& socket, Framing framing)
{
    bool oversized = false;
    const QStringList texts = take(socket, framing, oversized);
    if (oversized)
        socket.abort();
    return texts;
}

QStringList take(QIODevice& device, Framing framing, bool& oversized)
{
    const auto next = framing == Framing::Counted ? takeCounted : takeLine;
    QStringList texts;
    Frame frame = next(device);
    for (; frame.state == Frame::Whole; frame = next(device))
        texts << QString::fromUtf8(QByteArray::fromBase64(frame.payload));
    oversized = frame.state == Frame::Oversized;
    texts.removeAll(QString());
    return texts;
}

} // namespace wire
