#pragma once

#include "platform/runtime/usage_reporter.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QVariantMap>

namespace test {

/// The fields of each usage event of that name recorded so far, oldest first.
inline QList<QVariantMap> usageEventsNamed(const QString& name)
{
    QList<QVariantMap> found;
    QFile file(KDcInfoC::flush());
    if (!file.open(QIODevice::ReadOnly))
        return found;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QJsonObject event = QJsonDocument::fromJson(line).object();
        if (event["event"] == name)
            found << event["fields"].toObject().toVariantMap();
    }
    return found;
}

} // namespace test
