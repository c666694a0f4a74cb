// The file radar: the documents and pictures that arrive on this computer, newest first, by where they arrived.
import { call, on } from "common/bridge.js";
import * as illustrations from "common/illustrations.js";
import {
    List,
    banner,
    button,
    createState,
    emptyState,
    errorState,
    fileLabel,
    formatCount,
    formatSize,
    formatTime,
    html,
    loadingState,
    mount,
    nothing,
    spacer,
    tabs,
    toast,
} from "common/toolkit.js";
import * as icons from "skin:icons";
import { DOWNLOADS, SOURCES, folderProblem, sourceById, sourceOfWord } from "./sources.js";
import "./radar.css";

const PAGE_SIZE = 2000;
/** What the window shows and a little more: asked for alone, it comes without the wait for a whole page. */
const FIRST_PAGE_SIZE = 100;
const query = new URLSearchParams(location.search);
const folderChangeOnly = query.get("page")?.toLowerCase() === "modifydir";

const state = createState({
    current: query.has("type") ? sourceOfWord(query.get("type")) : DOWNLOADS,
    /** By source: { rows, loaded, error }. */
    files: {},
    /** By source: the folder on show, whether it can be moved, whether its backup is on, its last backup result. */
    folders: {},
    /** The folder change on show: { dirType, targetDir, problem, busy }, or null. */
    change: null,
    /** The cloud space: { used, total } in bytes, once it is known. */
    space: null,
    /** The largest file that goes up for this person, in MB, once it is known. */
    fileLimitMB: 0,
});

const filesOf = (source) => state.files[source] ?? { rows: [], loaded: false, error: null };
const folderOf = (source) => state.folders[source] ?? {};

function setFiles(source, files) {
    state.files = { ...state.files, [source]: { ...filesOf(source), ...files } };
}

function setFolder(source, folder) {
    state.folders = { ...state.folders, [source]: { ...folderOf(source), ...folder } };
}

const newestFirst = (rows) => rows.sort((a, b) => Number(b.date) - Number(a.date));

/**
 * The first rows show at once; the rest follow a page at a time. A list whose first scan is still on its way stays
 * loading: the scan's "refresh" lists it again.
 */
async function loadFiles(source) {
    try {
        let rows = [];
        for (;;) {
            const count = rows.length === 0 ? FIRST_PAGE_SIZE : PAGE_SIZE;
            const { folderList = [], scanning } = await call("getFileList", {
                dirType: source,
                offset: rows.length,
                count,
            });
            if (scanning && rows.length === 0 && folderList.length === 0) return;
            rows = [...rows, ...folderList];
            setFiles(source, { rows, loaded: true, error: null });
            if (folderList.length < count) break;
        }
    } catch (error) {
        setFiles(source, { error });
    }
}

async function loadFolder(source) {
    const [root, modify, sync] = await Promise.all([
        call("getDirRoot", { dirType: source }),
        call("isSupportDirModify", { dirType: source }),
        call("getSyncStatus", { dirType: source }),
    ]);
    setFolder(source, { root: root.path ?? "", movable: modify.isEnabled === true, backup: sync.status === true });
    if (sync.status === true) call("updateFolderInfo", { dirType: source });
}

function select(source) {
    state.current = source;
    state.change = null;
    list.clearSelection();
    call("onTabChange", { dirType: source });
    if (!filesOf(source).loaded) loadFiles(source);
    loadFolder(source);
}

// ---- What the radar reports

/** Changes wait for the next frame, so that a burst of them costs one pass over the list. */
let pendingChanges = [];

function applyChanges() {
    const changes = pendingChanges;
    pendingChanges = [];
    const bySource = new Map();
    for (const { fnType, fileList = [] } of changes) {
        for (const file of fileList) {
            if (!bySource.has(file.dirType)) bySource.set(file.dirType, []);
            bySource.get(file.dirType).push({ fnType, file });
        }
    }
    for (const [source, changed] of bySource) {
        if (!filesOf(source).loaded) continue;
        const gone = new Set(
            changed.flatMap(({ fnType, file }) => [file.path, fnType === "modify" ? file.oldPath : null]),
        );
        const rows = filesOf(source).rows.filter((row) => !gone.has(row.path));
        const present = new Map();
        for (const { fnType, file } of changed) {
            if (fnType === "delete") present.delete(file.path);
            else present.set(file.path, { name: file.name, date: file.date, size: file.size, path: file.path });
        }
        setFiles(source, { rows: newestFirst([...rows, ...present.values()]) });
    }
}

on("event.fileradar.filenotify", (change) => {
    if (change.fnType === "refresh") return loadFiles(change.dirType);
    if (pendingChanges.length === 0) requestAnimationFrame(applyChanges);
    pendingChanges.push(change);
});

on("event.fileradar.syncFolderInfo", (info) => setFolder(info.dirType, { result: info }));

// The backup guide turned on the backup of the source whose tab it came with.
on("event.fileradar.popWnd", () => {
    const source = state.current;
    setFolder(source, { backup: true });
    call("updateFolderInfo", { dirType: source });
    call("updateCloudSpaceSize");
});

