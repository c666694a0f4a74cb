// A page is a function from its state to a template. It runs again whenever the state has changed.
import { render } from "lit-html";

// Menus, dialogs and toasts lie behind this mark, where a change of the page's template does not remove them.
const pageEnd = document.createComment("");
document.body.prepend(pageEnd);

let pageView = null;
let scheduled = false;

function draw() {
    scheduled = false;
    if (pageView) render(pageView(), document.body, { renderBefore: pageEnd });
}

/** Makes `view` the page, and draws it at once. */
export function mount(view) {
    pageView = view;
    draw();
}

/** Draws the page once the running code has finished. It waits for no frame, since a hidden window gets none. */
export function redraw() {
    if (scheduled) return;
    scheduled = true;
    queueMicrotask(draw);
}

/** An object that redraws the page when one of its own fields is assigned. */
export function createState(fields) {
    return new Proxy(fields, {
        set(target, name, value) {
            target[name] = value;
            redraw();
            return true;
        },
    });
}
