// What each operation of a request is called, and what its button does.
import * as icons from "skin:icons";

const operations = {
    0: { title: "Save as", verb: "Save here", hint: "Choose where to save a copy", icon: icons.saveAs, names: true },
    1: { title: "Move to", verb: "Move here", hint: "Choose where to move", icon: icons.move },
    2: { title: "Copy to", verb: "Copy here", hint: "Choose where to copy", icon: icons.copy },
    3: { title: "Upload to", verb: "Upload here", hint: "Choose where to upload the files", icon: icons.upload },
    4: { title: "Upload to", verb: "Upload here", hint: "Choose where to upload the file", icon: icons.upload },
    5: { title: "Upload to", verb: "Upload here", hint: "Choose where to upload the file", icon: icons.upload },
    6: { title: "Move to", verb: "Move here", hint: "Choose where to move", icon: icons.move },
    7: { title: "Send to", verb: "Send here", hint: "Choose a shared folder to send to", icon: icons.share },
    8: { title: "Sync to", verb: "Sync here", hint: "Choose the cloud folder to keep in sync", icon: icons.sync },
    9: { title: "Choose a file", verb: "Choose", hint: "Choose a file", icon: icons.open, files: true },
    10: { title: "Choose a folder", verb: "Choose", hint: "Choose a folder", icon: icons.folder },
};

export const SEND_TO = 7;

/** The operation of a code; null for one that the selector does not know. */
export function operationOf(code) {
    return operations[code] ?? null;
}
