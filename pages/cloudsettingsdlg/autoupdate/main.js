// The folders of the cloud drive that are updated by themselves, as a window of the sync assistant.
import { call, platform } from "common/bridge.js";
import { autoUpdateFolders, loadDriveModule } from "cloudsettings/drive.js";
import { followScrollRequests } from "cloudsettings/settings.js";
import { html, mount, titleBar } from "common/toolkit.js";

const bar = titleBar({ title: "Automatic update", onDrag: () => platform.dragWindow(), onClose: () => call("close") });
mount(() => html`${bar}<main class="settings">${autoUpdateFolders()}</main>`);
loadDriveModule().finally(followScrollRequests);
