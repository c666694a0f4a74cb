// Keyboard handling that several components share.

// The browser's :focus-visible also holds when a script moves the focus after a click, so the style sheet is told more.
const showFocus = (shown) => document.documentElement.classList.toggle("keyboard", shown);
for (const type of ["keydown", "keyup"])
    addEventListener(type, (event) => ["Shift", "Control", "Alt", "Meta"].includes(event.key) || showFocus(true), true);
addEventListener("mousedown", () => showFocus(false), true);

/** Runs the handler that is named like the pressed key, if there is one, and keeps the key from anything else. */
export function handleKey(event, handlers) {
    const handler = handlers[event.key];
    if (!handler) return;
    event.preventDefault();
    event.stopPropagation();
    handler(event);
}

/** Moves the focus around the enabled buttons in the event's current target, by Home, End and the two given keys. */
export function moveFocus(event, previousKey, nextKey) {
    const buttons = [...event.currentTarget.querySelectorAll("button:enabled")];
    const current = buttons.indexOf(document.activeElement);
    const last = buttons.length - 1;
    const focus = (index) => () => buttons[index]?.focus();
    handleKey(event, {
        [previousKey]: focus(current <= 0 ? last : current - 1),
        [nextKey]: focus(current === last ? 0 : current + 1),
        Home: focus(0),
        End: focus(last),
    });
}
