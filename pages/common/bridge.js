// The page's side of the bridge to the native objects of its container.
//
// A method is named "slot", or "handler.slot" for a slot of a named handler.

const CALLBACK_PREFIX = "callback:";
const MAX_HELD_EVENTS = 256;

/** What a refused or failed call rejects with; `answer` is the whole answer. */
export class CallError extends Error {
    constructor(method, answer) {
        super(answer.errormsg || `${method} failed`);
        this.name = "CallError";
        this.method = method;
        this.answer = answer;
    }
}

const openCalls = new Map(); // call id -> function that takes the call's result
const callbacks = new Map(); // callback name -> function that takes its answer
const listeners = new Map(); // event name -> set of listeners
const heldEvents = new Map(); // event name -> what arrived before its first listener

// A late callback for the page as it was before a reload must not meet a name that is in use again.
const loadId = Math.random().toString(36).slice(2);
let lastCallId = 0;

function parse(text) {
    try {
        return JSON.parse(text);
    } catch {
        return text;
    }
}

const isFailure = (answer) => answer?.callstatus === "error" || answer?.callstatus === "failed";
const isReceipt = (result) => Object.keys(result).every((key) => key === "callstatus") && !isFailure(result);

function receiveResult(id, text) {
    const take = openCalls.get(id);
    openCalls.delete(id);
    take?.(parse(text) ?? {});
}

function receiveMessage(name, text) {
    const data = parse(text);
    if (name.startsWith(CALLBACK_PREFIX)) {
        callbacks.get(name)?.(data);
    } else if (listeners.has(name)) {
        [...listeners.get(name)].forEach((listener) => queueMicrotask(() => listener(data)));
    } else {
        heldEvents.set(name, [...(heldEvents.get(name) ?? []), data].slice(-MAX_HELD_EVENTS));
    }
}

// The client's word that it is idle makes the native end look for changed properties twenty times a second for as
// long as the page lives. The native objects have no properties, only signals, which arrive all the same.
const idleMessage = 4;
const transport = {
    send(text) {
        if (JSON.parse(text).type !== idleMessage) qt.webChannelTransport.send(text);
    },
    set onmessage(receive) {
        qt.webChannelTransport.onmessage = receive;
    },
};

function connect(resolve) {
    new QWebChannel(transport, ({ objects }) => {
        objects.native.resultReady.connect(receiveResult);
        objects.native.messageReady.connect(receiveMessage);
        objects.native.connectPage();
        resolve(objects.native);
    });
}

// The transport has room for one client, so a page bundles this file once.
const connection = new Promise(connect);

function send(object, method, params, byCallback) {
    return new Promise((resolve, reject) => {
        const id = ++lastCallId;
        const callback = byCallback ? `${CALLBACK_PREFIX}${loadId}:${id}` : undefined;
        const envelope = JSON.stringify({ params, callback });
        const settle = (answer) => {
            callbacks.delete(callback);
            openCalls.delete(id);
            if (isFailure(answer)) reject(new CallError(method, answer));
            else resolve(answer);
        };
        if (byCallback) callbacks.set(callback, settle);
        openCalls.set(id, (result) => {
            if (!byCallback || !isReceipt(result)) settle(result);
        });
        connection.then((native) => native.call(id, object, method, envelope, window.narvboxPageKey ?? ""));
    });
}

/** The calls of the native object that is registered under this name. */
export function nativeObject(name) {
    return {
        /** Resolves with the call's result, which the slot gives at once or publishes later; {} when it sets none. */
        call: (method, params = {}) => send(name, method, params, false),
        /**
         * For a slot that answers through the "callback" name. A result that says more than "ok", such as an immediate
         * error, ends the call as well.
         */
        request: (method, params = {}) => send(name, method, params, true),
    };
}

export const { call, request } = nativeObject("clientAPI");

/**
 * Listens for a native event, or for a page function that is called by name. The first listener of a name also gets
 * what was raised before. Returns the function that stops listening.
 */
export function on(name, listener) {
    if (!listeners.has(name)) listeners.set(name, new Set());
    listeners.get(name).add(listener);
    heldEvents.get(name)?.forEach((data) => queueMicrotask(() => listener(data)));
    heldEvents.delete(name);
    return () => listeners.get(name).delete(listener);
}

const platformCall = nativeObject("platform").call;
/** As many items as the service gives in one page of a folder. */
const LISTING_PAGE = 2500;

// An Escape that nothing of the page has used, such as a menu or a dialog of its own that it closed, is the window's:
// it closes a dialog, as it would without the page. Listened for last, where what the page used no longer comes.
const passEscape = nativeObject("keys").call;
addEventListener("keydown", (event) => {
    if (event.key === "Escape" && !event.defaultPrevented && !event.repeat) passEscape("passEscape");
});

/** What the platform offers to the shipped pages. */
export const platform = {
    /** {signedIn, userId, userName, isCompanyAccount, localRoot} */
    user: () => platformCall("user"),
    /** The chosen paths; none when the person cancels. */
    pickFiles: async ({ title, confirm, folder, multiple = true } = {}) =>
        (await platformCall("pickFiles", { title, confirm, folder, multiple })).paths,
    /** The chosen path; null when the person cancels. */
    pickFolder: async ({ title, confirm, folder } = {}) =>
        (await platformCall("pickFolder", { title, confirm, folder })).paths[0] ?? null,
    closeWindow: () => platformCall("closeWindow"),
    minimizeWindow: () => platformCall("minimizeWindow"),
    /** Maximises the window or restores it, and resolves with whether it is maximised now. */
    maximizeWindow: async () => (await platformCall("maximizeWindow")).maximized,
    /** Lets the window follow the mouse; for use while the button is down. */
    dragWindow: () => platformCall("dragWindow"),
    /** Dims the window's own parts around the page, as a modal dialog of the page dims the page. */
    dimWindow: (dimmed) => platformCall("dimWindow", { dimmed }),
    /** Puts the text on the desktop's clipboard. */
    copyText: (text) => platformCall("copyText", { text }),
    /** The groups, the trail down to the folder and all its items, which come a page at a time however many. */
    listFolder: async (groupId, folderId) => {
        const ask = async (after) =>
            (await platformCall("listFolder", { groupId, folderId, count: LISTING_PAGE, after })).data;
        const { continueAfter, ...listing } = await ask("");
        for (let next = continueAfter; next;) {
            const page = await ask(next);
            for (const item of page.items) listing.items.push(item);
            next = page.continueAfter !== next && page.continueAfter;
        }
        return listing;
    },
    /** The newest versions first: `count` of them after `offset`, or all without a count; `total` counts them all. */
    listVersions: async (groupId, fileId, offset = 0, count = null) =>
        (
            await platformCall("listVersions", {
                groupId,
                fileId,
                offset: String(offset),
                count: count === null ? "" : String(count),
            })
        ).data,
};
