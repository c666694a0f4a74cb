// What a page says when no program of this desktop could open a file or folder for the person: the same words on
// every page, and the path to copy into a program of the person's choice.
import { platform } from "./bridge.js";
import { toast } from "./toast.js";

/** The words for a folder, or for a file when `isFile`. */
export const unopenedText = (isFile = false) =>
    isFile
        ? "No program could open this file. Copy its path and open it in a program of your choice."
        : "No file manager could open this folder. Copy its path and open it in a program of your choice.";

export function copyPath(path) {
    platform.copyText(path).then(
        () => toast("The path is copied."),
        () => toast("The path could not be copied.", "danger"),
    );
}

/** Tells it in a toast, with "Copy path". */
export function tellUnopened(path, isFile = false) {
    toast(unopenedText(isFile), "danger", { label: "Copy path", onClick: () => copyPath(path) });
}
