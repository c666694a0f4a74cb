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

/** Says for a moment how something went, in place of the toast before it. */
export function toast(text, tone = "success") {
    const hide = () => render(nothing, region);
    render(html`<div class="toast ${tone}" @click=${hide}>${toneIcons[tone]}<span>${text}</span></div>`, region);
    clearTimeout(timer);
    timer = setTimeout(hide, tone === "danger" ? failureShownFor : shownFor);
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
