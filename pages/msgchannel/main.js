// The message centre: the categories down the side with their unread counts, and the messages of the chosen one,
// newest first, fetched page by page as the person scrolls.
import { call } from "common/bridge.js";
import {
    button,
    createState,
    emptyState,
    errorState,
    formatTime,
    html,
    iconButton,
    loadingState,
    mount,
    nothing,
    spacer,
    toast,
    toolbar,
} from "common/toolkit.js";
import * as illustrations from "common/illustrations.js";
import * as icons from "skin:icons";
import { Channel } from "./channel.js";
import "./msgchannel.css";

const pageSize = 20;
/** Titles of the numbered categories, which the configuration does not name. */
const numberedTitles = { 0: "System" };

const state = createState({
    categories: [], // { id, title, numbered }
    unread: {}, // category -> count
    muted: {}, // category -> true when it does not notify
    selected: "",
    messages: [],
    more: false,
    loading: false,
    failed: false,
    highlight: "",
    /** False while nobody is signed in; null until the page knows. */
    signedIn: null,
});

const channel = new Channel();

/** The content of a message, which comes as JSON in Base64. */
function contentOf(message) {
    try {
        const text = String(message.content ?? "").replace(/^base64:/, "");
        const bytes = Uint8Array.from(atob(text), (char) => char.charCodeAt(0));
        return JSON.parse(new TextDecoder().decode(bytes));
    } catch {
        return {};
    }
}

const serverId = (id) => String(id).split("_").pop();
const sameId = (a, b) => serverId(a) === serverId(b);
const categoryOf = (message) => String(contentOf(message).category ?? message.category ?? "");

function reportCount() {
    let total = 0;
    let quiet = 0;
    for (const category of state.categories) {
        const count = state.unread[category.id] ?? 0;
        total += count;
        if (state.muted[category.id]) quiet += count;
    }
    call("updateUnreadMsgNum", { unreadCount: total, noNotifyCount: quiet });
}

function setUnread(category, count) {
    state.unread = { ...state.unread, [category]: Math.max(0, count) };
    reportCount();
}

async function loadSummaries() {
    const [named, numbered] = await Promise.all([
        channel.once("getNewMsgSummaryData"),
        channel.once("getOldMsgSummaryData"),
    ]);
    const unread = {};
    const numberedIds = [];
    for (const answer of [named, numbered]) {
        for (const summary of answer?.summaryArray ?? []) unread[summary.categoryId] = summary.unreadCount ?? 0;
    }
    for (const summary of numbered?.summaryArray ?? []) numberedIds.push(summary.categoryId);
    const known = new Set(state.categories.map((category) => category.id));
    const extra = numberedIds
        .filter((id) => !known.has(id))
        .map((id) => ({ id, title: numberedTitles[id] ?? `Notices ${id}`, numbered: true }));
    if (extra.length) state.categories = [...state.categories, ...extra];
    state.unread = unread;
    reportCount();
}

async function loadMuted() {
    const muted = {};
    await Promise.all(
        state.categories.map(async (category) => {
            const answer = await call("getMsgNotify", { categoryId: category.id }).catch(() => ({ notify: true }));
            muted[category.id] = answer.notify === false;
        }),
    );
    state.muted = muted;
    reportCount();
}

function applyConfig(config) {
    const named = (config?.configs ?? []).map((item) => ({ id: item.categoryId, title: item.title, numbered: false }));
    const removed = new Set(config?.removeCategories ?? []);
    const numbered = state.categories.filter((category) => category.numbered && !removed.has(category.id));
    state.categories = [...named, ...numbered];
    if (state.selected && !state.categories.some((category) => category.id === state.selected)) select(firstCategory());
}

/** The first category with unread messages, or else the first. */
function firstCategory() {
    const unread = state.categories.find((category) => state.unread[category.id] > 0);
    return (unread ?? state.categories[0])?.id ?? "";
}

