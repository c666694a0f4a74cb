// What another process sends to the shared windows: counted frames on the socket, each a tree of values in its
// one-line text encoding.

#include "fuzz/fuzz.h"
#include "sharedwindows/wire/framing.h"
#include "sharedwindows/wire/variant_object.h"

#include <QBuffer>

namespace {

void readValue(const QString& text)
{
    const KVariantObject value = KVariantObject::fromText(text);
    value.toJson();
    value.toStringMap();
    // The encoding of a value that was read reads back as the same value.
    const QString encoded = value.toText();
    fuzz::check(KVariantObject::fromText(encoded).toText() == encoded, "a value read round-trips", text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::setUp();
    // The frames, and the whole input as one text.
    QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    QBuffer socket(&bytes);
    socket.open(QIODevice::ReadOnly);
    bool oversized = false;
    for (const QString& text : wire::take(socket, wire::Framing::Counted, oversized))
        readValue(text);
    readValue(fuzz::text(data, size));
    return 0;
}
