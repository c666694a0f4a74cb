import { html, nothing, render } from "lit-html";
import { classMap } from "lit-html/directives/class-map.js";
import * as icons from "skin:icons";
import { iconButton } from "./controls.js";
import { handleKey } from "./keys.js";
import { ListModel } from "./list_model.js";
import { showMenu } from "./menu.js";
import { redraw } from "./page.js";

const headerHeight = 32;
const actionWidth = 32;
const spareRows = 6;
/**
 * The most row elements that one frame builds the cells of. A scroll hands the elements of rows that leave to those
 * that come, which only changes what their cells show. Rows that arrive where the list drew them empty, as after a
 * jump, have their cells built: a whole view of them at once, of which those beyond this many wait for the next frames.
 */
const rowsBuiltPerFrame = 6;

let listCount = 0;

/** A table that draws only the rows in view, however many it has. Make it once, and put view() in the page. */
export class List {
    #id = `list-${++listCount}`;
    #element = document.createElement("div");
    #options;
    #model;
    #placeholder = nothing;
    #scrollTop = 0;
    /** The row elements whose cells are built, how many more this frame builds, and how many wait for a later one. */
    #builtSlots = new Set();
    /** The key of the row that each element showed at the last draw, by element, and how far the elements have turned. */
    #slotKeys = [];
    #slotShift = 0;
    #roomInFrame = rowsBuiltPerFrame;
    #unbuiltCount = 0;
    #nextFrame = 0;
    /** A move of the cursor to a row that had not been fetched yet. */
    #unfinishedMove = null;

    /**
     * @param {object} options
     * @param {string} options.label The list's spoken name.
     * @param {object[]} options.columns { id, title, width, align, cell(row), sortBy(row) }. Those without a width
     *        share what is left; titles make a header.
     * @param {function} [options.key] What tells a row from the others, across refreshes.
     * @param {string} [options.selection] "none", "single" or "multiple".
     * @param {function} [options.selectable] Rows for which it is false are dimmed.
     * @param {object} [options.sort] The first order: { column, descending }.
     * @param {function} [options.group] A number for a row; lower ones come first in every order.
     * @param {function} [options.onOpen] For a double click or Enter.
     * @param {function} [options.onBack] For Backspace.
     * @param {function} [options.menu] The commands for the selected rows, which may be none.
     * @param {function} [options.actions] The commands at the end of a row: `actionCount` at most.
     */
    constructor(options) {
        this.#options = {
            key: (row) => row.id,
            selection: "single",
            selectable: () => true,
            group: () => 0,
            rowHeight: 40,
            actionCount: options.actions ? 2 : 0,
            ...options,
        };
        this.#model = new ListModel(this.#options);

