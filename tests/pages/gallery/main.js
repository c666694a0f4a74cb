// The toolkit at work, on made-up data. The query names the scene.
import * as toolkit from "common/toolkit.js";
import { filesScene } from "./files.js";
import { partsScene } from "./parts.js";
import { tasksScene } from "./tasks.js";

const scenes = {
    files: () => filesScene(0),
    manyFiles: () => filesScene(100_000),
    tasks: tasksScene,
    parts: partsScene,
};

window.toolkit = toolkit;
toolkit.mount(scenes[location.search.slice(1)]());
