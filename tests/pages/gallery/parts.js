// Every small component, icon and illustration on one sheet.
import {
    avatar,
    banner,
    breadcrumb,
    button,
    html,
    iconButton,
    loadingState,
    progressBar,
    spinner,
    status,
    tabs,
    toolbar,
} from "common/toolkit.js";
import * as illustrations from "common/illustrations.js";
import * as icons from "skin:icons";
import "./parts.css";

export function partsScene() {
    const segments = [
        { id: 1, label: "Shared by me", count: 4 },
        { id: 2, label: "Shared with me" },
    ];
    return () => html`
        <header class="page-header"><h1>Parts</h1></header>
        <main class="page-content sheet">
            ${toolbar(
                "Buttons",
                button({ label: "Primary", kind: "primary", icon: icons.add }),
                button({ label: "Plain" }),
                button({ label: "Quiet", kind: "quiet", icon: icons.download }),
                button({ label: "Danger", kind: "danger" }),
                button({ label: "Disabled", kind: "primary", disabled: true }),
                iconButton({ label: "Refresh", icon: icons.refresh }),
            )}
            <div>
                ${tabs({ label: "Shares", kind: "segments", items: segments, current: 1 })}
                ${breadcrumb(["My cloud", "Work", "2026", "Spring", "Drafts"])}
            </div>
            <div>
                ${avatar("Ada")}
                ${status("Up to date", "success")} ${status("Syncing", "accent", spinner)}
                ${status("Paused", "muted", icons.pause)} ${status("Folder is missing", "danger")}
            </div>
            ${progressBar({ label: "Working" })}
            ${banner({ tone: "danger", text: "The cloud service has stopped.", action: { label: "Try again" } })}
            <div class="card">${Object.values(icons)}</div>
            <div class="pictures">${Object.values(illustrations)}${loadingState()}</div>
        </main>`;
}
