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
/// The page's host has gone.
QJsonObject invalidWebviewResult();
/// The call brought no arguments.
QJsonObject inputJsonInvalidResult();
/// The cloud service reported a failure; \a state is that of its reply.
QJsonObject ipcErrorResult(int state);

/// An answer as a page function is given it.
QString text(const QJsonObject& answer);

} // namespace answers