/** Each selection loads its own list; an answer for an earlier one is dropped. */
let selection = 0;

/**
 * The categories listed so far: category -> { messages, more }. The object goes on from where a category's listing
 * stopped, so a category is listed once for each load of the page.
 */
const lists = new Map();

function select(category, highlight = "") {
    state.highlight = highlight;
    if (category === state.selected) {
        if (highlight) revealHighlight();
        return;
    }
    if (state.selected) lists.set(state.selected, { messages: state.messages, more: state.more });
    selection += 1;
    state.loading = false;
    state.selected = category;
    state.failed = false;
    const listed = lists.get(category);
    state.messages = listed?.messages ?? [];
    state.more = listed?.more ?? false;
    if (listed) revealHighlight();
    else if (category) loadMore();
}

async function loadMore() {
    if (state.loading || !state.selected) return;
    const category = state.selected;
    const mine = selection;
    state.loading = true;
    state.failed = false;
    const answer = await channel.list(category, pageSize, Math.floor(state.messages.length / pageSize) + 1);
    if (mine !== selection) return;
    state.loading = false;
    if (!answer || answer.result !== 0) {
        state.failed = true;
        return;
    }
    const known = new Set(state.messages.map((message) => message.mesg_id));
    state.messages = [...state.messages, ...(answer.messages ?? []).filter((message) => !known.has(message.mesg_id))];
    state.more = answer.more === true && (answer.messages ?? []).length > 0;
    lists.set(category, { messages: state.messages, more: state.more });
    revealHighlight();
}

function revealHighlight() {
    if (state.highlight)
        setTimeout(() => document.querySelector(".card.highlight")?.scrollIntoView({ block: "center" }));
}

/** Applies `change` to the messages of every category listed so far. */
function changeLists(change) {
    state.messages = change(state.messages);
    for (const [category, listed] of lists) lists.set(category, { ...listed, messages: change(listed.messages) });
}

const named = (ids) => (message) => ids.some((id) => sameId(id, message.mesg_id));

function markRead(ids) {
    const unread = state.messages.filter((message) => !message.bread && named(ids)(message));
    changeLists((messages) => messages.map((message) => (named(ids)(message) ? { ...message, bread: 1 } : message)));
    if (unread.length) setUnread(state.selected, (state.unread[state.selected] ?? 0) - unread.length);
}

function removeMessages(ids) {
    const unreadGone = state.messages.filter((message) => !message.bread && named(ids)(message)).length;
    changeLists((messages) => messages.filter((message) => !named(ids)(message)));
    if (unreadGone) setUnread(state.selected, (state.unread[state.selected] ?? 0) - unreadGone);
}

function changeState(kind, ids) {
    channel.changeState(kind, state.selected, ids).catch(() => onStateChanged(kind, { result: -1 }));
}

/** Each request of at most 30 messages of one kind answers on its own. */
function onStateChanged(kind, answer) {
    if (answer?.result !== 0) {
        toast(
            kind === "markMsgRead" ? "The messages could not be marked read." : "The messages could not be deleted.",
            "danger",
        );
        return;
    }
    if (kind === "markMsgRead") markRead(answer.msgIdList ?? []);
    else removeMessages(answer.msgIdList ?? []);
}

async function markAllRead() {
    const category = state.selected;
    const messages = await channel.unread();
    const ids = messages.filter((message) => categoryOf(message) === category).map((message) => message.mesg_id);
    if (ids.length) changeState("markMsgRead", ids);
}

async function toggleNotify(category) {
    const notify = state.muted[category] === true;
    await call("setMsgNotify", { categoryId: category, notify }).catch(() =>
        toast("The switch could not be set.", "danger"),
    );
    state.muted = { ...state.muted, [category]: !notify };
    reportCount();
}

