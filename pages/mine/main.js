// The home page: who is signed in, this computer and the cloud drive, sync folders and devices at a glance.
import { call, on, platform, request } from "common/bridge.js";
import {
    Remote,
    avatar,
    button,
    createState,
    emptyState,
    formatCount,
    html,
    mount,
    nothing,
    progressBar,
    status,
} from "common/toolkit.js";
import * as illustrations from "common/illustrations.js";
import { copyPath, unopenedText } from "common/unopened.js";
import * as icons from "skin:icons";
import { stateOf } from "../syncfolder/folders.js";
import "./mine.css";

const deviceEvent = "getDeviceListListener";

const state = createState({
    devices: null,
    devicesFailed: false,
    driveUnopened: false,
    /** The desktop organiser's fetch: null, or {progress} while it goes on, or {failed: true}. */
    organiser: null,
});

const user = new Remote(() => platform.user());
const guide = new Remote(() => call("getUserGuideInfo"));
const counts = new Remote(async () => {
    const answer = await call("getSyncFolderCount");
    if (answer.callstatus === false) throw new Error("The sync folders could not be counted.");
    return answer;
});
const folders = new Remote(async () => {
    const { result } = await call("getSyncFolderStatus");
    if (!result?.callstatus) throw new Error("The sync folders could not be read.");
    return result.data;
}, []);

const notesOffered = new Remote(async () => (await call("isNoteEntryVisible")).result === true, false);
const organiserOffered = new Remote(async () => (await call("isDesktopEntryVisible")).result === true, false);
const deskSyncOffered = new Remote(
    async () => (await call("showDeskSync")).result?.data?.showdeskentry === true,
    false,
);
const deskSync = new Remote(async () => {
    const { result } = await call("getDeskSyncStatus");
    if (!result?.callstatus) throw new Error("Desktop sync could not be asked.");
    return result.data.deskstatus === true;
});

const signedIn = () => user.value?.signedIn === true;

function askForDevices() {
    state.devicesFailed = false;
    return call("getDeviceListInfo", { callbackName: deviceEvent }).catch(() => (state.devicesFailed = true));
}

on(deviceEvent, (answer) => {
    state.devices = answer.callstatus ? answer.mobileDeviceArray : null;
    state.devicesFailed = !answer.callstatus;
});

// The reading of the account that has not been answered yet. Its round was sent after any change of sign-in that the
// page hears of meanwhile, so its answers tell the state that the change left.
let accountOnItsWay = null;

/** All that the page shows, asked for at once in one round. Resolves when every answer is there. */
function refreshAccount() {
    const account = user.refresh();
    accountOnItsWay = account;
    account.finally(() => {
        if (accountOnItsWay === account) accountOnItsWay = null;
    });
    // What a person who is signed in sees is asked along with whether one is; for nobody, the answers stay unseen.
    return Promise.allSettled([
        account,
        guide.refresh(),
        counts.refresh(),
        folders.refresh(),
        notesOffered.refresh(),
        organiserOffered.refresh(),
        deskSyncOffered.refresh(),
        deskSync.refresh(),
        askForDevices(),
    ]);
}

on("loginStatusListener", () => {
    // Raised before the page loaded, it arrives ahead of the answers of the page's first round.
    if (accountOnItsWay) return;
    state.devices = null;
    counts.load();
    folders.load();
    refreshAccount();
});
on("mainWinShowListener", () => refreshAccount());
on("desktopSyncListener", () => deskSync.refreshSoon());
on("folderSyncListener", () => {
    counts.refreshSoon();
    folders.refreshSoon();
});

const signIn = () => call("openCloudDisk");

let driveOpenings = 0;

/**
 * Opens the cloud drive's folder; where no file manager can, the tile says so and offers the path to copy. The tile
 * tells of the last press: the answer to an earlier one that comes after it says nothing of what the person sees now.
 */
async function openDrive() {
    const opening = ++driveOpenings;
    const answer = await call("openCloudDisk").catch(() => ({ opened: false }));
    if (opening === driveOpenings) state.driveUnopened = answer?.opened === false;
}

