// Questions that wait for an answer.
import { html, nothing, render } from "lit-html";
import { platform } from "./bridge.js";
import { button } from "./controls.js";
import { fileStem, nameProblem } from "./files.js";
import { spinner } from "./indicators.js";
import { Layer } from "./layer.js";

function dialogForm({ title, content, confirmLabel, kind = "primary", busy, onSubmit, onCancel }) {
    const submit = (event) => {
        event.preventDefault();
        if (!busy) onSubmit();
    };
    return html`
        <form @submit=${submit}>
            <h2>${title}</h2>
            ${content}
            <div class="dialog-buttons">
                ${button({ id: "dialog-cancel", label: "Cancel", disabled: busy, onClick: onCancel })}
                <button id="dialog-confirm" class="button ${kind}" aria-busy=${Boolean(busy)}>
                    ${busy ? spinner : nothing}<span>${confirmLabel}</span>
                </button>
            </div>
        </form>`;
}

/** Opens a dialog, with the window's own parts around the page dimmed as the page is, until it closes. */
function openModal(layer) {
    layer.open();
    const dim = (dimmed) => platform.dimWindow(dimmed).catch(() => {});
    dim(true);
    layer.closed.then(() => dim(false));
}

/** Resolves to whether the person agreed. For a `danger`, the focus starts on Cancel. */
export async function confirmAction({ title, text, confirmLabel, danger = false }) {
    const layer = new Layer({
        class: "dialog",
        role: "alertdialog",
        "aria-label": title,
        "aria-describedby": "dialog-text",
    });
    render(
        dialogForm({
            title,
            content: html`<p id="dialog-text">${text}</p>`,
            confirmLabel,
            kind: danger ? "danger" : "primary",
            onSubmit: () => layer.close(true),
            onCancel: () => layer.close(),
        }),
        layer.element,
    );
    openModal(layer);
    layer.element.querySelector(danger ? "#dialog-cancel" : "#dialog-confirm").focus();
    return (await layer.closed) === true;
}

/**
 * Asks for the name of a file or folder, and resolves to it, or to null when cancelled. The dialog stays open while
 * `submit(name)` runs; if that throws, it shows the error's message and the person can try another name.
 */
export function promptName({ title, label = "Name", value = "", isFolder = true, confirmLabel, submit }) {
    let busy = false;
    const onCancel = () => busy || layer.close();
    const layer = new Layer({ class: "dialog", "aria-label": title }, onCancel);
    const input = () => layer.element.querySelector("input");

    function draw(problem = "") {
        const content = html`
            <label for="dialog-name">${label}</label>
            <input id="dialog-name" class="field" type="text" spellcheck="false" autocomplete="off" value=${value}
                   aria-invalid=${Boolean(problem)} aria-describedby="dialog-problem" ?readonly=${busy}
                   @input=${() => draw()}>
            <p id="dialog-problem" role="alert">${problem}</p>`;
        render(dialogForm({ title, content, confirmLabel, busy, onSubmit, onCancel }), layer.element);
    }

    async function onSubmit() {
        const name = input().value.trim();
        try {
            if (nameProblem(name)) throw new Error(nameProblem(name));
            busy = true;
            draw();
            await submit?.(name);
            layer.close(name);
        } catch (error) {
            busy = false;
            draw(error.message);
            input().focus();
        }
    }

    draw();
    openModal(layer);
    input().setSelectionRange(0, (isFolder ? value : fileStem(value)).length);
    return layer.closed;
}