/** A category that came with a new message: numbered ones are listed as their first message arrives. */
function learnCategory(category) {
    if (!category || state.categories.some((known) => known.id === category)) return;
    const numbered = /^\d+$/.test(category);
    const title = numbered ? (numberedTitles[category] ?? `Notices ${category}`) : category;
    state.categories = [...state.categories, { id: category, title, numbered }];
    if (!state.selected) select(category);
}

function onArrived({ messages = [] }) {
    for (const message of messages) {
        const category = categoryOf(message);
        learnCategory(category);
        if (!message.bread) setUnread(category, (state.unread[category] ?? 0) + 1);
        if (category === state.selected && !state.messages.some((known) => known.mesg_id === message.mesg_id))
            state.messages = [message, ...state.messages];
        else if (lists.has(category))
            lists.set(category, { ...lists.get(category), messages: [message, ...lists.get(category).messages] });
    }
}

function onStatusChanged({ msgIdList = [], status }) {
    if (status === 0) markRead(msgIdList);
    else removeMessages(msgIdList);
    // Messages of other categories, or not listed yet, change their counts too.
    loadSummaries();
}

async function start() {
    channel.listen({
        UpdateMsgConfig: applyConfig,
        NewMsgArrived: onArrived,
        MsgStatusChanged: onStatusChanged,
        LoginStatusChanged: ({ login }) => onLoginChanged(login !== false),
        SelectMsgChannelItem: ({ categoryId, msgId }) => select(String(categoryId), msgId),
        MsgChannelDoubleClick: () => document.querySelector(".messages")?.scrollTo({ top: 0 }),
        MsgSwitchStatusChangde: () => loadMuted(),
        MarkMsgRead: (answer) => onStateChanged("markMsgRead", answer),
        DeleteMsg: (answer) => onStateChanged("deleteMsg", answer),
    });
    await call("webLoadFinish");
    const { selectItemParams } = await call("getSelectChannelItemParams").catch(() => ({}));
    const { login } = await call("isLogin").catch(() => ({ login: true }));
    state.signedIn = login !== false;
    if (!state.signedIn) return;
    await restart();
    if (selectItemParams?.categoryId) select(String(selectItemParams.categoryId), selectItemParams.msgId ?? "");
}

/** Signed out, nothing of the account stays on the page; a sign-in reads it afresh. */
function onLoginChanged(signedIn) {
    state.signedIn = signedIn;
    if (signedIn) {
        restart(true);
        return;
    }
    selection += 1;
    lists.clear();
    state.messages = [];
    state.selected = "";
    state.unread = {};
    state.loading = false;
    state.failed = false;
    state.categories = state.categories.filter((category) => !category.numbered);
}

/** Reads everything afresh; `anew` forgets what was listed, as for another account. */
async function restart(anew = false) {
    if (anew) {
        lists.clear();
        state.messages = [];
        state.selected = "";
    }
    await call("getMsgConfig");
    await loadSummaries().catch(() => {});
    await loadMuted();
    if (!state.selected) select(firstCategory());
}

// ---- The view

function categoryRow(category) {
    const count = state.unread[category.id] ?? 0;
    const selected = category.id === state.selected;
    return html`
        <button type="button" class="category" role="tab" aria-selected=${selected} data-category=${category.id}
                @click=${() => select(category.id)}>
            <span class="title">${category.title}</span>
            ${state.muted[category.id] ? html`<span class="muted-mark" title="Muted">${icons.bellOff}</span>` : nothing}
            ${count ? html`<span class="count">${count > 99 ? "99+" : count}</span>` : nothing}
        </button>`;
}

