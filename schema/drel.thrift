// The arguments of the cloud service's methods, and the records that travel in arguments, replies and pushes.
//
// Ids, names (misspelt ones too), requiredness and defaults are the contract with the service. Texts are UTF-8, times
// are seconds since 1970, sizes are bytes.
//
// Enumerated fields are declared as i32, so that they hold whatever value the peer sends, which a C++ enum would not.
// The enumerations below name the values that we know: `item.fileState == FileState::Uploading`.

namespace cpp narv.drel

/** Where an item's transfer stands. */
enum FileState {
    Idle = 0,
    Waiting = 1,
    Downloading = 2,
    Uploading = 3,
    DownloadFailed = 5,
    Downloaded = 6,
    UploadFailed = 7,
    Uploaded = 8,
    DownloadAborted = 13,
    UploadAborted = 18,
    UploadRejected = 19,
}

/** What happened to a file. */
enum FileAction {
    Other = 0,
    Removed = 1,
}

/** What happened to a message. */
enum MsgStatus {
    Read = 0,
    Deleted = 1,
}

// ---- Generic calls ---------------------------------------------------------------------------------

/** "drelIpcCall": any operation that has no structure of its own. */
struct DrelIpcArg {
    1: required string nameSpace,  // empty or "KDrelIpcCallObj"
    2: required string method,
    3: required map<string, string> argMap,
}

/** "narvBoxAsynCommandLine": a command line for the service; its outcome arrives as a pushed message. */
struct NarvBoxAsynCommandLineArg {
    1: required string commandline,
    2: map<string, string> extraParam,
}

/** "notifyAllClientActionsMap": an action that the service passes on to all its clients. */
struct NotifyActionsMapArg {
    1: required i32 nActionType,
    2: required map<string, string> mapArgs,
    3: map<string, string> extraParam,
}

// ---- Items and groups ------------------------------------------------------------------------------

/** The signed-in user's rights on an item or a group. */
struct UserAcl {
    1: required bool bRead,
    2: required bool bNewEmpty,
    3: required bool bUpload,
    4: required bool bUpdate,
    5: required bool bRename,
    6: required bool bMove,
    7: required bool bCopy,
    8: required bool bShare,
    9: required bool bRemove,
    10: required bool bDownload,
    11: required bool bHistory,
    12: required bool bSecret,
    13: map<string, string> extraParam,
}

/** One file or folder. */
struct CloudItem {
    1: required string groupId,
    2: required string parentId,
    3: required string id,  // unique within the group; the pages' "meta id"
    4: required i64 size,
    5: required string name,
    6: required string type,  // "file" or "folder"
    7: required string creator,
    8: required string modifier,
    9: required i64 ctime,
    10: required i64 mtime,
    11: required string cache,  // local path
    12: required bool deleted,
    13: required i32 fileState,  // FileState
    14: required string taskId,
    15: required i32 progress = -1,  // percent; -1 without a transfer
    16: required double averageSpeed,
    17: required UserAcl userAcl,
    18: string fileId,
    19: string tipDescribe,
    20: list<string> category,
    21: i32 virtualType = 0,
    22: bool autoUpdate = false,
    23: i64 cloudVersion = 0,
    24: bool syncFolder = false,
    25: string linkGroupId,
    26: string originType,  // "linkfolder" for a shared folder
    27: string roamingPath,
    28: string companyId,
    29: i64 shareCTime = 0,
    30: map<string, string> extraParam,
}

/** A group: a space that holds items. */
struct GroupInfo {
    1: required i32 state,
    2: required string id,
    3: required i64 ctime,
    4: required i64 mtime,
    5: required string name,
    6: required string creator,
    7: required string type,  // "special" (my documents), "tmp" (backup) or "normal" (a team)
    8: required string cache,  // local path
    9: required string userRole,
    10: UserAcl userAcl,
    11: i64 member_count,
    12: bool autoUpdate = false,
    13: string creator_id,
    14: string creator_avatar,
    15: string companyId,
    16: string linkFolderId,
    17: map<string, string> extraParam,
}

// ---- Events, actions and message states ------------------------------------------------------------

