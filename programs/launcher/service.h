#pragma once

#include <QMap>
#include <QString>

namespace launcher {

struct ServiceReply
{
    bool ok = false;
    /// Why the call failed, in words for the person.
    QString message;
    QMap<QString, QString> entries;
};

/// Makes a generic call to the cloud service, starting it if need be, and waits for the answer.
ServiceReply askService(const QString& method, const QMap<QString, QString>& entries);

} // namespace launcher
