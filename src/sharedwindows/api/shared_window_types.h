#pragma once

#include <QObject>
#include <QString>

namespace KSharedWindowType {
Q_NAMESPACE

/// The windows of which a person has at most one, whichever process asks. The names travel between processes.
enum WindowType : int {
    KSharedWindowType_None,
    KSharedWindowType_HistoryDlg,
    KSharedWindowType_FileConflictDlg,
    KSharedWindowType_RestroreHistoryVersionDlg,
    KSharedWindowType_HistoryVersionGuideDlg,
    KSharedWindowType_Invalid,
};
Q_ENUM_NS(WindowType)

constexpr bool isSharedWindow(WindowType type)
{
    return type > KSharedWindowType_None && type < KSharedWindowType_Invalid;
}

/// Null for a value without a name.
QString windowTypeToName(WindowType type);
/// -1 for a text that names no type.
WindowType windowTypeFromName(const QString& name);

} // namespace KSharedWindowType

namespace KSharedWindowsDef {

enum KSharedWindowNotifyMsgType { NotifyMsg_WindowShown, NotifyMsg_WindowClosed };

/// What a module declares about itself.
struct KSharedWindowUserProperty
{
    static constexpr int kMaxLevel = 30;

    /// A window stays with its module unless one of a higher level asks for it.
    int level = -1;
    /// Another process may show the windows that this module asks for.
    bool allowOpenOuterWindow = false;
    /// This module shows windows that other processes ask for.
    bool allowOpenWindowByOuter = false;

    bool isValid() const { return level >= 0 && level <= kMaxLevel; }
};

} // namespace KSharedWindowsDef
