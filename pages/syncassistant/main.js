// The compact sync assistant: every transfer and sync task of the service, with its summary, in a small window.
import { nativeObject, on, platform } from "common/bridge.js";
import * as illustrations from "common/illustrations.js";
import { tellUnopened } from "common/unopened.js";
import {
    List,
    PagedRows,
    attempt,
    banner,
    button,
    createState,
    emptyState,
    errorState,
    fileIcon,
    fileLabel,
    formatCount,
    formatDate,
    formatSize,
    formatTime,
    html,
    iconButton,
    loadingState,
    mount,
    nothing,
    progressBar,
    redraw,
    spacer,
    spaceBar,
    status,
    tabs,
    titleBar,
} from "common/toolkit.js";
import * as icons from "skin:icons";
import task from "../../schema/task.json";
import { loadSettings, settingsView } from "./settings.js";
import "./assistant.css";

const { TaskType, TaskStatus, TaskAction, ErrorCode, SyncListFilter: Filter, SyncStatus } = task.enums;
const mainwin = nativeObject("clientAPI");
const ask = (slot, params) => mainwin.request(`syncAssist.mainwin.${slot}`, params);
const tell = (slot, params) => mainwin.call(`syncAssist.mainwin.${slot}`, params);
/** The account corner's own calls, whose figures come as events. */
const frame = (slot, params) => mainwin.request(`userframe.api.${slot}`, params);
const frameTell = (slot, params) => mainwin.call(`userframe.api.${slot}`, params);
/** The account panel shows while the pointer is over the account button, and goes once it has left the panel too. */
const accountPanel = (visible) => ask("showVipPrivilegesPanel", { visible });

const filters = [
    { id: Filter.All, label: "All" },
    { id: Filter.Active, label: "Syncing" },
    { id: Filter.Finished, label: "Done" },
    { id: Filter.Failed, label: "Failed", tone: "danger" },
];

const state = createState({
    filter: Filter.All,
    searchKey: "",
    summary: null,
    signedIn: true,
    unread: 0,
    /** "tasks" or "settings" */
    view: "tasks",
    /** The name of a company account's company; empty for a personal account. */
    company: "",
    /** A company account's package: { name, expireTime } with seconds since 1970, or null. */
    companyPackage: null,
    /** The membership's flags as the service gives them; null until they are known. */
    vipFlags: null,
    /** The membership's expiry: { isExpiring, isExpired, expireDays }, or null. */
    expiry: null,
    /** The cloud's space: { used, total }, or null until it is known. */
    space: null,
    /** Whether the messages are offered, and whether a new one waits unseen. */
    messageEntry: { shown: true, point: true, unseen: false },
    /** Whether the service keeps a history of the files' operations. */
    historyOffered: false,
    /** Whether the diagnostic tool may look for the cause of a failure, as the remote configuration says. */
    diagnosisOffered: true,
    /** The file whose history shows, with its operations: { row, operations, over, failed }, or null. */
    history: null,
});

function openSettings() {
    state.view = "settings";
    loadSettings();
}

const pageSize = 50;

/** Newer records than those of the fetched pages, from pushes; they are forgotten when their page comes again. */
const pushed = new Map();
const current = (row) => pushed.get(String(row.syncTaskId)) ?? row;

const tasks = new PagedRows(async (offset, count) => {
    const { taskIds = [], totalCount } = await ask("getSyncListTaskIdList", {
        parentTaskId: "0",
        beginOffset: offset,
        endOffset: offset + count - 1,
        filter: state.filter,
        searchKey: state.searchKey,
    });
    const total = Number(totalCount) || 0;
    if (taskIds.length === 0) return { rows: [], total };
    const { taskInfo = [] } = await ask("getSyncListRecord", { parentTaskId: "0", taskIds });
    const byId = new Map(taskInfo.map((record) => [String(record.syncTaskId), record]));
    taskInfo.forEach((record) => pushed.delete(String(record.syncTaskId)));
    fetchIcons(taskInfo);
    return { rows: taskIds.map((id) => byId.get(id) ?? { syncTaskId: id, missing: true }), total };
}, pageSize);

