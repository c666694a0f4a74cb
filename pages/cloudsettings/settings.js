// What the settings pages share: rows of switches and actions in titled sections, answers that arrive late, and the
// scroll to a module that the program asks for.
import { call, on, request } from "common/bridge.js";
import { html, nothing, redraw } from "common/toolkit.js";
import { live } from "lit-html/directives/live.js";
import "./settings.css";

/** The calls of one handler of the page's object: `call` for an answer at once, `request` for one that comes later. */
function handler(name) {
    return {
        call: (slot, params) => call(`${name}.${slot}`, params),
        request: (slot, params) => request(`${name}.${slot}`, params),
    };
}

export const sync = handler("cloudsettings.mywindow");
export const drive = handler("cloudsettings.narvclouddisk");
export const other = handler("cloudsettings.othersettings");

/** A switch. `value` undefined shows it as still loading. It shows the value, also after a click that the program
 * did not follow, such as cloud sync kept on. */
export function toggleRow({ id, label, detail, value, onChange, disabled = false }) {
    const loading = value === undefined;
    return html`
        <label class="setting-row" data-setting=${id}>
            <span class="setting-text">
                <span class="setting-label">${label}</span>
                ${detail ? html`<span class="setting-detail">${detail}</span>` : nothing}
            </span>
            <input type="checkbox" role="switch" class="switch" id=${id} .checked=${live(Boolean(value))}
                   ?disabled=${disabled || loading} aria-busy=${loading}
                   @change=${(event) => onChange(event.currentTarget.checked)}>
        </label>`;
}

/** A fact with the commands that go with it. */
export function infoRow({ id, label, detail, actions = nothing }) {
    return html`
        <div class="setting-row" data-setting=${id}>
            <span class="setting-text">
                <span class="setting-label">${label}</span>
                ${detail ? html`<span class="setting-detail" id=${`${id}-detail`}>${detail}</span>` : nothing}
            </span>
            <span class="setting-actions">${actions}</span>
        </div>`;
}

export function section({ module, title, rows, note }) {
    const shown = rows.filter(Boolean);
    if (shown.length === 0) return nothing;
    return html`
        <section class="setting-section" data-module=${module} aria-label=${title}>
            <h2>${title}</h2>
            ${note ? html`<p class="setting-note">${note}</p>` : nothing}
            <div class="setting-rows">${shown}</div>
        </section>`;
}

/** Holds one answer of the program, redrawn when it arrives; `value` is undefined until then and after a failure. */
export class Answer {
    value = undefined;
    failed = false;
    #ask;

    constructor(ask) {
        this.#ask = ask;
    }

    load() {
        return this.#ask().then(
            (value) => {
                this.value = value;
                this.failed = false;
                redraw();
                return value;
            },
            () => {
                this.failed = true;
                redraw();
            },
        );
    }

    set(value) {
        this.value = value;
        redraw();
    }
}

function scrollTo(module) {
    const target = document.querySelector(`[data-module="${CSS.escape(module)}"]`);
    if (!target) return;
    target.scrollIntoView({ block: "start" });
    target.classList.add("highlighted");
    setTimeout(() => target.classList.remove("highlighted"), 1600);
}

/** Tells the program that the page can scroll now, and follows its requests. */
export function followScrollRequests() {
    on("event.cloudsettings.scrollToModule", ({ result }) => {
        // After the draw that the answers before it caused.
        if (result?.module) setTimeout(() => scrollTo(result.module), 0);
    });
    call("webLoadFinish");
}
