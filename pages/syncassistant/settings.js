// The assistant's settings: cloud sync, the cache of cloud files, starting, and the questions before deletes. Each
// switch shows what the program holds, and shows it again when that changes elsewhere.
import { nativeObject, on, platform } from "common/bridge.js";
import {
    attempt,
    button,
    errorState,
    formatSize,
    html,
    iconButton,
    loadingState,
    nothing,
    redraw,
    toast,
} from "common/toolkit.js";
import * as icons from "skin:icons";

const clientApi = nativeObject("clientAPI");
const ask = (slot, params) => clientApi.request(`syncAssist.setting.${slot}`, params);
const tell = (slot, params) => clientApi.call(`syncAssist.setting.${slot}`, params);

/** What the view shows; null while it is being read. */
const values = {
    loaded: false,
    failed: false,
    autoSync: null,
    fileUploadControl: "no_control",
    syncTitle: "",
    cachePath: "",
    cacheSize: null,
    cacheSizeFailed: false,
    clearing: false,
    autoRun: null,
    startWithNarv: null,
    trayFlick: null,
    deleteReminderOffered: false,
    deleteReminder: null,
    folderDeleteReminder: null,
    addFolderOffered: false,
};

async function readCacheSize() {
    values.cacheSizeFailed = false;
    try {
        values.cacheSize = (await ask("getCloudFileCacheSize")).size;
    } catch {
        values.cacheSizeFailed = true;
    }
    redraw();
}

async function readCachePath() {
    values.cachePath = (await tell("getCloudFileCachePath").catch(() => ({}))).path ?? "";
    redraw();
}

async function readSync() {
    const status = await tell("getCloudFileSyncStatus");
    values.autoSync = Boolean(status.autoSync);
    values.fileUploadControl = status.fileUploadControl;
}

/** Reads every value; a failure of the service shows the error state, with a retry. */
export async function loadSettings() {
    values.failed = false;
    redraw();
    try {
        const [title, autoRun, startWithNarv, tray, reminderOffered, addFolder] = await Promise.all([
            tell("getCloudFileSyncTitle").catch(() => ({})),
            ask("getOfficeAssistantAutoRunStatus"),
            ask("getOfficeAssistantStartWithNarvStatus"),
            tell("getTrayIconFlickEnable"),
            tell("getLocalDeleteReminderEnable"),
            tell("getAddSyncFolderDlgEnable"),
            readSync(),
        ]);
        values.syncTitle = title.title || "";
        values.autoRun = autoRun.autoRun;
        values.startWithNarv = startWithNarv.startWithNarv;
        values.trayFlick = tray.enable;
        values.deleteReminderOffered = Boolean(reminderOffered.enable);
        values.deleteReminder = values.deleteReminderOffered
            ? (await tell("getLocalDeleteReminderStatus")).enable
            : null;
        values.folderDeleteReminder = (await tell("getLocalSyncFolderDeleteReminderStatus")).enable;
        values.addFolderOffered = Boolean(addFolder.enable);
        values.loaded = true;
    } catch {
        values.failed = true;
    }
    redraw();
    readCachePath();
    readCacheSize();
}

/** A switch whose change the program makes; the view shows what it reads back, not what was asked for. */
function switchRow({ id, label, detail, value, onChange }) {
    const busy = value === null || value === undefined;
    return html`
        <div class="setting-row">
            <div class="setting-text">
                <span id=${id}>${label}</span>
                ${detail ? html`<span class="secondary">${detail}</span>` : nothing}
            </div>
            <button type="button" class="switch" role="switch" aria-labelledby=${id} aria-checked=${value ? "true" : "false"}
                    ?disabled=${busy} @click=${() => onChange(!value)}><span class="knob"></span></button>
        </div>`;
}

async function change(key, slot, params, readBack) {
    const before = values[key];
    values[key] = null;
    redraw();
    try {
        await tell(slot, params);
        values[key] = await readBack();
    } catch {
        values[key] = before;
        toast("The setting could not be changed.", "danger");
    }
    redraw();
}

