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
            const localPath = String(item.localPath ?? item.path ?? "");
            const fileId = String(item.fileId ?? item.id ?? "");
            return {
                key: `${kind}:${fileId || localPath}`,
                kind,
                fileId,
                groupId: String(item.groupId ?? ""),
                name: String(item.name ?? item.fileName ?? baseName(localPath)),
                localPath,
                status: Number(item.syncStatus ?? item.status ?? 0),
                fileCount: item.fileCount,
                error: String(item.errorMsg ?? item.error ?? ""),
            };
        }),
    );
}

/** What a folder's row says of its state: a text and a tone. */
export function stateOf(folder) {
    if (folder.kind === "broken") return { text: folder.error || "Not syncing: folder not found", tone: "danger" };
    if (folder.status === syncing) return { text: "Syncing…", tone: "accent" };
    if (folder.status === failed) return { text: folder.error || "Some files could not be synced", tone: "warning" };
    return { text: "Up to date", tone: "success" };
}

// The service's sync states of a folder; any other is at rest.
const syncing = 1;
const failed = 2;
