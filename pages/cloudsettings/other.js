// How Narvbox starts, the radar's sources, message reminders, the file manager's menu, and the cache of cloud files.
import { call, on } from "common/bridge.js";
import { button, confirmAction, formatSize, html, nothing, redraw, toast } from "common/toolkit.js";
import * as icons from "skin:icons";
import { Answer, infoRow, other, section, toggleRow } from "./settings.js";

/** The flag rule of the program: true unless empty, "0" or "false". */
const isOn = (text) => Boolean(text) && text !== "0" && String(text).toLowerCase() !== "false";

const radarNames = ["QQ", "Wechat", "Download", "Desktop"];
const radarLabels = {
    QQ: "Files received in QQ",
    Wechat: "Files received in WeChat",
    Download: "Downloads",
    Desktop: "The desktop",
};
const menuNames = ["ShareDocument", "UploadToCloud", "FileTransferAssistant", "DesktopSync", "UploadSync", "SendBy"];
const menuLabels = {
    ShareDocument: "Share",
    UploadToCloud: "Upload to the cloud",
    FileTransferAssistant: "Send to the transfer assistant",
    DesktopSync: "Desktop sync",
    UploadSync: "Upload and sync",
    SendBy: "Send by",
};

const flag = (slot, key) => new Answer(async () => (await other.request(slot))[key]);
const autoRun = flag("getOfficeAssistantAutoRunStatus", "autoRun");
const startWithSuite = flag("getOfficeAssistantStartWithNarvStatus", "startWithNarv");
const messageFlick = flag("getMessageFlickStatus", "messageflick");
const shortcut = new Answer(async () => (await other.call("getOfficeAssistantShortcutExist")).exist);
const autoSaveRemind = new Answer(async () =>
    (await call("getAutoSaveRemindVisible")).visible ? (await call("getAutoSaveRemindState")).state : null,
);
/** { name: on } of the sources that are offered. */
const radar = new Answer(async () => {
    const offered = (await other.call("getFileRadarSettingsEnable", { itemNames: radarNames })).result;
    const names = radarNames.filter((name) => offered[name]);
    return (await other.call("getFileRadarItemEnable", { itemNames: names })).result;
});
const menu = new Answer(async () => (await other.request("getRightMenuItemVisible", { itemNames: menuNames })).result);

const cachePath = new Answer(async () => (await other.call("getCloudFileCachePath")).path);
const cacheSize = new Answer(async () => (await other.request("getCloudFileCacheSize")).size);
const uncleaned = new Answer(async () => (await other.request("getUncleanedFileCacheSize")).uncleanedFileCacheSize);
let clearing = false;

function loadCache() {
    return Promise.all([cachePath.load(), cacheSize.load(), uncleaned.load()]);
}

export function loadOtherModules() {
    on("event.cloudsettings.radarStatusChanged", ({ itemName, enable }) => {
        if (radar.value && itemName in radar.value) radar.set({ ...radar.value, [itemName]: enable });
    });
    on("event.cloudsettings.messageFlickChanged", ({ result }) => messageFlick.set(isOn(result.messageflick)));
    on("event.cloudsettings.rightMenuChanged", () => menu.load());
    // Files that are fetched, stored or moved change the cache while the page is open.
    on("event.cloudsettings.cacheChanged", () => loadCache());
    on("event.cloudsettings.cacheFileClear", async () => {
        // The button is itself again once the sizes are drawn anew.
        const asked = clearing;
        clearing = false;
        await loadCache();
        if (!asked) return;
        const left = Number(uncleaned.value) || 0;
        toast(
            left > 0
                ? `The cache is cleared. ${formatSize(left)} stay: edits not yet in the cloud, and backups of conflicts.`
                : "The cache is cleared.",
            "success",
        );
    });
    return Promise.all(
        [autoRun, startWithSuite, messageFlick, shortcut, autoSaveRemind, radar, menu]
            .map((a) => a.load())
            .concat(loadCache()),
    );
}

function changeFlag(answer, slot, key) {
    return (on) => {
        answer.set(on);
        other.call(slot, { [key]: on });
    };
}

async function addShortcut() {
    await other.call("addOfficeAssistantShortcut").then(
        () => toast("Narvbox is on the desktop.", "success"),
        () => toast("The shortcut could not be made.", "danger"),
    );
    shortcut.load();
}

