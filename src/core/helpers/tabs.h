#pragma once

#include <QMetaType>

class QString;

/// The main window's navigation tabs. The numbers travel in messages and usage events.
enum class Tab : int {
    None = 0,
    RecentFile = 1,
    TeamFile = 2,
    DocMsg = 3,
    FileTransfer = 4,
    NoteFile = 5,
    MsgChannel = 7,
    FileRadar = 8,
    DesktopSync = 9,
    Share = 10,
    SyncFolder = 12,
    CloudMgr = 13,
    AssistantSettings = 14,
};

Q_DECLARE_METATYPE(Tab)

namespace narvbox::NarvBoxHelper {

/// The tab that a command line names, in any case; Tab::None for any other word. No word names Tab::Share.
Tab tabIdFromName(const QString& name);

} // namespace narvbox::NarvBoxHelper
