#pragma once

#include <QString>

#include <cstdint>
#include <memory>

/// A text buffer that the program hosting Narvbox and Narvbox hand each other: UTF-16 units, with a terminating zero.
class IKMemBuffer
{
public:
    /// Replaces the content by \a bytes / 2 units of zeroes; the old content is discarded.
    virtual bool resize(std::uint32_t bytes) = 0;
    virtual std::uint32_t size() const = 0;
    /// Null while the size is 0.
    virtual char16_t* data() = 0;

protected:
    ~IKMemBuffer() = default;
};

class KMemBufferImpl final : public IKMemBuffer
{
public:
    /// An empty text gives an empty buffer.
    explicit KMemBufferImpl(const QString& text = {});

    bool resize(std::uint32_t bytes) override;
    std::uint32_t size() const override { return m_size; }
    char16_t* data() override { return m_data.get(); }

    /// The text up to the first zero; empty for an empty buffer.
    QString text() const;
    /// Resizes the buffer to hold \a text and its terminator.
    void setText(const QString& text);

private:
    std::unique_ptr<char16_t[]> m_data;
    std::uint32_t m_size = 0;
};

/// The channels through which the program that hosts Narvbox reaches other processes by their target name, such as
/// "narvbox". A channel callback runs on the thread of the program's choice.
class HostInterface
{
public:
    using ChannelCallback = void (*)(void* context, const char16_t* channel, std::intptr_t reserved, IKMemBuffer* input,
                                     IKMemBuffer* output);

    /// From now on, messages sent to this process on \a channel reach \a callback, which writes the reply.
    virtual void registerChannel(const char16_t* channel, void* context, ChannelCallback callback) = 0;
    /// Nonzero when channels can be registered.
    virtual int isTransmissionAvailable() = 0;
    /// Nonzero when the target took the message. The reply lands in \a output.
    virtual int sendToTarget(const char16_t* target, const char16_t* channel, IKMemBuffer* input, IKMemBuffer* output,
                             std::uint32_t timeoutMs, std::uint32_t flags) = 0;

protected:
    ~HostInterface() = default;
};

/// The function that a hosting program exports under the plain name "GetHostInterface".
using GetHostInterfaceFunction = void (*)(HostInterface** host);

namespace qzr {

/// The export of the program that this process runs; null when it has none.
GetHostInterfaceFunction hostInterfaceExport();

} // namespace qzr
