#include "core/ipc.h"

#include <string>

namespace {

bool receiverRegistered = false;

const char16_t* utf16(const QString& text)
{
    return reinterpret_cast<const char16_t*>(text.utf16());
}

/// The text as it was sent: a leading byte-order mark, which QString::fromUtf16 would drop, is kept.
QString exactText(const char16_t* data, qsizetype length)
{
    return QString(reinterpret_cast<const QChar*>(data), int(length));
}

/// The text up to the first zero, never beyond the buffer.
QString textOf(IKMemBuffer* buffer)
{
    const char16_t* data = buffer ? buffer->data() : nullptr;
    if (!data)
        return {};
    const char16_t* end = data + buffer->size() / 2;
    return exactText(data, std::find(data, end, u'\0') - data);
}

} // namespace

NarvBoxIpc::NarvBoxIpc()
{
    if (const GetHostInterfaceFunction getHostInterface = qzr::hostInterfaceExport())
        getHostInterface(&m_host);
}

NarvBoxIpc* NarvBoxIpc::instance()
{
    static NarvBoxIpc ipc;
    return &ipc;
}

bool NarvBoxIpc::registerReceiver(NarvBoxIpc* ipc)
{
    if (receiverRegistered)
        return true;
    if (!ipc->m_host)
        return false;
    if (ipc->m_host->isTransmissionAvailable())
        ipc->m_host->registerChannel(utf16(kChannel), ipc, &NarvBoxIpc::receiverCallback);
    receiverRegistered = true;
    return true;
}

bool NarvBoxIpc::transmit(NarvBoxIpc* ipc, const QString& key, const QString& value, const QString& reply)
{
    return send(ipc->m_host, QStringLiteral("narvbox"), key + kSeparator + value, reply);
}

bool NarvBoxIpc::send(HostInterface* host, const QString& target, const QString& message, const QString& reply)
{
    if (!host)
        return false;
    KMemBufferImpl input(message);
    KMemBufferImpl output(reply);
    return host->sendToTarget(utf16(target), utf16(kChannel), &input, &output, kTimeoutMs, 0) != 0;
}

QString NarvBoxIpc::handleTransmission(NarvBoxIpc* ipc, const QString& channel, const QString& message)
{
    static const QString handled = QStringLiteral("handled");
    static const QString error = QStringLiteral("error");
    if (channel != kChannel)
        return error;
    // Only the first separator counts: a command line may hold the same two characters.
    const int separator = message.indexOf(kSeparator);
    const QString key = separator < 0 ? message : message.left(separator);
    const QString value = separator < 0 ? QString() : message.mid(separator + kSeparator.size());
    emit ipc->ipcTransmission(key, value);
    return handled;
}

void NarvBoxIpc::receiverCallback(void* context, const char16_t* channel, std::intptr_t, IKMemBuffer* input,
                                  IKMemBuffer* output)
{
    const QString reply = handleTransmission(
        static_cast<NarvBoxIpc*>(context),
        channel ? exactText(channel, std::char_traits<char16_t>::length(channel)) : QString(), textOf(input));
    if (!output)
        return;
    output->resize(std::uint32_t(reply.size()) * 2 + 2);
    std::copy_n(utf16(reply), reply.size() + 1, output->data());
}
