#pragma once

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QMetaType>

#include <vector>

namespace narv::drel {
class CloudEventItem;
class CloudItem;
class GroupInfo;
} // namespace narv::drel

/// A cloud file or folder.
struct KCloudFileItemInfo
{
    enum ItemType { Folder = 0, File = 1 };
    /// The folders that the client makes up itself.
    enum VirtualKind {
        Ordinary = 0,
        Root = 1,
        MyDocuments = 2,
        Teams = 3,
        CloudBackup = 4,
        SharedWithMe = 5,
        RecycleBin = 7,
    };

    /// The id of a group's own root folder.
    static inline const QString kGroupRootId = QStringLiteral("0");
    static inline const QString kTeamsId = QStringLiteral("teams");

    static QString makeItemKey(const QString& id, const QString& groupId) { return id + '@' + groupId; }

    // Each tells whether something changed that a listing shows.
    bool updateKey();
    bool updateFromCloudItem(const narv::drel::CloudItem& item);
    bool updateFromGroup(const narv::drel::GroupInfo& group);

    ItemType itemType = Folder;
    VirtualKind virtualKind = Ordinary;
    QString groupId;
    QString parentId;
    QString fileId;
    /// Unique within the group.
    QString id;
    /// Unique among all items: see makeItemKey().
    QString key;
    QString taskId;
    QString name;
    /// The local path.
    QString cache;
    qint64 size = 0;
    QDateTime ctime;
    QDateTime shareCTime;
    QDateTime mtime;
    qint64 cloudVersion = 0;
    qint64 memberCount = 0;
    int fileState = 0;
    bool isTeam = false;
    /// Somebody shared it with the user.
    bool isLink = false;
    bool isRecycled = false;
    QString userRole;
};
using KCloudFileItemInfoList = QList<KCloudFileItemInfo>;

/// A local folder that is kept in step with a cloud folder.
struct KSyncFolderInfo
{
    /// From the pushed message "notifyAddSyncFolder".
    static KSyncFolderInfo fromActionsMap(const QMap<QString, QString>& actions);

    QString groupId;
    QString fileId;
    QString id;
    QString parentId;
    QString localPath;
    /// A decimal number.
    QString setSyncFolderTime;
    int syncStatus = 0;
    bool bSetBySuperVipUser = false;
};

/// Something that happened to a file or a group.
struct KCloudEventInfo
{
    static KCloudEventInfo fromItem(const narv::drel::CloudEventItem& item);
    static QList<KCloudEventInfo> fromItems(const std::vector<narv::drel::CloudEventItem>& items);

    QString id;
    QString groupId;
    QString groupName;
    QString fileId;
    int type = 0;
    QString operatorId;
    QString operatorName;
    QString operatorAvatar;
    QString fileName;
    qint64 fileVersion = 0;
    qint64 fileSize = 0;
    QString parentId;
    QString parentName;
    QString oldName;
    QString fileUserId;
    QString fileUserName;
    QString commentContent;
    QString memberId;
    QString memberName;
    QString memberAvatar;
    QString memberRole;
    QString memberOldRole;
    QString oldGroupName;
    QDateTime ctime;
    QDateTime mtime;
    QString mappingFolderId;
    bool read = false;
};
using KCloudEventList = QList<KCloudEventInfo>;

/// A member of a team.
struct KCloudMemberItemInfo
{
    QString id;
    QString groupId;
    QString userId;
    QString userName;
    QString avatar;
    QString role;
};
using KCloudMemberItemInfoList = QList<KCloudMemberItemInfo>;

/// The link that invites into a team.
struct KCloudTeamInviteLinkInfo
{
    QString groupId;
    QString groupName;
    QString url;
    QString role;
    QString expireTime;
};

Q_DECLARE_METATYPE(KCloudFileItemInfo)
Q_DECLARE_METATYPE(KSyncFolderInfo)
Q_DECLARE_METATYPE(KCloudEventInfo)
