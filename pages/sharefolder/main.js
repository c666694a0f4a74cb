// The shared folders: folders that the person shares with others, browsed, filled and emptied like a local drive.
import { on, platform } from "common/bridge.js";
import * as illustrations from "common/illustrations.js";
import { handleKey } from "common/keys.js";
import {
    List,
    Remote,
    breadcrumb,
    button,
    confirmAction,
    createState,
    emptyState,
    errorState,
    fileIcon,
    fileStem,
    fileLabel,
    formatCount,
    formatSize,
    formatTime,
    html,
    loadingState,
    menuButton,
    mount,
    nameProblem,
    nothing,
    progressBar,
    promptName,
    redraw,
    separator,
    spacer,
    status,
    titleBar,
    toast,
} from "common/toolkit.js";
import * as icons from "skin:icons";
import { sharedFolderCalls } from "./calls.js";
import { applyPush, isTransferring, itemRow, keyOf, placeForPushes, rootRow, shareRows, transferOf } from "./items.js";
import { pickFolder } from "./picker.js";
import "./sharefolder.css";

const appName = "narvbox";
const defaultGroupListSeconds = 180;
/** How often, and how many times, the page looks for what it uploaded. */
const settleDelay = 1000;
const uploadChecks = 30;

const state = createState({
    /** null while unknown, then { signedIn, userId, userName }. */
    user: null,
    /** The shared folder and the folders within it, down to the one on show; empty at the top. */
    trail: [],
    /** The key of the row whose name is being edited. */
    renaming: null,
    renameBusy: false,
});

let calls = sharedFolderCalls("");
let pendingDeepLink = null;

const place = () => state.trail[state.trail.length - 1] ?? null;
const isTop = () => state.trail.length === 0;

/** The rows on show, for the top level or the folder at the end of the trail. */
const placeKey = (here) => here && { groupId: here.groupId, metaId: here.metaId };
/** The pushes that come while the listing is on its way, which its answer may have been read before. */
let pushesMeanwhile = null;

const listing = new Remote(async () => {
    const here = place();
    const pushes = (pushesMeanwhile = []);
    try {
        let rows = here ? (await calls.list(here)).files.map(itemRow) : shareRows(await calls.links());
        for (const [name, data] of pushes) rows = applyPush(rows, name, data, placeKey(here));
        return placeForPushes(rows);
    } finally {
        if (pushesMeanwhile === pushes) pushesMeanwhile = null;
    }
}, []);

function go(trail) {
    state.trail = trail;
    state.renaming = null;
    list.clearSelection();
    listing.load().then(() => {
        openDeepLink();
        focusList();
    });
}

/** The keyboard starts in the list, unless the person has gone somewhere else meanwhile. */
function focusList() {
    setTimeout(() => [document.body, null].includes(document.activeElement) && list.focus());
}

function open(row) {
    if (row.isFolder) go([...state.trail, row]);
    else calls.openCloudFile(row).catch(() => toast(`“${row.name}” could not be opened.`, "danger"));
}

function goUp() {
    if (!isTop()) go(state.trail.slice(0, -1));
}

/** Shows the rows at once, ahead of the listing that confirms them. */
function setRows(rows) {
    listing.value = rows;
    redraw();
}

/** Lists again after a change of the page's own, which the service does not push to it. */
function relist() {
    return listing.refresh();
}

// ---- Naming ------------------------------------------------------------------------------------------------------

const describe = (rows) => (rows.length === 1 ? `“${rows[0].name}”` : formatCount(rows.length, "item"));

function startRename(row) {
    state.renaming = keyOf(row);
    queueMicrotask(() => {
        const field = document.querySelector("#rename-field");
        if (!field) return;
        field.focus();
        const stem = row.isFolder ? row.name : fileStem(row.name);
        field.setSelectionRange(0, stem.length);
    });
}

/**
 * The row as the rename leaves it, from the service's answer: the place of its copy on this computer follows the new
 * name, and a copy or export that names the item by that place finds it there before the folder is listed again.
 */
