// One sync folder's details, in a window of its own. The window says which folder, and the service what has changed.
import { call, on, platform, request } from "common/bridge.js";
import {
    Remote,
    attempt,
    button,
    confirmAction,
    createState,
    errorState,
    formatCount,
    formatTime,
    html,
    loadingState,
    mount,
    redraw,
    status,
    titleBar,
    toast,
} from "common/toolkit.js";
import * as icons from "skin:icons";
import { SyncState, stateOf, stopSyncingText } from "../syncfolder/folders.js";
import "./style.css";

// The actions of a sync folder, as the service's tasks know them.
const Action = { Cancel: 3, Retry: 4 };

const state = createState({ folder: null, busy: false });

const details = new Remote(() => request("getSyncFolderDetailInfo", { fileId: state.folder.fileId }), null);

async function act(action) {
    const { fileId, groupId } = state.folder;
    const outcome = await request("doSyncFolderAction", {
        fileId,
        groupId,
        localPath: details.value.localPath,
        action,
    });
    if (outcome.callstatus !== "ok") throw new Error("The service did not do it.");
}

async function stopSyncing() {
    const confirmed = await confirmAction({
        title: `Stop syncing “${state.folder.fileName}”?`,
        text: stopSyncingText({ status: Number(details.value?.syncStatus ?? 0) }),
        confirmLabel: "Stop syncing",
        danger: true,
    });
    if (!confirmed) return;
    state.busy = true;
    // Once the sync has stopped, the service says so and the window closes.
    if (!(await attempt("The sync could not be stopped. Try again.", () => act(Action.Cancel)))) state.busy = false;
}

async function retry() {
    state.busy = true;
    if (await attempt("The folder could not be synced again. Try again later.", () => act(Action.Retry)))
        toast("Looking at the folder again");
    state.busy = false;
}

/** The facts that the service gave, each with its name; those it left out are not shown. */
function facts(detail) {
    const { text, tone, reason } = stateOf({
        status: Number(detail.syncStatus ?? 0),
        failedCount: Number(detail.failedCount ?? 0),
        error: detail.errorMessage ?? "",
    });
    const failed = Number(detail.syncStatus) === SyncState.Failed || detail.failedCount > 0;
    // The state says that the folder or how many of its files failed; this says why (for the first file).
    const problem = failed && reason;
    const rows = [
        ["Not synced", problem],
        ["Location", detail.localPath],
        ["Files in the cloud", detail.fileCount != null && formatCount(detail.fileCount)],
        ["Waiting to sync", detail.waitingCount > 0 && formatCount(detail.waitingCount, "file")],
        ["Synced since", Number(detail.setSyncFolderTime) > 0 && formatTime(Number(detail.setSyncFolderTime))],
    ].filter(([, value]) => value);
    return html`
        <dl class="facts">
            <dt>State</dt>
            <dd>${status(text, tone, tone === "accent" ? icons.sync : undefined)}</dd>
            ${rows.map(([name, value]) => html`<dt>${name}</dt><dd class="selectable">${value}</dd>`)}
        </dl>
        <div class="detail-actions">
            ${failed ? button({ id: "retry-sync", label: "Try again", icon: icons.refresh, disabled: state.busy, onClick: retry }) : ""}
            ${button({ id: "stop-sync", label: "Stop syncing", icon: icons.stop, kind: "danger", disabled: state.busy, onClick: stopSyncing })}
        </div>`;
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
    return html`
        ${titleBar({
            title: state.folder?.fileName || "Sync folder",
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
