// The person's transfers: what runs, what has finished and what failed, with what can be done about each.
import {
    List,
    PagedRows,
    attempt,
    banner,
    createState,
    emptyState,
    errorState,
    fileIcon,
    fileLabel,
    formatSize,
    formatSpeed,
    formatTime,
    html,
    iconButton,
    loadingState,
    mount,
    nothing,
    progressBar,
    redraw,
    spaceBar,
    spacer,
    status,
    tabs,
    toast,
} from "common/toolkit.js";
import { on, request, call } from "common/bridge.js";
import * as illustrations from "common/illustrations.js";
import { tellUnopened } from "common/unopened.js";
import * as icons from "skin:icons";
import task from "../../schema/task.json";
import "./transfer.css";

const { TaskType, TaskStatus, TaskFilter, TaskAction, ErrorCode } = task.enums;
const lists = [
    { id: TaskFilter.Active, label: "Running" },
    { id: TaskFilter.Finished, label: "Finished" },
    { id: TaskFilter.Failed, label: "Failed", tone: "danger" },
];
const listOf = (status) =>
    status === TaskStatus.Finished
        ? TaskFilter.Finished
        : status === TaskStatus.Error
          ? TaskFilter.Failed
          : TaskFilter.Active;

const state = createState({
    list: TaskFilter.Active,
    /** The record of the folder whose files are listed, or null for the transfers themselves. */
    folder: null,
    counts: {},
    /** The service could not be reached the last time it was asked. */
    serviceLost: false,
});

/** Newer records than those of the fetched pages, from pushes; they are forgotten when their page comes again. */
const pushed = new Map();
const current = (row) => pushed.get(row.taskId) ?? row;
/** The list that each task was in when the page last heard of it, from its rows and the pushes. */
const knownLists = new Map();
/** New tasks that the service told of: the listing that their news asked for brings them. */
const announced = new Set();
/** After pushes that the page may have missed, it knows of no task but those it lists. */
function forgetTasks() {
    knownLists.clear();
    announced.clear();
}

const tasks = new PagedRows(async (offset, count) => {
    const taskID = state.folder?.taskId ?? "0";
    const text = await request("getTransFileListInfo", { taskID, offset, count, filter: state.list });
    const answer = typeof text === "string" ? JSON.parse(text) : text;
    state.serviceLost = false;
    clearInterval(lostTimer);
    state.counts = answer.counts ?? {};
    for (const row of answer.tasks) {
        pushed.delete(row.taskId);
        knownLists.set(row.taskId, listOf(row.status));
        announced.delete(row.taskId);
    }
    return { rows: answer.tasks, total: answer.total };
});

// The icons of the suite and the desktop, by suffix; the toolkit's own stand in until they are there.
const iconsBySuffix = new Map();
const wantedIcons = new Map();
let iconTimer = null;

function suffixOf(name) {
    const dot = name.lastIndexOf(".");
    return dot > 0 ? name.slice(dot + 1) : "";
}

function iconFor(row) {
    const isFolder = row.hasChildren || row.type === TaskType.UploadFolder || row.type === TaskType.DownloadFolder;
    const suffix = suffixOf(row.fileName);
    const picture = !isFolder && iconsBySuffix.get(suffix);
    if (picture) return html`<img src="data:image/png;base64,${picture}" alt="">`;
    if (!isFolder && !iconsBySuffix.has(suffix) && row.localPath) {
        wantedIcons.set(suffix, row.localPath);
        iconTimer ??= setTimeout(fetchIcons);
    }
    return fileIcon(row.fileName, isFolder);
}

async function fetchIcons() {
    iconTimer = null;
    const paths = [...wantedIcons.values()];
    wantedIcons.forEach((_, suffix) => iconsBySuffix.set(suffix, null));
    wantedIcons.clear();
    const answer = await request("getIcon", { localFullPathList: paths }).catch(() => ({ iconInfo: [] }));
    for (const { suffix, icon } of answer.iconInfo) if (icon) iconsBySuffix.set(suffix, icon);
    redraw();
}

// What the page can do with a task.
const act = (action, row, failureText) =>
    attempt(failureText, () =>
        request("doTransFileAction", { parentTaskID: row.parentTaskId, taskIDs: [row.taskId], action }),
    ).then((done) => done && tasks.refreshSoon());

const folderOfPath = (path, name) => (path.endsWith(`/${name}`) ? path.slice(0, -name.length - 1) : path);