/** The detail of an event that concerns a file. */
struct FileEventItem {
    1: required string fileName,
    2: required i64 fileVersion,
    3: required i64 fileSize,
    4: required i64 ext,
    5: required string parentId,
    6: required string parentName,
    7: required string oldName,
    8: required string userId,
    9: required string userName,
    10: required string commentContent,
    11: map<string, string> extraParam,
}

/** The detail of an event that concerns a group or its members. */
struct GroupEventItem {
    1: required string userId,
    2: required string userName,
    3: required string avatar,
    4: required string role,
    5: required string oldRole,
    6: required string oldName,
    7: map<string, string> extraParam,
}

/** One entry of a group's or folder's event feed. It always carries both details. */
struct CloudEventItem {
    1: required string id,
    2: required string groupId,
    3: required string groupName,
    4: required string fileId,
    5: required string commentId,
    6: required i32 type,
    7: required i64 dataVersion,
    8: required string operatorId,
    9: required string operatorName,
    10: required string operatorAvatar,
    11: required string operatorCorpId,
    12: required FileEventItem fileEventItem,
    13: required GroupEventItem groupEventItem,
    14: required i64 ctime,
    15: required i64 mtime,
    16: required string mappingFolderId,
    17: required bool bRead,
    18: map<string, string> extraParam,
}

/** Something that happened to one file, with its old and new place. */
struct FileActionArgEntry {
    1: required i32 action,  // FileAction
    2: required string fileId,
    3: required string groupId,
    4: required string parentId,
    5: required string taskId,
    6: required string fileName,
    7: string oldGroupId,
    8: string oldParentId,
    9: string id,
    10: string originType,
    11: string linkGroupId,
    12: map<string, string> extraParam,
}

/** One message whose status changed. */
struct MsgStatusChangedItem {
    1: required string category,
    2: required string msgId,
}

/** "callNotifyMsgStatusChanged": messages were read or deleted. */
struct CallNotifyMsgStatusChangedArg {
    1: required i32 msgStatus,  // MsgStatus
    2: required list<MsgStatusChangedItem> msgItemList,
    3: map<string, string> extraParam,
}

// ---- Copy, move, rename and remove -----------------------------------------------------------------

/** "copyTo": copies one item, named by its id or its local path, into a folder. */
struct CopyArg {
    1: required string userId,
    2: required string id,
    3: required string groupId,
    4: required string targetGroupId,
    5: required string targetParentId,
    6: string sourceItemLocalPath,
    7: string fileId,
    8: map<string, string> extraParam,
}

/** "moveTo": moves one item into a folder. */
struct MoveArg {
    1: required string userId,
    2: required string id,
    3: required string groupId,
    4: required string parentId,
    5: required string targetGroupId,
    6: required string targetParentId,
    7: required string sourceItemLocalPath,
    8: map<string, string> extraParam,
}

/** "cloudItemsCopyTo": copies items of one group to a folder that the user has yet to pick. */
struct CloudItemsCopyToArg {
    1: required string userId,
    2: required string groupId,
    3: required string fileName,
    4: required list<string> fileIds,
    5: map<string, string> extraParam,
}

/** "cloudItemsMoveTo": moves items of one group to a folder that the user has yet to pick. */
struct CloudItemsMoveToArg {
    1: required string userId,
    2: required string groupId,
    3: required list<string> fileIds,
    4: map<string, string> extraParam,
}

/** "batchCopy": uploads what was copied into a cloud folder's cache as one batch. */
struct BatchCopyArg {
    1: required string userId,
    2: required string groupId,
    3: required string parentId,
    4: required string dirPath,
    5: required list<string> params,  // names inside dirPath
    6: string callFrom,
    7: map<string, string> extraParam,
}

/** "rename": renames one item. */
struct RenameArg {
    1: required string userId,
    2: required string groupId,
    3: required string id,
    4: required string newName,
    5: required string taskId,
    6: string fileId,
    7: map<string, string> extraParam,
}

/** "renameGroup": renames a group, such as a shared folder. */
struct RenameGroupArg {
    1: required string userId,
    2: required string groupId,
    3: required string groupName,
    4: map<string, string> extraParam,
}

