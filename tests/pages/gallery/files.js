// A file browser: a list of an array, with sorting, selection, a menu and dialogs.
import {
    List,
    breadcrumb,
    button,
    confirmAction,
    createState,
    emptyState,
    fileLabel,
    formatCount,
    formatSize,
    formatTime,
    html,
    menuButton,
    promptName,
    separator,
    spaceBar,
    spacer,
    titleBar,
    toast,
} from "common/toolkit.js";
import * as icons from "skin:icons";

const names = [
    "Photos/",
    "Contracts/",
    "Budget 2026.xlsx",
    "<img src=x onerror=alert(1)>.txt",
    "Launch plan.docx",
    "季度报告.pdf",
    "Keynote 10.pptx",
    "Keynote 9.pptx",
    "Team.jpg",
    "Website.tar.gz",
];

function madeUpFile(name, id) {
    const isFolder = name.endsWith("/");
    const modified = Date.now() / 1000 - 4000 * 3 ** (id % 10);
    return { id, name: name.replace("/", ""), isFolder, size: isFolder ? 0 : 700 * 5 ** (id % 10), modified };
}

export function filesScene(extraCount) {
    const extraNames = Array.from({ length: extraCount }, (_, index) => `Scan ${index + 1}.png`);
    const topFiles = (extraCount > 0 ? extraNames : names).map(madeUpFile);
    const state = createState({ files: topFiles, path: ["Shared folders", "Marketing"] });

    function show(path) {
        state.path = path;
        state.files = path.length > 2 ? [] : topFiles;
    }

    function rename(file) {
        const submit = async (name) => {
            if (state.files.some((other) => other !== file && other.name === name))
                throw new Error("Something with this name is already here.");
            state.files = state.files.map((other) => (other === file ? { ...file, name } : other));
        };
        promptName({ title: "Rename", value: file.name, isFolder: file.isFolder, confirmLabel: "Rename", submit });
    }

    async function remove(files) {
        const what = files.length === 1 ? `“${files[0].name}”` : formatCount(files.length, "item");
        const text = "Nobody in this shared folder will see it any more.";
        if (!(await confirmAction({ title: `Remove ${what}?`, text, confirmLabel: "Remove", danger: true }))) return;
        state.files = state.files.filter((file) => !files.includes(file));
        toast(`Removed ${what}`);
    }

    const open = (file) => (file.isFolder ? show([...state.path, file.name]) : toast(`Opened ${file.name}`));
    const upload = { label: "Upload files", icon: icons.upload, onClick: () => toast("Nothing to upload", "accent") };
    const commandsFor = (files) =>
        files.length === 0
            ? [upload]
            : [
                  { label: "Open", icon: icons.open, disabled: files.length > 1, onClick: () => open(files[0]) },
                  separator,
                  {
                      label: "Rename",
                      icon: icons.rename,
                      shortcut: "F2",
                      disabled: files.length > 1,
                      onClick: () => rename(files[0]),
                  },
                  {
                      label: "Remove",
                      icon: icons.remove,
                      shortcut: "Delete",
                      kind: "danger",
                      onClick: () => remove(files),
                  },
              ];

    const list = new List({
        label: "Files",
        selection: "multiple",
        sort: { column: "name" },
        group: (file) => (file.isFolder ? 0 : 1),
        columns: [
            { id: "name", title: "Name", cell: fileLabel, sortBy: (file) => file.name },
            {
                id: "time",
                title: "Modified",
                width: 128,
                cell: (file) => formatTime(file.modified),
                sortBy: (file) => file.modified,
            },
            {
                id: "size",
                title: "Size",
                width: 72,
                align: "end",
                cell: (file) => (file.isFolder ? "" : formatSize(file.size)),
                sortBy: (file) => file.size,
            },
        ],
        menu: commandsFor,
        onOpen: open,
        onBack: () => show(state.path.slice(0, 2)),
    });

    const empty = emptyState({ title: "This folder is empty", text: "Upload files to share them.", actions: [upload] });
    const windowCommands = { onMinimize() {}, onMaximize() {}, onClose() {} };
    return () => html`
        ${titleBar({ title: "Gallery", icon: icons.people, ...windowCommands })}
        <header class="page-header">
            ${breadcrumb(state.path, (index) => show(state.path.slice(0, index + 1)))}
            ${spacer}
            ${button({ label: "New folder", icon: icons.folderAdd })}
            ${menuButton({ label: "Upload", icon: icons.upload, kind: "primary", commands: [upload] })}
        </header>
        ${list.view(state.files, empty)}
        <footer class="page-footer">
            <span id="summary" class="secondary">${formatCount(list.selected.length)} selected</span>
            ${spacer}
            ${spaceBar({ used: 3.2 * 2 ** 30, total: 10 * 2 ** 30 })}
        </footer>`;
}
