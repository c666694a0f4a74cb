#pragma once

#include "schema/task_codes.h"

#include <QStringList>

/// The sync assistant's view of the service's tasks, as its page, the add-on and the service read it. The codes, the
/// keys of a task's record (service::syncTaskField) and of the summary (service::syncSummaryField) come from
/// schema/task.json, which the page imports as it is; what only the add-on and the service exchange is here.
namespace cloud::syncTask {

using service::ErrorCode;
using service::SyncListFilter;
using service::SyncStatus;
using service::TaskAction;
using service::TaskStatus;
using service::TaskType;
namespace field = service::syncTaskField;
namespace summaryField = service::syncSummaryField;

/// The "type" of the read-message pushes through which the service tells the page what changed while it subscribes,
/// and passes on what one page sends the others (to every client). "data" of all but the summary is Base64 of UTF-8
/// JSON: {"added": [ids], "removed": [ids]}, or {"reload": true} after a flood, for the first; {"itemList": [records]}
/// for the second; the message as sent for the last. The summary's keys are entries of the push itself.
inline const QLatin1String kListChangedNotice("syncAssistantNotifyRefresh");
inline const QLatin1String kTasksChangedNotice("syncAssistantNotifyProgressChanged");
inline const QLatin1String kSummaryChangedNotice("syncAssistantNotifyTotalStatusChanged");
inline const QLatin1String kCrossPageNotice("syncAssistantNotifyCrossPageMsg");

/// Several task ids travel as one text, "taskIdList", joined by this.
inline constexpr QChar kIdSeparator('|');

inline QString joinIds(const QStringList& ids)
{
    return ids.join(kIdSeparator);
}

inline QStringList splitIds(const QString& ids)
{
    return ids.split(kIdSeparator, Qt::SkipEmptyParts);
}

} // namespace cloud::syncTask