// The pictures of the programs that open the files, by suffix: a page of rows has only a few.
const iconsBySuffix = new Map();
const suffixOf = (name) => (name.lastIndexOf(".") > 0 ? name.slice(name.lastIndexOf(".") + 1).toLowerCase() : "");

async function fetchIcons(records) {
    const wanted = [...new Set(records.filter((row) => !row.hasChildren).map((row) => suffixOf(nameOf(row))))].filter(
        (suffix) => suffix && !iconsBySuffix.has(suffix),
    );
    if (wanted.length === 0) return;
    wanted.forEach((suffix) => iconsBySuffix.set(suffix, null));
    const { icons: pictures = [] } = await ask("getProgramIcon", {
        width: 24,
        height: 24,
        icons: wanted.map((suffix) => ({ taskId: suffix, suffix })),
    }).catch(() => ({}));
    for (const { taskId, iconData } of pictures) if (iconData) iconsBySuffix.set(taskId, iconData);
    redraw();
}

function iconOf(row, name) {
    const picture = !row.hasChildren && iconsBySuffix.get(suffixOf(name));
    return picture
        ? html`<img class="program-icon" src="data:image/png;base64,${picture}" alt="">`
        : fileIcon(name, Boolean(row.hasChildren));
}

async function loadCompany() {
    const { data } = await ask("getCompanyInfo").catch(() => ({}));
    state.company = data?.name ?? "";
    // The package comes as an event.
    if (data) tell("getCompanyVipInfo").catch(() => {});
    else state.companyPackage = null;
}

/** The project of the remote configuration that holds the cloud module's switches. */
const cloudModuleProject = 60;

/** A remote switch is on unless the configuration turns it off. */
const switchOn = ({ configValue }) => configValue !== false;

/** The remote values that the page follows, by their keys. */
const remoteValues = {
    cloud_diagnostic_tool_enable: (value) => (state.diagnosisOffered = switchOn(value)),
};

/** The keys whose change has come, which an answer that was asked for before it does not undo. */
const changedValues = new Set();

function loadRemoteValues() {
    for (const [configKey, take] of Object.entries(remoteValues))
        tell("getValueFromVltcomb", { moduleId: cloudModuleProject, configKey })
            .catch(() => ({}))
            .then((answer) => changedValues.has(configKey) || take(answer));
}

// What the program, which acts on the value, has of it: once the page has loaded, and again each time it changes.
on("event.syncAssist.remoteValueChange", (change) => {
    if (change.moduleId !== cloudModuleProject || !Object.prototype.hasOwnProperty.call(remoteValues, change.configKey))
        return;
    changedValues.add(change.configKey);
    remoteValues[change.configKey](change);
});

async function loadSummary() {
    state.summary = await ask("getSyncListSummary").catch(() => state.summary);
}

const nameOf = (row) => row.fileName || row.localPath?.split("/").pop() || "";

function act(row, action, failureText) {
    return attempt(failureText, () =>
        ask("doFileAction", { syncParentTaskId: "0", taskIds: [row.syncTaskId], action }),
    ).then((done) => done && refresh());
}

// Where no program of the desktop can open it, the page says so and offers its path, as every page does.
const showInFolder = (row) =>
    attempt("The folder could not be shown.", async () => {
        const answer = await ask("explorerTo", { taskId: row.syncTaskId });
        if (answer?.opened === false) tellUnopened(answer.path);
    });
const openTask = (row) =>
    attempt("The file could not be opened.", async () => {
        const answer = await ask("openFile", { taskId: row.syncTaskId });
        if (answer?.opened === false) tellUnopened(answer.path, true);
    });

const settleConflict = (row) =>
    attempt("The conflict cannot be shown.", () => ask("showFileConflictDlg", { syncTaskId: row.syncTaskId }));
