/*
 * Serves one fixed table of tab words, whose ids have gaps (6, 10 and 11 are absent), so an id is
 * no index into the span.
 */
#include "platform/os/tab_names.h"

namespace os {

std::span<const TabName> tabNames()
{
    // Static, because the returned span only points at the array and owns nothing.
    static constexpr TabName kNames[] = {
        {"RecentFile", 1, "the home page"},
        {"TeamFile", 2, "what you share"},
        {"DocMsg", 3, "what you share"},
        {"FileTransfer", 4, "the transfers"},
        {"NoteFile", 5, "the notes of an online account"},
        {"MsgChannel", 7, "the messages"},
        {"FileRadar", 8, "the file radar"},
        {"DesktopSync", 9, "desktop sync"},
        {"SyncFolder", 12, "the sync folders"},
        {"CloudMgr", 13, "the cloud drive's settings"},
        {"AssistantSettings", 14, "the settings"},
    };
    return kNames;
}

} // namespace os
