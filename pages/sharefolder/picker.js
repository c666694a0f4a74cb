// The folder that copied or moved items go to, picked among the shared folders in a dialog of the page.
import { List, breadcrumb, button, emptyState, errorState, fileLabel, html, loadingState } from "common/toolkit.js";
import { Layer } from "common/layer.js";
import { render } from "lit-html";
import { itemRow, keyOf, shareRows } from "./items.js";

/**
 * Resolves to the chosen folder, { groupId, metaId, name }, or null. It starts in the folder at the end of `start`.
 * `excluded` are keys of folders that cannot be the target (those being moved), nor lie on the way to it.
 */
export function pickFolder({ calls, title, verb, excluded = new Set(), start = [] }) {
    const layer = new Layer({ class: "dialog folder-picker", "aria-label": title });
    let trail = [];
    let rows = [];
    let status = "loading";
    let generation = 0;

    const list = new List({
        label: "Folders",
        key: keyOf,
        columns: [{ id: "name", cell: (row) => fileLabel({ name: row.name, isFolder: true }) }],
        selectable: (row) => !excluded.has(keyOf(row)),
        onOpen: (row) => go([...trail, row]),
        onBack: () => trail.length > 0 && go(trail.slice(0, -1)),
    });

    async function go(next) {
        trail = next;
        status = "loading";
        list.clearSelection();
        draw();
        const mine = ++generation;
        try {
            const here = trail[trail.length - 1];
            const found = here
                ? (await calls.list(here)).files.map(itemRow).filter((row) => row.isFolder)
                : shareRows(await calls.links());
            if (mine !== generation) return;
            rows = found;
            status = "ready";
        } catch {
            if (mine !== generation) return;
            status = "error";
        }
        draw();
        list.focus();
    }

    function target() {
        const [selected] = list.selected;
        return selected ?? trail[trail.length - 1] ?? null;
    }

    function placeholder() {
        if (status === "loading") return loadingState("Loading folders…");
        if (status === "error")
            return errorState({ title: "The folders could not be loaded", onRetry: () => go(trail) });
        return emptyState({ title: "No folders here", text: `Open another folder, or choose “${verb}”.` });
    }

    function draw() {
        const chosen = target();
        const hint = chosen ? `Into “${chosen.name}”` : "Open or select a shared folder.";
        render(
            html`
            <h2>${title}</h2>
            ${breadcrumb(["Shared folders", ...trail.map((row) => row.name)], (index) => go(trail.slice(0, index)))}
            ${list.view(status === "ready" ? rows : [], placeholder())}
            <p class="secondary truncate" title=${hint}>${hint}</p>
            <div class="dialog-buttons">
                ${button({ id: "picker-cancel", label: "Cancel", onClick: () => layer.close() })}
                ${button({ id: "picker-confirm", label: verb, kind: "primary", disabled: !chosen, onClick: () => layer.close(chosen) })}
            </div>`,
            layer.element,
        );
    }

    // The list asks for a redraw of the page when its selection changes; the dialog follows it too.
    layer.element.addEventListener("mouseup", () => queueMicrotask(draw));
    layer.element.addEventListener("keyup", () => queueMicrotask(draw));
    layer.open();
    go(start);
    return layer.closed.then((chosen) => chosen ?? null);
}