const stopSyncing = (row) =>
    attempt("The sync could not be stopped.", () => ask("cancelSyncFolderDlg", { syncTaskId: row.syncTaskId }));
/** A sync folder's or the desktop's own record goes only with its sync. */
const isSyncRoot = (row) => row.hasChildren && (row.type === TaskType.SyncFolder || row.type === TaskType.Desktop);

function commandsFor(input) {
    const row = current(input);
    if (row.missing) return [];
    const show = { label: "Show in folder", icon: icons.folderOpen, onClick: () => showInFolder(row) };
    const more = isSyncRoot(row)
        ? [{ label: "Stop syncing and remove", icon: icons.stop, kind: "danger", onClick: () => stopSyncing(row) }]
        : [];
    const history =
        state.historyOffered && row.fileId && !row.hasChildren
            ? [{ label: "History", icon: icons.clock, onClick: () => showHistory(row) }]
            : [];
    return [...primaryCommands(row, show), ...history, ...more];
}

/** Failures that a lost connection to the service causes, which may have passed. */
const networkFailures = new Set([ErrorCode.Failed, ErrorCode.Interrupted]);
/**
 * A link of a sync error that the diagnostic tool takes: it checks and repairs what it can, then offers to try the
 * failed tasks again. It names no site, so nothing else opens for it where the tool may not run.
 */
const lookForTheCause = () =>
    attempt("The diagnosis could not be started.", () =>
        ask("openInnerUrl", { url: "diagnosis?detail=network_error" }),
    );

const askForTheRight = (row) =>
    attempt("The right could not be asked for.", () => tell("filePermApproval", { fileId: row.fileId }));

function primaryCommands(row, show) {
    if (row.status === TaskStatus.Error && row.errorCode === ErrorCode.Conflict)
        return [{ label: "Settle the conflict", icon: icons.info, onClick: () => settleConflict(row) }, show];
    if (row.status === TaskStatus.Error && row.errorCode === ErrorCode.AccessDenied && row.fileId)
        return [
            { label: "Ask for the right to download", icon: icons.person, onClick: () => askForTheRight(row) },
            show,
        ];
    switch (row.status) {
        case TaskStatus.Finished:
            return [{ label: "Open", icon: icons.open, onClick: () => openTask(row) }, show];
        case TaskStatus.Paused:
            return [
                {
                    label: "Resume",
                    icon: icons.play,
                    onClick: () => act(row, TaskAction.Resume, "It could not resume."),
                },
                show,
            ];
        case TaskStatus.Error:
            return [
                { label: "Retry", icon: icons.refresh, onClick: () => act(row, TaskAction.Retry, "It failed again.") },
                show,
                ...(networkFailures.has(row.errorCode) && state.diagnosisOffered
                    ? [{ label: "Look for the cause", icon: icons.search, onClick: lookForTheCause }]
                    : []),
            ];
        default:
            return [
                { label: "Pause", icon: icons.pause, onClick: () => act(row, TaskAction.Pause, "It could not pause.") },
                show,
            ];
    }
}

const historyPage = 20;

/** The next page of the history of the file of \`row\`, from the oldest operation told so far. */
async function loadHistory() {
    const shown = state.history;
    const last = shown.operations[shown.operations.length - 1];
    try {
        const answer = await ask("getOperHistoryInfo", {
            syncTaskId: String(shown.row.syncTaskId),
            fileId: shown.row.fileId,
            lastOptime: last ? Number(last.opTime) : 0,
            count: historyPage,
        });
        if (state.history !== shown) return;
        state.history = {
            ...shown,
            operations: [...shown.operations, ...(answer.data ?? [])],
            over: answer.isOver !== "false",
        };
    } catch {
        if (state.history === shown) state.history = { ...shown, failed: true };
    }
}

function showHistory(row) {
    state.history = { row, operations: [], over: false, failed: false };
    loadHistory();
}

const operationNames = { create: "Created", upload: "New version" };

