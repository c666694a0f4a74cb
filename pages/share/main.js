// What the person shares: each shared file or folder with its link, and the commands to open it, find it in the
// cloud drive, copy its link or stop sharing it.
import { call, on, request } from "common/bridge.js";
import * as illustrations from "common/illustrations.js";
import { moveFocus } from "common/keys.js";
import {
    List,
    Remote,
    confirmAction,
    emptyState,
    errorState,
    fileLabel,
    formatCount,
    formatTime,
    html,
    iconButton,
    loadingState,
    mount,
    nothing,
    redraw,
    separator,
    spacer,
    toast,
} from "common/toolkit.js";
import * as icons from "skin:icons";
import { kindOf, kinds, typeName } from "./kinds.js";
import "./share.css";

const shares = new Remote(async () => (await call("getFileShareList")).shares ?? [], []);
let currentKind = "all";

const isSignedOut = () => shares.error?.answer?.errormsg === "no login";
const ids = ({ fileId, groupId }) => ({ fileId, groupId });

function open(share) {
    const opening = share.isFolder
        ? call("openFilePosition", ids(share))
        : call("openFile", { ...ids(share), fileName: share.fileName });
    opening.catch(() => toast(`“${share.fileName}” could not be opened.`, "danger"));
}

function locate(share) {
    call("openFilePosition", ids(share)).catch(() =>
        toast(`“${share.fileName}” could not be shown in the cloud drive.`, "danger"),
    );
}

function copyLink(share) {
    navigator.clipboard.writeText(share.url).then(
        () => toast(`The link to “${share.fileName}” is copied.`),
        () => toast("The link could not be copied.", "danger"),
    );
}

async function stopSharing(share) {
    const confirmed = await confirmAction({
        title: `Stop sharing “${share.fileName}”?`,
        text: "Its link stops working for everyone who has it. The item itself stays in your cloud documents.",
        confirmLabel: "Stop sharing",
        danger: true,
    });
    if (!confirmed) return;
    try {
        await request("cancelShareFile", ids(share));
        toast(`“${share.fileName}” is no longer shared.`);
    } catch {
        toast(`“${share.fileName}” is still shared: the cloud service did not stop it. Try again.`, "danger");
    }
    shares.refresh();
}

const commands = (share) => ({
    open: { label: "Open", icon: icons.open, onClick: () => open(share) },
    locate: { label: "Show in cloud drive", icon: icons.folderOpen, onClick: () => locate(share) },
    copy: { label: "Copy link", icon: icons.link, disabled: !share.url, onClick: () => copyLink(share) },
    stop: { label: "Stop sharing", icon: icons.stop, kind: "danger", onClick: () => stopSharing(share) },
});

// A shared folder is shared for as long as it is there: it stops in the shared folders, by its removal. Its link is
// shared apart from it, and stops here.
const stopCommands = (share) => (share.isSharedFolder ? [] : [separator, commands(share).stop]);

const list = new List({
    label: "Shares",
    rowHeight: 56,
    key: (share) => `${share.groupId}/${share.fileId}`,
    sort: { column: "shared", descending: true },
    columns: [
        {
            id: "name",
            title: "Name",
            cell: (share) =>
                fileLabel({
                    name: share.fileName,
                    isFolder: share.isFolder,
                    detail: share.isSharedFolder ? "Shared folder" : share.location || "My documents",
                }),
            sortBy: (share) => share.fileName.toLowerCase(),
        },
        { id: "type", title: "Type", width: 96, cell: typeName, sortBy: typeName },
        {
            id: "shared",
            title: "Shared",
            width: 112,
            cell: (share) => formatTime(share.sharedTime),
            sortBy: (share) => share.sharedTime,
        },
    ],
    onOpen: open,
    actions: (share) => [commands(share).copy, ...(share.isSharedFolder ? [] : [commands(share).stop])],
    menu: ([share]) => {
        if (!share) return [];
        const { open, locate, copy } = commands(share);
        return [open, locate, copy, ...stopCommands(share)];
    },
});

function selectKind(kind) {
    currentKind = kind;
    list.clearSelection();
    redraw();
}

function kindList() {
    const count = (kind) => shares.value.filter((share) => kind === "all" || kindOf(share) === kind).length;
    return html`
        <nav class="kinds" aria-label="Kinds" @keydown=${(event) => moveFocus(event, "ArrowUp", "ArrowDown")}>
            ${kinds.map(
                ({ id, label }) => html`
                    <button type="button" data-kind=${id} aria-current=${id === currentKind}
                            @click=${() => selectKind(id)}>
                        <span>${label}</span>
                        ${shares.loaded ? html`<span class="count numeric">${count(id)}</span>` : nothing}
                    </button>`,
            )}
        </nav>`;
}

function placeholder() {
    if (isSignedOut())
        return emptyState({
            illustration: illustrations.signIn,
            title: "You are signed out",
            text: "What you share belongs to your account. Sign in to the cloud service, then choose Refresh.",
        });
    if (shares.error)
        return errorState({
            title: "Your shares could not be listed",
            text: "The cloud service did not answer. Try again in a moment.",
            onRetry: () => shares.load(),
        });
    if (!shares.loaded) return loadingState("Listing what you share…");
    if (currentKind !== "all" && shares.value.length > 0) {
        const { label } = kinds.find(({ id }) => id === currentKind);
        return emptyState({
            illustration: illustrations.share,
            title: `No ${label.toLowerCase()} shared`,
            text: "Everything else that you share is under All shares.",
            actions: [{ id: "show-all", label: "Show all shares", onClick: () => selectKind("all") }],
        });
    }
    return emptyState({
        illustration: illustrations.share,
        title: "Nothing shared yet",
        text: "Choose “Share” on the menu of a file or folder in your shared folders, and it is listed here with its link.",
    });
}

function summary() {
    const count = shares.value.length;
    return count > 0 ? `You share ${formatCount(count, "item")}` : "Files and folders that you share, with their links";
}

function page() {
    const shown = shares.value.filter((share) => currentKind === "all" || kindOf(share) === currentKind);
    return html`
        <header class="page-header toolbar">
            <div>
                <h1>Shared by me</h1>
                <p class="secondary">${summary()}</p>
            </div>
            ${spacer}
            ${iconButton({ id: "refresh", label: "Refresh", icon: icons.refresh, onClick: () => shares.refresh() })}
        </header>
        <div class="share-page">
            ${kindList()}
            <section class="shares" aria-label="Shares">${list.view(shown, placeholder())}</section>
        </div>`;
}

// The dialog shows again: what is shared may have changed meanwhile.
on("KShare.Event.RefreshOnShow", () => shares.refresh());

mount(page);
shares.load();