/** Opens the file of a finished row, or shows it in its folder; where nothing can, says so and offers its path. */
function open(row, action) {
    const localPath = folderOfPath(row.localPath, row.fileName);
    return attempt("The file could not be opened.", async () => {
        const answer = await request("openFileAction", {
            action,
            type: row.type,
            localPath,
            fileName: row.fileName,
            taskID: row.taskId,
        });
        if (answer?.opened === false) tellUnopened(answer.path, action === "openFile");
    });
}

/** A folder's row that lists its files when it is opened: a sync folder's group of one file stands for that file. */
const hasFiles = (row) => row.hasChildren && !row.file;

function showFiles(row) {
    state.folder = row;
    pushed.clear();
    forgetTasks();
    return tasks.load();
}

function showTransfers() {
    const { folder } = state;
    if (!folder) return;
    state.folder = null;
    pushed.clear();
    forgetTasks();
    tasks.load().then(() => list.focus());
}

let errorActions = {};
request("getTransErrorActions").then(
    (answer) => (errorActions = answer.data ?? {}),
    () => {},
);

function runErrorAction(row, { action }) {
    const fileInfo = {
        fileId: row.fileId,
        groupId: row.groupId,
        fileName: row.fileName,
        localPath: folderOfPath(row.localPath, row.fileName),
        isRoamingFile: false,
    };
    attempt("The details of this conflict cannot be shown here.", () =>
        call("handleTransErrorAction", { action, fileInfo }),
    );
}

/** The command that mends a failure, first; then the others. */
function failureCommands(row) {
    const retry = {
        label: "Retry",
        icon: icons.refresh,
        onClick: () => act(TaskAction.Retry, row, "It failed again."),
    };
    const keepLocal = {
        label: "Keep this version",
        icon: icons.upload,
        onClick: () => act(TaskAction.KeepLocal, row, "This version could not be kept."),
    };
    const remove = {
        label: "Remove from the list",
        icon: icons.remove,
        onClick: () => act(TaskAction.Clear, row, "The transfer could not be removed."),
    };
    const native = errorActions[row.errorCode];
    const details = native && { label: native.text, icon: icons.info, onClick: () => runErrorAction(row, native) };
    const gone = [ErrorCode.NotFound, ErrorCode.InvalidName, ErrorCode.Damaged].includes(row.errorCode);
    if (row.errorCode === ErrorCode.Conflict) return [keepLocal, remove, details];
    return gone ? [remove] : [retry, remove];
}

function commandsFor(input) {
    const row = current(input);
    const files = hasFiles(row)
        ? [{ label: "Show files", icon: icons.chevronRight, onClick: () => showFiles(row) }]
        : [];
    if (row.status === TaskStatus.Error) return [...failureCommands(row), ...files];
    if (row.status === TaskStatus.Finished) {
        const target = row.file ?? row;
        return [
            ...files,
            { label: "Open", icon: icons.open, onClick: () => open(target, "openFile") },
            { label: "Show in folder", icon: icons.folderOpen, onClick: () => open(target, "browse") },
        ];
    }
    const cancel = {
        label: "Cancel",
        icon: icons.cancel,
        onClick: () => act(TaskAction.Cancel, row, "The transfer could not be cancelled."),
    };
    return row.status === TaskStatus.Paused
        ? [
              { label: "Resume", icon: icons.play, onClick: () => act(TaskAction.Resume, row, "It could not resume.") },
              cancel,
              ...files,
          ]
        : [
              { label: "Pause", icon: icons.pause, onClick: () => act(TaskAction.Pause, row, "It could not pause.") },
              cancel,
              ...files,
          ];
}

function stateOf(row) {
    switch (row.status) {
        case TaskStatus.Waiting:
            return status("Waiting", "muted", icons.clock);
        case TaskStatus.Running:
            return status(row.speed > 0 ? formatSpeed(row.speed) : "Starting", "accent", icons.upload);
        case TaskStatus.Paused:
            return status("Paused", "muted", icons.pause);
        case TaskStatus.Finished:
            return status(formatTime(row.time) || "Done", "success");
        default:
            return status(row.errorMessage || "Failed", "danger");
    }
}

const filesText = (count) => (count === 1 ? "1 file" : `${count} files`);

