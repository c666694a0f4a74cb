import { html, nothing, render } from "lit-html";
import { handleKey, moveFocus } from "./keys.js";
import { Layer } from "./layer.js";

const windowMargin = 8;
const anchorGap = 4;

export const separator = Object.freeze({});

/** Drops false entries, and the separators that then separate nothing. */
function tidied(commands) {
    const present = commands.filter(Boolean);
    const spaced = present.filter(
        (item, index) => item !== separator || (present[index + 1] ?? separator) !== separator,
    );
    return spaced[0] === separator ? spaced.slice(1) : spaced;
}

/** Below and to the right of the anchor where there is room, and always inside the window. */
function place(menu, anchor) {
    const [box, gap] =
        anchor instanceof Element ? [anchor.getBoundingClientRect(), anchorGap] : [new DOMRect(anchor.x, anchor.y), 0];
    const fit = (preferred, otherwise, size, room) =>
        Math.max(windowMargin, preferred + size <= room - windowMargin ? preferred : otherwise - size);
    menu.style.left = `${fit(box.left, box.right, menu.offsetWidth, innerWidth)}px`;
    menu.style.top = `${fit(box.bottom + gap, box.top - gap, menu.offsetHeight, innerHeight)}px`;
}

/** Shows commands at an element or at a point { x, y }. A command's `shortcut` is shown beside its label. */
export function showMenu(commands, anchor) {
    const items = tidied(commands);
    if (items.length === 0) return;

    const layer = new Layer({ class: "menu", role: "menu" });
    const menu = layer.element;
    const dismiss = () => layer.close();
    const choose = (command) => {
        layer.close();
        command.onClick();
    };
    const item = (command) => html`
        <button type="button" role="menuitem" id=${command.id ?? nothing} class=${command.kind ?? nothing}
                ?disabled=${command.disabled} @click=${() => choose(command)}
                @mousemove=${(event) => event.currentTarget.focus()}>
            <span class="menu-icon">${command.icon}</span>
            <span class="menu-label">${command.label}</span>
            ${command.shortcut ? html`<kbd>${command.shortcut}</kbd>` : nothing}
        </button>`;
    render(html`<div>${items.map((command) => (command === separator ? html`<hr>` : item(command)))}</div>`, menu);

    menu.addEventListener("keydown", (event) => {
        moveFocus(event, "ArrowUp", "ArrowDown");
        handleKey(event, { Tab: dismiss });
    });
    // The content covers the menu, so only a press beside it has the menu itself as its target.
    menu.addEventListener("mousedown", (event) => {
        if (event.target !== menu) return;
        event.preventDefault();
        dismiss();
    });
    // The engine also reports a resize, with the size unchanged, some time after a hidden page is shown.
    const size = `${innerWidth}x${innerHeight}`;
    const dismissIfResized = () => `${innerWidth}x${innerHeight}` !== size && dismiss();
    addEventListener("blur", dismiss);
    addEventListener("resize", dismissIfResized);
    layer.closed.then(() => {
        removeEventListener("blur", dismiss);
        removeEventListener("resize", dismissIfResized);
    });

    layer.open();
    place(menu, anchor);
    if (!(anchor instanceof Element)) menu.focus();
}
