// The file sync module: cloud sync of documents, the sync folders and the desktop.
import { on, platform } from "common/bridge.js";
import { button, html, nothing, redraw, toast } from "common/toolkit.js";
import * as icons from "skin:icons";
import { Answer, infoRow, section, sync, toggleRow } from "./settings.js";

const title = new Answer(async () => (await sync.call("getCloudFileSyncTitle")).title);
// null while nobody is signed in.
const autoSync = new Answer(() =>
    sync.call("getCloudFileSyncStatus").then(
        (answer) => answer.autoSync,
        (error) => (error.answer?.errormsg === "user not login" ? null : Promise.reject(error)),
    ),
);
const canAddFolder = new Answer(async () => (await sync.call("getAddSyncFolderDlgEnable")).enable);
const desktopSync = new Answer(async () => (await sync.call("getDesktopFileSyncEnable")).enable);
const toDeleteFile = new Answer(async () =>
    (await sync.request("supportToDeleteFileWidget")).result
        ? (await sync.request("getToDeleteFileSwitchStatus")).result
        : null,
);
const batchDelete = new Answer(async () =>
    (await sync.request("supportSyncFolderLocalBatchDeleteWidget")).result
        ? (await sync.request("getLocalBatchDeleteWidgetSwitchStatus")).result
        : null,
);
let changingSync = false;

export function loadSyncModule() {
    on("event.cloudsettings.cloudFileSyncStatusChanged", ({ autoSync: on }) => autoSync.set(on));
    on("event.cloudsettings.userInfoChanged", () => autoSync.load());
    return Promise.all([title, autoSync, canAddFolder, desktopSync, toDeleteFile, batchDelete].map((a) => a.load()));
}

async function changeSync(on) {
    changingSync = true;
    redraw();
    // Turning sync off asks first; the switch then shows the mode that the service reports.
    await sync
        .call("setCloudFileSyncStatus", { autoSync: on })
        .catch(() => toast("Cloud sync could not be changed.", "danger"));
    changingSync = false;
    redraw();
}

async function addFolder() {
    const folderPath = await platform.pickFolder({ title: "Choose a folder to sync", confirm: "Sync this folder" });
    if (!folderPath) return;
    await sync.call("showAddSyncFolderDlg", { folderPath });
    toast(`${folderPath} is added to the sync folders.`, "accent");
}

const openTab = (slot) => () => sync.call(slot).catch(() => toast("That window could not be opened.", "danger"));

function syncRow() {
    if (autoSync.value === null)
        return infoRow({
            id: "cloud-sync",
            label: "Sync documents to the cloud",
            detail: "Sign in to choose how your documents sync.",
        });
    return toggleRow({
        id: "cloud-sync",
        label: "Sync documents to the cloud automatically",
        detail: "Documents that you open and save are kept in the cloud, with their history.",
        value: autoSync.value,
        disabled: changingSync,
        onChange: changeSync,
    });
}

function foldersRow() {
    const actions = html`
        ${canAddFolder.value ? button({ id: "add-sync-folder", label: "Add folder…", icon: icons.folderAdd, onClick: addFolder }) : nothing}
        ${button({ id: "show-sync-folders", label: "Sync folders", icon: icons.folderSynced, onClick: openTab("showSyncFolderDlg") })}`;
    return infoRow({
        id: "sync-folders",
        label: "Sync folders",
        detail: "Folders on this computer that are kept in the cloud as they change.",
        actions,
    });
}

function desktopRow() {
    if (!desktopSync.value) return null;
    const actions = button({
        id: "show-desktop-sync",
        label: "Desktop sync",
        icon: icons.device,
        onClick: openTab("showDesktopFileSyncDlg"),
    });
    return infoRow({
        id: "desktop-sync",
        label: "Desktop sync",
        detail: "The files on your desktop, kept in the cloud too.",
        actions,
    });
}

function flagRow(answer, id, label, detail, slot) {
    if (answer.value === null || answer.value === undefined) return null;
    const onChange = (status) => {
        answer.set(status);
        sync.call(slot, { status });
    };
    return toggleRow({ id, label, detail, value: answer.value, onChange });
}

export function syncModule() {
    return section({
        module: "cloudFileSync",
        title: title.value || "Cloud file sync",
        rows: [
            syncRow(),
            foldersRow(),
            desktopRow(),
            flagRow(
                toDeleteFile,
                "to-delete-file",
                "Ask before files deleted here are deleted in the cloud",
                "",
                "setToDeleteFileSwitchStatus",
            ),
            flagRow(
                batchDelete,
                "batch-delete",
                "Warn when many files of a sync folder are deleted at once",
                "",
                "setLocalBatchDeleteWidgetSwitchStatus",
            ),
        ],
    });
}
