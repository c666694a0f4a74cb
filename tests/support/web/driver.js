// The part of PageDriver that runs in the page, which calls click(), type() and texts().

const squeeze = (text) => (text ?? "").replace(/\s+/g, " ").trim();
const textOf = (element) => squeeze(element.matches("input, textarea, select") ? element.value : element.innerText);
const labelsOf = (element) =>
    [textOf(element), ...["aria-label", "title", "placeholder"].map((name) => element.getAttribute(name))].map(squeeze);
const isVisible = (element) => element.getClientRects().length > 0 && getComputedStyle(element).visibility !== "hidden";
const innermost = (elements) => elements.filter((a) => !elements.some((b) => a !== b && a.contains(b)));

function findStep(root, step) {
    const [, css, text] = step.match(/^(.*?)(?:(?:^|\s+)text=(.*))?$/s);
    const elements = [...root.querySelectorAll(css || "*")].filter(isVisible);
    if (text === undefined) return elements;
    const exact = elements.filter((element) => labelsOf(element).includes(text));
    const partial = () => elements.filter((element) => labelsOf(element).some((label) => label.includes(text)));
    return innermost(exact.length > 0 ? exact : partial());
}

const findAll = (locator) =>
    locator
        .split(" >> ")
        .reduce((roots, step) => [...new Set(roots.flatMap((root) => findStep(root, step)))], [document]);

function centreOf(element) {
    element.scrollIntoView({ block: "nearest", inline: "nearest" });
    const box = element.getBoundingClientRect();
    return { clientX: box.left + box.width / 2, clientY: box.top + box.height / 2 };
}

/** The first match that a person could use: enabled, and with nothing on top of it. */
function findUsable(locator) {
    return findAll(locator).find((element) => {
        if (element.closest(':disabled, [aria-disabled="true"]')) return false;
        const { clientX, clientY } = centreOf(element);
        const top = document.elementFromPoint(clientX, clientY);
        return !top || element.contains(top) || top.contains(element);
    });
}

function click(locator, { button = 0, count = 1, ...modifiers }) {
    const element = findUsable(locator);
    if (!element) return false;
    const init = { ...centreOf(element), ...modifiers, button, bubbles: true, cancelable: true, view: window };
    const fire = (type, detail) =>
        element.dispatchEvent(new (type.startsWith("pointer") ? PointerEvent : MouseEvent)(type, { ...init, detail }));
    for (let detail = 1; detail <= count; ++detail) {
        fire("pointerdown", detail);
        if (fire("mousedown", detail)) element.closest("a, button, input, select, textarea, [tabindex]")?.focus();
        fire("pointerup", detail);
        fire("mouseup", detail);
        fire(button === 2 ? "contextmenu" : "click", detail);
    }
    if (count === 2) fire("dblclick", 2);
    return true;
}

function type(locator, text) {
    const element = findUsable(locator);
    if (!element) return false;
    element.focus();
    element.select?.();
    return document.execCommand(text ? "insertText" : "delete", false, text) || !text;
}

const texts = (locator) => findAll(locator).map(textOf);