function renamedRow(row, name, answer) {
    if (row.isShare) return { ...row, name: answer.newName || name, cache: answer.cache || row.cache };
    return answer.file ? { ...row, ...itemRow(answer.file) } : { ...row, name };
}

async function finishRename(row, field) {
    if (state.renameBusy || state.renaming !== keyOf(row)) return;
    const name = field.value.trim();
    if (name === row.name) {
        state.renaming = null;
        return;
    }
    const problem = nameProblem(name);
    if (problem) {
        field.setCustomValidity(problem);
        field.reportValidity();
        return;
    }
    state.renameBusy = true;
    try {
        const renamed = renamedRow(row, name, await calls.rename(row, name));
        setRows(listing.value.map((other) => (other === row ? renamed : other)));
        state.renaming = null;
        relist();
    } catch (error) {
        toast(error.message || `“${row.name}” could not be renamed. Try another name.`, "danger");
    } finally {
        state.renameBusy = false;
        focusList();
    }
}

function renameField(row) {
    const cancel = () => {
        state.renaming = null;
        list.focus();
    };
    const onKeyDown = (event) => {
        event.stopPropagation();
        handleKey(event, { Enter: () => finishRename(row, event.target), Escape: cancel });
    };
    return html`
        <div class="file-label">
            ${fileLabelIcon(row)}
            <input id="rename-field" class="field rename-field" type="text" spellcheck="false" autocomplete="off"
                   aria-label="New name" .value=${row.name} ?readonly=${state.renameBusy}
                   @input=${(event) => event.target.setCustomValidity("")}
                   @keydown=${onKeyDown} @blur=${(event) => finishRename(row, event.target)}>
        </div>`;
}

function fileLabelIcon(row) {
    if (row.isShare) return row.mine ? icons.fileFolder : icons.folderShared;
    return fileIcon(row.name, row.isFolder);
}

// ---- Creating and uploading --------------------------------------------------------------------------------------

/** Sharing needs a verified identity where the service asks for one; resolves to whether the person may go on. */
async function identityAllowsSharing() {
    let answer;
    try {
        answer = await calls.identity();
    } catch {
        return true; // The service checks again when the folder is made.
    }
    const required = ["1", "true"].includes(String(answer.folderShareIdentity).toLowerCase());
    if (!required || answer.verify_result === 1) return true;
    const verify = await confirmAction({
        title: "Verify your identity to share",
        text: "Shared folders are open to others, so the cloud service asks who you are first. It takes a minute.",
        confirmLabel: "Verify identity",
    });
    if (verify) {
        const shown = await calls.verifyIdentity(appName).catch(() => ({}));
        if (!shown.showDialogResult) toast("The identity check could not be opened. Try again in a moment.", "danger");
    }
    return false;
}

function addDesktopShortcut() {
    calls.desktopShortcut("Shared folders").then(
        () => toast("Your shared folders now open from a shortcut on the desktop."),
        () => toast("The desktop shortcut could not be made.", "danger"),
    );
}

async function createSharedFolder() {
    if (!(await identityAllowsSharing())) return;
    let created = null;
    await promptName({
        title: "New shared folder",
        value: "New shared folder",
        confirmLabel: "Create",
        submit: async (name) => {
            try {
                created = await calls.createSharedFolder(name);
            } catch (error) {
                throw new Error(error.message || "The shared folder could not be made. Try again.");
            }
        },
    });
    // The new folder is empty: the next thing to do is to fill it.
    if (created) openSharedFolder(created.groupid, true);
}

/** Opens a shared folder by its group, whether the top level shows it yet or not. */
async function openSharedFolder(groupId, mine = false) {
    const listed = isTop() && listing.value.find((row) => row.groupId === groupId && row.isShare);
    if (listed) return go([listed]);
    try {
        go([rootRow(await calls.sharedFolder(groupId), mine)]);
    } catch {
        toast("This shared folder could not be opened. It may no longer be shared with you.", "danger");
    }
}

