// The cloud manager: how documents and folders sync, and the cloud drive.
import { html, mount } from "common/toolkit.js";
import { driveModule, loadDriveModule } from "./drive.js";
import { followScrollRequests } from "./settings.js";
import { loadSyncModule, syncModule } from "./sync.js";

mount(() => html`<main class="settings">${syncModule()}${driveModule()}</main>`);
Promise.all([loadSyncModule(), loadDriveModule()]).finally(followScrollRequests);