on("event.fileradar.cloudnotify", ({ totleSize, useSize }) => {
    state.space = { used: Number(useSize) || 0, total: Number(totleSize) || 0 };
});

on("event.fileradar.oversize", ({ userMaxFileSize }) => {
    state.fileLimitMB = Number(userMaxFileSize) || 0;
});

// Another membership brings other limits.
on("event.fileradar.vipInfoChanged", () => {
    call("updateOverSize");
    call("updateCloudSpaceSize");
});

// ---- Files

const openFile = (file) => call("openFile", { filePath: file.path });
const showInFolder = (file) => call("openDir", { dirPath: file.path });

async function shareFile(file) {
    const lastModifyTime = new Date(Number(file.date) * 1000).toISOString();
    const answer = await call("shareFile", {
        fileName: file.name,
        filePath: file.path,
        fileSize: file.size,
        lastModifyTime,
    });
    if (answer.shared === true) toast(`${file.name} is shared: its link is in My shares.`, "success");
    else if (answer.shared === false)
        toast(
            sourceById(state.current)?.backup && !folderOf(state.current).backup
                ? `Back ${file.name} up to the cloud first, then share it.`
                : answer.message || `${file.name} could not be shared.`,
            "danger",
        );
}

const folderOfPath = (path) => path.slice(0, path.lastIndexOf("/")) || "/";

const list = new List({
    label: "Received files",
    rowHeight: 56,
    key: (file) => file.path,
    sort: { column: "date", descending: true },
    columns: [
        {
            id: "name",
            title: "Name",
            cell: (file) => fileLabel({ name: file.name, detail: folderOfPath(file.path) }),
            sortBy: (file) => file.name.toLowerCase(),
        },
        {
            id: "date",
            title: "Arrived",
            width: 160,
            cell: (file) => formatTime(Number(file.date)),
            sortBy: (file) => Number(file.date),
        },
        {
            id: "size",
            title: "Size",
            width: 96,
            align: "end",
            cell: (file) => formatSize(file.size),
            sortBy: (file) => file.size,
        },
    ],
    onOpen: openFile,
    actions: (file) => [
        { label: "Open", icon: icons.open, onClick: () => openFile(file) },
        { label: "Show in folder", icon: icons.folderOpen, onClick: () => showInFolder(file) },
    ],
    menu: ([file]) =>
        file
            ? [
                  { label: "Open", icon: icons.open, onClick: () => openFile(file) },
                  { label: "Show in folder", icon: icons.folderOpen, onClick: () => showInFolder(file) },
                  { label: "Share", icon: icons.share, onClick: () => shareFile(file) },
              ]
            : [],
    actionCount: 2,
});

/** A messenger that keeps no folder on this computer: there is nothing to list, and no folder to name. */
const hasNoFolder = (source) =>
    Boolean(sourceById(source)?.messenger) && folderOf(source).root === "" && !filesOf(source).rows.length;

function noFolderState(source) {
    const { messenger } = sourceById(source);
    const folder = folderOf(source);
    return emptyState({
        illustration: illustrations.folder,
        title: `${messenger} has no folder on this computer`,
        text: folder.movable
            ? `The radar lists the files that ${messenger} receives once ${messenger} keeps them here. If it keeps them in another folder, choose that folder.`
            : `The radar lists the files that ${messenger} receives once ${messenger} keeps them here.`,
        actions: folder.movable ? [changeFolderButton(source, "secondary")] : [],
    });
}

function placeholder(source) {
    const files = filesOf(source);
    if (files.error)
        return errorState({
            title: "The files could not be listed",
            text: "Narvbox did not answer. Try again in a moment.",
            onRetry: () => loadFiles(source),
        });
    const folder = folderOf(source);
    if (hasNoFolder(source)) return noFolderState(source);
    if (!files.loaded) return loadingState("Looking for received files…");
    const messenger = sourceById(source)?.messenger;
    // A messenger's folder lies inside the one named, among what else that holds.
    const where = messenger
        ? `that ${messenger} receives`
        : folder.root
          ? `that arrive in ${folder.root}`
          : "that arrive on this computer";
    return emptyState({
        illustration: illustrations.folder,
        title: "Nothing has arrived yet",
        text: `Documents and pictures ${where} show here, newest first.`,
        actions: folder.movable ? [changeFolderButton(source, "secondary")] : [],
    });
}

// ---- Backup

function switchBackup(source, on) {
    setFolder(source, { backup: on });
    call("syncDir", { dirType: source, open: on });
    toast(on ? "Backup is on. New files go to your cloud documents." : "Backup is off.", "accent");
}

/** What the backup holds, as the cloud counts it, beside what the list shows. */
function backupCount({ succeedCount, folderFileCount }) {
    // The cloud keeps what went up, also of files that have left the folder since.
    if (succeedCount > folderFileCount) return `${formatCount(succeedCount, "file")} backed up`;
    return `${formatCount(succeedCount)} of ${formatCount(folderFileCount, "file")} backed up`;
}

