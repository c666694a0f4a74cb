// Narvbox's own settings: start-up, the radar, messages, the file manager's menu and the cache.
import { loadOtherModules, otherModules } from "cloudsettings/other.js";
import { followScrollRequests } from "cloudsettings/settings.js";
import { html, mount } from "common/toolkit.js";

mount(() => html`<main class="settings">${otherModules()}</main>`);
loadOtherModules().finally(followScrollRequests);
