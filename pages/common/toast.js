import { html, nothing, render } from "lit-html";
import { toneIcons } from "./indicators.js";

const shownFor = 4000;
const failureShownFor = 8000;

// It is there from the start, because screen readers only announce changes to a region that they already know.
const region = document.createElement("div");
region.className = "toast-region";
region.setAttribute("role", "status");
document.body.append(region);

let timer = 0;

/** Says for a moment how something went, in place of the toast before it; `action` ({ label, onClick }) is a
 * command that goes with it, such as showing where a file went. */
export function toast(text, tone = "success", action = null) {
    const hide = () => render(nothing, region);
    const command = action
        ? html`<button type="button" class="toast-action" @click=${() => (hide(), action.onClick())}>${action.label}</button>`
        : nothing;
    render(
        html`<div class="toast ${tone}" @click=${action ? nothing : hide}>${toneIcons[tone]}<span>${text}</span>${command}</div>`,
        region,
    );
    clearTimeout(timer);
    timer = setTimeout(hide, action || tone === "danger" ? failureShownFor : shownFor);
}

/** Runs a command's work, and resolves to whether it succeeded. A failure is told in a toast. */
export async function attempt(failureText, work) {
    try {
        await work();
        return true;
    } catch {
        toast(failureText, "danger");
        return false;
    }
}
