// The rows of the shared-folder page, made from the object's item and link records, and the pushes applied to them.

/** The key of an item across listings: its meta id within its group. */
export const keyOf = (row) => `${row.groupId}/${row.metaId}`;

const text = (value) => (value == null ? "" : String(value));

/** A row of a folder's listing, from an item record. */
export function itemRow(record) {
    return {
        metaId: text(record.metaid),
        fileId: text(record.id),
        groupId: text(record.groupid),
        parentId: text(record.parentid),
        name: text(record.fname || record.share_name),
        isFolder: record.ftype === "folder",
        isShare: false,
        size: Number(record.fsize) || 0,
        modified: Number(record.mtime) || 0,
        cache: text(record.cache),
        taskId: text(record.taskId),
        progress: Number(record.progress) || 0,
        fileState: Number(record.filestate) || 0,
    };
}

/**
 * A row of the top level, from a link record: a shared folder that the person was invited to, or one of their own.
 * Its listing is the root of its group.
 */
export function shareRow(record, mine) {
    const file = record.file ?? {};
    return {
        metaId: text(file.metaid) || "0",
        fileId: text(file.id),
        groupId: text(file.groupid),
        parentId: "",
        name: text(record.share_name || file.fname),
        isFolder: true,
        isShare: true,
        mine,
        creator: text(record.share_creator?.name),
        size: 0,
        modified: Number(file.mtime || record.share_ctime) || 0,
        cache: text(record.cache),
        taskId: "",
        progress: 0,
        fileState: 0,
    };
}

/** A row of the top level for a shared folder's root, from its item record. */
export function rootRow(record, mine) {
    return { ...itemRow(record), metaId: "0", parentId: "", isFolder: true, isShare: true, mine, creator: "" };
}

/** The shared folders of a link answer: the person's own first, each shared folder once. */
export function shareRows(answer) {
    const rows = [
        ...(answer.myLinkInfos ?? []).map((record) => shareRow(record, true)),
        ...(answer.linkInfos ?? []).map((record) => shareRow(record, false)),
    ];
    const seen = new Set();
    return rows.filter((row) => !seen.has(row.groupId) && seen.add(row.groupId));
}

/** Whether an item record lies directly in the folder on show. */
function isIn(record, place) {
    const parent = text(record.parentid) || "0";
    return text(record.groupid) === place.groupId && parent === (place.metaId || "0");
}

/**
 * Where each row of the last rows that a push made lies, by key: the next push into them finds the rows that it names
 * without looking at the others. A folder may hold many thousands of rows and a push names a few.
 */
let placed = { rows: null, indexOf: new Map() };

function placesOf(rows) {
    if (placed.rows !== rows) {
        const indexOf = new Map();
        for (let index = 0; index < rows.length; index++) indexOf.set(keyOf(rows[index]), index);
        placed = { rows, indexOf };
    }
    return placed.indexOf;
}

/** Finds the places of a listing's rows for the pushes to come, while the listing is made: the first push is a
 * moment of its own, which may come while the person scrolls. */
export function placeForPushes(rows) {
    placesOf(rows);
    return rows;
}

/**
 * The rows after a push of the object, or the same array when the push does not touch them. `place` is the folder on
 * show, { groupId, metaId }, or null for the top level.
 */
export function applyPush(rows, name, data, place) {
    // The pushed rows take the places of those of the same key; the others come at the end, or not at all.
    const merged = (incoming, keepOthers = true) => {
        const indexOf = placesOf(rows);
        let next = rows;
        for (const row of incoming) {
            const key = keyOf(row);
            const index = indexOf.get(key);
            if (index === undefined && !keepOthers) continue;
            if (next === rows) next = rows.slice();
            if (index === undefined) {
                indexOf.set(key, next.length);
                next.push(row);
            } else {
                next[index] = row;
            }
        }
        if (next !== rows) placed = { rows: next, indexOf };
        return next;
    };
    if (name === "onNotifyShareFolderAction") {
        if (data.action === "link") return place ? rows : merged(shareRows(data));
        const records = (data.itemList ?? []).filter((record) => place && isIn(record, place));
        return merged(records.map(itemRow), data.action === "create");
    }
    if (name === "onNotifyShareFolderTransferProgress") {
        const records = (data.itemList ?? []).filter((record) => place && isIn(record, place));
        return merged(records.map(itemRow), true);
    }
    if (name === "onNotifyShareFolderRemoveItem") {
        const gone = new Set((data.itemList ?? []).map((item) => `${text(item.groupId)}/${text(item.metaId)}`));
        const next = rows.filter((row) => !gone.has(keyOf(row)));
        return next.length === rows.length ? rows : next;
    }
    if (name === "onNotifyShareFolderLinkGroupRemoved") {
        const gone = new Set((data.itemList ?? []).map((item) => text(item.fileId)));
        const next = place ? rows : rows.filter((row) => !gone.has(row.fileId));
        return next.length === rows.length ? rows : next;
    }
    return rows;
}

/** The service's transfer states of an item, as its record carries them. */
export const FileState = {
    Idle: 0,
    Waiting: 1,
    Downloading: 2,
    Uploading: 3,
    DownloadFailed: 5,
    Downloaded: 6,
    UploadFailed: 7,
    Uploaded: 8,
    DownloadAborted: 13,
    UploadAborted: 18,
    UploadRejected: 19,
};

const failedStates = [FileState.DownloadFailed, FileState.UploadFailed, FileState.UploadRejected];

/** What a row says of its transfer, in a few words and a tone; null when it is in none. An export is a download to a
 * place that the person chose, and is named as such. */
export function transferOf({ fileState, progress, exporting = false }) {
    const percent = `${Math.min(100, Math.max(0, progress))}%`;
    if (fileState === FileState.Waiting) return { text: "Waiting…", tone: "muted" };
    if (fileState === FileState.Downloading)
        return { text: `${exporting ? "Exporting" : "Downloading"} ${percent}`, tone: "accent", progress };
    if (fileState === FileState.Uploading) return { text: `Uploading ${percent}`, tone: "accent", progress };
    if (fileState === FileState.DownloadFailed)
        return { text: exporting ? "Export failed" : "Download failed", tone: "danger" };
    if (failedStates.includes(fileState)) return { text: "Upload failed", tone: "danger" };
    return null;
}

/** Whether a row is moving through a transfer now, so that it can be stopped. */
export const isTransferring = (row) =>
    Boolean(row.taskId) && [FileState.Waiting, FileState.Downloading, FileState.Uploading].includes(row.fileState);