function createIn(kind) {
    const here = place();
    const isFolder = kind === "folder";
    return promptName({
        title: isFolder ? "New folder" : "New file",
        value: isFolder ? "New folder" : "New document.txt",
        isFolder,
        confirmLabel: "Create",
        submit: async (name) => {
            if (listing.value.some((row) => row.name === name))
                throw new Error("Something with this name is already here. Choose another.");
            try {
                await (isFolder ? calls.createFolder(here, name) : calls.createFile(here, name));
            } catch (error) {
                throw new Error(error.message || `The ${kind} could not be made. Try again.`);
            }
        },
    }).then(async (name) => {
        if (!name) return;
        await relist();
        selectByName(name);
    });
}

function selectByName(name) {
    const row = listing.value.find((each) => each.name === name);
    if (row) list.select(keyOf(row));
}

const baseName = (path) => path.split(/[\\/]/).filter(Boolean).pop() ?? path;

/**
 * An upload is listed once the service has stored it, and the service may push nothing about it to the page: it
 * lists again now and then, for a while, until the names are there or the person has gone elsewhere.
 */
async function relistUntilListed(here, names) {
    for (let attempt = 0; attempt < uploadChecks; attempt++) {
        await new Promise((resolve) => setTimeout(resolve, settleDelay));
        if (place() !== here) return;
        await relist();
        if (names.every((name) => listing.value.some((row) => row.name === name))) return;
    }
}

async function uploadFiles() {
    const here = place();
    const paths = await platform.pickFiles({ title: "Choose Files to Upload", confirm: "Upload" });
    if (!paths?.length) return;
    toast(`Uploading ${formatCount(paths.length, "file")}…`, "accent");
    const failures = [];
    const started = [];
    for (const path of paths)
        await calls.uploadFile(here, path).then(
            () => started.push(baseName(path)),
            (error) => failures.push(error),
        );
    if (failures.length > 0)
        toast(failures[0].message || `${formatCount(failures.length, "file")} could not be uploaded.`, "danger");
    relistUntilListed(here, started);
}

async function uploadFolder() {
    const here = place();
    const path = await platform.pickFolder({ title: "Choose a Folder to Upload", confirm: "Upload" });
    if (!path) return;
    try {
        await calls.uploadFolder(here, path);
        relistUntilListed(here, [baseName(path)]);
    } catch {
        toast("The folder could not be uploaded.", "danger");
    }
}

// ---- Acting on items ---------------------------------------------------------------------------------------------

// Items exported since the page opened, whose transfers are named as exports and not as downloads.
const exported = new Set();

async function download(rows) {
    try {
        await calls.download(place() ?? rows[0], rows);
        rows.forEach((row) => exported.delete(keyOf(row)));
        // Into the folder's place in the cloud drive's folder, which the person would not find by themselves.
        const folder = place()?.cache || (rows.length === 1 ? rows[0].cache : "");
        toast(
            `Downloading ${describe(rows)} into your cloud drive's folder on this computer.`,
            "accent",
            folder && { label: "Show folder", onClick: () => calls.openLocalFolder(folder) },
        );
    } catch (error) {
        if (error.answer?.errormsg === "vip required")
            toast("Downloading several items at once comes with a membership.", "accent");
        else toast(`${describe(rows)} could not be downloaded.`, "danger");
    }
}

function exportItems(rows) {
    rows.forEach((row) => exported.add(keyOf(row)));
    calls.exportTo(rows).catch(() => toast(`${describe(rows)} could not be exported.`, "danger"));
}

async function remove(rows) {
    const confirmed = await confirmAction({
        title: `Remove ${describe(rows)}?`,
        text: isTop()
            ? "Everything in it is removed too, for everyone who shares it."
            : "It is removed for everyone in this shared folder.",
        confirmLabel: "Remove",
        danger: true,
    });
    if (!confirmed) return;
    const failed = [];
    for (const row of rows) await calls.remove(row).catch((error) => failed.push({ row, error }));
    const gone = new Set(rows.filter((row) => !failed.some((each) => each.row === row)).map(keyOf));
    setRows(listing.value.filter((row) => !gone.has(keyOf(row))));
    if (failed.length === 0) toast(`Removed ${describe(rows)}`);
    else
        toast(failed[0].error.message || `${describe(failed.map((each) => each.row))} could not be removed.`, "danger");
    relist();
}