function historyView() {
    const { row, operations, over, failed } = state.history;
    const back = iconButton({
        label: "Back to the tasks",
        icon: icons.arrowLeft,
        onClick: () => (state.history = null),
    });
    const body = failed
        ? errorState({ title: "The history could not be read", onRetry: () => showHistory(row) })
        : operations.length === 0 && !over
          ? loadingState("Reading the history…")
          : operations.length === 0
            ? emptyState({ title: "No history yet", text: "The changes that reach the cloud are listed here." })
            : html`
                <ol class="history" aria-label="History of ${nameOf(row)}">
                    ${operations.map(
                        (operation) => html`
                            <li class="history-row">
                                <span>${operationNames[operation.opType] ?? operation.opType}
                                    ${operation.version ? html`<span class="secondary">· version ${operation.version}</span>` : nothing}</span>
                                <span class="secondary">${formatTime(Number(operation.opTime))} · ${formatSize(Number(operation.fileSize) || 0)}</span>
                            </li>`,
                    )}
                </ol>
                ${over ? nothing : html`<div class="history-more">${button({ label: "Show older", kind: "quiet", onClick: loadHistory })}</div>`}`;
    return html`
        <div class="toolbar history-head">${back}<h2 class="truncate" title=${nameOf(row)}>${nameOf(row)}</h2></div>
        <div class="history-body">${body}</div>`;
}

/** The membership's name, by the flags that the service gives: the highest that the account holds. */
function membershipName(flags) {
    if (flags === null || flags < 0) return "";
    if (flags & 8) return "Super member";
    if (flags & 2) return "Member";
    if (flags & 1) return "Basic member";
    return "Standard account";
}

/** A package that does not run out is told as ending at the last second that 32 bits hold. */
const neverEnds = 0xffffffff;

function companyPackageEnd(companyPackage) {
    const end = Number(companyPackage?.expireTime) || 0;
    if (end <= 0 || end >= neverEnds) return null;
    if (end * 1000 <= Date.now()) return { text: "Package expired", tone: "danger" };
    return { text: `Until ${formatDate(end)}`, tone: "muted" };
}

function expiryText(expiry) {
    if (!expiry) return null;
    if (expiry.isExpired) return { text: "Membership expired", tone: "danger" };
    if (expiry.isExpiring)
        return {
            text:
                expiry.expireDays > 0
                    ? `Membership ends in ${formatCount(expiry.expireDays, "day")}`
                    : "Membership ends today",
            tone: "warning",
        };
    return null;
}

const upgrade = () =>
    attempt("The membership could not be shown.", () =>
        frame("upgradeVip", { csource: "syncassistant_userframe", payconfig: "default", position: "userframe" }),
    );

/** The account corner: who the person is as a member, until when, the cloud's space and the way to more. */
function userFrame() {
    if (!state.signedIn) return nothing;
    // A company account's membership is its company's package.
    const name = state.companyPackage?.name || membershipName(state.vipFlags);
    const ending = state.companyPackage ? companyPackageEnd(state.companyPackage) : expiryText(state.expiry);
    return html`
        <div class="user-frame" aria-label="Membership and space">
            <div class="user-frame-head">
                ${accountButton()}
                <span class="membership truncate">${name}</span>
                ${ending ? status(ending.text, ending.tone) : nothing}
                ${spacer}
                ${button({ label: "Upgrade", kind: "quiet", onClick: upgrade })}
            </div>
            ${state.space && state.space.total > 0 ? spaceBar(state.space) : nothing}
        </div>`;
}

function loadUserFrame() {
    frame("getVipType")
        .then(({ vipInfo }) => (state.vipFlags = Number(vipInfo)))
        .catch(() => {});
    frame("getCloudSpaceSize").catch(() => {});
    frameTell("getVipExpiredInfoList").catch(() => {});
}

async function loadMessageEntry() {
    const entry = await tell("getMsgEntryStatus").catch(() => null);
    if (entry) setMessageEntry(entry);
}

