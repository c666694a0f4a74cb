// The sync folders: the folders on this computer whose files are kept in the cloud as they change.
import { call, on } from "common/bridge.js";
import * as illustrations from "common/illustrations.js";
import {
    List,
    Remote,
    banner,
    button,
    confirmAction,
    emptyState,
    errorState,
    fileLabel,
    formatCount,
    html,
    loadingState,
    mount,
    nothing,
    redraw,
    spacer,
    status,
    toast,
} from "common/toolkit.js";
import * as icons from "skin:icons";
import { foldersOf, stateOf, stopSyncingText } from "./folders.js";

const folders = new Remote(async () => foldersOf(await call("getSyncFolderList")), []);
let detailsShown = false;

function addFolder() {
    call("addSyncLocalFolder").catch(() => toast("The folder picker could not be opened.", "danger"));
}

const openFolder = (folder) => call("openLocalFolder", { path: folder.localPath });

function showDetails(folder) {
    const { fileId, groupId, name: fileName, localPath } = folder;
    call("showSyncFolderDetailDlg", { fileId, groupId, fileName, localPath });
}

async function stopSyncing(folder) {
    const confirmed = await confirmAction({
        title: `Stop syncing “${folder.name}”?`,
        text: stopSyncingText(folder),
        confirmLabel: "Stop syncing",
        danger: true,
    });
    if (!confirmed) return;
    call("cancelFolderSync", { localPath: folder.localPath }).then(
        () => toast(`Stopping the sync of ${folder.name}. Its files stay where they are.`, "accent"),
        () => toast(`The sync of ${folder.name} could not be stopped.`, "danger"),
    );
}

function folderLabel(folder) {
    const icon = folder.kind === "broken" ? icons.folderBroken : icons.folderSynced;
    return fileLabel({ name: folder.name, detail: folder.localPath, icon });
}

function folderState(folder) {
    const { text, tone, reason } = stateOf(folder);
    return status(text, tone, tone === "accent" ? icons.sync : undefined, reason || text);
}

const list = new List({
    label: "Sync folders",
    rowHeight: 56,
    key: (folder) => folder.key,
    columns: [
        { id: "name", title: "Folder", cell: folderLabel, sortBy: (folder) => folder.name.toLowerCase() },
        { id: "state", title: "State", width: 216, cell: folderState },
    ],
    onOpen: openFolder,
    actions: (folder) => [
        { label: "Show in file manager", icon: icons.folderOpen, onClick: () => openFolder(folder) },
        detailsShown && { label: "Details", icon: icons.info, onClick: () => showDetails(folder) },
    ],
    menu: ([folder]) =>
        folder
            ? [
                  { label: "Show in file manager", icon: icons.folderOpen, onClick: () => openFolder(folder) },
                  detailsShown && { label: "Details", icon: icons.info, onClick: () => showDetails(folder) },
                  { label: "Stop syncing", icon: icons.stop, kind: "danger", onClick: () => stopSyncing(folder) },
              ]
            : [{ label: "Add a folder", icon: icons.folderAdd, onClick: addFolder }],
    actionCount: 2,
});

const addButton = (kind = "primary") => ({
    id: "add-folder",
    label: "Add a folder",
    icon: icons.folderAdd,
    kind,
    onClick: addFolder,
});

function placeholder() {
    if (folders.error) {
        const signedOut = folders.error.answer?.errormsg === "no login";
        return errorState({
            title: signedOut ? "You are signed out" : "The sync folders could not be listed",
            text: signedOut
                ? "Sign in to the cloud service, then try again."
                : "The cloud service did not answer. Try again in a moment.",
            onRetry: () => folders.load(),
        });
    }
    if (!folders.loaded) return loadingState("Listing your sync folders…");
    return emptyState({
        illustration: illustrations.sync,
        title: "No sync folders yet",
        text: "Add a folder on this computer. Its files are kept in your cloud documents as they change.",
        actions: [addButton()],
    });
}

function summary() {
    const broken = folders.value.filter((folder) => folder.kind === "broken").length;
    if (broken > 0)
        return banner({
            text: `${formatCount(broken, "folder")} cannot be synced. Check that ${broken === 1 ? "it is" : "they are"} still on this computer.`,
            tone: "danger",
        });
    return nothing;
}

function page() {
    const count = folders.value.length;
    return html`
        <header class="page-header toolbar">
            <div>
                <h1>Sync folders</h1>
                <p class="secondary">
                    ${count > 0 ? formatCount(count, "sync folder") : "Folders on this computer, kept in sync with your cloud documents"}
                </p>
            </div>
            ${spacer}
            ${count > 0 ? button(addButton()) : nothing}
        </header>
        ${summary()}
        ${list.view(folders.value, placeholder())}`;
}

// Each change is pushed twice, by two routes; a burst of pushes costs one listing.
for (const event of ["notifySyncFolderListChange", "notifySyncFolderStatusChange", "syncFolderStatusChange"])
    on(event, () => folders.refreshSoon());

mount(page);
folders.load();
call("enableShowSyncFolderDetailInfo").then((answer) => {
    detailsShown = answer.result === true;
    redraw();
});
call("notifyWebPageInitialed");
