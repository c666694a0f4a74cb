#pragma once

#include "core/helpers/open_local.h"
#include "web/calls/page_call.h"

/// What the transfer page's calls share: their log lines, the service's task requests and the usual answers.
namespace transfer {

/// A line of the transfer page's log.
void log(const QString& text);
/// "<tag> <message>", under the add-on's own module.
void writeInfoLog(const QString& message, const QString& tag);

/// A generic request for the signed-in user, from Narvbox.
Request<DrelIpcResult> taskRequest(const QString& method, QVariantMap entries = {});

// Answers a reply as the page expects it, and logs a failure under the name of the reply.
PageCall::Continuation<DrelIpcResult> passData(const char* reply);
PageCall::Continuation<DrelIpcResult> passStatus(const char* reply);
/// The address of the upgrade window, with the page's texts as they are.
QString upgradeUrl(const QString& source, const QString& payConfig, const QString& position);

/// Logs a failed reply; true for a good one.
bool check(const char* reply, bool ok, int state);

/// Whether a file or folder opened; where nothing could open it, the page tells the person so and offers \a path to
/// copy, as every page does.
QJsonObject openedAnswer(bool opened, const QString& path);
/// Answers \a call once the opening is done: the person has already heard of a refusal.
narvbox::NarvBoxHelper::OpeningDone answerWhenOpened(const PageCall& call, const QString& path);
/// Answers the service's reply to a request that shows a task's item in the file manager, when it said "unshown".
bool answeredUnshown(const PageCall& call, const DrelIpcResult& result);

} // namespace transfer
