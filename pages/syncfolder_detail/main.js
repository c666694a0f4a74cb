// One sync folder's details, in a window of its own. The window says which folder, and the service what has changed.
import { call, on, platform, request } from "common/bridge.js";
import {
    Remote,
    createState,
    errorState,
    formatCount,
    formatSize,
    formatTime,
    html,
    loadingState,
    mount,
    redraw,
    status,
    titleBar,
} from "common/toolkit.js";
import * as icons from "skin:icons";
import "./style.css";

const state = createState({ folder: null });

const details = new Remote(() => request("getSyncFolderDetailInfo", { fileId: state.folder.fileId }), null);

// The service's sync states of a folder; any other is at rest.
const syncing = 1;
const failed = 2;

function folderState(detail) {
    const code = Number(detail.syncStatus ?? detail.status ?? 0);
    if (code === syncing) return status("Syncing…", "accent", icons.sync);
    if (code === failed) return status(detail.errorMsg || "Some files could not be synced", "warning");
    return status("Up to date", "success");
}

/** The facts that the service gave, each with its name; those it left out are not shown. */
function facts(detail) {
    const rows = [
        ["Location", detail.localPath],
        ["Files", detail.fileCount != null && formatCount(detail.fileCount)],
        ["Size", detail.totalSize != null && formatSize(detail.totalSize)],
        ["Last synced", detail.lastSyncTime && formatTime(Number(detail.lastSyncTime))],
        ["Waiting", detail.waitingCount > 0 && formatCount(detail.waitingCount, "file")],
        ["Not synced", detail.failedCount > 0 && formatCount(detail.failedCount, "file")],
    ].filter(([, value]) => value);
    return html`
        <dl class="facts">
            <dt>State</dt>
            <dd>${folderState(detail)}</dd>
            ${rows.map(([name, value]) => html`<dt>${name}</dt><dd class="selectable">${value}</dd>`)}
        </dl>`;
}

function content() {
    if (!state.folder) return loadingState();
    if (details.error)
        return errorState({
            title: "The details could not be fetched",
            text: "The cloud service did not answer. Try again in a moment.",
            onRetry: () => details.load(),
        });
    if (!details.loaded) return loadingState("Fetching the folder's details…");
    return facts(details.value);
}

function page() {
    const name = state.folder?.fileName || "Sync folder";
    return html`
        ${titleBar({
            title: name,
            icon: icons.sync,
            onDrag: platform.dragWindow,
            onMinimize: platform.minimizeWindow,
            onClose: platform.closeWindow,
        })}
        <main class="page-content">${content()}</main>`;
}

on("SyncFolderDetail.Event.Notify", ({ notifyType, notifyData }) => {
    if (notifyType === "syncFolderInfoChange") {
        state.folder = notifyData;
        details.load();
    } else if (notifyType === "syncFolderStatusChange" && details.loaded) {
        details.value = { ...details.value, ...notifyData };
        redraw();
    }
});

mount(page);
call("notifyWebPageInitialed");
