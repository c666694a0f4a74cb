// What the cloud service sends: the replies of its methods and its pushed notifications.
//
// These are the platform's types, and like its classes they lie in the global namespace. Every result begins with the
// same two fields, so that a bare StatusResult reads as any of them:
//   state    0 for success (ResultState)
//   message  why it failed, in words for a person
// No field is required, so either side can gain fields without the other.

include "drel.thrift"

/** The states that clients tell apart. Any other value is a failure too. */
enum ResultState {
    Ok = 0,
    Failed = 1,
    NotFound = 4,
    Pending = 7,  // accepted, and goes on as a task
}

/** What became of a download request. */
enum DownloadCode {
    Started = 0,
    Prohibited = 8,
}

// ---- Records inside replies and pushes -------------------------------------------------------------

/** Who shared something. */
struct LinkCreator {
    1: string id,
    2: string name,
    3: string avatar,
    4: string corpId,
}

/** A link to a shared group. */
struct GroupLinkInfo {
    1: string id,
    2: string type,  // "group"
    3: string name,
    4: string groupId,
    5: string linkGroupId,
    6: string cache,  // local path
    7: i64 ctime,
    8: i64 mtime,
    9: LinkCreator creator,
    10: string fileId,  // this and the next two describe the linked file
    11: string fileName,
    12: i64 fileSize,
}

/** A folder that the user shares. */
struct FolderLinkInfo {
    1: drel.CloudItem item,  // its originType is "linkfolder"
}

/** One member of a group. */
struct GroupMemberInfo {
    1: string id,
    2: string groupId,
    3: string userId,
    4: string userName,
    5: string avatar,
    6: string role,
}

/** One user's picture on disk. */
struct UserThumbnailItem {
    1: string tag,  // changes when the picture does
    2: string userId,
    3: string localPath,
}

/** One company space, its sizes as decimal texts. */
struct CompanySpaceInfo {
    1: string used,
    2: string total,
}

/** One document found by a search. */
struct CloudDocSearchItem {
    1: string fileId,
    2: string fileName,
    3: i64 size,
    4: string type,  // "group", "folder", "delfolder", "linkfolder" or a file type
    5: string groupId,
    6: i64 mtime,
    7: string path,  // of the folder that holds it
    8: list<string> highlights,  // the text around the hits of a content search
}

// ---- Results: generic ------------------------------------------------------------------------------

/** The reply of a method that has nothing to tell but its outcome. */
struct StatusResult {
    1: i32 state,
    2: string message,
}

/** "drelIpcCall". */
struct DrelIpcResult {
    1: i32 state,
    2: string message,
    3: map<string, string> resultMap,  // the entry "data", where present, is JSON
    4: list<string> resultList,
    5: string resultText,
}

/** "narvBoxAsynCommandLine". */
struct NarvBoxAsynCommandLineResult {
    1: i32 state,
    2: string message,
}

// ---- Results: listings and details -----------------------------------------------------------------

/** "getInfoList", "getLinks" and "getRecycleBinList". */
struct GetInfoListResult {
    1: i32 state,
    2: string message,
    3: list<drel.CloudItem> items,
    4: string continueAfter,  // of a page: what the next one is to come "after"; empty after the last
}

/** "getGroupInfoList". */
struct GetGroupInfoListResult {
    1: i32 state,
    2: string message,
    3: list<drel.GroupInfo> groups,
}

/** "getLinkInfoList". */
struct GetLinkInfoListResult {
    1: i32 state,
    2: string message,
    3: list<GroupLinkInfo> linkInfos,
    4: list<FolderLinkInfo> myLinkInfos,
}

/** "getGroupInfo". */
struct GetGroupInfoResult {
    1: i32 state,
    2: string message,
    3: string groupId,
    4: string linkSuffix,  // appended to the link that named the group
}

/** "getCloudFileInfo". */
struct GetCloudFileInfoResult {
    1: i32 state,
    2: string message,
    3: drel.CloudItem item,
    4: string path,  // the names from the root, joined by backslashes
    5: string idPath,  // the item keys from the root, joined likewise
}

