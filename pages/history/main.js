// The versions of one cloud file: the person looks at one, saves it elsewhere, makes it the current one again, or
// uploads a file of their own as the next version. The window says which file, in the address.
import { call, on, platform, request } from "common/bridge.js";
import {
    List,
    PagedRows,
    button,
    confirmAction,
    createState,
    errorState,
    fileIcon,
    fileLabel,
    formatSize,
    formatTime,
    html,
    loadingState,
    mount,
    nothing,
    progressBar,
    redraw,
    titleBar,
    toast,
} from "common/toolkit.js";
import * as icons from "skin:icons";
import "./history.css";

const query = new URLSearchParams(location.search);
const file = {
    fileId: query.get("fileid") ?? "",
    groupId: query.get("groupid") ?? "",
    fileName: query.get("filename") ?? "",
};

/** What the native side ends an operation with, and what it names a refusal of a recovery or an upload by. */
const ResultEvents = {
    saveAs: "History.Event.SaveAsResult",
    recovery: "History.Event.RecoveryResult",
    upload: "History.Event.UploadNewVersionResult",
};

const state = createState({
    /** The operation that runs: { kind, text, progress }, or null. */
    operation: null,
    /** The version of the last recovery, which the person may confirm again. */
    recovering: null,
    /** The cloud file as the last page of versions described it. */
    cloudFile: null,
});

/** A long history comes a page at a time, as the list scrolls to it: a page is about two screens of rows. */
const listing = new PagedRows(async (offset, count) => {
    const answer = await platform.listVersions(file.groupId, file.fileId, offset, count);
    state.cloudFile = answer.file ?? null;
    return { rows: answer.versions ?? [], total: Number(answer.total ?? answer.versions?.length ?? 0) };
}, 25);

const isCurrent = (row) => state.cloudFile !== null && Number(row.version) === Number(state.cloudFile.version);

function versionCell(row) {
    const detail = [
        isCurrent(row) && "Current",
        formatTime(Number(row.mtime)),
        row.userName,
        formatSize(Number(row.size)),
    ].filter(Boolean);
    return fileLabel({ name: `Version ${row.version}`, icon: fileIcon(file.fileName), detail: detail.join(" · ") });
}

/** The page's arguments for one version. */
function versionArguments(row) {
    return { ...file, historyId: row.historyId, fileVersion: String(row.version) };
}

function begin(kind, text) {
    state.operation = { kind, text, progress: 0 };
    call("setDlgOperable", { operable: false });
}

function end() {
    state.operation = null;
    call("setDlgOperable", { operable: true });
}

/** Starts an operation that ends with its result event; a refused call ends it at once. */
async function start(kind, text, method, args) {
    begin(kind, text);
    try {
        await call(method, args);
    } catch (error) {
        end();
        if (error.answer?.errormsg && !["No path selected", "no files selected"].includes(error.answer.errormsg))
            toast(describeRefusal(error.answer.errormsg), "danger");
    }
}

function describeRefusal(message) {
    if (message === "different file formats") return "Choose a file of the same kind as this one.";
    if (message === "files not exist") return "That file is no longer there.";
    return "That could not be done. Try again in a moment.";
}

function recover(row, force = false) {
    state.recovering = row;
    start("recovery", `Making version ${row.version} the current one…`, "recovery", {
        ...versionArguments(row),
        force,
    });
}

function saveAs(row) {
    start("saveAs", `Saving version ${row.version}…`, "saveAs", versionArguments(row));
}

async function saveToCloud(row) {
    try {
        await request("onlineFileSaveAs", versionArguments(row));
        toast("The copy is on its way to the folder you chose.");
    } catch {
        toast("The copy was not saved in the cloud.", "danger");
    }
}

function uploadNewVersion(force = false) {
    start("upload", "Uploading the new version…", "uploadNewVersion", { ...file, parentId: "", force });
}

function preview(row) {
    call("preview", versionArguments(row)).catch(() => toast("The version could not be opened.", "danger"));
}

function commandsFor(row) {
    const busy = Boolean(state.operation);
    const commands = [
        { label: "Open", icon: icons.preview, onClick: () => preview(row), disabled: busy },
        { label: "Save as…", icon: icons.saveAs, onClick: () => saveAs(row), disabled: busy },
        { label: "Save a copy in the cloud…", icon: icons.cloud, onClick: () => saveToCloud(row), disabled: busy },
    ];
    if (!isCurrent(row))
        commands.unshift({ label: "Restore", icon: icons.restore, onClick: () => recover(row), disabled: busy });
    return commands;
}