const copyDrivePath = () => copyPath(user.value.localRoot);
// With no sync folder yet, this lets the person add one instead.
const openSyncFolders = () => call("showSyncFolderDlg");

// ---- The parts of the page

function head() {
    const { userName, isCompanyAccount } = user.value;
    return html`
        <header class="home-head">
            ${avatar(userName || "?")}
            <div class="who">
                <h1 class="truncate" title=${userName}>${userName}</h1>
                <p class="secondary">${isCompanyAccount ? "Company account" : "Personal account"} · Signed in</p>
            </div>
        </header>`;
}

/** Shown until the person has sync folders, on the first day of the account. */
function firstSteps() {
    const steps = [
        ["Open your cloud drive", "Its folder on this computer is where your cloud documents are kept."],
        [
            "Save a document to the cloud",
            "In your office app, save to “My Cloud Documents”, and it is kept safe in the cloud.",
        ],
        ["Sync a folder", "Add a sync folder, and each change to its files is kept in the cloud as a new version."],
    ];
    return html`
        <section class="first-steps card" aria-labelledby="first-steps-title">
            ${illustrations.upload}
            <div>
                <h2 id="first-steps-title">Get your first files in</h2>
                <ol>
                    ${steps.map(([title, text]) => html`<li><strong>${title}</strong><span>${text}</span></li>`)}
                </ol>
            </div>
        </section>`;
}

function tile({ id, icon, title, body, actions = [] }) {
    return html`
        <section class="tile card" id=${id} aria-labelledby="${id}-title">
            <div class="tile-head"><span class="tile-icon">${icon}</span><h2 id="${id}-title">${title}</h2></div>
            <div class="tile-body">${body}</div>
            ${actions.length ? html`<div class="tile-actions">${actions.map(button)}</div>` : nothing}
        </section>`;
}

/** A path that wraps after its slashes, and inside a name only when the name alone is wider than the line. */
const wrappingPath = (path) => path.split("/").map((part, index) => (index ? html`/<wbr />${part}` : part));

function driveTile() {
    const root = user.value.localRoot;
    return tile({
        id: "drive",
        icon: icons.cloud,
        title: "Cloud drive",
        body: html`
            <p class="secondary">Your cloud documents, kept on this computer in</p>
            <p class="path selectable" title=${root}>
                ${root ? wrappingPath(root) : "a folder that is made when you first open it"}
            </p>
            ${
                state.driveUnopened
                    ? html`<p class="note" role="alert">${icons.warning}<span>${unopenedText()}</span></p>`
                    : nothing
            }`,
        actions: [
            { id: "open-drive", label: "Open folder", icon: icons.folderOpen, kind: "primary", onClick: openDrive },
            state.driveUnopened &&
                root && { id: "copy-drive-path", label: "Copy path", icon: icons.copy, onClick: copyDrivePath },
        ].filter(Boolean),
    });
}

const mostFoldersShown = 3;

/** A folder's row: its name as the service gives it, and its state in the words of the sync folders' list. */
function folderRow(folder) {
    const localPath = String(folder.localPath ?? "");
    const name = String(folder.fileName || localPath.split("/").pop() || localPath);
    const { text, tone, reason } = stateOf({
        status: Number(folder.syncStatus ?? 0),
        failedCount: Number(folder.failedCount ?? 0),
        error: String(folder.errorMessage ?? ""),
    });
    return html`
        <li>
            <span class="truncate" title=${localPath || name}>${name}</span>
            ${status(text, tone, undefined, reason ? `${text}: ${reason}` : text)}
        </li>`;
}

