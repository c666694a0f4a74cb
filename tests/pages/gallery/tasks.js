// A list of 100,000 tasks that fetches its rows as they come into view.
import {
    List,
    PagedRows,
    banner,
    createState,
    emptyState,
    fileLabel,
    formatSize,
    formatSpeed,
    html,
    progressBar,
    spaceBar,
    spacer,
    tabs,
    toast,
    waitingState,
} from "common/toolkit.js";
import * as illustrations from "common/illustrations.js";
import * as icons from "skin:icons";

const total = 100_000;
const suffixes = ["docx", "mp4", "xlsx", "zip", "pdf"];

function madeUpTask(id) {
    return {
        id,
        name: `Task ${id}.${suffixes[id % 5]}`,
        size: 1e7 * ((id % 9) + 1),
        done: (id % 7) / 7,
        paused: id % 4 === 0,
    };
}

function taskLabel({ name, size, done, paused }) {
    const detail = html`
        ${progressBar({ label: name, value: done, tone: paused ? "muted" : "accent" })}
        ${formatSize(size * done)} of ${formatSize(size)} · ${paused ? "Paused" : formatSpeed(size / 20)}`;
    return fileLabel({ name, detail });
}

export function tasksScene() {
    const state = createState({ tab: "running" });
    window.fetchedOffsets = [];

    const tasks = new PagedRows(async (offset, count) => {
        window.fetchedOffsets.push(offset);
        await new Promise((resolve) => setTimeout(resolve));
        if (state.tab === "failed") throw new Error("no answer");
        if (state.tab === "finished") return { rows: [], total: 0 };
        return { rows: Array.from({ length: count }, (_, index) => madeUpTask(offset + index + 1)), total };
    });
    tasks.load();

    const list = new List({
        label: "Tasks",
        rowHeight: 64,
        columns: [{ cell: taskLabel }],
        actions: (task) => [
            task.paused ? { label: "Resume", icon: icons.play } : { label: "Pause", icon: icons.pause },
            { label: "Cancel", icon: icons.cancel, onClick: () => toast(`Cancelled ${task.name}`) },
        ],
    });

    const items = [
        { id: "running", label: "Running", count: total },
        { id: "finished", label: "Finished" },
        { id: "failed", label: "Failed", count: 2, tone: "danger" },
    ];
    const onSelect = (tab) => {
        state.tab = tab;
        tasks.load();
    };
    const empty = emptyState({
        illustration: illustrations.done,
        title: "Nothing here yet",
        text: "Finished tasks appear here.",
    });
    return () => html`
        ${tabs({ label: "Tasks", items, current: state.tab, onSelect })}
        ${banner({ tone: "warning", text: "Your space is almost full.", action: { label: "Manage" } })}
        ${list.view(tasks, waitingState(tasks, "The tasks could not be listed") ?? empty)}
        <footer class="page-footer">${spaceBar({ used: 9.4 * 2 ** 30, total: 10 * 2 ** 30 })}${spacer}</footer>`;
}