/** "getConflictFileInfo". */
struct GetConflictFileInfoResult {
    1: i32 state,
    2: string message,
    3: string fileId,
    4: string groupId,
    5: string virtualPath,
    6: string lastCloudModifer,
    7: i64 cloudVersionTime,
    8: i64 cloudVersionSize,
    9: string filePath,
    10: i64 localModifyTime,
    11: i64 localVersionSize,
    12: string taskId,
}

// ---- Results: file operations ----------------------------------------------------------------------

/** "createFile". */
struct CreateFileResult {
    1: i32 state,
    2: string message,
    3: drel.CloudItem item,
}

/** "createFolder". */
struct CreateFolderResult {
    1: i32 state,
    2: string message,
    3: string groupId,
    4: string parentId,
    5: string id,
    6: string name,
    7: string creator,
    8: string modifier,
    9: i64 ctime,
    10: i64 mtime,
    11: drel.UserAcl userAcl,
    12: string cache,
}

/** "copyTo". */
struct CopyResult {
    1: i32 state,
    2: string message,
    3: drel.CloudItem item,  // the copy
    4: map<string, string> extraParam,  // "taskId" while the copy is still being made
}

/** "moveTo". */
struct MoveResult {
    1: i32 state,
    2: string message,
    3: drel.CloudItem item,
    4: string errResult,  // a short code for the failure
}

/** "rename". */
struct RenameResult {
    1: i32 state,
    2: string message,
    3: drel.CloudItem item,
}

/** "renameGroup". */
struct RenameGroupResult {
    1: i32 state,
    2: string message,
    3: string groupId,
    4: string newName,
    5: string cache,
}

/** "remove". */
struct RemoveResult {
    1: i32 state,
    2: string message,
}

/** "cancelFileShare". */
struct CancelFileShareResult {
    1: i32 state,
    2: string message,
}

/** "showResolveFileConflictDlg". */
struct ShowResolveFileConflictDlgResult {
    1: i32 state,
    2: string message,
}

// ---- Results: transfers ----------------------------------------------------------------------------

/** "downloadFileFromCloud". */
struct DownloadCloudFileResult {
    1: i32 state,
    2: string message,
    3: string fileId,
    4: string taskId,  // empty when no task was started
    5: i32 code,  // DownloadCode
}

/** "downloadCloudFilesEx". */
struct DownloadCloudFilesExResult {
    1: i32 state,
    2: string message,
    3: list<string> taskIds,
}

/** "uploadFileToCloud". */
struct UploadFileResult {
    1: i32 state,
    2: string message,
    3: string taskId,
}

/** "updateCloudItemByCacheTask". */
struct UpdateCloudItemByCacheTaskResult {
    1: i32 state,
    2: string message,
}

// ---- Results: events -------------------------------------------------------------------------------

/** The latest events of one file. */
struct GetFileRecentEventsResult {
    1: i32 state,
    2: string message,
    3: list<drel.CloudEventItem> events,
}

/** The events of one folder. */
struct GetFolderEventsResult {
    1: i32 state,
    2: string message,
    3: list<drel.CloudEventItem> events,
}

/** The events of one group. */
struct GetGroupEventsResult {
    1: i32 state,
    2: string message,
    3: string groupId,
    4: list<drel.CloudEventItem> events,
}

/** The unread events, by group id. */
struct GetGroupUnreadEventsInfoResult {
    1: i32 state,
    2: string message,
    3: bool valid,
    4: map<string, i64> unreadCounts,
    5: map<string, drel.CloudEventItem> latestEvents,
}

/** A group's events were marked as read. */
struct ClearAllUnreadEventsResult {
    1: i32 state,
    2: string message,
    3: string groupId,
    4: i64 count,
}

/** The event feed was refreshed. */
struct UpdateCloudEventsResult {
    1: i32 state,
    2: string message,
    3: bool updated,
}

// ---- Results: members ------------------------------------------------------------------------------

/** The members of one group. */
struct GetGroupMembersResult {
    1: i32 state,
    2: string message,
    3: list<GroupMemberInfo> members,
}

/** A member left a group. */
struct RemoveGroupMemberResult {
    1: i32 state,
    2: string message,
    3: string groupId,
    4: string userId,
}

/** A member was given another role. */
struct ChangeMemberRoleResult {
    1: i32 state,
    2: string message,
    3: string groupId,
    4: string userId,
    5: string role,
}