/** The cloud space and the largest file that goes up, once the service has told them. */
function backupLimits() {
    const parts = [];
    if (state.space?.total > 0)
        parts.push(`${formatSize(state.space.used)} of ${formatSize(state.space.total)} cloud space used`);
    if (state.fileLimitMB > 0) parts.push(`files up to ${formatSize(state.fileLimitMB * 1024 * 1024)} go up`);
    return parts.length
        ? html`<p class="secondary backup-limits" id="backup-limits">${parts.join(" · ")}</p>`
        : nothing;
}

function backupSummary(source) {
    const folder = folderOf(source);
    if (!sourceById(source)?.backup || !folder.backup || !folder.result) return nothing;
    const { failedCount } = folder.result;
    const text = backupCount(folder.result);
    return html`${banner({
        text: failedCount > 0 ? `${text}, ${formatCount(failedCount, "file")} failed` : text,
        tone: failedCount > 0 ? "warning" : "success",
    })}${backupLimits()}`;
}

function backupButton(source) {
    if (!sourceById(source)?.backup) return nothing;
    const on = folderOf(source).backup === true;
    return button({
        id: "backup",
        label: on ? "Stop backup" : "Back up to the cloud",
        icon: on ? icons.stop : icons.upload,
        kind: on ? "secondary" : "primary",
        onClick: () => switchBackup(source, !on),
    });
}

// ---- Moving a source's folder

const changeFolderButton = (source, kind = "secondary") => ({
    id: "change-folder",
    label: "Change folder",
    icon: icons.folder,
    kind,
    onClick: () => (state.change = { dirType: source, targetDir: "", problem: "", busy: false }),
});

async function chooseFolder() {
    const { dirType } = state.change;
    state.change = { ...state.change, busy: true };
    const answer = await call("selectDir", { sourceDir: folderOf(dirType).root, dirType });
    const changed = answer.isDirChanged === true;
    state.change = {
        ...state.change,
        busy: false,
        targetDir: changed ? answer.targetDir : "",
        problem: changed ? folderProblem(answer) : "",
    };
}

async function watchFolder() {
    const { dirType, targetDir } = state.change;
    state.change = { ...state.change, busy: true };
    const answer = await call("confirmDirModify", { dirPath: targetDir, dirType });
    const problem = folderProblem(answer);
    if (problem) {
        state.change = { ...state.change, busy: false, problem };
        return;
    }
    toast(`The radar watches ${targetDir} now.`, "success");
    if (folderChangeOnly) return call("closeDlg");
    state.change = null;
    setFiles(dirType, { loaded: false });
    loadFolder(dirType);
}

function changeView() {
    const { dirType, targetDir, problem, busy } = state.change;
    const source = sourceById(dirType);
    return html`
        <section class="page-content folder-change" aria-labelledby="change-title">
            <h1 id="change-title">Where ${source?.label ?? "files"} arrive</h1>
            <p class="secondary">Now: <span id="current-folder">${folderOf(dirType).root || "not found"}</span></p>
            ${targetDir ? html`<p>New: <span id="target-folder">${targetDir}</span></p>` : nothing}
            ${problem ? banner({ text: problem, tone: "danger" }) : nothing}
            <div class="actions">
                ${button({ id: "choose-folder", label: "Choose a folder…", icon: icons.folderOpen, kind: "secondary", disabled: busy, onClick: chooseFolder })}
                ${spacer}
                ${folderChangeOnly ? nothing : button({ id: "cancel-change", label: "Cancel", kind: "secondary", onClick: () => (state.change = null) })}
                ${button({ id: "watch-folder", label: "Watch this folder", icon: icons.check, disabled: busy || !targetDir || Boolean(problem), onClick: watchFolder })}
            </div>
        </section>`;
}

// ---- The page

function page() {
    if (state.change) return changeView();
    const source = state.current;
    const folder = folderOf(source);
    const files = filesOf(source);
    return html`
        <header class="page-header toolbar">
            <div>
                <h1>File radar</h1>
                <p class="secondary">
                    ${files.loaded && files.rows.length ? formatCount(files.rows.length, "file") : "Received documents and pictures"}
                    ${sourceById(source)?.messenger ? ` from ${sourceById(source).messenger}` : nothing}
                    ${folder.root ? html` in <span id="source-folder">${folder.root}</span>` : nothing}
                </p>
            </div>
            ${spacer}
            ${folder.movable ? button(changeFolderButton(source)) : nothing}
            ${backupButton(source)}
        </header>
        ${tabs({ label: "Sources", items: SOURCES, current: source, onSelect: select })}
        ${backupSummary(source)}
        ${list.view(files.rows, placeholder(source))}`;
}

mount(page);
select(state.current);
call("updateCloudSpaceSize");
call("updateOverSize");
if (folderChangeOnly && query.has("type"))
    state.change = { dirType: state.current, targetDir: "", problem: "", busy: false };