function setMessageEntry({ isShowEntry, isIconPointEnable, hasNewMsg }) {
    state.messageEntry = {
        shown: isShowEntry ?? state.messageEntry.shown,
        point: isIconPointEnable ?? state.messageEntry.point,
        unseen: hasNewMsg ?? state.messageEntry.unseen,
    };
}

function stateOf(row) {
    switch (row.status) {
        case TaskStatus.Waiting:
            return status("Waiting", "muted", icons.clock);
        case TaskStatus.Running:
            return status("Syncing", "accent", icons.sync);
        case TaskStatus.Paused:
            return status("Paused", "muted", icons.pause);
        case TaskStatus.Finished:
            return status("Done", "success");
        case TaskStatus.Error:
            return status(row.errorMsg || "Failed", "danger");
        default:
            return nothing;
    }
}

function taskCell(input) {
    const row = current(input);
    if (row.missing) return html`<span class="secondary">This task has ended.</span>`;
    const name = nameOf(row);
    const running = row.status === TaskStatus.Running || row.status === TaskStatus.Paused;
    const size = Number(row.fileSize) || 0;
    const done = Number(row.completeSize) || 0;
    const detail =
        running && size > 0
            ? progressBar({
                  label: name,
                  value: done / size,
                  tone: row.status === TaskStatus.Paused ? "muted" : "accent",
              })
            : html`<span class="secondary truncate" title=${row.localPath ?? ""}>${row.localPath}</span>`;
    return html`
        <div class="task">
            ${fileLabel({ name, icon: iconOf(row, name) })}
            <div class="task-detail">${detail}${stateOf(row)}</div>
        </div>`;
}

const list = new List({
    label: "Sync tasks",
    rowHeight: 64,
    selection: "single",
    key: (row) => row.syncTaskId,
    columns: [{ id: "task", cell: taskCell }],
    onOpen: (row) => current(row).status === TaskStatus.Finished && openTask(row),
    // The first two at the row's end, where they have room; every command in its menu.
    actions: (row) => commandsFor(row).slice(0, 2),
    menu: ([row]) => (row ? commandsFor(row) : []),
    actionCount: 2,
});

let refreshTimer = null;
/** Many pushes come in a burst: they cost one listing. */
function refresh() {
    clearTimeout(refreshTimer);
    refreshTimer = setTimeout(() => {
        tasks.refresh();
        loadSummary();
    }, 150);
}

function setFilter(filter) {
    state.filter = filter;
    tasks.clear();
    tasks.load();
}

let searchTimer = null;
function search(text) {
    clearTimeout(searchTimer);
    searchTimer = setTimeout(() => {
        state.searchKey = text.trim();
        tasks.clear();
        tasks.load();
    }, 250);
}

function summaryText(summary) {
    const syncing = Number(summary.syncingCount) || 0;
    const progress = `${formatSize(Number(summary.completeSize) || 0)} of ${formatSize(Number(summary.fileSize) || 0)}`;
    switch (Number(summary.syncStatus)) {
        case SyncStatus.Syncing:
            return { text: `${formatCount(syncing, "task")} syncing · ${progress}`, tone: "accent", icon: icons.sync };
        case SyncStatus.Paused:
            return { text: `Syncing paused · ${progress}`, tone: "muted", icon: icons.pause };
        case SyncStatus.Failed:
            return { text: "Some tasks could not be synced", tone: "danger", icon: icons.error };
        default:
            return { text: "Everything is in sync", tone: "success", icon: icons.success };
    }
}

function summaryLine() {
    const summary = state.summary;
    const errors = Number(summary?.errorCount) || 0;
    const line = summary ? summaryText(summary) : null;
    return html`
        <div class="summary">
            <div class="summary-head">
                <div role="status">${line ? status(line.text, line.tone, line.icon) : nothing}</div>
            </div>
            ${
                errors > 0
                    ? banner({
                          text: `${formatCount(errors, "task")} failed.`,
                          tone: "danger",
                          action: { label: "Show", onClick: () => setFilter(Filter.Failed) },
                      })
                    : nothing
            }
        </div>`;
}