/** The link that invites into a group. */
struct GetGroupInviteLinkResult {
    1: i32 state,
    2: string message,
    3: string groupId,
    4: string groupName,
    5: string url,
    6: string role,  // the role of those who join by it
    7: string expireTime,
}

/** Users' pictures. */
struct GetUserThumbnailResult {
    1: i32 state,
    2: string message,
    3: list<UserThumbnailItem> items,
}

// ---- Results: company spaces -----------------------------------------------------------------------

/** "getCompanySpaceList". */
struct GetCompanySpaceListResult {
    1: i32 state,
    2: string message,
    3: list<CompanySpaceInfo> spaces,
}

/** "getWorkspaceStatus". */
struct GetWorkspaceStatusResult {
    1: i32 state,
    2: string message,
    3: string workspaceId,
}

// ---- Results: search -------------------------------------------------------------------------------

/** "cloudDocSearch". */
struct CloudDocSearchResult {
    1: i32 state,
    2: string message,
    3: list<CloudDocSearchItem> items,
}

/** "cloudDocContentSearch". */
struct CloudDocContentSearchResult {
    1: i32 state,
    2: string message,
    3: list<CloudDocSearchItem> items,
}

/** "getContentSearchStatus". */
struct GetContentSearchStatusResult {
    1: i32 state,
    2: string message,
    3: i32 status,  // 1 on, 0 off
}

/** "changeContentSearchStatus". */
struct ChangeContentSearchStatusResult {
    1: i32 state,
    2: string message,
    3: i32 status,  // 1 on, 0 off
}

// ---- Results: desktop sync -------------------------------------------------------------------------

/** "queryDesktopSyncState". */
struct QueryDesktopSyncStateResult {
    1: i32 state,
    2: string message,
    3: i32 syncState,
    4: i32 fileCount,
}

/** "queryDesktopSyncSwitchState". */
struct QueryDesktopSyncSwitchStateResult {
    1: i32 state,
    2: string message,
    3: bool switchOn,
}

// ---- Pushed notifications --------------------------------------------------------------------------

/** Files were removed, moved or unshared. Only with three empty lists is it about the one file that it names. */
struct NotifyFileActionArg {
    1: i32 action,  // drel.FileAction
    2: string fileId,  // the item's id within its group
    3: string groupId,
    4: list<drel.FileActionArgEntry> changedEntries,
    5: list<drel.FileActionArgEntry> unlinkedEntries,
    6: list<drel.FileActionArgEntry> otherEntries,
}

/** Items or links were created. `item` counts only when the three lists are empty. */
struct NotifyFileCreationArg {
    1: drel.CloudItem item,
    2: list<drel.CloudItem> items,
    3: list<GroupLinkInfo> linkInfos,
    4: list<FolderLinkInfo> myLinkInfos,
}

/** Items changed. */
struct NotifyFilePropertyArg {
    1: list<drel.CloudItem> items,
}

/** The transfer state or progress of items changed. */
struct NotifyFileStateListArg {
    1: list<drel.CloudItem> items,
}

/** A group was created. */
struct NotifyGroupCreationArg {
    1: drel.GroupInfo group,
}

/** Groups changed. */
struct NotifyGroupPropertyArg {
    1: list<drel.GroupInfo> groups,
}

/** Groups were deleted. */
struct NotifyGroupDeletionArg {
    1: list<string> groupIds,
}

/** Items entered or left the recycle bin. */
struct NotifyRecycleBinArg {
    1: list<drel.CloudItem> addedItems,
    2: list<drel.FileActionArgEntry> removedEntries,
}

/** New events arrived. */
struct NotifyCloudEventsArg {
    1: list<drel.CloudEventItem> events,
}

/** The paths of the files that events name. */
struct NotifyGetCloudEventsPathArg {
    1: list<string> paths,
}

/** Users' pictures are ready on disk. */
struct NotifyUserThumbnailArg {
    1: list<UserThumbnailItem> items,
}

/** Messages were read or deleted. */
struct NotifyMsgStatusChangedArg {
    1: i32 msgStatus,  // drel.MsgStatus
    2: list<drel.MsgStatusChangedItem> msgItemList,
}
