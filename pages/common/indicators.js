// Small displays of progress and state. A tone is "accent", "success", "warning", "danger" or "muted".
import { html, nothing } from "lit-html";
import * as icons from "skin:icons";
import { button } from "./controls.js";
import { formatSize } from "./format.js";

const nearlyFull = 0.9;

export const toneIcons = { accent: icons.info, success: icons.success, warning: icons.warning, danger: icons.error };

export const spinner = html`<span class="spinner" aria-hidden="true"></span>`;

/** `value` runs from 0 to 1. Without one, the bar only shows that work goes on. */
export function progressBar({ label, value, tone = "accent" }) {
    const percent = value == null ? null : Math.floor(100 * Math.min(1, Math.max(0, value || 0)));
    return html`
        <div class="progress ${tone}" role="progressbar" aria-label=${label} aria-valuenow=${percent ?? nothing}>
            <div style=${percent === null ? nothing : `width: ${percent}%`}></div>
        </div>`;
}

/** With `onDisk`, the total is the free space of this computer's disk and no quota of the account. */
export function spaceBar({ used, total, onDisk = false }) {
    if (onDisk)
        return html`
            <div class="space-bar on-disk">
                <span><strong>${formatSize(used)}</strong> used · ${formatSize(Math.max(0, total - used))} free on this computer</span>
            </div>`;
    const share = total > 0 ? used / total : 0;
    const tone = share >= 1 ? "danger" : share >= nearlyFull ? "warning" : "accent";
    return html`
        <div class="space-bar">
            <span><strong>${formatSize(used)}</strong> of ${formatSize(total)} used</span>
            ${progressBar({ label: "Space used", value: share, tone })}
        </div>`;
}

/** A state in a word or two, behind its tone's icon or the given one, such as `spinner`; `title` says more. */
export function status(text, tone = "muted", icon = toneIcons[tone], title = text) {
    return html`<span class="status ${tone}" title=${title}>${icon}<span class="truncate">${text}</span></span>`;
}

/** A notice that stays as long as its cause; `action` is a command. */
export function banner({ text, tone = "accent", action }) {
    return html`
        <div class="banner ${tone}" role=${tone === "danger" ? "alert" : "status"}>
            ${toneIcons[tone]}<p>${text}</p>${action ? button({ ...action, kind: "quiet" }) : nothing}
        </div>`;
}

export function avatar(name) {
    const [initial] = name.trim();
    return html`<span class="avatar" aria-hidden="true">${initial?.toUpperCase() ?? icons.person}</span>`;
}
