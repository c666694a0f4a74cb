// The calls of the shared-folder window's object, in the page's words. A refused or failed call rejects.
import { call } from "common/bridge.js";

/** Late answers say how they went in "result"; a false one becomes a rejection with the service's words. */
async function checked(method, params, messageKey = "errormsg") {
    const answer = await call(method, params);
    if (answer.result === false) {
        const error = new Error(answer[messageKey] || answer.params?.msg || "");
        error.answer = answer;
        throw error;
    }
    return answer;
}

export function sharedFolderCalls(userId) {
    const place = (row) => ({ groupId: row.groupId, metaId: row.metaId, fileId: row.fileId });
    return {
        ready: () => call("notifyWebPageInitialed"),
        links: () => checked("getLinkInfoList", { userId, linkType: 0, needSync: true }),
        list: (folder) => checked("getInfoList", { userId, groupId: folder.groupId, metaId: folder.metaId }),

        identity: () => call("getIdentityState", { userId }),
        verifyIdentity: (appName) => call("showUserIdentityDialog", { appName }),

        openCloudFile: (row) => call("openCloudFile", { fileName: row.name, fileId: row.fileId, groupId: row.groupId }),
        openLocalFolder: (path) => call("openLocalFolder", { path }),

        createFolder: (folder, name) =>
            checked("createFolder", { userId, groupId: folder.groupId, targetParentMetaId: folder.metaId, name }),
        createFile: (folder, fileName) =>
            checked("createNewFile", {
                userId,
                fileName,
                targetGroupId: folder.groupId,
                targetParentMetaId: folder.metaId,
            }),
        createSharedFolder: async (name) => {
            const { params } = await checked("createLinkFolder", { userId, targetParentMetaId: "", name });
            if (params?.result !== "ok") throw Object.assign(new Error(params?.msg || ""), { answer: params });
            return params;
        },

        /** The record of a shared folder's root, which no listing may have shown yet. */
        sharedFolder: async (groupId) =>
            (await checked("createFolderShareFinished", { groupid: groupId, folderid: "0" })).file,

        uploadFile: (folder, localPath) =>
            checked("uploadLocalFile", {
                userId,
                targetParentId: folder.metaId,
                targetGroupId: folder.groupId,
                localPath,
            }),
        uploadFolder: (folder, localPath) =>
            call("uploadLocalFolder", {
                userId,
                targetParentId: folder.metaId,
                targetGroupId: folder.groupId,
                localPath,
                cache: folder.cache,
            }),
        download: (folder, rows) =>
            call("batchDownloadOrUpdate", {
                userId,
                groupId: folder.groupId,
                parentMetaId: folder.metaId,
                fileMetaIdList: rows.filter((row) => !row.isFolder).map((row) => row.metaId),
                folderMetaIdList: rows.filter((row) => row.isFolder).map((row) => row.metaId),
            }),
        exportTo: (rows) =>
            call("batchExportFiles", {
                groupId: rows[0]?.groupId ?? "",
                fileIdList: rows.filter((row) => !row.isFolder).map((row) => row.fileId),
                folderIdList: rows.filter((row) => row.isFolder).map((row) => row.fileId),
            }),
        cancelTransfer: (row) => checked("cancelSyncTask", { taskId: row.taskId }),

        rename: (row, newName) =>
            row.isShare
                ? checked("renameGroup", { userId, groupId: row.groupId, newName })
                : checked("renameCloudFile", { userId, ...place(row), newName }, "errString"),
        share: (row) => checked("shareFile", { fileId: row.fileId, fileName: row.name, groupId: row.groupId }),
        remove: (row) => checked("remove", { userId, ...place(row), removeCompletely: false, showErrorBubble: false }),

        canCopy: async (row) =>
            (await call("checkFileCanCopy", { fileId: row.fileId, fileName: row.name, groupId: row.groupId })).params
                ?.canCopy !== false,
        copyTo: (row, target) =>
            checked("copyTo", {
                userId,
                targetGroupId: target.groupId,
                targetParentId: target.metaId,
                sourceItemLocalPath: row.cache,
            }),
        moveTo: (row, target) =>
            checked(
                "moveTo",
                {
                    userId,
                    targetGroupId: target.groupId,
                    targetParentId: target.metaId,
                    cache: row.cache,
                    metaId: row.metaId,
                    groupId: row.groupId,
                },
                "errString",
            ),

        desktopShortcut: (linkName) => checked("createShareFolderDesktopLink", { linkName }),
    };
}
