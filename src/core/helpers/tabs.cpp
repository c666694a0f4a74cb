#include "core/helpers/tabs.h"

#include <QString>

#include <utility>

namespace narvbox::NarvBoxHelper {

Tab tabIdFromName(const QString& name)
{
    static constexpr std::pair<const char*, Tab> kWords[] = {
        {"RecentFile", Tab::RecentFile},
        {"TeamFile", Tab::TeamFile},
        {"DocMsg", Tab::DocMsg},
        {"FileTransfer", Tab::FileTransfer},
        {"NoteFile", Tab::NoteFile},
        {"MsgChannel", Tab::MsgChannel},
        {"FileRadar", Tab::FileRadar},
        {"DesktopSync", Tab::DesktopSync},
        {"SyncFolder", Tab::SyncFolder},
        {"CloudMgr", Tab::CloudMgr},
        {"AssistantSettings", Tab::AssistantSettings},
    };
    for (const auto& [word, tab] : kWords) {
        if (name.compare(QLatin1String(word), Qt::CaseInsensitive) == 0)
            return tab;
    }
    return Tab::None;
}

} // namespace narvbox::NarvBoxHelper