const setAutoRun = (on) =>
    change(
        "autoRun",
        "setOfficeAssistantAutoRunStatus",
        { autoRun: on },
        async () => (await ask("getOfficeAssistantAutoRunStatus")).autoRun,
    );
const setStartWithNarv = (on) =>
    change(
        "startWithNarv",
        "setOfficeAssistantStartWithNarvStatus",
        { startWithNarv: on },
        async () => (await ask("getOfficeAssistantStartWithNarvStatus")).startWithNarv,
    );
const setTrayFlick = (on) =>
    change(
        "trayFlick",
        "setTrayIconFlickEnable",
        { enable: on },
        async () => (await tell("getTrayIconFlickEnable")).enable,
    );
const setDeleteReminder = (on) =>
    change(
        "deleteReminder",
        "setLocalDeleteReminderStatus",
        { enable: on },
        async () => (await tell("getLocalDeleteReminderStatus")).enable,
    );
const setFolderDeleteReminder = (on) =>
    change(
        "folderDeleteReminder",
        "setLocalSyncFolderDeleteReminderStatus",
        { enable: on },
        async () => (await tell("getLocalSyncFolderDeleteReminderStatus")).enable,
    );

/** Turning sync off asks first; the switch then follows the mode that the service announces. */
async function setAutoSync(on) {
    values.autoSync = null;
    redraw();
    await tell("setCloudFileSyncStatus", { autoSync: on }).catch(() => {});
    await readSync().catch(() => {});
    redraw();
}

async function clearCache() {
    values.clearing = true;
    redraw();
    await attempt("The cache could not be cleared.", () => tell("clearCloudFileCache"));
}

const chooseCacheFolder = () =>
    attempt("The folder of the cache cannot be chosen now.", () => tell("changeCacheFolderPath"));

async function addSyncFolder() {
    const folder = await platform.pickFolder({ title: "Add a sync folder", confirm: "Sync this folder" });
    if (folder)
        await attempt("The folder could not be added.", () =>
            tell("showAddSyncFolderDlg", { params: { folderPath: folder } }),
        );
}

/** The main window takes the assistant's place from the next start; this window stays until then. */
const useMainWindow = () =>
    attempt("The main window could not be chosen.", async () => {
        if ((await tell("setSceneModel", { params: { sceneModel: 0 } })).callstatus !== "ok")
            throw new Error("refused");
        toast("Narvbox opens its main window from its next start.");
    });

const openDesktopSync = () =>
    attempt("The desktop sync cannot be opened now.", async () => {
        if ((await tell("showDesktopFileSyncDlg")).callstatus !== "ok") throw new Error("not opened");
    });

/** A line of the view that opens a window of its own. */
function openerRow({ label, detail, action, onClick }) {
    return html`
        <div class="setting-row">
            <div class="setting-text">
                <span>${label}</span>
                ${detail ? html`<span class="secondary">${detail}</span>` : nothing}
            </div>
            ${button({ label: action, onClick })}
        </div>`;
}

const uploadControlText = {
    force_upload: "Your organisation keeps every document in the cloud.",
    forbid_upload: "Your organisation does not let documents go to the cloud.",
};

function cacheSizeText() {
    if (values.cacheSizeFailed) return "The size could not be measured.";
    if (values.cacheSize === null) return "Measuring…";
    return formatSize(values.cacheSize);
}

function cacheSection() {
    return html`
        <section class="setting-group" aria-labelledby="cache-title">
            <h2 id="cache-title">Cache of cloud files</h2>
            <div class="setting-row">
                <div class="setting-text">
                    <span>Folder</span>
                    <span class="secondary truncate cache-path" title=${values.cachePath}>${values.cachePath || "Not known"}</span>
                </div>
                ${button({ label: "Change…", onClick: chooseCacheFolder })}
            </div>
            <div class="setting-row">
                <div class="setting-text">
                    <span>Size</span>
                    <span class="secondary cache-size">${cacheSizeText()}</span>
                    <span class="secondary">Clearing keeps edits that are not in the cloud yet, and backups.</span>
                </div>
                ${button({ label: values.clearing ? "Clearing…" : "Clear", onClick: clearCache, disabled: values.clearing || !values.cacheSize })}
            </div>
        </section>`;
}

