// The message object's way of answering: each event has one callback, which the page registers by name. Requests
// whose answers come as the same event are sent one after the other, so that each answer meets its own request.
import { call, on } from "common/bridge.js";

const eventPrefix = "KNarvbox.Event.";
/** How long the second answer of the unread list may take, in milliseconds. */
const unreadWait = 5000;

/** The events of the listeners that the page registers, by the listener's name. */
const listeners = {
    MsgUpdate: "registerMsgUpdateListener",
    TabChanged: "registerTabChangedListener",
    NewMsgArrived: "registerMsgArrivedListener",
    UpdateMsgConfig: "registerUpdateMsgConfigListener",
    MsgStatusChanged: "registerMsgStatusChangedListener",
    LoginStatusChanged: "registerLoginStatusChangedListener",
    SelectMsgChannelItem: "registerSelectMsgChannelItemListener",
    MsgChannelDoubleClick: "registerMsgChannelDoubleClickListener",
    TempLoginStatusChanged: "registerTempLoginStatusChangedListener",
    MsgSwitchStatusChangde: "registerMsgSwitchStatusChangedListener",
    ClearCurrentTabUnreadMsg: "registerClearCurrentTabUnreadMsgListener",
};

/** Sends the request with the event as its callback, and resolves with the first answer; null when it is refused. */
function answerOf(method, event, params = {}) {
    return new Promise((resolve) => {
        const stop = on(event, (answer) => {
            stop();
            resolve(answer);
        });
        call(method, { ...params, callback: event }).catch(() => {
            stop();
            resolve(null);
        });
    });
}

export class Channel {
    #pending = new Map(); // method -> its answer on the way
    #listing = Promise.resolve();

    /** `handlers` are functions by event name, such as NewMsgArrived; each event is registered with the object. */
    listen(handlers) {
        for (const [name, handle] of Object.entries(handlers)) {
            const event = eventPrefix + name;
            on(event, handle);
            const listener = listeners[name];
            if (listener) call(`narvbox.msgchannel.${listener}`, { callback: event });
        }
    }

    /** One of each summary at a time. */
    once(method) {
        if (!this.#pending.has(method)) {
            const event = eventPrefix + method.replace(/^get/, "Get");
            this.#pending.set(
                method,
                answerOf(method, event).finally(() => this.#pending.delete(method)),
            );
        }
        return this.#pending.get(method);
    }

    /** A page of a category's messages. Lists are asked for one after the other. */
    list(categoryId, size, page) {
        const answer = this.#listing.then(() =>
            answerOf("getMsgList", `${eventPrefix}GetMsgList`, { categoryId, size, page }),
        );
        this.#listing = answer.catch(() => {});
        return answer;
    }

    /** The unread messages of both kinds of category. */
    unread() {
        return new Promise((resolve) => {
            const messages = [];
            let answers = 0;
            const finish = () => {
                stop();
                clearTimeout(timer);
                resolve(messages);
            };
            const stop = on(`${eventPrefix}GetUnreadMsgList`, (answer) => {
                messages.push(...(answer?.messages ?? []));
                if (++answers === 2) finish();
            });
            const timer = setTimeout(finish, unreadWait);
            call("getUnreadMsgList", { callback: `${eventPrefix}GetUnreadMsgList`, size: 500 }).catch(finish);
        });
    }

    /** "markMsgRead" or "deleteMsg"; the answers come as the events MarkMsgRead and DeleteMsg. */
    changeState(method, categoryId, msgIdList) {
        const event = eventPrefix + (method === "markMsgRead" ? "MarkMsgRead" : "DeleteMsg");
        return call(method, { categoryId, msgIdList, callback: event });
    }
}
