#include "features/folders/sync_folder_action.h"

#include "cloudclient/drel_util.h"
#include "core/core_base.h"
#include "platform/web/js_context.h"
#include "web/calls/page_call.h"

namespace syncfolder {
namespace {

constexpr int kUnknownCode = 255;

Request<DrelIpcResult> actionRequest(const PageCall& call)
{
    const QString callFrom = call.text("callFrom");
    return genericRequest("doSyncFolderAction", {{"userId", PyraLiteUi::KDrelUtil::instance()->getUserId()},
                                                 {"groupId", call.text("groupId")},
                                                 {"fileId", call.text("fileId")},
                                                 {"taskId", call.text("taskId")},
                                                 {"localPath", call.text("localPath")},
                                                 {"action", QString::number(call.number("action"))},
                                                 {"callFrom", callFrom.isEmpty() ? "tamsel" : callFrom}});
}

} // namespace

void doSyncFolderAction(KxWebViewJSApiHandler* owner, KxWebViewJSContext& context)
{
    const auto call = PageCall::withCallback(owner, context);
    if (!call)
        return;
    if (!narvbox::cloudSvr())
        return call->answer(answers::errorResult("internal error"));
    call->send(actionRequest(*call), [](const PageCall& call, bool ok, const DrelIpcResult& result) {
        call.answer(actionOutcome(ok, result));
    });
    context.result()["callstatus"] = "ok";
}

QJsonObject actionOutcome(bool ok, const DrelIpcResult& result)
{
    QJsonObject outcome;
    std::optional<int> code;
    if (ok) {
        outcome.insert("callstatus", result.state == ResultState::Ok ? "ok" : "error");
        code = leadingInteger(replyEntry(result, "code"));
    }
    if (const auto action = leadingInteger(replyEntry(result, "action")))
        outcome.insert("action", *action);
    outcome.insert("code", code.value_or(kUnknownCode));
    return outcome;
}

std::optional<int> leadingInteger(const QString& text)
{
    static const QRegularExpression number(R"(^\s*([+-]?\d+))");
    const QRegularExpressionMatch match = number.match(text);
    bool fits = false;
    const qlonglong value = match.hasMatch() ? match.captured(1).toLongLong(&fits) : 0;
    if (!fits || value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(value);
}

QString decodePushedPath(const QString& base64)
{
    return QString::fromUtf8(QByteArray::fromBase64(base64.toLatin1()));
}

} // namespace syncfolder