export function settingsView({ onBack }) {
    const heading = html`
        <div class="toolbar settings-head">
            ${iconButton({ label: "Back to the tasks", icon: icons.arrowLeft, onClick: onBack })}
            <h1>Settings</h1>
        </div>`;
    if (values.failed)
        return html`${heading}${errorState({
            title: "The settings could not be read",
            text: "The cloud service did not answer. Try again in a moment.",
            onRetry: loadSettings,
        })}`;
    if (!values.loaded) return html`${heading}${loadingState("Reading the settings…")}`;
    return html`
        ${heading}
        <div class="settings">
            <section class="setting-group" aria-labelledby="sync-title">
                <h2 id="sync-title">${values.syncTitle || "Cloud sync"}</h2>
                ${switchRow({
                    id: "auto-sync",
                    label: "Keep the documents that I open in the cloud",
                    detail: uploadControlText[values.fileUploadControl],
                    value: values.autoSync,
                    onChange: setAutoSync,
                })}
                ${
                    values.addFolderOffered
                        ? html`<div class="setting-row">
                              <div class="setting-text"><span>Sync another folder of this computer</span></div>
                              ${button({ label: "Add…", icon: icons.folderAdd, onClick: addSyncFolder })}
                          </div>`
                        : nothing
                }
                ${openerRow({
                    label: "Desktop sync",
                    detail: "Keep the files on the desktop in the cloud as well",
                    action: "Open…",
                    onClick: openDesktopSync,
                })}
                ${openerRow({
                    label: "Cloud folders kept up to date",
                    detail: "Choose the cloud folders whose files this computer fetches as they change",
                    action: "Choose…",
                    onClick: () => tell("openAutoUpdateBox"),
                })}
            </section>
            ${cacheSection()}
            <section class="setting-group" aria-labelledby="start-title">
                <h2 id="start-title">Starting</h2>
                ${switchRow({ id: "auto-run", label: "Start Narvbox when I sign in", value: values.autoRun, onChange: setAutoRun })}
                ${switchRow({
                    id: "start-with-suite",
                    label: "Start together with the office suite",
                    value: values.startWithNarv,
                    onChange: setStartWithNarv,
                })}
            </section>
            <section class="setting-group" aria-labelledby="window-title">
                <h2 id="window-title">Window</h2>
                ${openerRow({
                    label: "The compact sync assistant",
                    detail: "Or the main window, with the home page, the transfers and the messages in tabs",
                    action: "Use the main window",
                    onClick: useMainWindow,
                })}
            </section>
            <section class="setting-group" aria-labelledby="notice-title">
                <h2 id="notice-title">Notices and questions</h2>
                ${switchRow({ id: "tray-flick", label: "Flash the tray icon for new messages", value: values.trayFlick, onChange: setTrayFlick })}
                ${
                    values.deleteReminderOffered
                        ? switchRow({
                              id: "delete-reminder",
                              label: "Ask before files are deleted on this computer",
                              value: values.deleteReminder,
                              onChange: setDeleteReminder,
                          })
                        : nothing
                }
                ${switchRow({
                    id: "folder-delete-reminder",
                    label: "Ask before many files leave a sync folder",
                    value: values.folderDeleteReminder,
                    onChange: setFolderDeleteReminder,
                })}
            </section>
        </div>`;
}

// Files that are fetched, stored or moved change the cache while the settings are open.
on("event.syncAssistSetting.cacheChanged", () => readCacheSize());
on("event.syncAssistSetting.cacheFileClear", () => {
    values.clearing = false;
    readCacheSize();
});
on("event.syncAssistSetting.cacheFolderPathChange", () => {
    readCachePath();
    readCacheSize();
});
on("event.syncAssistSetting.cloudFileSyncStatusChanged", ({ autoSync, fileUploadControl }) => {
    values.autoSync = Boolean(autoSync);
    values.fileUploadControl = fileUploadControl;
    redraw();
});
