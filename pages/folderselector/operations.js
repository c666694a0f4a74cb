// What each operation of a request is called, and what its button does.
import * as icons from "skin:icons";

const operations = {
    0: { into: "Saves a copy in", title: "Save as", verb: "Save here", icon: icons.saveAs, names: true },
    1: { into: "Moves it to", title: "Move to", verb: "Move here", icon: icons.move },
    2: { into: "Copies it to", title: "Copy to", verb: "Copy here", icon: icons.copy },
    3: { into: "Uploads them to", title: "Upload to", verb: "Upload here", icon: icons.upload },
    4: { into: "Uploads it to", title: "Upload to", verb: "Upload here", icon: icons.upload },
    5: { into: "Uploads it to", title: "Upload to", verb: "Upload here", icon: icons.upload },
    6: { into: "Moves it to", title: "Move to", verb: "Move here", icon: icons.move },
    7: { into: "Sends it to", title: "Send to", verb: "Send here", icon: icons.send },
    8: { into: "Keeps it in sync with", title: "Sync to", verb: "Sync here", icon: icons.sync },
    9: { into: "Shows the files of", title: "Choose a file", verb: "Choose", icon: icons.open, files: true },
    10: { into: "Chooses", title: "Choose a folder", verb: "Choose", icon: icons.folderCheck },
};

export const SEND_TO = 7;

/** The operation of a code; null for one that the selector does not know. */
export function operationOf(code) {
    return operations[code] ?? null;
}