function syncBody() {
    const retry = {
        id: "retry-sync",
        label: "Try again",
        icon: icons.refresh,
        onClick: () => (counts.load(), folders.load()),
    };
    if (counts.error || folders.error)
        return [html`<p class="secondary">The sync folders could not be read just now.</p>`, [retry]];
    if (!counts.loaded) return [status("Checking…", "muted"), []];
    const {
        localSyncFolderCount: local,
        cloudSyncFolderCount: cloud,
        localSyncFolderDeletedCount: gone,
    } = counts.value;
    if (local + cloud === 0)
        return [
            html`<p class="secondary">No sync folders yet. A folder that you sync stays the same on this computer and in the cloud, and shows its progress here.</p>`,
            [{ id: "add-sync-folder", label: "Add a sync folder", icon: icons.folderAdd, onClick: openSyncFolders }],
        ];
    const more = folders.value.length - mostFoldersShown;
    const rows = folders.value.slice(0, mostFoldersShown).map(folderRow);
    // Every folder synced from here is in the cloud too; the second figure counts those synced only elsewhere.
    return [
        html`
            <p class="figures">
                <span><strong class="numeric">${local}</strong> synced from this computer</span>
                ${cloud > 0 ? html`<span><strong class="numeric">${cloud}</strong> only in the cloud</span>` : nothing}
            </p>
            ${rows.length ? html`<ul class="folders">${rows}</ul>` : nothing}
            ${more > 0 ? html`<p class="secondary">and ${formatCount(more, "more folder")}</p>` : nothing}
            ${
                gone > 0
                    ? html`<p class="note">${icons.warning}<span>${formatCount(gone, "folder")} deleted on this computer; the cloud copy is kept.</span></p>`
                    : nothing
            }`,
        [{ id: "open-sync-folders", label: "Open sync folders", icon: icons.folderOpen, onClick: openSyncFolders }],
    ];
}

function syncTile() {
    const [body, actions] = syncBody();
    return tile({ id: "sync", icon: icons.sync, title: "Sync folders", body, actions });
}

function devicesBody() {
    const thisComputer = html`<li>${icons.device}<span class="truncate">This computer</span>${status("Signed in", "success")}</li>`;
    if (state.devicesFailed)
        return [
            html`<ul class="devices">${thisComputer}</ul><p class="secondary">The devices signed in to this account could not be listed.</p>`,
            [{ id: "retry-devices", label: "Try again", icon: icons.refresh, onClick: askForDevices }],
        ];
    const phones = (state.devices ?? []).map(
        (name) =>
            html`<li>${icons.phone}<span class="truncate" title=${name || "Phone"}>${name || "Phone"}</span></li>`,
    );
    const hint =
        state.devices && phones.length === 0
            ? html`<p class="secondary">This installation keeps your cloud on this computer, so no other device can join it.</p>`
            : nothing;
    return [html`<ul class="devices">${thisComputer}${phones}</ul>${hint}`, []];
}

function devicesTile() {
    const [body, actions] = devicesBody();
    return tile({ id: "devices", icon: icons.device, title: "Devices", body, actions });
}

function notesTile() {
    return tile({
        id: "notes",
        icon: icons.notes,
        title: "Notes",
        body: html`<p class="secondary">Jot something down here and find it again whenever you open Narvbox.</p>`,
        actions: [{ id: "open-notes", label: "Open notes", icon: icons.open, onClick: () => call("showNoteDlg") }],
    });
}

function radarTile() {
    return tile({
        id: "radar",
        icon: icons.radar,
        title: "File radar",
        body: html`<p class="secondary">The documents and pictures that arrive on this computer, newest first.</p>`,
        actions: [
            {
                id: "open-radar",
                label: "Open the radar",
                icon: icons.open,
                onClick: () => call("showFileRadarDlg", { page: "download" }),
            },
        ],
    });
}

function deskSyncBody() {
    if (deskSync.error)
        return html`<p class="secondary">Whether your desktop is kept in the cloud could not be read.</p>`;
    if (!deskSync.loaded) return status("Checking…", "muted");
    return deskSync.value
        ? html`<p class="secondary">Your desktop's files are kept in the cloud, where your cloud documents are.</p>`
        : html`<p class="secondary">Keep the files on your desktop in the cloud too, beside your cloud documents.</p>`;
}