/** "remove": deletes one item. */
struct RemoveArg {
    1: required string userId,
    2: required string groupId,
    3: required string id,
    4: required string taskId,
    5: required string parentId,
    6: required string fileType,
    7: string fileId,
    8: bool removeCompletely = false,
    9: bool showErrorBubble = true,
    10: string filePath,
    11: map<string, string> extraParam,
}

// ---- Create and save -------------------------------------------------------------------------------

/** "createFile": creates a file, or uploads a local one. */
struct CreateFileArg {
    1: required string userId,
    2: required string groupId,
    3: required string parentId,
    4: required string fileName,
    5: required string source,  // local file to upload; empty for a new file
    6: bool createRoamingRecord = false,
    7: bool fromHomePageCreate = false,
    8: map<string, string> extraParam,
}

/** "createFolder": creates a folder. */
struct CreateFolderArg {
    1: required string userId,
    2: required string groupId,
    3: required string parentId,
    4: required string folderName,
    5: bool bSilent = false,
    6: map<string, string> extraParam,
}

/** "cloudItemsSaveAs": saves copies of items of one group. */
struct CloudItemsSaveAsArg {
    1: required string userId,
    2: required string groupId,
    3: required list<string> fileIds,
    4: required bool openItemAfterSave,
    5: map<string, string> extraParam,
}

/** "saveToCloudDir": saves a transferred file into the user's cloud documents. */
struct SaveToCloudDirArg {
    1: required string groupId,
    2: required string userId,
    3: required string fileId,
    4: required string fname,
    5: i32 itemType,
    6: map<string, string> extraParam,
}

// ---- Download and upload ---------------------------------------------------------------------------

/** One file to download, and where it goes. */
struct DownloadFileInfo {
    1: required string fileId,
    2: required string historyId,
    3: required string downloadPath,
    4: bool isDirPath = true,  // false: downloadPath names the file itself
}

/** "downloadFileFromCloud": downloads one file into the cache. */
struct DownloadCloudFileArg {
    1: required string fileid,
    2: required string groupid,
    3: required string pid,  // the requesting process, in decimal
    4: required string displayName,
    5: required string historyid,
    6: required string roamingid,
    7: map<string, string> extraParam,
}

/** "downloadCloudFiles": downloads files to a local path. */
struct DownloadCloudFilesArg {
    1: required string downloadPath,
    2: required list<string> fileIdList,
    3: required string historyId,
    4: bool isDirPath = true,  // false: downloadPath names the file itself
    5: map<string, string> extraParam,
}

/** "downloadCloudFilesEx": downloads files, each to a path of its own. */
struct DownloadCloudFilesExArg {
    1: required list<DownloadFileInfo> fileInfo,
    3: map<string, string> extraParam,
}

/** "downloadDir": downloads folders of one group into a local folder. */
struct DownloadDirArg {
    1: required string groupId,
    2: required list<string> fileIdList,
    3: required string downloadPath,
    4: map<string, string> extraParam,
}

/** "downloadItems": brings items of one folder into the cache, or up to date there. */
struct DownloadItemsArg {
    1: required string userId,
    2: required string groupId,
    3: required string id,
    4: required list<CloudItem> subItems,
    5: list<CloudItem> subFolderItems,
    6: i32 reason = 0,
    7: bool newCreatedItemsWhenAutoSync = false,
    8: list<CloudItem> downloadAllItems,
    9: map<string, string> extraParam,
}

/** "uploadFileToCloud": uploads one local file. */
struct UploadFileArg {
    1: required string filePath,
    2: required string groupId,
    3: required string parentId,
    4: required string fileId,
    5: required string fileVersion,
    6: required bool testUpload,
    7: required string roamingLocalPath,
    8: required string roamingOperation,
    9: required string roamingAppType,
    10: required string appointTadkId,  // the id that the task is to have
    11: required bool force,
    12: required bool roamingUpload,
    13: string source,
    14: map<string, string> extraParam,
}

/** "updateCloudItemByCacheTask": updates an item from its cached copy. */
struct UpdateCloudItemByCacheTaskArg {
    1: required string fileId,
    2: required string fileName,
    3: required string historyId,
    4: required bool bSkipRoamingCache = true,
    5: map<string, string> extraParam,
}

// ---- Queries ---------------------------------------------------------------------------------------

