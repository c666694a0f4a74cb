// What a page or a list shows in place of content.
import { html, nothing } from "lit-html";
import * as icons from "skin:icons";
import { button } from "./controls.js";
import * as illustrations from "./illustrations.js";
import { spinner } from "./indicators.js";

/** It fades in after a moment, so that a quick answer causes no flicker. */
export function loadingState(text = "Loading…") {
    return html`<div class="state loading" role="status">${spinner}<p>${text}</p></div>`;
}

function message(kind, { illustration, title, text, actions = [] }) {
    const buttons = actions.filter(Boolean).map((action, index) => button({ kind: index ? "" : "primary", ...action }));
    return html`
        <div class="state ${kind}" role=${kind === "error" ? "alert" : "status"}>
            ${illustration}
            <h2>${title}</h2>
            <p>${text}</p>
            ${buttons.length > 0 ? html`<div class="state-actions">${buttons}</div>` : nothing}
        </div>`;
}

/** `text` says what to do next, and `actions` are the commands that do it. */
export function emptyState({ illustration = illustrations.folder, title, text, actions }) {
    return message("empty", { illustration, title, text, actions });
}

export function errorState({ title, text = "Something went wrong. Try again in a moment.", onRetry }) {
    const retry = onRetry && { id: "retry", label: "Try again", icon: icons.refresh, onClick: onRetry };
    return message("error", { illustration: illustrations.error, title, text, actions: [retry] });
}

/** The loading or error state of a Remote or of PagedRows; null once its data is there. */
export function waitingState(source, errorTitle) {
    if (source.error) return errorState({ title: errorTitle, onRetry: () => source.load() });
    return source.loaded ? null : loadingState();
}
