/*
 * Stores the transfer status and source as well as signalling them, so that a window created after
 * the signal can still read the value.
 */
#include "routers/file_transfer_router.h"

NarvBoxFileTransferRouter* NarvBoxFileTransferRouter::instance()
{
    static NarvBoxFileTransferRouter router;
    return &router;
}

void NarvBoxFileTransferRouter::setTransferStatus(int status)
{
    if (status != kNoStatus)
        emit sigChangeTransferStatus(status);
    m_transferStatus = status;
}

void NarvBoxFileTransferRouter::setSourceFrom(const QString& source)
{
    m_sourceFrom = source;
    if (!source.isEmpty())
        emit sigSourceFrom(source);
}
