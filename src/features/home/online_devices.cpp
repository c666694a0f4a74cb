#include "features/home/online_devices.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace home {

QStringList mobileDeviceNames(const QString& response)
{
    const QJsonObject answer = QJsonDocument::fromJson(response.toUtf8()).object();
    if (answer.value("info").toString().compare("ok", Qt::CaseInsensitive) != 0)
        return {};
    QStringList names;
    for (const QJsonValue& value : answer.value("devices").toArray()) {
        const QJsonObject device = value.toObject();
        const QString type = device.value("client-type").toString();
        if (type.compare("android", Qt::CaseInsensitive) == 0 || type.compare("ios", Qt::CaseInsensitive) == 0)
            names << device.value("account-devicename").toString();
    }
    return names;
}

} // namespace home