        const element = this.#element;
        element.className = "list";
        element.style.setProperty("--row-height", `${this.#options.rowHeight}px`);
        element.style.setProperty("--columns", this.#columnWidths());
        element.addEventListener("scroll", () => this.#onScroll());
        element.addEventListener("contextmenu", (event) => this.#onContextMenu(event));
        element.addEventListener("mousedown", (event) => this.#onPress(event));
        new ResizeObserver(() => this.#onScroll()).observe(element);
    }

    /** Shows an array or PagedRows, or `placeholder` when there are none. A changed array must be a new one, and so must
     * a changed row: a row is never changed where it lies. */
    view(rows, placeholder = nothing) {
        // The browser sends no scroll event when the page is about to move the list, which rewinds it.
        if (this.#scrollTop > 0) queueMicrotask(() => this.#element.scrollTop === this.#scrollTop || this.#onScroll());
        this.#placeholder = placeholder;
        if (this.#model.setRows(rows)) redraw();
        const move = this.#unfinishedMove;
        if (move?.index === this.#model.cursor && this.#model.rows.row(move.index) !== undefined)
            this.#moveTo(move.index, move);
        this.#draw();
        return this.#element;
    }

    get selected() {
        return this.#model.selected;
    }

    /** Selects the row with this key, if it is on show, and scrolls to it. */
    select(key) {
        const index = this.#model.indexOf(key);
        if (index >= 0) this.#moveTo(index);
    }

    clearSelection() {
        this.#model.clearSelection();
        redraw();
    }

    focus() {
        this.#grid?.focus({ preventScroll: true });
    }

    /** Scrolls just far enough to show the row. */
    reveal(index) {
        const top = index * this.#options.rowHeight;
        const lowest = top + this.#options.rowHeight - this.#bodyHeight;
        this.#element.scrollTop = Math.min(top, Math.max(lowest, this.#element.scrollTop));
        this.#onScroll();
    }

    get #grid() {
        return this.#element.querySelector("[role=grid]");
    }

    get #isMultiple() {
        return this.#options.selection === "multiple";
    }

    get #headerRows() {
        return this.#options.columns.some((column) => column.title) ? 1 : 0;
    }

    get #bodyHeight() {
        return this.#element.clientHeight - this.#headerRows * headerHeight;
    }

    get #buttonCount() {
        return this.#options.actionCount + (this.#options.menu ? 1 : 0);
    }

    #columnWidths() {
        return [
            this.#isMultiple && "16px",
            ...this.#options.columns.map(({ width }) => (width ? `${width}px` : "minmax(0, 1fr)")),
            this.#buttonCount > 0 && `${this.#buttonCount * actionWidth}px`,
        ]
            .filter(Boolean)
            .join(" ");
    }

    #draw() {
        const { label, rowHeight } = this.#options;
        const { rows, cursor, selectedCount } = this.#model;
        // The window's height bounds the list's own, and asking for it forces no layout.
        const inView = Math.ceil(innerHeight / rowHeight);
        const slotCount = inView + 2 * spareRows;
        const end = Math.min(rows.length, Math.floor(this.#scrollTop / rowHeight) + inView + spareRows);
        const first = Math.max(0, end - slotCount);
        rows.show(first, end);
        const slotOf = this.#placeRows(first, end, slotCount);
        const filled = this.#rowsToFill(first, end, inView, slotOf);
        const slots = new Array(slotCount).fill(-1);
        slotOf.forEach((slot, index) => (slots[slot] = index));
        this.#keepFocusOnRows(first, end);

        render(
            html`
            <div role="grid" class=${selectedCount > 0 ? "has-selection" : ""} tabindex="0" aria-label=${label}
                 aria-rowcount=${rows.length + this.#headerRows} aria-multiselectable=${this.#isMultiple}
                 aria-activedescendant=${cursor >= first && cursor < end ? `${this.#id}-${cursor}` : nothing}
                 @keydown=${(event) => this.#onKeyDown(event)}>
                ${this.#headerRows && rows.length > 0 ? this.#header() : nothing}
                <div class="list-body" role="rowgroup" style="height: ${rows.length * rowHeight}px">
                    ${slots.map((index) => (index >= 0 ? this.#row(index, filled.has(index)) : nothing))}
                </div>
            </div>
            ${rows.length === 0 ? this.#placeholder : nothing}`,
            this.#element,
        );
    }

    /**
     * The element of each row from `first` to before `end`, by index. Each row element keeps the row that it shows for
     * as long as that row stays near the view; one that scrolls away takes a row that comes into it. The elements go
     * round the rows in their order, so where no row has moved they stand in the order of the rows. Where most rows in
     * view have moved by the same few places, as a push into a long list moves them with a row that came or went above
     * them, the round turns with them and each keeps its element. A scroll or a push then changes only the rows that
     * came, where elements that each showed another row would have all their cells drawn again.
     */
    #placeRows(first, end, slotCount) {
        const { rows } = this.#model;
        const { key } = this.#options;
        const wrap = (number) => ((number % slotCount) + slotCount) % slotCount;
        if (this.#slotKeys.length === slotCount) {
            const lastSlotOf = new Map();
            this.#slotKeys.forEach((each, slot) => each !== undefined && lastSlotOf.set(each, slot));
            const votes = new Map();
            let counted = 0;
            for (let index = first; index < end; index++) {
                const row = rows.row(index);
                const slot = row === undefined ? undefined : lastSlotOf.get(key(row));
                if (slot === undefined) continue;
                const shift = wrap(slot - index);
                votes.set(shift, (votes.get(shift) ?? 0) + 1);
                counted++;
            }
            let most = 0;
            for (const [shift, count] of votes) {
                if (count * 2 > counted && count > most) {
                    most = count;
                    this.#slotShift = shift;
                }
            }
        }
        const slotOf = new Map();
        this.#slotKeys = new Array(slotCount);
        for (let index = first; index < end; index++) {
            const slot = wrap(index + this.#slotShift);
            slotOf.set(index, slot);
            const row = rows.row(index);
            if (row !== undefined) this.#slotKeys[slot] = key(row);
        }
        return slotOf;
    }

    /**
     * Of the rows from `first` to before `end`, those that this draw fills in: each whose element has its cells built,
     * and as many of the others as the frame has room for, the cursor's first and then those in view from the top. The
     * others show as rows still to come until the next frames build them. A hidden page gets no frames, and builds all.
     */
    #rowsToFill(first, end, inView, slotOf) {
        const { rows, cursor } = this.#model;
        const top = Math.floor(this.#scrollTop / this.#options.rowHeight);
        const bottom = top + inView;
        const distance = (index) => (index < top ? top - index : Math.max(0, index - bottom + 1));
        const order = (index) => (index === cursor ? -1 : distance(index) > 0 ? inView + distance(index) : index - top);
        const filled = new Set();
        const waiting = [];
        for (let index = first; index < end; index++) {
            if (rows.row(index) === undefined) continue;
            if (this.#builtSlots.has(slotOf.get(index))) filled.add(index);
            else waiting.push(index);
        }
        const room = document.hidden ? waiting.length : this.#roomInFrame;
        waiting.sort((a, b) => order(a) - order(b));
        const now = waiting.slice(0, room);
        now.forEach((index) => filled.add(index));
        this.#builtSlots = new Set([...filled].map((index) => slotOf.get(index)));
        this.#roomInFrame = Math.max(0, this.#roomInFrame - now.length);
        this.#unbuiltCount = waiting.length - now.length;
        if (now.length > 0 || this.#unbuiltCount > 0) this.#nextFrame ||= requestAnimationFrame(() => this.#onFrame());
        return filled;
    }

    /**
     * A frame's room begins. The frame is painted as soon as its animation frame callbacks have run, so what one of them
     * drew would join what the frame has drawn already: the rows still waiting are filled in a task after it.
     */
    #onFrame() {
        this.#nextFrame = 0;
        this.#roomInFrame = rowsBuiltPerFrame;
        if (this.#unbuiltCount > 0) setTimeout(() => this.#unbuiltCount > 0 && this.#draw());
    }

    #header() {
        const { rows, selectedCount } = this.#model;
        const checked = selectedCount > 0 && (selectedCount === rows.length || "mixed");
        const toggleAll = () => (checked === true ? this.clearSelection() : this.#selectAll());
        return html`
            <div class="list-header" role="row" aria-rowindex="1" style="height: ${headerHeight}px">
                ${this.#isMultiple ? this.#checkBox("columnheader", "Select all", checked, toggleAll) : nothing}
                ${this.#options.columns.map((column) => this.#columnHeader(column))}
            </div>`;
    }

    #columnHeader({ id, title, align, sortBy }) {
        if (!sortBy || !this.#model.isSortable)
            return html`<div role="columnheader" class="cell ${align}">${title}</div>`;
        const { sort } = this.#model;
        const order = sort?.column !== id ? "none" : sort.descending ? "descending" : "ascending";
        const onClick = () => {
            this.#model.sortBy(id);
            this.reveal(0);
        };
        return html`
            <div role="columnheader" class="cell ${align}" aria-sort=${order}>
                <button type="button" data-column=${id} @click=${onClick}>${title}${icons.arrowUp}</button>
            </div>`;
    }

    #checkBox(cellRole, label, checked, onClick) {
        return html`
            <div role=${cellRole} class="check-cell" @click=${onClick}>
                <span class="check" role="checkbox" aria-label=${label} aria-checked=${checked}>
                    ${checked === "mixed" ? icons.minimize : icons.check}
                </span>
            </div>`;
    }

    /** Without `filled`, only what tells the row's place and state: its cells stay empty. */
    #row(index, filled) {
        const { rowHeight, selection, selectable } = this.#options;
        const row = this.#model.rows.row(index);
        const isHere = row !== undefined;
        const selected = isHere && this.#model.isSelected(row);
        const above = this.#model.rows.row(index - 1);
        const classes = {
            "list-row": true,
            cursor: index === this.#model.cursor,
            pending: !filled,
            // The elements are not in the order of their rows, so a selection that goes on from the row above says so.
            joined: selected && above !== undefined && this.#model.isSelected(above),
        };
        return html`
            <div role="row" id="${this.#id}-${index}" class=${classMap(classes)} data-index=${index}
                 style="top: ${index * rowHeight}px" aria-rowindex=${index + 1 + this.#headerRows}
                 aria-selected=${selection === "none" ? nothing : selected} aria-disabled=${isHere && !selectable(row)}
                 @dblclick=${(event) => event.target.closest("button, .check-cell") || this.#open(index)}>
                ${this.#isMultiple ? this.#checkBox("gridcell", "Select", selected) : nothing}
                ${this.#options.columns.map(
                    ({ align, cell }) => html`
                    <div role="gridcell" class="cell ${align}">${filled ? cell(row) : nothing}</div>`,
                )}
                ${filled && this.#buttonCount > 0 ? this.#rowButtons(row, index) : nothing}
            </div>`;
    }

    #rowButtons(row, index) {
        const { actions, menu, selectable } = this.#options;
        const more = menu &&
            selectable(row) && {
                label: "More actions",
                icon: icons.more,
                onClick: (event) => this.#showMenu(index, event.currentTarget),
            };
        // No more than the column has room for: a row with more commands has them all in its menu.
        const commands = [...(actions?.(row) ?? []).slice(0, this.#options.actionCount), more].filter(Boolean);
        const tabStop = index === this.#model.cursor;
        return html`
            <div role="gridcell" class="row-buttons">${commands.map((each) => iconButton({ ...each, tabStop }))}</div>`;
    }

    /**
     * A button of a row that leaves the rows drawn would stay, and act on the row that its element shows next: the
     * list takes the focus. A field in a row goes with its row, as a cell of another row draws none.
     */
    #keepFocusOnRows(first, end) {
        const row = document.activeElement?.closest("button")?.closest(".list-row");
        if (!row || !this.#element.contains(row)) return;
        const index = Number(row.dataset.index);
        if (index < first || index >= end) this.focus();
    }

    #onScroll() {
        this.#scrollTop = this.#element.scrollTop;
        this.#draw();
    }

    #indexAt(event) {
        return Number(event.target.closest(".list-row")?.dataset.index ?? -1);
    }

    #onPress(event) {
        const isOnScrollBar = event.target === this.#element && event.offsetX >= this.#element.clientWidth;
        if (event.button !== 0 || isOnScrollBar || event.target.closest("input, .state button")) return;
        // The focus goes to the list, not to a button in a row that may be gone a moment later.
        event.preventDefault();
        this.focus();
        if (event.target.closest("button, .list-header")) return;

        const index = this.#indexAt(event);
        if (index < 0) {
            this.clearSelection();
        } else if (this.#isMultiple && (event.ctrlKey || event.target.closest(".check-cell")) && !event.shiftKey) {
            this.#model.toggle(index);
            redraw();
        } else {
            this.#moveTo(index, { shiftKey: event.shiftKey });
        }
    }

    #onContextMenu(event) {
        event.preventDefault();
        this.focus();
        this.#showMenu(this.#indexAt(event), { x: event.clientX, y: event.clientY });
    }

    #onKeyDown(event) {
        if (event.target !== event.currentTarget) return;
        const { cursor, rows, selectedCount } = this.#model;
        const page = Math.max(1, Math.floor(this.#bodyHeight / this.#options.rowHeight));
        const moveTo = (index) => () => this.#moveTo(Math.min(Math.max(index, 0), rows.length - 1), event);
        const showMenuAtCursor = () => {
            if (cursor >= 0) this.reveal(cursor);
            this.#showMenu(cursor, this.#element.querySelector(".cursor .cell") ?? this.#element);
        };
        const selectAll = event.ctrlKey && this.#isMultiple && (() => this.#selectAll());
        handleKey(event, {
            ArrowUp: moveTo(cursor - 1),
            ArrowDown: moveTo(cursor + 1),
            PageUp: moveTo(cursor - page),
            PageDown: moveTo(cursor + page),
            Home: moveTo(0),
            End: moveTo(rows.length - 1),
            " ": () => this.#toggleAtCursor(),
            a: selectAll,
            A: selectAll,
            Enter: () => this.#open(cursor),
            Backspace: this.#options.onBack,
            Escape: selectedCount > 0 && (() => this.clearSelection()),
            ContextMenu: showMenuAtCursor,
            F10: event.shiftKey && showMenuAtCursor,
        });
        if (!event.defaultPrevented) this.#runShortcut(event);
    }

    #runShortcut(event) {
        const command = this.#options.menu?.(this.selected).find((each) => each?.shortcut === event.key);
        if (command && !command.disabled) handleKey(event, { [event.key]: () => command.onClick() });
    }

    #moveTo(index, { shiftKey, ctrlKey } = {}) {
        if (index < 0) return;
        if (this.#isMultiple && shiftKey) this.#model.extendTo(index);
        else if (this.#isMultiple && ctrlKey) this.#model.cursor = index;
        else this.#model.selectOnly(index);
        const isHere = this.#model.rows.row(index) !== undefined;
        this.#unfinishedMove = isHere ? null : { index, shiftKey, ctrlKey };
        this.reveal(index);
        redraw();
    }

    #toggleAtCursor() {
        if (this.#isMultiple && this.#model.cursor >= 0) this.#model.toggle(this.#model.cursor);
        else this.#moveTo(Math.min(Math.max(this.#model.cursor, 0), this.#model.rows.length - 1));
        redraw();
    }

    #selectAll() {
        this.#model.selectAll();
        redraw();
    }

    #open(index) {
        const row = this.#model.rows.row(index);
        if (row !== undefined && this.#options.selectable(row)) this.#options.onOpen?.(row);
    }

    /** A menu on a selected row is for the whole selection; elsewhere it first moves the selection there. */
    #showMenu(index, anchor) {
        const { menu, selection } = this.#options;
        const row = this.#model.rows.row(index);
        if (row === undefined || !this.#model.isSelected(row)) this.#model.selectOnly(index);
        redraw();
        if (menu) showMenu(menu(selection === "none" && row !== undefined ? [row] : this.selected), anchor);
    }
}