async function copyOrMove(rows, isMove) {
    const verb = isMove ? "Move here" : "Copy here";
    const excluded = new Set(isMove ? rows.filter((row) => row.isFolder).map(keyOf) : []);
    const title = `${isMove ? "Move" : "Copy"} ${describe(rows)} to…`;
    const target = await pickFolder({ calls, title, verb, excluded, start: state.trail });
    if (!target) return;
    const failed = [];
    for (const row of rows) {
        try {
            if (!isMove && !row.isFolder && !(await calls.canCopy(row)))
                throw new Error(`“${row.name}” may not be copied.`);
            await (isMove ? calls.moveTo(row, target) : calls.copyTo(row, target));
        } catch (error) {
            failed.push({ row, error });
        }
    }
    const done = rows.length - failed.length;
    if (done > 0)
        toast(
            `${isMove ? "Moved" : "Copied"} ${describe(rows.filter((row) => !failed.some((each) => each.row === row)))} to “${target.name}”`,
        );
    if (failed.length > 0)
        toast(
            failed[0].error.message ||
                `${describe(failed.map((each) => each.row))} could not be ${isMove ? "moved" : "copied"}.`,
            "danger",
        );
    relist();
}

/** Shares an item by its link: My shares, on the home page, lists it with the link and stops the share. */
async function share(row) {
    try {
        await calls.share(row);
        toast(`“${row.name}” is shared. “My shares” on the home page gives its link.`);
    } catch (error) {
        toast(error.message || `“${row.name}” could not be shared.`, "danger");
    }
}

function cancelTransfer(row) {
    calls.cancelTransfer(row).then(
        () => relist(),
        () => toast(`The transfer of “${row.name}” could not be stopped.`, "danger"),
    );
}

// ---- The list and its commands -----------------------------------------------------------------------------------

const desktopShortcutCommand = {
    id: "desktop-shortcut",
    label: "Desktop shortcut",
    icon: icons.link,
    onClick: addDesktopShortcut,
};

const newCommands = () =>
    isTop()
        ? [{ id: "new-shared-folder", label: "New shared folder", icon: icons.folderAdd, onClick: createSharedFolder }]
        : [
              { id: "new-folder", label: "Folder", icon: icons.folderAdd, onClick: () => createIn("folder") },
              { id: "new-file", label: "Empty file", icon: icons.fileAdd, onClick: () => createIn("file") },
          ];

const uploadCommands = () =>
    isTop()
        ? []
        : [
              { id: "upload-files", label: "Files…", icon: icons.upload, onClick: uploadFiles },
              {
                  id: "upload-folder",
                  label: "Folder…",
                  icon: icons.folderUpload,
                  disabled: !place()?.cache,
                  onClick: uploadFolder,
              },
          ];

function commandsFor(rows) {
    if (rows.length === 0)
        return [
            ...newCommands().map((command) => ({
                ...command,
                label: isTop() ? command.label : `New ${command.label.toLowerCase()}`,
            })),
            ...uploadCommands().map((command) => ({ ...command, label: `Upload ${command.label.toLowerCase()}` })),
            separator,
            isTop() && { ...desktopShortcutCommand, id: undefined, label: "Add a desktop shortcut" },
            { label: "Refresh", icon: icons.refresh, shortcut: "F5", onClick: relist },
        ];
    const [first] = rows;
    const single = rows.length === 1;
    const transferring = rows.filter(isTransferring);
    return [
        { label: "Open", icon: icons.open, disabled: !single, onClick: () => open(first) },
        separator,
        { label: "Download", icon: icons.download, onClick: () => download(rows) },
        { label: "Export to…", icon: icons.saveAs, disabled: isTop() && !single, onClick: () => exportItems(rows) },
        { label: "Share", icon: icons.share, disabled: !single, onClick: () => share(first) },
        transferring.length > 0 && {
            label: "Stop transfer",
            icon: icons.cancel,
            onClick: () => transferring.forEach(cancelTransfer),
        },
        separator,
        { label: "Rename", icon: icons.rename, shortcut: "F2", disabled: !single, onClick: () => startRename(first) },
        !isTop() && { label: "Copy to…", icon: icons.copy, onClick: () => copyOrMove(rows, false) },
        !isTop() && { label: "Move to…", icon: icons.move, onClick: () => copyOrMove(rows, true) },
        separator,
        // At the top, only the person's own shared folders can be removed, with all that they hold.
        (!isTop() || rows.every((row) => row.mine)) && {
            label: "Remove",
            icon: icons.remove,
            shortcut: "Delete",
            kind: "danger",
            onClick: () => remove(rows),
        },
    ];
}

