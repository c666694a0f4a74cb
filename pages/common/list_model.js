// The order, the cursor and the selection of a List, apart from how they are drawn.
// Made at the first sort, not as a page loads: making it reads the engine's locale data, which a page that sorts
// nothing yet would wait for.
let collator = null;
const compare = (a, b) =>
    typeof a === "string"
        ? (collator ??= new Intl.Collator(undefined, { numeric: true, sensitivity: "base" })).compare(a, b)
        : a - b;

/** New rows beyond this many, or a sixteenth of them, are sorted with the others rather than put into the last order. */
const mostResorted = 64;

/**
 * The rows in order, from the last sort's: { entries, rows } in the same order, or null unless they are the last rows
 * with no more than a few replaced in their places or added at the end. An entry is { row, group, value, index }, its
 * index in the rows given. A push into a folder of many thousand rows comes here, in a script that may not have been
 * compiled for speed yet: the replaced rows are found by their last place in the order, and only one plain loop, which
 * calls nothing, goes over every row.
 */
function resorted(last, rows, { groupOf, valueOf, before }) {
    const entryOf = (row, index) => ({ row, group: groupOf(row), value: valueOf(row), index });
    const { given, entries, sorted } = last;
    if (rows.length < given.length) return null;
    const most = Math.max(mostResorted, rows.length / 16);
    const replaced = [];
    for (let index = 0; index < given.length && replaced.length <= most; index++) {
        if (rows[index] !== given[index]) replaced.push(index);
    }
    if (replaced.length + rows.length - given.length > most) return null;
    const order = { entries: entries.slice(), rows: sorted.slice() };
    const placeOf = (entry) => {
        let low = 0;
        let high = order.entries.length;
        while (low < high) {
            const middle = (low + high) >> 1;
            if (before(order.entries[middle], entry) < 0) low = middle + 1;
            else high = middle;
        }
        return low;
    };
    for (const index of replaced) {
        const at = placeOf(entryOf(given[index], index));
        // A row that was changed where it lay is no longer where its values would put it: all are sorted again.
        if (order.entries[at]?.index !== index) return null;
        order.entries.splice(at, 1);
        order.rows.splice(at, 1);
    }
    const inserted = replaced;
    for (let index = given.length; index < rows.length; index++) inserted.push(index);
    for (const index of inserted) {
        const entry = entryOf(rows[index], index);
        const at = placeOf(entry);
        order.entries.splice(at, 0, entry);
        order.rows.splice(at, 0, entry.row);
    }
    return order;
}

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
    /** The last sort, for the next: { sort, given: the rows that it sorted, entries and sorted: their order }. */
    #order = null;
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

    /**
     * The rows by group, then by the sorted column, then in the order given, as a stable sort gives them. Where the
     * rows are those of the last sort with a few replaced or added at the end, as a push brings them, only those few
     * are put into the last order.
     */
    #sorted(rows) {
        const { columns, group } = this.#options;
        const column = this.sort && columns.find(({ id }) => id === this.sort.column);
        if (!column) {
            this.#order = null;
            return rows;
        }
        const direction = this.sort.descending ? -1 : 1;
        const before = (a, b) => a.group - b.group || direction * compare(a.value, b.value) || a.index - b.index;
        const order = { groupOf: group, valueOf: column.sortBy, before };
        const entryOf = (row, index) => ({ row, group: group(row), value: column.sortBy(row), index });
        const last = this.#order?.sort === this.sort ? this.#order : null;
        const again = last && resorted(last, rows, order);
        const entries = again?.entries ?? rows.map(entryOf).sort(before);
        const sorted = again?.rows ?? entries.map((entry) => entry.row);
        this.#order = { sort: this.sort, given: rows, entries, sorted };
        return sorted;
    }

    /** Commands must never act on a row that has gone, nor on an old copy of one. */
    #renewSelection() {
        const before = this.#selected;
        if (before.size === 0) return false;
        const fetched = this.rows.fetchedRows();
        // Rows that are still there as they were stay selected; the rows are keyed only when one of them is not.
        const present = new Set(fetched);
        if ([...before.values()].every((row) => present.has(row))) return false;
        const entries = fetched.map((row) => [this.#options.key(row), row]);
        this.#selected = new Map(entries.filter(([key]) => before.has(key)));
        return before.size !== this.#selected.size || [...this.#selected].some(([key, row]) => before.get(key) !== row);
    }
}
