/*
 * Boils a reply down to a JSON object holding a constant "callstatus" and whichever of a fixed
 * list of keys the source has. Both overloads walk the same list, so a key added there is picked
 * up from a plain map and from an IPC result alike.
 */
#include "syncassistant/sync_list_summary.h"

#include "core/request.h"

namespace narvbox {

namespace {

const char* const kSummaryKeys[] = {"syncStatus",          "totalCount",        "syncingCount",       "errorCount",
                                    "cloudFileOpLogCount", "fullSpaceError",    "fileSizeLimitError", "fileSize",
                                    "completeSize",        "bIsDisplayOverload"};

} // namespace

QJsonObject syncListSummary(const QMap<QString, QString>& entries)
{
    QJsonObject summary{{"callstatus", "ok"}};
    for (const char* key : kSummaryKeys) {
        // A key that is not in the map is left out, not written as empty text.
        if (const auto found = entries.constFind(key); found != entries.constEnd())
            summary.insert(key, *found);
    }
    return summary;
}

QJsonObject syncListSummary(const DrelIpcResult& result)
{
    QJsonObject summary{{"callstatus", "ok"}};
    for (const char* key : kSummaryKeys) {
        if (result.resultMap.count(key))
            summary.insert(key, replyEntry(result, key));
    }
    return summary;
}

} // namespace narvbox