function nameCell(row) {
    if (state.renaming === keyOf(row)) return renameField(row);
    if (row.isShare) {
        const detail = row.mine ? "Shared by you" : row.creator ? `Shared by ${row.creator}` : "Shared with you";
        return fileLabel({ name: row.name, detail, icon: row.mine ? icons.fileFolder : icons.folderShared });
    }
    return fileLabel({ name: row.name, isFolder: row.isFolder });
}

function stateCell(row) {
    const transfer = transferOf({ ...row, exporting: exported.has(keyOf(row)) });
    if (!transfer) return row.isFolder ? "" : formatSize(row.size);
    if (transfer.progress === undefined) return status(transfer.text, transfer.tone);
    return html`
        <div class="transfer" title=${transfer.text}>
            ${progressBar({ label: transfer.text, value: transfer.progress / 100 })}
            <span class="small secondary numeric">${Math.round(transfer.progress)}%</span>
        </div>`;
}

const list = new List({
    label: "Files",
    selection: "multiple",
    key: keyOf,
    sort: { column: "modified", descending: true },
    group: (row) => (row.isFolder ? 0 : 1),
    columns: [
        { id: "name", title: "Name", cell: nameCell, sortBy: (row) => row.name },
        {
            id: "modified",
            title: "Modified",
            width: 144,
            cell: (row) => formatTime(row.modified),
            sortBy: (row) => row.modified,
        },
        { id: "size", title: "Size", width: 96, align: "end", cell: stateCell, sortBy: (row) => row.size },
    ],
    menu: commandsFor,
    onOpen: open,
    onBack: goUp,
});

// ---- The page ----------------------------------------------------------------------------------------------------

function signedOutState() {
    return emptyState({
        illustration: illustrations.signIn,
        title: "You are signed out",
        text: "Sign in to Narvbox to see the folders that you share with others, then check again.",
        actions: [{ id: "check-again", label: "Check again", icon: icons.refresh, onClick: start }],
    });
}

function placeholder() {
    if (listing.error) {
        const here = place();
        return errorState({
            title: here ? `“${here.name}” could not be listed` : "Your shared folders could not be listed",
            text: "The cloud service did not answer. Check your connection, then try again.",
            onRetry: () => listing.load(),
        });
    }
    if (!listing.loaded) return loadingState(isTop() ? "Loading your shared folders…" : "Loading the folder…");
    if (isTop())
        return emptyState({
            illustration: illustrations.share,
            title: "No shared folders yet",
            text: "Make a shared folder, then upload files and folders into it, or share a link to them.",
            actions: newCommands(),
        });
    return emptyState({
        title: "This folder is empty",
        text: "Upload files or make a folder. “Share” on an item's menu gives a link to it.",
        actions: [
            { id: "empty-upload", label: "Upload files", icon: icons.upload, onClick: uploadFiles },
            { id: "empty-new-folder", label: "New folder", icon: icons.folderAdd, onClick: () => createIn("folder") },
        ],
    });
}

function summary() {
    const selected = list.selected.length;
    if (selected > 0) return `${formatCount(selected)} of ${formatCount(listing.value.length, "item")} selected`;
    if (!listing.loaded || listing.value.length === 0) return "";
    return isTop() ? formatCount(listing.value.length, "shared folder") : formatCount(listing.value.length, "item");
}

