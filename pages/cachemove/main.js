// The move of the cache: the person decides about a move that the service has waiting, follows its course, and hears
// when the files are in their new place.
import * as illustrations from "common/illustrations.js";
import {
    banner,
    button,
    createState,
    formatSize,
    html,
    mount,
    nothing,
    progressBar,
    titleBar,
} from "common/toolkit.js";
import { nativeObject, on, platform } from "common/bridge.js";
import * as icons from "skin:icons";
import "./cachemove.css";

const { call, request } = nativeObject("clientAPI");

/** As "moveState" tells it. */
const MOVING = 0;
const DONE = 1;
const FAILED = 2;

const state = createState({
    migrateFinished: false,
    moveState: -1,
    copiedBytes: 0,
    totalBytes: 0,
    failure: "",
    hasExplanation: false,
    problem: "",
});

const migrate = {
    start: () => request("cachemigrate.startUpdate"),
    later: () => request("cachemigrate.processLater"),
    skip: () => request("cachemigrate.skip"),
    close: () => request("cachemigrate.close"),
    finish: () => request("cachemigrate.finish"),
    hide: () => call("cachemigrate.cancelUpdate"),
    details: () => call("cachemigrate.checkDetails"),
    solution: () => call("cachemigrate.checkSolution"),
    openFolder: async () => {
        try {
            await call("cachemigrate.navigateToDownloadedPath");
        } catch {
            state.problem = "Sign in to open the folder of your cloud files.";
        }
    },
};

const moving = () => !state.migrateFinished && state.moveState === MOVING;

function explanation(onClick) {
    return state.hasExplanation
        ? html`<button type="button" class="link" id="details" @click=${onClick}>What does this change?</button>`
        : nothing;
}

function askView() {
    const failed = state.moveState === FAILED;
    return html`
        <main class="migrate">
            ${illustrations.sync}
            <h2>${failed ? "The cache could not be moved" : "Move your cloud files to their new place"}</h2>
            <p class="secondary">
                Documents you opened, edits not uploaded yet and the backups of conflicts are copied and checked first.
                Only then does the old folder go, so nothing is lost if the move stops.
            </p>
            ${failed ? banner({ tone: "danger", text: `Everything stays where it was, whole. ${state.failure}` }) : nothing}
            ${explanation(migrate.details)}
        </main>
        <footer class="page-footer">
            ${button({ id: "skip", label: "Skip", kind: "quiet", onClick: migrate.skip })}
            <span class="spacer"></span>
            ${button({ id: "later", label: "Later", onClick: migrate.later })}
            ${button({ id: "start", label: failed ? "Try again" : "Start", kind: "primary", onClick: migrate.start })}
        </footer>`;
}

function progressView() {
    const share = state.totalBytes > 0 ? state.copiedBytes / state.totalBytes : null;
    const told =
        state.totalBytes > 0
            ? `${formatSize(state.copiedBytes)} of ${formatSize(state.totalBytes)} copied`
            : "Finding the files to move…";
    return html`
        <main class="migrate" aria-busy="true">
            ${illustrations.sync}
            <h2>Moving your cloud files…</h2>
            ${progressBar({ label: "Moving the cache", value: share })}
            <p class="secondary" role="status">${told}</p>
            <p class="secondary">You can close this window: the move goes on, and your files stay whole.</p>
        </main>
        <footer class="page-footer">
            <span class="spacer"></span>
            ${button({ id: "hide", label: "Close", onClick: migrate.hide })}
        </footer>`;
}

function completionView() {
    return html`
        <main class="migrate">
            ${illustrations.done}
            <h2>Your cloud files are in their new place</h2>
            <p class="secondary">Everything was copied and checked, and the old folder is gone.</p>
            ${state.problem ? banner({ tone: "danger", text: state.problem }) : nothing}
            ${explanation(migrate.solution)}
        </main>
        <footer class="page-footer">
            <span class="spacer"></span>
            ${button({ id: "open-folder", label: "Open the folder", icon: icons.folderOpen, onClick: migrate.openFolder })}
            ${button({ id: "finish", label: "Done", kind: "primary", onClick: migrate.finish })}
        </footer>`;
}

const finished = () => state.migrateFinished || state.moveState === DONE;

function view() {
    const content = finished() ? completionView() : moving() ? progressView() : askView();
    const onClose = finished() ? migrate.finish : moving() ? migrate.hide : migrate.close;
    return html`
        ${titleBar({ title: "Cloud drive", icon: icons.cloud, onDrag: platform.dragWindow, onClose })}
        ${content}`;
}

function take(news) {
    Object.assign(state, news);
}

on("event.cachemigrate.statechanged", take);
// Escape means "later" without telling anybody: the question comes again.
addEventListener("keydown", (event) => {
    if (event.key === "Escape" && !event.defaultPrevented) migrate.hide();
});

mount(view);
request("cachemigrate.getMigrateState")
    .then(take)
    .finally(() => call("cachemigrate.pageReady"));
