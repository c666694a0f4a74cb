// The folder selector: the person picks a cloud folder, or a file, for an operation that another program asked for.
import {
    List,
    Remote,
    breadcrumb,
    button,
    confirmAction,
    createState,
    emptyState,
    errorState,
    fileLabel,
    formatSize,
    html,
    loadingState,
    mount,
    nameProblem,
    nothing,
    promptName,
    spacer,
    titleBar,
    toast,
} from "common/toolkit.js";
import { handleKey } from "common/keys.js";
import { call, on, platform, request } from "common/bridge.js";
import * as icons from "skin:icons";
import { SEND_TO, operationOf } from "./operations.js";
import "./selector.css";

/** The top of the breadcrumb, where the person picks one of the groups. */
const TOP = null;

const state = createState({
    operation: null,
    /** { groupId, folderId } of the folder on show, or TOP. */
    place: { groupId: "", folderId: "" },
    canCreateFolder: false,
    /** The row where a new folder gets its name, while it is open. */
    newFolder: null,
    targetFileName: "",
    busy: false,
});

/** The folder on show, its trail from its group's root, and every group. */
const listing = new Remote(() => platform.listFolder(state.place.groupId, state.place.folderId), null);

const isTop = () => state.place === TOP;
const showsFiles = () => Boolean(operationOf(state.operation?.operation)?.files);

function go(place) {
    state.place = place;
    state.newFolder = null;
    list.clearSelection();
    if (place !== TOP) listing.load().then(focusList);
}

/** The keyboard starts in the list, unless the person has gone somewhere else meanwhile. */
function focusList() {
    setTimeout(() => [document.body, null].includes(document.activeElement) && list.focus());
}

/** What the list shows: the groups at the top, else the folders (and, to choose a file, the files) on show. */
function rows() {
    if (isTop())
        return (listing.value?.groups ?? []).map((group) => ({
            ...group,
            groupId: group.id,
            id: "0",
            type: "folder",
            kind: group.type,
            isGroup: true,
        }));
    const items = listing.value?.items ?? [];
    return items.filter((item) => item.type === "folder" || showsFiles());
}

function trail() {
    return isTop() ? [] : (listing.value?.trail ?? []);
}

function open(row) {
    if (row.type === "folder") go({ groupId: row.groupId, folderId: row.id });
    else if (showsFiles()) chooseFile(row);
}

function goUp() {
    const steps = trail();
    if (steps.length > 1) go({ groupId: steps[0].groupId, folderId: steps[steps.length - 2].id });
    else if (!isTop()) go(TOP);
}

const list = new List({
    label: "Folders",
    columns: [
        {
            id: "name",
            cell: (row) =>
                fileLabel({
                    name: row.name,
                    isFolder: row.type === "folder",
                    detail: row.isGroup ? groupKind(row) : row.type === "folder" ? "" : formatSize(row.size),
                }),
        },
    ],
    key: (row) => `${row.groupId}/${row.id}`,
    onOpen: open,
    onBack: goUp,
    group: (row) => (row.type === "folder" ? 0 : 1),
});

const groupKinds = { special: "Your own documents", normal: "Shared folder", tmp: "Backups" };

function groupKind(group) {
    return groupKinds[group.kind] ?? "";
}

/** The folder that the button acts on: the selected one, or else the one on show. */
function target() {
    const [selected] = list.selected;
    if (selected?.type === "folder") {
        const path = selected.isGroup ? [selected.name] : [...trail().map((step) => step.name), selected.name];
        return { groupId: selected.groupId, parentId: selected.id, folderName: selected.name, path };
    }
    const steps = trail();
    const here = steps[steps.length - 1];
    if (!here) return null;
    return { groupId: here.groupId, parentId: here.id, folderName: here.name, path: steps.map((step) => step.name) };
}

const selector = {
    switchTitle: () => call("folderselector.switchTitle"),
    createFolderEnabled: async () => (await call("folderselector.checkSupportCreateFolderEntry")).result?.enabled,
    selectFolder: (choice) => request("folderselector.selectFolder", choice),
    selectFile: (file) => call("folderselector.selectFile", { file }),
    createFolder: (place, name) => request("folderselector.createFolder", { ...place, name }),
    createLinkFolder: (name) => request("folderselector.createLinkFolder", { name }),
    close: () => call("close"),
};