function startModule() {
    return section({
        module: "startUp",
        title: "Start-up",
        rows: [
            toggleRow({
                id: "auto-run",
                label: "Start Narvbox when I log in",
                value: autoRun.value,
                onChange: changeFlag(autoRun, "setOfficeAssistantAutoRunStatus", "autoRun"),
            }),
            toggleRow({
                id: "start-with-suite",
                label: "Start Narvbox with the office suite",
                value: startWithSuite.value,
                onChange: changeFlag(startWithSuite, "setOfficeAssistantStartWithNarvStatus", "startWithNarv"),
            }),
            shortcut.value === undefined
                ? null
                : infoRow({
                      id: "shortcut",
                      label: "Desktop shortcut",
                      detail: shortcut.value
                          ? "Narvbox has a shortcut on the desktop."
                          : "Start Narvbox from an icon on the desktop.",
                      actions: shortcut.value
                          ? nothing
                          : button({
                                id: "add-shortcut",
                                label: "Add to desktop",
                                icon: icons.add,
                                onClick: addShortcut,
                            }),
                  }),
        ],
    });
}

function radarModule() {
    const sources = radar.value ?? {};
    const rows = Object.keys(sources).map((name) =>
        toggleRow({
            id: `radar-${name.toLowerCase()}`,
            label: radarLabels[name] ?? name,
            value: sources[name],
            onChange: (on) => {
                radar.set({ ...sources, [name]: on });
                other.call("setFileRadarItemEnable", { itemName: name, enable: on });
            },
        }),
    );
    return section({
        module: "fileRadar",
        title: "File radar",
        note: "The radar lists new files from these places.",
        rows,
    });
}

function messagesModule() {
    return section({
        module: "messages",
        title: "Messages",
        rows: [
            toggleRow({
                id: "message-flick",
                label: "Flash the tray icon for new messages",
                value: messageFlick.value,
                onChange: changeFlag(messageFlick, "setMessageFlickStatus", "messageflick"),
            }),
            autoSaveRemind.value === null || autoSaveRemind.value === undefined
                ? null
                : toggleRow({
                      id: "auto-save-remind",
                      label: "Remind me to save documents to the cloud",
                      value: autoSaveRemind.value,
                      onChange: (state) => {
                          autoSaveRemind.set(state);
                          call("setAutoSaveRemindState", { state });
                      },
                  }),
        ],
    });
}

function menuModule() {
    const items = menu.value ?? {};
    const rows = menuNames
        .filter((name) => items[name])
        .map((name) =>
            toggleRow({
                id: `menu-${name}`,
                label: menuLabels[name],
                value: items[name].visible,
                onChange: (visible) => {
                    menu.set({ ...items, [name]: { ...items[name], visible } });
                    other.call("setRightMenuItemVisible", { itemName: name, visible }).catch(() => menu.load());
                },
            }),
        );
    return section({
        module: "rightMenu",
        title: "File manager menu",
        note: "Your choice is kept, but this desktop's file manager shows no menu items of Narvbox.",
        rows,
    });
}

async function clearCache() {
    const confirmed = await confirmAction({
        title: "Clear the cache?",
        text: "Files that are in the cloud are removed from this computer and downloaded again when you open them. Edits that are not in the cloud yet, and backups, stay.",
        confirmLabel: "Clear",
        danger: true,
    });
    if (!confirmed) return;
    clearing = true;
    redraw();
    other.call("clearCloudFileCache").catch(() => {
        clearing = false;
        toast("The cache could not be cleared.", "danger");
    });
}

function cacheModule() {
    const size = cacheSize.failed
        ? "The size could not be read."
        : cacheSize.value === undefined
          ? "Counting…"
          : formatSize(cacheSize.value);
    const left = Number(uncleaned.value) || 0;
    const detail =
        left > 0
            ? `${size}, of which ${formatSize(left)} are edits not yet in the cloud and backups, which clearing keeps`
            : size;
    return section({
        module: "cloudFileCache",
        title: "Cache",
        rows: [
            infoRow({
                id: "cache-path",
                label: "Location",
                detail: cachePath.value || (cachePath.failed ? "Sign in to see where the cache is." : "…"),
                actions: cachePath.value
                    ? button({
                          id: "move-cache",
                          label: "Move…",
                          icon: icons.move,
                          onClick: () =>
                              other
                                  .call("changeCacheFolderPath")
                                  .catch(() => toast("Sign in to move the cache.", "danger")),
                      })
                    : nothing,
            }),
            infoRow({
                id: "cache-size",
                label: "Size",
                detail,
                actions: button({
                    id: "clear-cache",
                    label: clearing ? "Clearing…" : "Clear cache",
                    icon: icons.remove,
                    disabled: clearing || !cacheSize.value,
                    onClick: clearCache,
                }),
            }),
        ],
    });
}

export function otherModules() {
    return html`${startModule()}${radarModule()}${messagesModule()}${menuModule()}${cacheModule()}`;
}
