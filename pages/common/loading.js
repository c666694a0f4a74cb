// Data that arrives later. Both classes redraw the page as it does, and waitingState() stands in until then.
import { redraw } from "./page.js";

const pushDelay = 200;

/**
 * Runs one request at a time, so that many refreshes cost one more request and no answer overtakes another.
 * A subclass gives request(), accept(answer) and clear().
 */
class Source {
    loaded = false;
    error = null;
    #wanted = false;
    #generation = 0;
    #running = null;
    #timer = null;

    /** Forgets the data, and any answer on its way, and fetches anew: at the start, or for another folder. */
    load() {
        this.#generation++;
        this.#running = null;
        this.#forget(null);
        redraw();
        return this.refresh();
    }

    /**
     * Fetches again while the old data stays on show. Resolves when the new data, or the error, is there. That request
     * goes after whatever asked for a refresh soon, so it answers that too.
     */
    refresh() {
        clearTimeout(this.#timer);
        this.#timer = null;
        return this.fetch();
    }

    /** For pushes: however many come, they cause a few refreshes a second. */
    refreshSoon() {
        this.#timer ??= setTimeout(() => this.refresh(), pushDelay);
    }

    fetch() {
        this.#wanted = true;
        this.#running ??= this.#work(this.#generation);
        return this.#running;
    }

    #forget(error) {
        this.loaded = false;
        this.error = error;
        this.clear();
    }

    async #work(generation) {
        await null; // Lets the refreshes of one event merge.
        while (generation === this.#generation && this.#wanted) {
            this.#wanted = false;
            const outcome = await this.request().then(
                (answer) => ({ answer }),
                (error) => ({ error }),
            );
            if (generation === this.#generation) this.#settle(outcome);
        }
        if (generation === this.#generation) this.#running = null;
    }

    #settle({ answer, error }) {
        if (error) {
            this.#forget(error);
        } else {
            this.loaded = true;
            this.error = null;
            this.accept(answer);
        }
        redraw();
    }
}

/** The `value` that `fetchValue` resolves to; `initial` until then and after a failure. */
export class Remote extends Source {
    #fetchValue;
    #initial;

    constructor(fetchValue, initial = null) {
        super();
        this.#fetchValue = fetchValue;
        this.value = this.#initial = initial;
    }

    async request() {
        return this.#fetchValue();
    }

    accept(value) {
        this.value = value;
    }

    clear() {
        this.value = this.#initial;
    }
}

/** The rows of a List, fetched as they come into view. `fetchRows(offset, count)` resolves to `{ rows, total }`. */
export class PagedRows extends Source {
    length = 0;
    #fetchRows;
    #pageSize;
    #pages = new Map();
    #visible = [0];
    #outdated = false;

    constructor(fetchRows, pageSize = 100) {
        super();
        this.#fetchRows = fetchRows;
        this.#pageSize = pageSize;
    }

    /** Undefined while the row is not here. */
    row(index) {
        return this.#pages.get(this.#pageOf(index))?.[index % this.#pageSize];
    }

    fetchedRows() {
        return [...this.#pages.values()].flat();
    }

    refresh() {
        this.#outdated = true;
        return super.refresh();
    }

    /**
     * The list says which rows it draws: from `first` to before `end`. The rows within half a page of them are fetched
     * as well, so that a scroll finds its next rows there, rather than drawing them empty and then all at once.
     */
    show(first, end) {
        const ahead = Math.floor(this.#pageSize / 2);
        const firstPage = this.#pageOf(Math.max(0, first - ahead));
        const last = Math.max(first, Math.min(end - 1 + ahead, this.length - 1));
        const pageCount = this.#pageOf(last) - firstPage + 1;
        this.#visible = Array.from({ length: pageCount }, (_, index) => firstPage + index);
        if (this.loaded && this.#missing().length > 0) this.fetch();
    }

    async request() {
        const replaces = this.#outdated;
        this.#outdated = false;
        const numbers = replaces ? this.#visible : this.#missing();
        const fetchPage = async (number) => [number, await this.#fetchRows(number * this.#pageSize, this.#pageSize)];
        return { replaces, pages: await Promise.all(numbers.map(fetchPage)) };
    }

    accept({ replaces, pages }) {
        if (replaces) this.#pages.clear();
        for (const [number, { rows, total }] of pages) {
            this.#pages.set(number, rows);
            this.length = total;
        }
    }

    clear() {
        this.length = 0;
        this.#pages.clear();
    }

    #pageOf(index) {
        return Math.floor(index / this.#pageSize);
    }

    #missing() {
        return this.#visible.filter((number) => !this.#pages.has(number));
    }
}
