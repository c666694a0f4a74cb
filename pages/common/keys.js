// Keyboard handling that several components share.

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
