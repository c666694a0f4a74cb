#pragma once

#include <QJsonObject>

/// The standard answers to pages.
namespace answers {

QJsonObject okResult();
/// {"callstatus": "ok"} with further keys.
QJsonObject okResult(QJsonObject fields);
QJsonObject errorResult(const QString& message);
QJsonObject invalidParamResult();
QJsonObject noLoginResult();
/// The cloud service reported a failure; \a state is that of its reply.
QJsonObject ipcErrorResult(int state);

} // namespace answers