function deskSyncTile() {
    return tile({
        id: "desktop-sync",
        icon: icons.desktop,
        title: "Desktop sync",
        body: deskSyncBody(),
        actions: [
            {
                id: "open-desktop-sync",
                label: "Open desktop sync",
                icon: icons.open,
                onClick: () => call("showDeskSyncDlg", { isGuide: false }),
            },
        ],
    });
}

function sharesTile() {
    return tile({
        id: "shares",
        icon: icons.share,
        title: "Sharing",
        body: html`<p class="secondary">
            Keep files in shared folders, see what you share, copy a link again or stop sharing.
        </p>`,
        actions: [
            {
                id: "open-shared-folders",
                label: "Folders",
                icon: icons.folderOpen,
                onClick: () => call("openShareFolder"),
            },
            { id: "open-shares", label: "My shares", icon: icons.open, onClick: () => call("showFileShareDlg") },
        ],
    });
}

function startOrganiser() {
    state.organiser = { progress: null };
    call("startDesktopPlugin", { source: "homepage" });
}

on("desktopPluginLoadProgress", ({ progress }) => {
    if (state.organiser) state.organiser = { progress };
});
on("desktopPluginLoadFinished", ({ result }) => {
    state.organiser = result ? null : { failed: true };
});

function organiserTile() {
    const fetching = state.organiser && !state.organiser.failed;
    const body = fetching
        ? html`<p class="secondary">Getting the desktop organiser ready…</p>
              ${progressBar({ label: "Getting the desktop organiser", value: state.organiser.progress })}`
        : state.organiser?.failed
          ? html`<p class="secondary">The desktop organiser could not be fetched. Check the network and try again.</p>`
          : html`<p class="secondary">Keep the files on your desktop in tidy boxes.</p>`;
    return tile({
        id: "organiser",
        icon: icons.device,
        title: "Desktop organiser",
        body,
        actions: [
            {
                id: "start-organiser",
                label: state.organiser?.failed ? "Try again" : "Start",
                icon: icons.open,
                disabled: fetching,
                onClick: startOrganiser,
            },
        ],
    });
}

function isFirstStart() {
    const days = guide.value?.regDays ?? 1;
    const none = counts.loaded && counts.value.localSyncFolderCount + counts.value.cloudSyncFolderCount === 0;
    return days <= 0 && none;
}

function signedInPage() {
    return html`
        ${head()}
        <div class="page-content home-content">
            ${isFirstStart() ? firstSteps() : nothing}
            <div class="tiles">
                ${driveTile()}${syncTile()}${devicesTile()}${sharesTile()}${radarTile()}${deskSyncOffered.value ? deskSyncTile() : nothing}${notesOffered.value ? notesTile() : nothing}${organiserOffered.value ? organiserTile() : nothing}
            </div>
        </div>`;
}

function signedOutPage() {
    return emptyState({
        illustration: illustrations.signIn,
        title: "Sign in to your cloud",
        text: "Your documents, sync folders and devices appear here once you are signed in.",
        actions: [{ id: "sign-in", label: "Sign in", icon: icons.person, onClick: signIn }],
    });
}

function unreadablePage() {
    return emptyState({
        illustration: illustrations.error,
        title: "Your account could not be read",
        text: "The cloud service did not answer. Make sure it runs, then try again.",
        actions: [
            { id: "retry", label: "Try again", icon: icons.refresh, onClick: () => user.load().then(refreshAccount) },
        ],
    });
}

function view() {
    if (user.error) return unreadablePage();
    if (!user.loaded) return nothing;
    return signedIn() ? signedInPage() : signedOutPage();
}

mount(view);
// The page shows once it can show all of it, so that what comes into sight first stays; a service that is slow to
// answer keeps it waiting a moment past the account at most.
const mostWaitedPastTheAccount = 1000;
const firstRound = refreshAccount();
const waitedEnough = accountOnItsWay.then(
    () => new Promise((resolve) => setTimeout(resolve, mostWaitedPastTheAccount)),
);
Promise.race([firstRound, waitedEnough]).then(() => call("notifyRenderFinshed"));