const list = new List({
    label: "Versions",
    columns: [{ cell: versionCell }],
    key: (row) => row.historyId,
    actions: (row) => commandsFor(row).slice(0, 2),
    actionCount: 2,
    menu: (rows) => (rows.length === 1 ? commandsFor(rows[0]) : []),
    onOpen: preview,
});

async function onRecoveryRefused(details) {
    const row = state.recovering;
    if (details === "fileIsDirty" && row) {
        const confirmed = await confirmAction({
            title: "Restore over changes that are not synced?",
            text: "This file has changes on this computer that are not in the cloud yet. They are kept as a version of their own before the older version takes their place.",
            confirmLabel: "Restore",
        });
        if (confirmed) recover(row, true);
        return;
    }
    toast("The version could not be restored. Try again in a moment.", "danger");
}

async function onUploadRefused(details) {
    if (details === "fileIsDirty") {
        const confirmed = await confirmAction({
            title: "Upload over changes that are not synced?",
            text: "This file has changes on this computer that are not in the cloud yet. They are kept as a version of their own first.",
            confirmLabel: "Upload",
        });
        if (confirmed) uploadNewVersion(true);
        return;
    }
    if (details === "selectSameFile") return toast("That is this file itself. Choose another one.", "danger");
    toast("The new version could not be uploaded. Try again in a moment.", "danger");
}

const outcomes = {
    recovery: { done: "Version restored", refused: onRecoveryRefused },
    saveAs: { done: "The version was saved", refused: () => toast("The version could not be saved.", "danger") },
    upload: { done: "The new version is uploaded", refused: onUploadRefused },
};

for (const [kind, event] of Object.entries(ResultEvents)) {
    on(event, ({ resultCode, resultDetails }) => {
        if (state.operation?.kind === kind) end();
        if (resultCode === 0) {
            toast(outcomes[kind].done);
            listing.refresh();
        } else {
            outcomes[kind].refused(resultDetails);
        }
    });
}

on("History.Event.notifyFileStateChanged", ({ totalProgress }) => {
    if (!state.operation) return;
    state.operation = { ...state.operation, progress: Number(totalProgress) || 0 };
});

on("History.Event.RefreshOnShow", () => listing.refresh());
// A version stored elsewhere, by a restore in another window or an upload, is listed as soon as it is there.
on("History.Event.FilesChanged", ({ fileIds }) => {
    if (fileIds?.includes(file.fileId)) listing.refresh();
});

async function cancel() {
    try {
        await call("cancel");
        end();
        toast("Stopped");
    } catch {
        toast("It could not be stopped any more.", "danger");
    }
}

function operationBar() {
    const operation = state.operation;
    if (!operation) return nothing;
    return html`
        <div class="operation" role="status">
            <span>${operation.text}</span>
            <div class="progress">${progressBar({ label: operation.text, value: operation.progress })}</div>
            ${button({ id: "cancel-operation", label: "Stop", icon: icons.stop, onClick: cancel })}
        </div>`;
}

function content() {
    if (listing.error)
        return errorState({
            title: "The versions could not be fetched",
            text: "The cloud service did not answer. Try again in a moment.",
            onRetry: () => listing.load(),
        });
    if (!listing.loaded) return loadingState("Fetching the versions…");
    return html`
        <section class="history">
            <div class="history-head">
                <div class="file">${fileLabel({ name: state.cloudFile?.name ?? file.fileName })}</div>
                ${button({
                    id: "upload-version",
                    label: "Upload a new version…",
                    icon: icons.upload,
                    disabled: Boolean(state.operation),
                    onClick: () => uploadNewVersion(),
                })}
            </div>
            ${operationBar()}
            ${list.view(listing)}
        </section>`;
}

function page() {
    return html`
        ${titleBar({
            title: "History Version",
            icon: icons.history,
            onDrag: platform.dragWindow,
            onClose: () => call("close"),
        })}
        <main class="page-content history-page">${content()}</main>`;
}

// An Escape that nothing on the page took, such as a menu or the choice of a row, closes the window.
addEventListener("keydown", (event) => {
    if (event.key === "Escape" && !event.defaultPrevented && !state.operation) call("close");
});

mount(page);
listing.load().finally(() => {
    redraw();
    call("loadFinished");
});
