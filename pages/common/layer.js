// What menus and dialogs share: they lie above the page, take all input, close on Escape and give the focus back.
import { handleKey } from "./keys.js";

export class Layer {
    element = document.createElement("dialog");
    #opener = document.activeElement;
    #resolve;
    /** Resolves to the result of close(). */
    closed = new Promise((resolve) => (this.#resolve = resolve));

    constructor(attributes, onEscape = () => this.close()) {
        for (const [name, value] of Object.entries(attributes)) this.element.setAttribute(name, value);
        this.element.addEventListener("keydown", (event) => {
            handleKey(event, { Escape: onEscape });
            event.stopPropagation();
        });
        this.element.addEventListener("cancel", (event) => event.preventDefault());
        this.element.tabIndex = -1;
    }

    open() {
        document.body.append(this.element);
        this.element.showModal();
    }

    close(result = null) {
        this.element.close();
        this.element.remove();
        this.#opener?.focus({ preventScroll: true });
        this.#resolve(result);
    }
}
