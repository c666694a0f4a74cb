#pragma once

#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

/// A request text, as another module puts it on the command line.
inline QString requestText(const QJsonObject& request)
{
    return QString::fromLatin1(QJsonDocument(request).toJson(QJsonDocument::Compact).toBase64());
}
