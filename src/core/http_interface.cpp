#include "core/http_interface.h"

#include "core/request.h"

void KCommonHttpInterface::request(Callback callback)
{
    m_callback = std::move(callback);
    sendIpcRequest();
}

void KCommonHttpInterface::sendIpcRequest()
{
    genericRequest(QString::fromStdString(requestName())).send(this, &KCommonHttpInterface::OnSlotInvoke);
}

void KCommonHttpInterface::OnSlotInvoke(bool ok, const QString&, const DrelIpcResult& result)
{
    const bool fetched = succeeded(ok, result) && replyEntry(result, "result") == "ok";
    // A copy, since the callback may destroy this object or make the next request.
    if (const Callback callback = m_callback)
        callback(fetched ? replyEntry(result, "data").toStdString() : std::string());
}