function taskCell(input) {
    const row = current(input);
    // The one file of a sync folder's group is named, with the folder that it went to.
    const name = row.file?.fileName ?? row.fileName;
    const direction = row.exported
        ? `Export to ${row.localPath.replace(/\/[^/]*$/, "") || "/"}`
        : [TaskType.Download, TaskType.DownloadFolder].includes(row.type)
          ? "Download"
          : row.file
            ? `Upload to ${row.fileName}`
            : "Upload";
    const count = !hasFiles(row)
        ? ""
        : row.status === TaskStatus.Finished
          ? `${filesText(row.fileCount)} · `
          : `${row.completeCount} of ${filesText(row.fileCount)} · `;
    const sizes =
        count +
        (row.status === TaskStatus.Finished
            ? formatSize(row.fileSize)
            : `${formatSize(row.completeSize)} of ${formatSize(row.fileSize)}`);
    const showsProgress = listOf(row.status) === TaskFilter.Active;
    const share = row.fileSize > 0 ? row.completeSize / row.fileSize : 0;
    const detail = html`
        ${
            showsProgress
                ? progressBar({
                      label: name,
                      value: share,
                      tone: row.status === TaskStatus.Paused ? "muted" : "accent",
                  })
                : nothing
        }
        ${
            row.status === TaskStatus.Error
                ? // The reason needs the room: how much of the file went is of no use after a failure.
                  html`<span class="task-facts">${direction} · ${stateOf(row)}</span>`
                : html`<span class="task-facts">${direction} · ${sizes} · ${stateOf(row)}</span>`
        }`;
    return fileLabel({ name, detail, icon: iconFor(row.file ?? row) });
}

const list = new List({
    label: "Transfers",
    rowHeight: 64,
    key: (row) => row.taskId,
    columns: [{ cell: taskCell }],
    actions: (row) => commandsFor(row).slice(0, 2),
    actionCount: 2,
    menu: (rows) => (rows.length === 1 ? commandsFor(rows[0]) : []),
    onOpen: (input) => {
        const row = current(input);
        if (hasFiles(row)) return showFiles(row);
        if (row.status === TaskStatus.Finished) return open(row.file ?? row, "openFile");
    },
    onBack: () => showTransfers(),
});

function showList(id) {
    if (state.list === id) return tasks.refresh();
    state.list = id;
    pushed.clear();
    forgetTasks();
    return tasks.load();
}

// The service's pushes.
function subscribe() {
    return request("subscribeTransNotify", { taskIDs: [], subscribe: "true" }).catch(() => {});
}

const parse = (text) => (typeof text === "string" && text ? JSON.parse(text) : (text ?? {}));

const pushRedrawDelay = 250;
let pushRedraw = null;

/** Progress and figures come many times a second; they are drawn a few times a second, so that the page does not
 * slow the transfers down. */
function drawSoon() {
    pushRedraw ??= setTimeout(() => {
        pushRedraw = null;
        redraw();
    }, pushRedrawDelay);
}

on("event.narvbox.notifyTransFileStateChanged", (text) => {
    const rows = parse(text).tasks ?? [];
    // Only the transfers themselves are told of: the files of a folder are asked for again as the folder changes.
    if (state.folder) {
        const folder = rows.find((row) => row.taskId === state.folder.taskId);
        if (folder) {
            state.folder = folder;
            tasks.refreshSoon();
        }
        return;
    }
    // The rows and the counts of the lists change only as a task goes from one list to another; progress within a
    // list is drawn from the pushed records. Of a task that it knows nothing of, the page lists again once.
    let moved = false;
    for (const row of rows) {
        const before = pushed.get(row.taskId) ?? tasks.fetchedRows().find((each) => each.taskId === row.taskId);
        if (before) pushed.set(row.taskId, row);
        const list = listOf(row.status);
        // A new task begins among the running ones.
        const fresh = announced.has(row.taskId) ? TaskFilter.Active : undefined;
        const was = before ? listOf(before.status) : (knownLists.get(row.taskId) ?? fresh);
        knownLists.set(row.taskId, list);
        moved ||= was !== list;
    }
    if (moved) tasks.refreshSoon();
    drawSoon();
});
on("event.narvbox.notifyTransTaskCreation", (text) => {
    for (const id of parse(text).taskIds ?? []) announced.add(id);
    tasks.refreshSoon();
});
on("event.narvbox.notifyTransFileNeedFresh", () => {
    // Too much changed at once for the service to tell which tasks.
    forgetTasks();
    tasks.refreshSoon();
});
on("event.narvbox.notifyTransFileActioned", (text) => {
    // A folder that went takes the list of its files with it.
    if (state.folder && (parse(text).removed ?? []).includes(state.folder.taskId)) return showTransfers();
    tasks.refreshSoon();
});
on("event.narvbox.notifyShowFresh", () => {
    forgetTasks();
    subscribe();
    tasks.refresh();
});
on("event.narvbox.showErrorList", (data) => data?.show && showList(TaskFilter.Failed));
// While the service is gone, the page asks again now and then: that starts it, and its return refreshes the page.
let lostTimer = null;
on("event.narvbox.serviceState", ({ lost }) => {
    state.serviceLost = lost;
    clearInterval(lostTimer);
    if (lost) lostTimer = setInterval(() => tasks.refresh(), 2000);
});
/** The storage figures last told, or null. */
let space = null;
on("event.narvbox.cloudSpaceSize", (data) => {
    // Figures from memory stand in only for none at all, and none at all are no figures.
    if (data?.known === false && (space || !data.totleSize)) return;
    const told = { used: data.usedSize, total: data.totleSize, onDisk: data.onDisk === true };
    if (space && told.used === space.used && told.total === space.total && told.onDisk === space.onDisk) return;
    // While files go up they come ten times a second, and are drawn with the progress.
    const first = !space;
    space = told;
    if (first) redraw();
    else drawSoon();
});

