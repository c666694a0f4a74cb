#include "web/calls/answers.h"

#include "platform/runtime/json_helper.h"

namespace answers {

QJsonObject okResult()
{
    return okResult({});
}

QJsonObject okResult(QJsonObject fields)
{
    fields.insert("callstatus", "ok");
    return fields;
}

QJsonObject errorResult(const QString& message)
{
    return {{"callstatus", "error"}, {"errormsg", message}};
}

QJsonObject invalidParamResult()
{
    return errorResult("invalid param");
}

QJsonObject noLoginResult()
{
    return errorResult("no login");
}

QJsonObject invalidWebviewResult()
{
    return errorResult("invalid webview");
}

QJsonObject inputJsonInvalidResult()
{
    return errorResult("input json invalid");
}

QJsonObject ipcErrorResult(int state)
{
    QJsonObject answer = errorResult("ipc call error");
    answer.insert("ipcerrorcode", state);
    return answer;
}

QString text(const QJsonObject& answer)
{
    return JsonHelper::convertQJsonToString(answer);
}

} // namespace answers
