// The lines that the two ends of a modal link send each other: messages of key=value pairs, heartbeats, and the
// socket name that a dialog is told to connect to.

#include "fuzz/fuzz.h"
#include "sharedwindows/modal/protocol.h"
#include "sharedwindows/wire/framing.h"

#include <QBuffer>

namespace {

void readLine(const QString& text)
{
    const modal::Message message = modal::Message::fromText(text);
    modal::heartBeatCounter(text);
    modal::isSocketName(text);

    // What one end writes of a message, the other reads as the same message. The result is written as it stands, so
    // one with pairs of its own in it is the sender's to avoid.
    if (message.result && message.result->contains('&'))
        return;
    const modal::Message again = modal::Message::fromText(message.toText());
    fuzz::check(again.kind == message.kind && again.window == message.window && again.result == message.result,
                "a message read round-trips", text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::setUp();
    QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    QBuffer socket(&bytes);
    socket.open(QIODevice::ReadOnly);
    bool oversized = false;
    for (const QString& line : wire::take(socket, wire::Framing::Lines, oversized))
        readLine(line);
    readLine(fuzz::text(data, size));
    return 0;
}