/**
 * "getInfoList" and "getLinks": lists one folder, by name. With a count, only a page of it: at most that many items
 * (the service may give fewer), those after the one that "after" names, as the result's "continueAfter" told it.
 */
struct GetInfoListArg {
    1: required string userId,
    2: required string groupId,
    3: required string parentId,
    4: required i32 filter,
    5: required i32 depth = 1,
    6: bool needSync = true,
    7: bool usedV5 = false,
    8: map<string, string> extraParam,
    9: i32 count = 0,  // 0: the whole folder
    10: string after,  // empty: from the first
}

/** "getLinkInfoList": lists the shared groups and folders. */
struct GetLinkInfoListArg {
    1: required string userId,
    2: required i32 linkType,
    3: bool needSync = true,
    4: map<string, string> extraParam,
    5: bool needParentPath = false,
}

/** "getGroupInfo": the details of one group. */
struct GetGroupInfoArg {
    1: required string userId,
    2: required string groupId,
    3: required i64 nRecentMemCount,
    4: map<string, string> extraParam,
}

/** "getRecycleBinList": lists the recycle bin. */
struct GetRecycleBinListArg {
    1: required string userId,
    2: map<string, string> extraParam,
}

/** "getCloudFileInfo": the details of one item. */
struct GetCloudFileInfoArg {
    1: required string groudId,  // the group id
    2: required string fileId,
    3: bool cacheOnly = false,
    4: bool subFileInfo = false,
    5: map<string, string> extraParam,
}

/** "getConflictFileInfo": both sides of a file in conflict. */
struct GetConflictFileInfoArg {
    1: required string fileId,
    2: required string groupId,
    3: required string localFilePath,
    4: map<string, string> extraParam,
}

/** "cancelFileShare": stops sharing a file. */
struct CancelFileShareArg {
    1: required string userId,
    2: required string groupId,
    3: required string fileId,
    4: map<string, string> extraParam,
}

/** "delRoamingFileRecord": takes one record off the list of recent files. */
struct DelRoamingRecordArg {
    1: required string fileId,
    2: required bool isDeleteFile,
    3: map<string, string> extraParam,
}

// ---- Company spaces --------------------------------------------------------------------------------

/** One group found by a group search. */
struct CompanyGroupItem {
    1: required string groupId,
    2: required string corpId,
    3: required string groupName,
    4: required string groupType,
    5: required bool isDefault,
    6: required string defaultType,
    7: required i64 ctime,
    8: required i64 mtime,
    9: required string companyName,
    10: required string creatorId,
    11: required string creatorName,
    12: required string creatorAvatar,
    13: required string creatorCorpId,
    14: required string userRole,
    15: required i32 memberCount,
    16: required list<string> groupNameHighLightList,
    17: map<string, string> extraParam,
}

/** The outcome of a group search, which the client builds from the reply's JSON. */
struct CompanyGroupSearchResult {
    1: required i32 state,  // 0, or 3 without a usable reply
    2: required i32 total,
    3: required list<CompanyGroupItem> groups,
    4: map<string, string> extraParam,
}

/** "getCompanySpaceList": the company's spaces and how full they are. */
struct GetCompanySpaceListArg {
    1: map<string, string> extraParam,
}

/** "getWorkspaceStatus": the user's company workspaces. */
struct GetWorkspaceStatusArg {
    1: required list<string> statusList,
    2: required string fields,
    3: map<string, string> extraParam,
}

// ---- Search ----------------------------------------------------------------------------------------

/** "cloudDocSearch": searches documents by name. */
struct CloudDocSearchArg {
    1: required string searchName,
    2: required string exts,
    3: required string orderBy,
    4: required string order,
    5: required i32 offset,
    6: required i32 count,
    7: map<string, string> extraParam,
}

/** "cloudDocContentSearch": searches documents by content. */
struct CloudDocContentSearchArg {
    1: required string searchName,
    2: required string exts,
    3: required string orderBy,
    4: required string order,
    5: required i32 offset,
    6: required i32 count,
    7: required bool include_folder = true,
    8: required bool search_file_name = true,
    9: required bool search_file_content,
    10: required i32 highlight_len,
    11: map<string, string> extraParam,
}

