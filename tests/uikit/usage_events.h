#pragma once

#include "platform/runtime/usage_reporter.h"
#include "support/base/files.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QVariantMap>

namespace test {

/// The fields of each usage event of that name recorded so far, oldest first.
inline QList<QVariantMap> usageEvents(const QString& name)
{
    QList<QVariantMap> found;
    for (const QByteArray& line : readFile(KDcInfoC::flush()).split('\n')) {
        const QJsonObject event = QJsonDocument::fromJson(line).object();
        if (event.value("event").toString() == name)
            found.append(event.value("fields").toObject().toVariantMap());
    }
    return found;
}

} // namespace test