function header() {
    const names = ["Shared folders", ...state.trail.map((row) => row.name)];
    const ready = listing.loaded;
    return html`
        <header class="page-header share-header">
            ${breadcrumb(names, (index) => go(state.trail.slice(0, index)))}
            ${spacer}
            ${
                isTop()
                    ? html`${button(desktopShortcutCommand)}${button({ ...newCommands()[0], kind: "primary" })}`
                    : html`
                        ${menuButton({ id: "new", label: "New", icon: icons.add, commands: newCommands(), disabled: !ready })}
                        ${menuButton({ id: "upload", label: "Upload", icon: icons.upload, kind: "primary", commands: uploadCommands(), disabled: !ready })}`
            }
        </header>`;
}

function page() {
    const windowCommands = {
        onDrag: platform.dragWindow,
        onMinimize: platform.minimizeWindow,
        onMaximize: platform.maximizeWindow,
        onClose: platform.closeWindow,
    };
    const top = titleBar({ title: "Shared folders", icon: icons.people, ...windowCommands });
    if (!state.user) return html`${top}${loadingState("Opening your shared folders…")}`;
    if (!state.user.signedIn) return html`${top}${signedOutState()}`;
    // The footer counts what the list holds; under an empty or failed list it would be an empty strip.
    const counted = summary();
    return html`
        ${top}
        ${header()}
        ${list.view(listing.loaded ? listing.value : [], placeholder())}
        ${counted ? html`<footer class="page-footer"><span id="summary" class="secondary">${counted}</span></footer>` : nothing}`;
}

// ---- Pushes --------------------------------------------------------------------------------------------------------

function onPush(name, data) {
    pushesMeanwhile?.push([name, data ?? {}]);
    if (!listing.loaded) return;
    const next = applyPush(listing.value, name, data ?? {}, placeKey(place()));
    // A push carries the whole record of each item that it tells of, a finished transfer's too: the folder's other
    // rows stand as they are, however many there are.
    if (next !== listing.value) setRows(next);
}

for (const name of [
    "onNotifyShareFolderAction",
    "onNotifyShareFolderTransferProgress",
    "onNotifyShareFolderRemoveItem",
    "onNotifyShareFolderLinkGroupRemoved",
])
    on(name, (data) => onPush(name, data));

// A shared folder that has gone takes the folders on show with it.
on("onNotifyShareFolderLinkGroupRemoved", (data) => {
    const here = state.trail[0];
    if (here && (data?.itemList ?? []).some((item) => String(item.fileId) === here.fileId)) {
        toast(`“${here.name}” is no longer shared with you.`, "accent");
        go([]);
    }
});
on("onNotifyInviteShareFinished", () => isTop() && listing.refreshSoon());

// The options of the request that opened the window: "groupid=<id>" opens that shared folder.
on("onNotifyDeepLinkOptionList", (data) => {
    for (const option of data?.deepLinkOptionList ?? []) {
        const [key, value] = String(option).split("=");
        if (key.toLowerCase() === "groupid" && value) pendingDeepLink = value;
    }
    openDeepLink();
});

function openDeepLink() {
    if (!pendingDeepLink || !state.user?.signedIn || !(listing.loaded || listing.error)) return;
    const groupId = pendingDeepLink;
    pendingDeepLink = null;
    openSharedFolder(groupId);
}

addEventListener("keydown", (event) => {
    if (event.key === "F5" && !event.defaultPrevented) {
        event.preventDefault();
        relist();
    }
});

async function start() {
    state.user = null;
    const user = await platform.user().catch(() => ({ signedIn: false }));
    calls = sharedFolderCalls(String(user.userId ?? ""));
    state.user = user;
    if (user.signedIn) go([]);
}

mount(page);
start();
calls.ready().then((answer) => {
    const seconds = Number(answer.autoUpdateGroupListTime) || defaultGroupListSeconds;
    setInterval(() => isTop() && listing.loaded && relist(), seconds * 1000);
});
redraw();
