#pragma once

#include <QDateTime>
#include <QMetaType>
#include <QObject>
#include <QString>

/// The kinds of the file-conflict dialog and the ways out of it; their names travel as text.
namespace KFileConflictDlgDef {
Q_NAMESPACE

enum DlgType {
    DlgType_Normal = 0,
    /// The local document has unsaved changes.
    DlgType_LocalDirty = 1,
};
Q_ENUM_NS(DlgType)

enum OpenWay {
    OpenWay_Unknown = -1,
    OpenWay_UseCloudDuplicate = 0,
    OpenWay_SearchLocalBackup = 1,
    OpenWay_UseLocal = 2,
    OpenWay_OpenAllToCompare = 3,
    OpenWay_UseCloudAndSaveLocal = 4,
};
Q_ENUM_NS(OpenWay)

/// The value of an enumerator name of DlgType; -1 for a name that is none.
int dlgTypeFromName(const QString& name);
/// The enumerator name of an OpenWay; empty for a value that is none.
QString openWayName(int value);

} // namespace KFileConflictDlgDef

/// Both sides of a document in conflict, as the requester and the cloud service tell them.
struct KFileConflictStruct
{
    int dlgType = KFileConflictDlgDef::DlgType_Normal;
    QString appName;
    QString fileId;
    QString groupId;
    QString virtualPath;
    QString lastCloudModifer;
    QDateTime cloudVersionTime;
    quint64 cloudVersionSize = 0;
    QString filePath;
    QDateTime localModifyTime;
    quint64 localVersionSize = 0;
    bool isLocal = true;
    QString titleCloudCustom;
    QString titleLocalCustom;
    bool isAfterSave = false;
    QString taskId;
    QString source;
    QString showTime;
    bool isConflict = false;
};
Q_DECLARE_METATYPE(KFileConflictStruct)
