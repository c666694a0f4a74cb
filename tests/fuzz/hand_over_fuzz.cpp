// What a second start sends to the running program: a request on the host's channel socket, handed to the add-on's
// receiver, which splits it into a key and a value.

#include "core/ipc.h"
#include "fuzz/fuzz.h"
#include "programs/host/transmission.h"

#include <QBuffer>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::setUp();
    QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    QBuffer peer(&bytes);
    peer.open(QIODevice::ReadOnly);
    const auto request = KHostTransmission::readRequest(peer);
    if (!request)
        return 0;

    NarvBoxIpc* ipc = NarvBoxIpc::instance();
    QString key, value;
    int handOvers = 0;
    const auto connection =
        QObject::connect(ipc, &NarvBoxIpc::ipcTransmission, [&](const QString& k, const QString& v) {
            key = k;
            value = v;
            ++handOvers;
        });
    KMemBufferImpl input(request->message), output;
    NarvBoxIpc::receiverCallback(ipc, reinterpret_cast<const char16_t*>(request->channel.utf16()), 0, &input, &output);
    QObject::disconnect(connection);

    // The receiver is given the channel's name as a C string.
    const bool ours = request->channel.left(request->channel.indexOf(QChar(0))) == NarvBoxIpc::kChannel;
    fuzz::check(output.text() == (ours ? "handled" : "error"), "every request is answered", output.text());
    fuzz::check(handOvers == (ours ? 1 : 0), "only a request on our channel is handed over");
    if (ours) {
        // The receiver sees the text up to its first zero, as the host's buffer carries it.
        const QString message = request->message.left(request->message.indexOf(QChar(0)));
        const QString rejoined =
            value.isNull() && !message.contains(NarvBoxIpc::kSeparator) ? key : key + NarvBoxIpc::kSeparator + value;
        fuzz::check(rejoined == message, "key and value make up the message", message);
    }
    return 0;
}
