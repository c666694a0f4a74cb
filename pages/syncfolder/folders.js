// The person's sync folders as the service lists them: three lists, each a JSON text of folder items.
const kinds = {
    localSyncFolderList: "local",
    cloudSyncFolderList: "cloud",
    dissociateSyncFolderList: "broken",
};

function parsedList(text) {
    try {
        const items = JSON.parse(text ?? "[]");
        return Array.isArray(items) ? items : [];
    } catch {
        return [];
    }
}

const baseName = (path) =>
    path
        .replace(/[\\/]+$/, "")
        .split(/[\\/]/)
        .pop() || path;

/** One row for each folder; the fields that the service may leave out get a plain default. */
export function foldersOf(answer) {
    return Object.entries(kinds).flatMap(([key, kind]) =>
        parsedList(answer[key]).map((item) => {
            const localPath = String(item.localPath ?? "");
            const fileId = String(item.fileId ?? item.id ?? "");
            return {
                key: `${kind}:${fileId || localPath}`,
                kind,
                fileId,
                groupId: String(item.groupId ?? ""),
                name: String(item.fileName || baseName(localPath)),
                localPath,
                status: Number(item.syncStatus ?? 0),
                failedCount: Number(item.failedCount ?? 0),
                error: String(item.errorMessage ?? ""),
            };
        }),
    );
}

/** The service's states of a sync folder. */
export const SyncState = { Synced: 0, Syncing: 1, Scanning: 2, Failed: 3 };

/** What a folder says of its state, in a few words and a tone; why it does not sync, in the service's words. */
export function stateOf({ kind, status, failedCount, error }) {
    if (kind === "broken" || status === SyncState.Failed)
        return { text: "Not syncing", tone: "danger", reason: error || "The folder was not found on this computer." };
    if (failedCount > 0)
        return {
            text: `${failedCount === 1 ? "1 file" : `${failedCount} files`} could not be synced`,
            tone: "warning",
            reason: error,
        };
    if (status === SyncState.Syncing) return { text: "Syncing…", tone: "accent" };
    if (status === SyncState.Scanning) return { text: "Looking for changes…", tone: "accent" };
    return { text: "Up to date", tone: "success" };
}

/** What stopping the sync of a folder keeps: a folder that cannot be read may no longer be on this computer at all. */
export function stopSyncingText({ kind, status }) {
    const unreadable = kind === "broken" || status === SyncState.Failed;
    return unreadable
        ? "Its files stay in your cloud documents, and nothing is deleted. Changes are no longer synced."
        : "Its files stay on this computer and in your cloud documents. Changes are no longer synced.";
}