function spaceNotice() {
    const { counts } = state;
    if (state.serviceLost && !tasks.error) {
        return banner({
            tone: "danger",
            text: "The cloud service is not answering. Transfers go on once it is back.",
            action: { label: "Try again", onClick: () => tasks.refresh() },
        });
    }
    // A file that failed for want of space counts only while it still would not fit: the quota may have grown since.
    const room = space && space.total > 0 ? space.total - space.used : null;
    const stillTooLarge = (row) => isOverQuota(row) && (room === null || Number(current(row).fileSize ?? 0) > room);
    const overQuota = state.list === TaskFilter.Failed && tasks.fetchedRows().some(stillTooLarge);
    if (overQuota || (room !== null && room <= 0 && counts[TaskFilter.Failed] > 0)) {
        return banner({
            tone: "warning",
            text: "Your cloud space is full. Free some space, then retry the failed transfers.",
        });
    }
    return nothing;
}

const isOverQuota = (row) => current(row).errorCode === ErrorCode.QuotaExceeded;

const emptyTexts = {
    [TaskFilter.Active]: {
        illustration: illustrations.upload,
        title: "Nothing is being transferred",
        text: "Files that you upload to your cloud documents or download from them appear here.",
    },
    [TaskFilter.Finished]: {
        illustration: illustrations.done,
        title: "Nothing has finished yet",
        text: "Finished transfers appear here, where you can open them or show them in their folder.",
    },
    [TaskFilter.Failed]: {
        illustration: illustrations.done,
        title: "No transfer has failed",
        text: "If one does, it appears here with what you can do about it.",
    },
};
const emptyFolderTexts = {
    [TaskFilter.Active]: {
        title: "None of its files is on its way",
        text: "Its files that are still to go appear here.",
    },
    [TaskFilter.Finished]: { title: "None of its files has gone yet", text: "Its files that have gone appear here." },
    [TaskFilter.Failed]: { title: "None of its files has failed", text: "A file that fails appears here." },
};

function placeholder() {
    if (tasks.error) {
        return errorState({
            title: "The transfers could not be listed",
            text: state.serviceLost
                ? "The cloud service is not answering. It starts again by itself; try again in a moment."
                : "Something went wrong. Try again in a moment.",
            onRetry: () => tasks.load(),
        });
    }
    if (!tasks.loaded) return loadingState(state.folder ? "Loading its files…" : "Loading the transfers…");
    if (state.folder) return emptyState({ illustration: illustrations.done, ...emptyFolderTexts[state.list] });
    return emptyState(emptyTexts[state.list]);
}

function head() {
    const { folder } = state;
    if (!folder) return html`<header class="page-header"><h1>Transfers</h1></header>`;
    const back = iconButton({ label: "Back to the transfers", icon: icons.arrowLeft, onClick: showTransfers });
    return html`
        <header class="page-header folder-head">
            ${back}<h1 class="truncate" title=${folder.fileName}>${folder.fileName}</h1>
        </header>`;
}

function view() {
    const items = lists.map((each) => ({ ...each, count: state.counts[each.id] }));
    return html`
        ${head()}
        ${tabs({ label: "Lists", items, current: state.list, onSelect: showList })}
        ${spaceNotice()}
        ${list.view(tasks, placeholder())}
        <footer class="page-footer">
            ${space ? spaceBar(space) : html`<span class="muted">Space in use is not known yet.</span>`}
            ${spacer}
        </footer>`;
}

mount(view);
subscribe();
tasks.load();
request("getCloudSpaceSize").catch(() => {});