async function choose(targetFileName = state.targetFileName) {
    const folder = target();
    if (!folder || state.busy) return;
    if (operationOf(state.operation.operation).names && nameProblem(targetFileName)) {
        toast(nameProblem(targetFileName), "danger");
        return;
    }
    state.busy = true;
    try {
        const answer = await selector.selectFolder({ ...folder, targetFileName, corpid: state.operation.corpid });
        if (answer.isDuplicatedName)
            await (targetFileName ? askForAnotherName(folder, targetFileName) : offerToKeepBoth(folder));
    } catch (error) {
        toast(
            error.answer?.message ||
                `Could not ${operationOf(state.operation.operation).title.toLowerCase()} “${folder.folderName}”. Try again.`,
            "danger",
        );
    } finally {
        state.busy = false;
    }
}

/** The name is taken there: the person gives another one, and the selector tries again with it. */
function askForAnotherName(folder, name) {
    return promptName({
        title: "This name is taken",
        label: `“${folder.folderName}” already has “${name}”. Enter another name.`,
        value: name,
        isFolder: false,
        confirmLabel: operationOf(state.operation.operation).verb,
        submit: async (other) => {
            const answer = await selector.selectFolder({
                ...folder,
                targetFileName: other,
                corpid: state.operation.corpid,
            });
            if (answer.isDuplicatedName) throw new Error(`“${other}” is taken too. Enter another name.`);
        },
    });
}

/** Several files, some of whose names are taken there: the person may keep both under free names. */
async function offerToKeepBoth(folder) {
    const keep = await confirmAction({
        title: "Some names are taken",
        text: `“${folder.folderName}” already has files with these names. Keep both, giving the new ones free names?`,
        confirmLabel: "Keep both",
    });
    if (keep) await selector.selectFolder({ ...folder, targetFileName: "", duplicated_name_model: "rename" });
}

function chooseFile(file) {
    selector.selectFile({ groupid: file.groupId, fileid: file.id, fname: file.name, fsize: file.size, storeid: "" });
}

function startNewFolder() {
    state.newFolder = { name: "", problem: "", busy: false };
    queueMicrotask(() => document.querySelector("#new-folder-name")?.focus());
}

async function createFolder() {
    const draft = state.newFolder;
    const name = document.querySelector("#new-folder-name").value.trim();
    const problem = nameProblem(name);
    if (problem || draft.busy) {
        state.newFolder = { ...draft, name, problem };
        return;
    }
    state.newFolder = { ...draft, name, busy: true, problem: "" };
    try {
        if (isTop()) {
            const created = await selector.createLinkFolder(name);
            if (!created.createdok) throw new Error(created.msg || "The shared folder could not be made.");
            state.newFolder = null;
            go({ groupId: created.groupid, folderId: created.folderid });
        } else {
            const { folder } = await selector.createFolder(here(), name);
            state.newFolder = null;
            go({ groupId: folder.groupId, folderId: folder.id });
        }
    } catch (error) {
        state.newFolder = { ...draft, name, busy: false, problem: error.answer?.message || error.message };
    }
}

function here() {
    const steps = trail();
    const last = steps[steps.length - 1];
    return { groupId: last.groupId, parentId: last.id };
}

function newFolderRow() {
    const draft = state.newFolder;
    const cancel = () => (state.newFolder = null);
    const onKeyDown = (event) => handleKey(event, { Enter: createFolder, Escape: cancel });
    return html`
        <div class="new-folder" role="group" aria-label="New folder">
            ${icons.fileFolder}
            <div class="new-folder-field">
                <input id="new-folder-name" class="field" type="text" spellcheck="false" autocomplete="off"
                       placeholder=${isTop() ? "Name of the new shared folder" : "Name of the new folder"}
                       .value=${draft.name} ?readonly=${draft.busy} aria-invalid=${Boolean(draft.problem)}
                       aria-describedby="new-folder-problem" @keydown=${onKeyDown}>
                <p id="new-folder-problem" role="alert">${draft.problem || "Press Enter to make it, Escape to leave it."}</p>
            </div>
            ${button({ id: "new-folder-create", label: "Create", kind: "primary", disabled: draft.busy, onClick: createFolder })}
            ${button({ label: "Cancel", kind: "quiet", disabled: draft.busy, onClick: cancel })}
        </div>`;
}