function placeholder() {
    if (!state.signedIn)
        return emptyState({
            illustration: illustrations.signIn,
            title: "You are signed out",
            text: "Sign in to see your transfers and sync folders.",
        });
    if (tasks.error)
        return errorState({
            title: "The tasks could not be listed",
            text: "The cloud service did not answer. Try again in a moment.",
            onRetry: () => tasks.load(),
        });
    if (!tasks.loaded) return loadingState("Listing your tasks…");
    if (state.searchKey) return emptyState({ title: "Nothing found", text: `No task matches “${state.searchKey}”.` });
    return emptyState({
        illustration: illustrations.done,
        title: "Nothing to sync",
        text: "Files that you upload, download or keep in sync folders appear here.",
    });
}

const tools = [
    { label: "Home page", icon: icons.cloud, slot: "openToolBox" },
    { label: "Messages", icon: icons.bell, slot: "openMsgChannel" },
    { label: "Shared folders", icon: icons.folderShared, slot: "openShareFolder" },
    { label: "Sync folders", icon: icons.folderSynced, slot: "openSyncFolder" },
];

function backToTasks() {
    state.view = "tasks";
    refresh();
}

function messageMark() {
    if (state.unread > 0) return html`<span class="badge">${state.unread}</span>`;
    // A new message that has not been seen yet, where the red point is on.
    return state.messageEntry.unseen && state.messageEntry.point
        ? html`<span class="point" role="img" aria-label="New messages"></span>`
        : nothing;
}

function toolbox() {
    const offered = tools.filter(({ slot }) => slot !== "openMsgChannel" || state.messageEntry.shown);
    return html`
        <nav class="toolbox" aria-label="Tools">
            ${offered.map(
                ({ label, icon, slot }) => html`
                <button class="tool" @click=${() => tell(slot)}>
                    ${icon}<span>${label}</span>
                    ${slot === "openMsgChannel" ? messageMark() : nothing}
                </button>`,
            )}
            <button class="tool" @click=${openSettings}>${icons.settings}<span>Settings</span></button>
        </nav>`;
}

// Named by its label alone: a tooltip would come over the panel that the pointer opens.
function accountButton() {
    if (!state.signedIn) return nothing;
    return html`
        <button type="button" class="icon-button account" aria-label="Account"
                @mouseenter=${() => accountPanel(true)} @mouseleave=${() => accountPanel(false)}
                @click=${() => accountPanel(true)}>${icons.person}</button>`;
}

function page() {
    const head = titleBar({
        title: state.company ? `Sync assistant · ${state.company}` : "Sync assistant",
        icon: icons.sync,
        onDrag: () => platform.dragWindow(),
        onMinimize: () => platform.minimizeWindow(),
        onClose: () => platform.closeWindow(),
    });
    if (state.view === "settings") return html`${head}${settingsView({ onBack: backToTasks })}`;
    if (state.history) return html`${head}${historyView()}${toolbox()}`;
    return html`
        ${head}
        ${userFrame()}
        ${summaryLine()}
        <div class="toolbar search-row">
            <input class="field search" type="search" spellcheck="false" placeholder="Search tasks" aria-label="Search tasks"
                   @input=${(event) => search(event.target.value)}>
            ${spacer}
            ${iconButton({ label: "Search files", icon: icons.search, onClick: () => ask("openSearchPage") })}
        </div>
        ${tabs({ label: "Lists", items: filters, current: state.filter, onSelect: setFilter })}
        ${list.view(state.signedIn ? tasks : [], placeholder())}
        ${toolbox()}`;
}

