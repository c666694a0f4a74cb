#pragma once

#include "schema/results_types.h"

#include <QJsonObject>

#include <optional>

class KxWebViewJSApiHandler;
class KxWebViewJSContext;

/// What the sync-folder pages share: the service's generic action on one sync folder, and the forms in which the
/// service writes numbers and paths.
namespace syncfolder {

/// The page slot doSyncFolderAction: it acts on the folder that the page names, and answers through the call's
/// "callback" with the action's outcome.
void doSyncFolderAction(KxWebViewJSApiHandler* owner, KxWebViewJSContext& context);

/// The page's answer to an action's reply: "callstatus" for a reply that came, "action" when it names one, and
/// "code", which is 255 when the reply brings none that can be read.
QJsonObject actionOutcome(bool ok, const DrelIpcResult& result);

/// A decimal integer at the start of \a text, after blanks, as the service writes them; nothing when there is none or
/// it does not fit 32 bits.
std::optional<int> leadingInteger(const QString& text);

/// A path of a push: the standard Base64 of its UTF-8 bytes. Characters outside the alphabet are skipped.
QString decodePushedPath(const QString& base64);

} // namespace syncfolder
