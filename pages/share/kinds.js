// The kinds of shared items, by the suffix of their name.
import { fileStem } from "common/files.js";

const suffixes = {
    document: "doc docx docm dot dotx dotm narv narvt rtf odt txt md uof",
    spreadsheet: "xls xlsx xlsm xlt xltx xltm ux uxt csv ods",
    presentation: "ppt pptx pptm pps ppsx ppsm pot potx potm qvd qvdt odp",
    pdf: "pdf",
    picture: "png jpg jpeg gif bmp webp svg tif tiff heic",
};

/** In the order of the page's list of kinds. */
export const kinds = [
    { id: "all", label: "All shares" },
    { id: "document", label: "Documents", name: "Document" },
    { id: "spreadsheet", label: "Spreadsheets", name: "Spreadsheet" },
    { id: "presentation", label: "Presentations", name: "Presentation" },
    { id: "pdf", label: "PDF files", name: "PDF" },
    { id: "other", label: "Other", name: "" },
];

const kindBySuffix = new Map(
    Object.entries(suffixes).flatMap(([kind, list]) => list.split(" ").map((suffix) => [suffix, kind])),
);

export function suffixOf(name) {
    return name.slice(fileStem(name).length + 1).toLowerCase();
}

/** "document", "spreadsheet", "presentation", "pdf" or "other"; pictures and folders are "other". */
export function kindOf(share) {
    if (share.isFolder) return "other";
    const kind = kindBySuffix.get(suffixOf(share.fileName));
    return kind === "picture" || !kind ? "other" : kind;
}

/** What the type column says. */
export function typeName(share) {
    if (share.isFolder) return "Folder";
    const suffix = suffixOf(share.fileName);
    if (kindBySuffix.get(suffix) === "picture") return "Picture";
    const kind = kinds.find(({ id }) => id === kindOf(share));
    return kind.name || (suffix ? `${suffix.toUpperCase()} file` : "File");
}
