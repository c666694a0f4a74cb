#pragma once

#include "platform/runtime/host_interface.h"

#include <QObject>

/// Hands the command line of a second start to the instance that runs, through the channels of the program that hosts
/// Narvbox. A message is a key, "?=" and a value.
class NarvBoxIpc : public QObject
{
    Q_OBJECT

public:
    static inline const QString kChannel = QStringLiteral("_TRANSMISSION_");
    static inline const QString kSeparator = QStringLiteral("?=");
    static constexpr int kTimeoutMs = 2000;

    static NarvBoxIpc* instance();

    /// Has this process receive hand-overs, once. False when the hosting program offers no channels.
    static bool registerReceiver(NarvBoxIpc* ipc);
    /// Sends to the instance that runs. False when nobody took the message in time.
    static bool transmit(NarvBoxIpc* ipc, const QString& key, const QString& value, const QString& reply = {});

    /// Emits a message that came on our channel and answers "handled"; one on another channel is answered "error".
    static QString handleTransmission(NarvBoxIpc* ipc, const QString& channel, const QString& message);
    /// What the hosting program calls with a message.
    static void receiverCallback(void* context, const char16_t* channel, std::intptr_t reserved, IKMemBuffer* input,
                                 IKMemBuffer* output);

    /// Sends one message through \a host to the process that is known as \a target.
    static bool send(HostInterface* host, const QString& target, const QString& message, const QString& reply);

signals:
    void ipcTransmission(const QString& key, const QString& value);

private:
    NarvBoxIpc();

    HostInterface* m_host = nullptr;
};
