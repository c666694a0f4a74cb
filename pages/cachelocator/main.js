// The cache locator: where the cloud drive keeps its files on this computer, and what the person does about it.
import { banner, button, createState, html, mount, nothing, spinner, titleBar } from "common/toolkit.js";
import { nativeObject, on, platform } from "common/bridge.js";
import * as icons from "skin:icons";
import "./cachelocator.css";

const locator = nativeObject("clientAPI");

/** As the switch's "currentState" tells it. */
const MOVING = 1;
const DONE = 2;
const FAILED = 3;

const state = createState({
    syncPath: "",
    /** The switch's last state: {currentState, reason}, or null before one. */
    move: null,
    problem: "",
});

const moving = () => state.move?.currentState === MOVING;

async function switchCachePath() {
    state.problem = "";
    try {
        await locator.call("cachelocator.switchCachePath");
    } catch (error) {
        state.problem =
            error.answer?.errormsg === "user not login"
                ? "Sign in first: the cache belongs to the account that is signed in."
                : "The choice of a new place could not be opened. Try again.";
    }
}

const actions = {
    switchCachePath,
    addLocalSyncFolder: () => locator.call("cachelocator.addLocalSyncFolder"),
    browseNarvDisk: () => locator.call("cachelocator.browseNarvDisk"),
    setLater: () => locator.call("cachelocator.setLater"),
    cancel: () => locator.call("cachelocator.cancel"),
};

function moveNotice() {
    const move = state.move;
    if (!move) return nothing;
    if (move.currentState === MOVING)
        return html`<div class="move-status" role="status">${spinner}<p>Moving the cache to its new place. Keep this window open until it is done.</p></div>`;
    if (move.currentState === DONE)
        return banner({ tone: "success", text: "The cache is in its new place, whole. The old folder is gone." });
    if (move.currentState === FAILED)
        return banner({
            tone: "danger",
            text: `The cache stays where it was, whole. ${move.reason || "The move did not succeed."}`,
        });
    return nothing;
}

function choice({ id, icon, title, text, onClick, disabled }) {
    return html`
        <button type="button" id=${id} class="choice" ?disabled=${disabled} @click=${onClick}>
            ${icon}
            <span class="choice-text"><strong>${title}</strong><span>${text}</span></span>
            ${icons.chevronRight}
        </button>`;
}

function view() {
    const busy = moving();
    return html`
        ${titleBar({ title: "Cloud drive", icon: icons.cloud, onDrag: platform.dragWindow, onClose: busy ? null : actions.cancel })}
        <main class="locator">
            <h2>Where should your cloud files be kept?</h2>
            <p class="secondary">
                The cloud drive keeps the documents you open, your edits that are not uploaded yet and the backups of
                conflicts in a folder on this computer.
            </p>
            <p class="place">${icons.folder}<span class="truncate" title=${state.syncPath}>${state.syncPath || "No folder yet: sign in to see it."}</span></p>
            ${moveNotice()}
            ${state.problem ? banner({ tone: "danger", text: state.problem }) : nothing}
            <div class="choices">
                ${choice({ id: "switch", icon: icons.move, title: "Move the cache elsewhere", text: "Choose a new or empty folder, on another disk if you like.", onClick: actions.switchCachePath, disabled: busy })}
                ${choice({ id: "add-sync", icon: icons.folderSynced, title: "Sync a folder of this computer", text: "Keep a local folder and its cloud copy the same.", onClick: actions.addLocalSyncFolder, disabled: busy })}
                ${choice({ id: "open-disk", icon: icons.folderOpen, title: "Open the cloud drive", text: "See your cloud files as they are now.", onClick: actions.browseNarvDisk, disabled: busy })}
            </div>
        </main>
        <footer class="page-footer">
            <span class="spacer"></span>
            ${button({ id: "later", label: "Later", onClick: actions.setLater, disabled: busy })}
        </footer>`;
}

on("event.cachelocator.statechanged", (move) => {
    state.move = move;
    if (move.currentState === DONE) load();
});
addEventListener("keydown", (event) => {
    if (event.key === "Escape" && !event.defaultPrevented && !moving()) actions.cancel();
});

async function load() {
    state.syncPath = (await locator.call("cachelocator.getCurrentSyncPath")).syncPath ?? "";
}

mount(view);
load().finally(() => locator.call("cachelocator.pageReady"));
