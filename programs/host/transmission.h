#pragma once

#include "platform/runtime/host_interface.h"

#include <QMap>

#include <memory>
#include <optional>

class QIODevice;
class QLocalServer;
class QLocalSocket;

/// The channels of the host program: each process listens on a socket named after its target in the user's own
/// runtime folder, and a message is one request and one reply over a connection of its own.
class KHostTransmission final : public HostInterface
{
public:
    /// \a target is the name by which other processes reach this one.
    explicit KHostTransmission(const QString& target);
    ~KHostTransmission();

    /// Needs the application object, whose event loop serves the channel.
    void registerChannel(const char16_t* channel, void* context, ChannelCallback callback) override;
    int isTransmissionAvailable() override;
    /// Waits up to \a timeoutMs, also for a target that has not begun to listen yet.
    int sendToTarget(const char16_t* target, const char16_t* channel, IKMemBuffer* input, IKMemBuffer* output,
                     std::uint32_t timeoutMs, std::uint32_t flags) override;

    /// What a peer asks: a message on a channel.
    struct Request
    {
        QString channel;
        QString message;
    };
    /// Takes the request from what the peer has sent; nothing while it is incomplete or malformed.
    static std::optional<Request> readRequest(QIODevice& peer);

private:
    struct Receiver
    {
        void* context = nullptr;
        ChannelCallback callback = nullptr;
    };

    bool listen();
    void serve(QLocalSocket* peer);

    const QString m_target;
    QMap<QString, Receiver> m_receivers;
    std::unique_ptr<QLocalServer> m_server;
};
