/*
 * Builds the requests and answers that the transfer page's calls have in common. A handler sends a
 * request made by taskRequest, and the reply then goes through check, which logs a failure, before
 * the page is answered. The continuations made here run after the calling function has ended, so
 * they carry copies of what they need. Each call is to be answered once, which is why
 * answeredUnshown tells its caller whether it has done so.
 */
#include "features/transfer/transfer_requests.h"

#include "features/transfer/transfer_js_api.h"
#include "platform/runtime/logger.h"

#include <QDir>

namespace transfer {

void log(const QString& text)
{
    KxLoggerLite::writeInfo("narvbox", "fileTansfer " + text);
}

void writeInfoLog(const QString& message, const QString& tag)
{
    KxLoggerLite::writeInfo("KNarvBox", tag + ' ' + message);
}

Request<DrelIpcResult> taskRequest(const QString& method, QVariantMap entries)
{
    // insert replaces an existing entry, so a "userID" or "callFrom" given by the caller gives way
    // to these.
    entries.insert("userID", KFileTransferWebviewJsApi::getUserId());
    entries.insert("callFrom", "narvbox");
    return genericRequest(method, entries);
}

QString upgradeUrl(const QString& source, const QString& payConfig, const QString& position)
{
    // In one pass, so that a "%2" that the page wrote stays as it is.
    return QStringLiteral("%1&payconfig=%2&position=%3&appname=daziva_vevereze").arg(source, payConfig, position);
}

bool check(const char* reply, bool ok, int state)
{
    // Both must hold: the request got its reply, and the service reports success in it.
    if (ok && state == ResultState::Ok)
        return true;
    log(QStringLiteral("%1, bOk:%2 result.state:%3").arg(reply).arg(ok ? 1 : 0).arg(state));
    return false;
}

PageCall::Continuation<DrelIpcResult> passData(const char* reply)
{
    // Only the pointer is kept, so the name must outlive the reply, as a string literal does.
    return [reply](const PageCall& call, bool ok, const DrelIpcResult& result) {
        check(reply, ok, result.state);
        call.answerData(ok, result);
    };
}

PageCall::Continuation<DrelIpcResult> passStatus(const char* reply)
{
    return [reply](const PageCall& call, bool ok, const DrelIpcResult& result) {
        check(reply, ok, result.state);
        call.answerStatus(ok, result);
    };
}

QJsonObject openedAnswer(bool opened, const QString& path)
{
    QJsonObject answer = answers::okResult();
    answer.insert("opened", opened);
    if (!opened)
        answer.insert("path", QDir::toNativeSeparators(path));
    return answer;
}

narvbox::NarvBoxHelper::OpeningDone answerWhenOpened(const PageCall& call, const QString& path)
{
    return [call, path](narvbox::NarvBoxHelper::Opening opening) {
        // Only NoProgram counts as not opened. Any other outcome, a refusal included, yields
        // "opened": true, so the page does not offer the path for copying.
        call.answer(openedAnswer(opening != narvbox::NarvBoxHelper::Opening::NoProgram, path));
    };
}

bool answeredUnshown(const PageCall& call, const DrelIpcResult& result)
{
    // On false nothing has been answered, and the caller still has to do it.
    if (replyEntry(result, "result").compare("unshown", Qt::CaseInsensitive) != 0)
        return false;
    call.answer(openedAnswer(false, replyEntry(result, "path")));
    return true;
}

} // namespace transfer
