// Buttons and bars. Buttons, menus and rows all take the same command: { label, icon, onClick, disabled, kind, id }.
import { html, nothing } from "lit-html";
import * as icons from "skin:icons";
import { formatCount } from "./format.js";
import { moveFocus } from "./keys.js";
import { showMenu } from "./menu.js";

const mostCrumbs = 4;

/** `kind` is "primary", "danger", "quiet" or none. */
export function button({ label, icon, onClick, disabled, kind, id }) {
    return html`
        <button type="button" id=${id ?? nothing} class="button ${kind}" ?disabled=${disabled} @click=${onClick}>
            ${icon}<span>${label}</span>
        </button>`;
}

/** Shows the icon alone; the label is its tooltip and its spoken name. */
export function iconButton({ label, icon, onClick, disabled, id, tabStop = true }) {
    return html`
        <button type="button" id=${id ?? nothing} class="icon-button" title=${label} aria-label=${label}
                tabindex=${tabStop ? nothing : -1} ?disabled=${disabled} @click=${onClick}>${icon}</button>`;
}

/** Opens a menu of `commands`. */
export function menuButton({ label, icon, commands, disabled, kind, id }) {
    return html`
        <button type="button" id=${id ?? nothing} class="button ${kind}" aria-haspopup="menu" ?disabled=${disabled}
                @click=${(event) => showMenu(commands, event.currentTarget)}>
            ${icon}<span>${label}</span><span class="caret">${icons.chevronDown}</span>
        </button>`;
}

/** In a bar, pushes what follows to the far end. */
export const spacer = html`<span class="spacer"></span>`;

export function toolbar(label, ...content) {
    return html`
        <div class="toolbar" role="toolbar" aria-label=${label}
             @keydown=${(event) => moveFocus(event, "ArrowLeft", "ArrowRight")}>
            ${content.map((part) => part || nothing)}
        </div>`;
}

/** `items` are { id, label, count, tone }. `kind` is "underlined" or "segments". */
export function tabs({ label, items, current, onSelect, kind = "underlined" }) {
    const onKeyDown = (event) => {
        moveFocus(event, "ArrowLeft", "ArrowRight");
        if (event.defaultPrevented) document.activeElement.click();
    };
    const tab = (item) => html`
        <button type="button" role="tab" data-tab=${item.id} aria-selected=${item.id === current}
                tabindex=${item.id === current ? 0 : -1} @click=${() => item.id !== current && onSelect(item.id)}>
            ${item.label}
            ${item.count ? html`<span class="count ${item.tone}">${formatCount(item.count)}</span>` : nothing}
        </button>`;
    return html`
        <div class="tabs ${kind}" role="tablist" aria-label=${label} @keydown=${onKeyDown}>${items.map(tab)}</div>`;
}

/** `names` run from the top to the current folder; the middle of a long path folds into a menu. */
export function breadcrumb(names, onSelect) {
    const commands = names.map((label, index) => ({ label, icon: icons.folder, onClick: () => onSelect(index) }));
    const crumbs = commands.map(({ label, onClick }, index) =>
        index === names.length - 1
            ? html`<span class="crumb" aria-current="page" title=${label}>${label}</span>`
            : html`<button type="button" class="crumb" title=${label} @click=${onClick}>${label}</button>`,
    );
    if (names.length > mostCrumbs) {
        const onClick = (event) => showMenu(commands.slice(1, -2), event.currentTarget);
        crumbs.splice(1, names.length - 3, iconButton({ label: "Folders in between", icon: icons.more, onClick }));
    }
    return html`
        <nav class="breadcrumb" aria-label="Location">
            ${crumbs.map((crumb, index) => html`${index > 0 ? icons.chevronRight : nothing}${crumb}`)}
        </nav>`;
}

/** For a page that fills a frameless window. A button appears when its handler is given. */
export function titleBar({ title, icon, onDrag, onMinimize, onMaximize, onClose }) {
    const isOnBar = (event) => event.button === 0 && !event.target.closest("button");
    const control = (label, glyph, onClick) => (onClick ? iconButton({ label, icon: glyph, onClick }) : nothing);
    return html`
        <header class="title-bar" @mousedown=${(event) => isOnBar(event) && event.detail < 2 && onDrag?.()}
                @dblclick=${(event) => isOnBar(event) && onMaximize?.()}>
            ${icon}
            <h1 class="truncate">${title}</h1>
            <div class="window-buttons">
                ${control("Minimize", icons.minimize, onMinimize)}
                ${control("Maximize", icons.maximize, onMaximize)}
                ${control("Close", icons.close, onClose)}
            </div>
        </header>`;
}
