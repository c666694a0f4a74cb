// The cloud settings as a window of their own: every module of both tabs under a title bar.
import { call, platform } from "common/bridge.js";
import { driveModule, loadDriveModule } from "cloudsettings/drive.js";
import { loadOtherModules, otherModules } from "cloudsettings/other.js";
import { followScrollRequests } from "cloudsettings/settings.js";
import { loadSyncModule, syncModule } from "cloudsettings/sync.js";
import { html, mount, titleBar } from "common/toolkit.js";

const bar = titleBar({ title: "Cloud settings", onDrag: () => platform.dragWindow(), onClose: () => call("close") });
mount(() => html`${bar}<main class="settings">${syncModule()}${driveModule()}${otherModules()}</main>`);
Promise.all([loadSyncModule(), loadDriveModule(), loadOtherModules()]).finally(followScrollRequests);
