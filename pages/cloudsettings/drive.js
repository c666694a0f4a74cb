// The cloud drive: its entry in the file manager, its folder, and the cloud folders whose files the cache keeps
// current by itself.
import { on } from "common/bridge.js";
import { breadcrumb, button, html, iconButton, loadingState, nothing, redraw, toast } from "common/toolkit.js";
import * as icons from "skin:icons";
import { live } from "lit-html/directives/live.js";
import { Answer, drive, infoRow, section, sync, toggleRow } from "./settings.js";

const visible = new Answer(async () => (await drive.call("getCloudDiskPageVisible")).visible);
const entryVisible = new Answer(async () => (await drive.request("getCloudDiskEntryVisible")).visible);

/** The folders from the top down to the one in sight; each is { fileId, groupId, name }. */
const trail = [];
const folders = new Answer(async () => {
    const here = trail[trail.length - 1];
    const answer = here
        ? await drive.request("getInfoListFromServer", { groupId: here.groupId, parentId: here.fileId })
        : await drive.request("getSpecialInfoList", {});
    return JSON.parse(answer.response || "{}").list ?? [];
});

export async function loadDriveModule() {
    await visible.load();
    if (!visible.value) return;
    on("event.cloudsettings.autoUpdateFoldersChanged", () => folders.load());
    await Promise.all([entryVisible.load(), folders.load()]);
}

function setEntry(on) {
    entryVisible.set(on);
    drive.call("setCloudDiskEntryVisible", { visible: on });
}

/** The cache keeps any folder of the person's current, whatever the account: nothing is to be bought for it. */
function setAutomatic(folder, on) {
    folder.autoUpdateType = on ? 1 : 0;
    redraw();
    const change = on
        ? { addFolderList: [folder.fileId], removeFolderList: [] }
        : { addFolderList: [], removeFolderList: [folder.fileId] };
    drive.request("changedAutoSyncCloudFolderList", change).catch(() => {
        toast(`${folder.name} could not be changed.`, "danger");
        folders.load();
    });
}

function openFolder(folder) {
    trail.push(folder);
    folders.load();
}

function goTo(index) {
    trail.splice(index);
    folders.load();
}

function folderRow(folder) {
    return html`
        <div class="setting-row" data-folder=${folder.fileId}>
            ${iconButton({ label: `Open ${folder.name}`, icon: icons.folder, onClick: () => openFolder(folder) })}
            <span class="setting-text"><span class="setting-label truncate">${folder.name}</span></span>
            <input type="checkbox" role="switch" class="switch" aria-label=${`Keep ${folder.name} up to date`}
                   .checked=${live(Number(folder.autoUpdateType) === 1)}
                   @change=${(event) => setAutomatic(folder, event.currentTarget.checked)}>
        </div>`;
}

/** The folders, with a switch each that keeps its files current in the cache. */
export function autoUpdateFolders() {
    const names = ["Cloud documents", ...trail.map((folder) => folder.name)];
    let content;
    if (folders.failed)
        content = html`<div class="setting-row">The folders could not be read. ${button({ label: "Try again", onClick: () => folders.load() })}</div>`;
    else if (folders.value === undefined) content = loadingState();
    else if (folders.value.length === 0)
        content = html`<div class="setting-row setting-detail">This folder holds no folders.</div>`;
    else content = folders.value.map(folderRow);
    return html`
        <section class="setting-section" data-module="autoUpdate" aria-label="Folders updated automatically">
            <h2>Folders updated automatically</h2>
            <p class="setting-note">The files of these folders are downloaded to this computer as they change in the cloud.</p>
            ${breadcrumb(names, goTo)}
            <div class="setting-rows folder-rows">${content}</div>
        </section>`;
}

export function driveModule() {
    if (!visible.value) return nothing;
    const openDrive = () =>
        sync
            .call("openVirtualCloudDiskMyDevice", {})
            .catch(() => toast("The drive's folder could not be opened.", "danger"));
    return html`
        ${section({
            module: "cloudDisk",
            title: "Cloud drive",
            rows: [
                infoRow({
                    id: "drive-folder",
                    label: "The drive's folder",
                    detail: "Your cloud documents on this computer.",
                    actions: button({
                        id: "open-drive",
                        label: "Show in file manager",
                        icon: icons.folderOpen,
                        onClick: openDrive,
                    }),
                }),
                toggleRow({
                    id: "drive-entry",
                    label: "Show the drive in the file manager's places",
                    detail: "Your choice is kept, but this desktop's file manager has no such entry.",
                    value: entryVisible.value,
                    onChange: setEntry,
                }),
            ],
        })}
        ${autoUpdateFolders()}`;
}