/** "changeContentSearchStatus": switches content search on or off. */
struct ChangeContentSearchStatusArg {
    1: required i32 status,  // 1 on, 0 off
    2: map<string, string> extraParam,
}

/** "getContentSearchStatus": asks whether content search is on. */
struct GetContentSearchStatusArg {}

// ---- Desktop sync ----------------------------------------------------------------------------------

/** "queryDesktopSyncState": asks what desktop sync is doing. */
struct QueryDesktopSyncStateArg {
    1: required string userId,
    2: map<string, string> extraParam,
}

/** "queryDesktopSyncSwitchState": asks whether desktop sync is on. */
struct QueryDesktopSyncSwitchStateArg {
    1: required string userId,
    2: map<string, string> extraParam,
}

/** "checkDesktopSyncWorkWell": has the service look for what keeps desktop sync from working. */
struct CheckDesktopSyncWorkWellArg {
    1: required string userId,
    2: required string callFrom,
    3: required i32 checkItem,
    4: map<string, string> extraParam,
}

/** "checkDesktopSyncSwitchConflict": checks whether desktop sync can take these files over. */
struct CheckDesktopSyncSwitchConflictArg {
    1: required string userId,
    2: required i32 fileCount,
    3: required i64 fileTotalSize,
    4: map<string, string> extraParam,
}

/** "turnOnDesktopSync": switches desktop sync on. */
struct TurnOnDesktopSyncArg {
    1: required string userId,
    2: required i32 fileCount,
    3: required i64 fileTotalSize,
    4: map<string, string> extraParam,
}

/** "showDesktopSyncSetting": shows the settings of desktop sync. */
struct ShowDesktopSyncSettingArg {
    1: required string userId,
    2: required string callFrom,
    3: map<string, string> extraParam,
}

// ---- Windows and dialogs ---------------------------------------------------------------------------

/** "notifyExit": the client is about to exit. */
struct NotifyExitArg {
    1: required string callFrom,
    2: required bool exitDrelInstance,
    3: map<string, string> extraParam,
}

/** "notifyShowSettings": shows the cloud settings. */
struct NotifyShowSettingsArg {
    1: required string callFrom,
    2: optional string targetTab,  // sent only when set with __set_targetTab
    3: map<string, string> extraParam,
}

/** "notifyShowTransDetail": shows the transfer details. */
struct NotifyShowtTransDeatilArg {
    1: required string callFrom,
    2: map<string, string> extraParam,
}

/** "openCloudDisk": opens the cloud disk at an item. */
struct OpenCloudDiskArg {
    1: required string fileId,
    2: required string groupId,
    3: required string openFrom,
    4: map<string, string> extraParam,
}

/** "openVirtualCloudDisk": opens the cloud disk at an entry or a path. */
struct OpenVirtualCloudDiskArg {
    1: required string userId,
    2: required string openFrom,
    3: required string fileId,
    4: required string cloudPath,
    5: required bool createWhenNoExists = true,
    6: string entryIdentifier,
    7: map<string, string> extraParam,
}

/** "showFileShareDlg": shows the share dialog for a file. */
struct ShowFileShareDlgArg {
    1: required string fileId,
    2: required string appName,
    3: required string filePath,
    4: required string fileName,
    5: required i64 fileSize,
    6: required i64 lastModifyTime,
    7: required bool firstShowSetting,
    8: required i64 tabId,
    9: map<string, string> extraParam,
    10: string groupId,
}

/** "showResolveFileConflictDlg": shows the dialog that resolves a conflict. */
struct ShowResolveFileConflictDlgArg {
    1: required string fileId,
    2: required string groupId,
    3: required string localFilePath,
    4: required bool bIsRoamingFileCache,
    5: map<string, string> extraParam,
}

/** "submitCloudCacheMigrateDlgEvent": the user's choice in the cache migration dialog. */
struct SubmitCloudCacheMigrateDlgEventArg {
    1: required i32 dlgEvent,  // 0 closed or finished, 1 later, 2 skip, 3 start
    2: map<string, string> extraArg,
}

/** "switchSceneModel": switches the sync assistant's usage scene. */
struct SwitchSceneModelArg {
    1: required i32 model,
    2: map<string, string> extraParam,
}
