/*
 * Turns Thrift messages into bytes and back without a connection, each call on a fresh Wire.
 */
#pragma once

#include <thrift/TBase.h>
#include <thrift/protocol/TBinaryProtocol.h>
#include <thrift/transport/TBufferTransports.h>

#include <QByteArray>

#include <memory>

namespace test {

/// A binary protocol over memory.
struct Wire
{
    explicit Wire(const QByteArray& content = {})
    {
        // Copies the content, which need not outlive the Wire.
        buffer->write(reinterpret_cast<const uint8_t*>(content.constData()), content.size());
    }

    // Looks without consuming; after writing alone, this is the whole message.
    QByteArray unread() const { return QByteArray::fromStdString(buffer->getBufferAsString()); }

    // Must stay declared before the protocol, whose initializer uses it.
    std::shared_ptr<apache::thrift::transport::TMemoryBuffer> buffer =
        std::make_shared<apache::thrift::transport::TMemoryBuffer>();
    apache::thrift::protocol::TBinaryProtocol protocol{buffer};
};

inline QByteArray encode(const apache::thrift::TBase& message)
{
    Wire wire;
    message.write(&wire.protocol);
    return wire.unread();
}

template <typename Message>
Message decode(const QByteArray& bytes)
{
    Message message;
    Wire wire(bytes);
    message.read(&wire.protocol);
    return message;
}

} // namespace test