function card(message) {
    const content = contentOf(message);
    const file = content.file;
    const unread = !message.bread;
    const actions = [
        file &&
            button({
                label: "Locate",
                icon: icons.folderOpen,
                onClick: () => call("openFilePosition", { record_id: file.record_id }),
            }),
        file &&
            !file.isFolder &&
            button({
                label: "Save a copy",
                icon: icons.saveAs,
                onClick: () => call("saveAs", { record_id: file.record_id }),
            }),
        content.link &&
            /^(https?|zykdrel|clouddoc|velarium):\/\//i.test(content.link) &&
            button({
                label: "Open",
                icon: icons.open,
                onClick: () => call("openUrl", { link: content.link, categoryId: state.selected }),
            }),
        unread &&
            iconButton({
                label: "Mark read",
                icon: icons.check,
                onClick: () => changeState("markMsgRead", [message.mesg_id]),
            }),
        iconButton({ label: "Delete", icon: icons.remove, onClick: () => changeState("deleteMsg", [message.mesg_id]) }),
    ].filter(Boolean);
    const highlighted = state.highlight && sameId(state.highlight, message.mesg_id);
    return html`
        <article class="card ${unread ? "unread" : ""} ${highlighted ? "highlight" : ""}" data-id=${message.mesg_id}>
            <header>
                ${unread ? html`<span class="dot" aria-label="Unread"></span>` : nothing}
                <time>${formatTime(content.time ?? message.ctime ?? 0)}</time>
            </header>
            <p class="text">${content.text ?? ""}</p>
            <div class="card-actions">${actions}</div>
        </article>`;
}

function messagesView() {
    if (!state.selected)
        return emptyState({
            illustration: illustrations.done,
            title: "No messages yet",
            text: "What happens to your files and your account is told here.",
        });
    if (state.failed && !state.messages.length)
        return errorState({
            title: "The messages could not be loaded",
            text: "The cloud service did not answer. Try again in a moment.",
            onRetry: () => {
                state.failed = false;
                loadMore();
            },
        });
    if (!state.messages.length)
        return state.loading
            ? loadingState()
            : emptyState({
                  illustration: illustrations.done,
                  title: "No messages yet",
                  text: "New messages of this kind appear here as they come.",
              });
    return html`
        <div class="messages" @scroll=${onScroll}>
            ${state.messages.map(card)}
            ${state.loading ? loadingState() : nothing}
            ${state.failed ? html`<p class="load-failed">The next messages could not be loaded. ${button({ label: "Try again", onClick: loadMore })}</p>` : nothing}
        </div>`;
}

function onScroll(event) {
    const list = event.currentTarget;
    if (state.more && list.scrollTop + list.clientHeight > list.scrollHeight - 200) loadMore();
}

function signedOutView() {
    return emptyState({
        illustration: illustrations.signIn,
        title: "You are signed out",
        text: "Sign in to read the messages of your account.",
        actions: [{ id: "sign-in", label: "Sign in", icon: icons.person, onClick: () => call("login") }],
    });
}

function view() {
    if (state.signedIn === false) return html`<div class="channel signed-out">${signedOutView()}</div>`;
    const selected = state.categories.find((category) => category.id === state.selected);
    const muted = selected && state.muted[selected.id];
    return html`
        <div class="channel">
        <nav class="categories" role="tablist" aria-label="Categories">${state.categories.map(categoryRow)}</nav>
        <main>
            ${
                selected
                    ? toolbar(
                          "Messages",
                          html`<h1>${selected.title}</h1>`,
                          spacer,
                          button({
                              label: "Mark all read",
                              icon: icons.markRead,
                              disabled: !(state.unread[selected.id] > 0),
                              onClick: markAllRead,
                          }),
                          iconButton({
                              id: "notify",
                              label: muted ? "Notify me" : "Mute",
                              icon: muted ? icons.bellOff : icons.bell,
                              onClick: () => toggleNotify(selected.id),
                          }),
                      )
                    : nothing
            }
            ${messagesView()}
        </main>
        </div>`;
}

mount(view);
start();

// More messages when the list does not fill its space yet.
setInterval(() => {
    const list = document.querySelector(".messages");
    if (list && state.more && !state.loading && list.scrollHeight <= list.clientHeight) loadMore();
}, 500);