function placeholder(operation) {
    if (!isTop()) {
        const problem =
            listing.error &&
            errorState({
                title: "The folders could not be loaded",
                text: "Check that the cloud service runs, then try again.",
                onRetry: () => listing.load(),
            });
        if (problem) return problem;
        if (!listing.loaded) return loadingState("Loading folders…");
    }
    const actions =
        state.canCreateFolder && !state.newFolder
            ? [{ id: "empty-new-folder", label: "New folder", icon: icons.folderAdd, onClick: startNewFolder }]
            : [];
    const text = showsFiles()
        ? "There are no files here. Open another folder."
        : `Make a folder here, or ${operation.verb.toLowerCase()} as it is.`;
    return emptyState({ title: "No folders here", text, actions });
}

function footer(operation) {
    const folder = target();
    const loading = !isTop() && !listing.loaded;
    let hint = folder ? `${operation.into} “${folder.path.join(" / ")}”` : "Open or select a folder.";
    if (loading) hint = listing.error ? "Load the folders again to choose one." : "Loading folders…";
    const nameField =
        operation.names &&
        html`
            <label class="name-field"><span>Name</span>
                <input id="target-name" class="field" type="text" spellcheck="false" .value=${state.targetFileName}
                       @input=${(event) => (state.targetFileName = event.target.value.trim())}>
            </label>`;
    return html`
        <footer class="page-footer">
            <p class="hint secondary truncate" title=${hint}>${hint}</p>
            ${nameField || spacer}
            ${button({ id: "cancel", label: "Cancel", onClick: selector.close })}
            ${
                showsFiles()
                    ? nothing
                    : button({
                          id: "choose",
                          label: operation.verb,
                          kind: "primary",
                          disabled: !folder || state.busy,
                          onClick: () => choose(),
                      })
            }
        </footer>`;
}

function view() {
    const operation = operationOf(state.operation?.operation);
    if (!operation) return loadingState();
    const steps = trail();
    const names = ["Cloud", ...steps.map((step) => step.name)];
    const onCrumb = (index) =>
        index === 0 ? go(TOP) : go({ groupId: steps[0].groupId, folderId: steps[index - 1].id });
    const newFolderLabel = isTop() ? "New shared folder" : "New folder";
    const canCreate = state.canCreateFolder && (!isTop() || state.operation.operation === SEND_TO);
    return html`
        ${titleBar({ title: operation.title, icon: operation.icon, onDrag: platform.dragWindow, onClose: selector.close })}
        <header class="page-header selector-header">
            ${breadcrumb(names, onCrumb)}
            ${spacer}
            ${canCreate ? button({ id: "new-folder", label: newFolderLabel, icon: icons.folderAdd, disabled: Boolean(state.newFolder) || (!isTop() && !listing.loaded), onClick: startNewFolder }) : nothing}
        </header>
        ${state.newFolder ? newFolderRow() : nothing}
        ${list.view(isTop() || listing.loaded ? rows() : [], placeholder(operation))}
        ${footer(operation)}`;
}

function onOperation(operation) {
    const changed = state.operation?.operation !== operation.operation;
    state.operation = operation;
    if (!changed) return;
    state.targetFileName = operation.sourceFileName ?? "";
    // What is sent goes to a shared folder, so the person starts among them all.
    if (operation.operation === SEND_TO) go(TOP);
}

on("event.folderselector.operation", onOperation);
addEventListener("keydown", (event) => {
    if (event.key === "Escape" && !event.defaultPrevented && !state.newFolder) selector.close();
});

mount(view);
selector.switchTitle();
selector.createFolderEnabled().then((enabled) => (state.canCreateFolder = Boolean(enabled)));
listing.load().then(focusList);