on("event.syncAssist.syncListStatusChange", refresh);
// Progress comes many times a second: the rows in view take the new records as they are, without a listing.
on("event.syncAssist.syncListProgressChange", ({ itemList = [] } = {}) => {
    const known = new Set(tasks.fetchedRows().map((row) => String(row.syncTaskId)));
    let moved = false;
    for (const record of itemList) {
        const id = String(record.syncTaskId);
        if (!known.has(id)) continue;
        const before = pushed.get(id) ?? tasks.fetchedRows().find((row) => String(row.syncTaskId) === id);
        moved ||= before?.status !== record.status;
        pushed.set(id, record);
    }
    // A task that changes its list leaves the list that shows it.
    if (moved && state.filter !== Filter.All) refresh();
    redraw();
});
on("event.syncAssist.syncListSummaryChange", (summary) => {
    state.summary = summary;
    refresh();
});
on("event.syncAssist.loginStatusChange", ({ isLogin }) => {
    state.signedIn = isLogin;
    tasks.clear();
    state.company = "";
    state.companyPackage = null;
    state.vipFlags = null;
    state.expiry = null;
    state.space = null;
    state.history = null;
    // Whether the account keeps files' histories is its own: asked again at each sign-in, as the first ask may have
    // come before the program knew the account.
    state.historyOffered = false;
    if (isLogin) {
        tasks.load();
        loadSummary();
        loadCompany();
        loadUserFrame();
        tell("getFileOplogEntryState").catch(() => {});
    }
});
on("event.userFrame.cloudSpaceSize", ({ usedSize, totalSize, onDisk = false }) => {
    state.space = { used: Number(usedSize) || 0, total: Number(totalSize) || 0, onDisk };
});
function setExpiry({ callstatus, isExpiring, isExpired, expireDays }) {
    if (callstatus === "error") return;
    state.expiry = {
        isExpiring: Boolean(isExpiring),
        isExpired: Boolean(isExpired),
        expireDays: Number(expireDays) || 0,
    };
}
on("event.userFrame.vipExpiredDataChange", setExpiry);
// Asked again each time the window shows, until an answer has come since the last sign-in.
on("event.syncAssist.vipExpiredDataChange", setExpiry);
on("event.syncAssist.companyVipInfo", ({ callstatus, name, expireTime }) => {
    state.companyPackage = callstatus === true && name ? { name, expireTime } : null;
});
// An account that becomes a company's, or a person's again, while the window is open: its corner follows.
on("event.syncAssist.userInfoChange", () => {
    if (!state.signedIn) return;
    loadCompany();
    loadUserFrame();
});
// A change of the membership: its flags are asked again, with the figures that go with it.
on("event.userFrame.vipInfoChange", loadUserFrame);
on("event.syncAssist.msgEntryStatusChanged", setMessageEntry);
on("event.syncAssist.unShownMsgCntChanged", ({ hasUnshownMsg }) => setMessageEntry({ hasNewMsg: hasUnshownMsg }));
on("event.syncAssist.fileOplogEntryChange", ({ show }) => {
    state.historyOffered = Boolean(show);
    if (!show) state.history = null;
});
// The tray's and the cloud drive's settings entries open the settings here.
on("event.syncAssist.enterSettingPage", openSettings);
on("event.syncAssist.cancelSyncFolder", ({ status }) => status && refresh());
on("event.syncAssist.unreadMsgCountChanged", ({ count }) => (state.unread = count));
/** What the command line asks the list to show: everything, or what failed. */
const TransferPage = { List: 1, Errors: 4 };
on("event.syncAssist.changeTransferPage", ({ show }) => {
    state.view = "tasks";
    state.history = null;
    setFilter(show === TransferPage.Errors ? Filter.Failed : Filter.All);
});

mount(page);
platform.user().then(({ signedIn }) => {
    state.signedIn = signedIn;
    redraw();
});
tasks.load();
loadSummary();
loadCompany();
tell("getUnreadMsgCount");
loadMessageEntry();
loadUserFrame();
loadRemoteValues();
tell("getFileOplogEntryState").catch(() => {});
requestAnimationFrame(() => mainwin.call("syncAssist.framework.notifyRenderFinshed"));
