// The order, the cursor and the selection of a List, apart from how they are drawn.
// Made at the first sort, not as a page loads: making it reads the engine's locale data, which a page that sorts
// nothing yet would wait for.
let collator = null;
const compare = (a, b) =>
    typeof a === "string"
        ? (collator ??= new Intl.Collator(undefined, { numeric: true, sensitivity: "base" })).compare(a, b)
        : a - b;

/** Gives an array the interface of PagedRows. */
function wholeRows(rows) {
    return { length: rows.length, row: (index) => rows[index], fetchedRows: () => rows, show() {} };
}

export class ListModel {
    rows = wholeRows([]);
    /** { column: its id, descending }, or null for the order in which the rows were given. */
    sort;
    /** The index of the row that the keyboard acts on, or -1. */
    cursor = -1;
    #anchor = -1;
    #selected = new Map();
    #given = [];
    #options;

    constructor(options) {
        this.#options = options;
        this.sort = options.sort ?? null;
    }

    get selected() {
        return [...this.#selected.values()];
    }

    get selectedCount() {
        return this.#selected.size;
    }

    get isSortable() {
        return Array.isArray(this.#given);
    }

    isSelected(row) {
        return this.#selected.has(this.#options.key(row));
    }

    indexOf(key) {
        for (let index = 0; index < this.rows.length; index++) {
            const row = this.rows.row(index);
            if (row !== undefined && this.#options.key(row) === key) return index;
        }
        return -1;
    }

    /** Takes an array or PagedRows. Returns whether that changed what is selected. */
    setRows(given) {
        if (given !== this.#given) {
            this.#given = given;
            this.#arrange();
        } else if (Array.isArray(given)) {
            return false;
        }
        this.cursor = Math.min(this.cursor, this.rows.length - 1);
        const changed = this.#renewSelection();
        // A refresh may have shifted paged rows under the cursor.
        if (changed && !this.isSortable && this.#selected.size === 1)
            this.cursor = this.#anchor = this.indexOf([...this.#selected.keys()][0]);
        return changed;
    }

    sortBy(column) {
        this.sort = { column, descending: this.sort?.column === column && !this.sort.descending };
        this.#arrange();
    }

    selectOnly(index) {
        this.#selected.clear();
        this.#add(index);
        this.cursor = this.#anchor = index;
    }

    toggle(index) {
        const row = this.rows.row(index);
        if (row !== undefined && !this.#selected.delete(this.#options.key(row))) this.#add(index);
        this.cursor = this.#anchor = index;
    }

    extendTo(index) {
        if (this.#anchor < 0) this.#anchor = index;
        this.#selectRange(Math.min(this.#anchor, index), Math.max(this.#anchor, index));
        this.cursor = index;
    }

    selectAll() {
        this.#selectRange(0, this.rows.length - 1);
    }

    clearSelection() {
        this.#selected.clear();
    }

    #selectRange(first, last) {
        this.#selected.clear();
        for (let index = first; index <= last; index++) this.#add(index);
    }

    #add(index) {
        const { selection, selectable, key } = this.#options;
        const row = this.rows.row(index);
        if (row !== undefined && selection !== "none" && selectable(row)) this.#selected.set(key(row), row);
    }

    /** Puts the rows in order, and keeps the cursor on its row. */
    #arrange() {
        const current = this.rows.row(this.cursor);
        this.rows = Array.isArray(this.#given) ? wholeRows(this.#sorted(this.#given)) : this.#given;
        this.cursor = this.#anchor = current === undefined ? -1 : this.indexOf(this.#options.key(current));
    }

    #sorted(rows) {
        const { columns, group } = this.#options;
        const column = this.sort && columns.find(({ id }) => id === this.sort.column);
        if (!column) return rows;
        const direction = this.sort.descending ? -1 : 1;
        return rows
            .map((row) => ({ row, group: group(row), value: column.sortBy(row) }))
            .sort((a, b) => a.group - b.group || direction * compare(a.value, b.value))
            .map(({ row }) => row);
    }

    /** Commands must never act on a row that has gone, nor on an old copy of one. */
    #renewSelection() {
        const before = this.#selected;
        if (before.size === 0) return false;
        const entries = this.rows.fetchedRows().map((row) => [this.#options.key(row), row]);
        this.#selected = new Map(entries.filter(([key]) => before.has(key)));
        return before.size !== this.#selected.size || [...this.#selected].some(([key, row]) => before.get(key) !== row);
    }
}
