// How files and folders are shown, and what they may be called.
import { html, nothing } from "lit-html";
import * as icons from "skin:icons";

const longestName = 255;

const iconsBySuffix = new Map(
    [
        [icons.fileNarv, "doc docx odt rtf"],
        [icons.fileTxt, "txt md log"],
        [icons.fileUx, "xls xlsx ods csv"],
        [icons.fileQvw, "ppt pptx odp"],
        [icons.filePdf, "pdf"],
        [icons.filePic, "png jpg jpeg gif bmp webp svg tif tiff heic"],
        [icons.fileAudio, "mp3 wav flac ogg opus m4a"],
        [icons.fileVideo, "mp4 mkv mov avi webm"],
        [icons.fileZip, "zip tar gz bz2 xz zst 7z rar"],
        [icons.fileHtm, "html xml json js css c cpp h py sh"],
    ].flatMap(([icon, suffixes]) => suffixes.split(" ").map((suffix) => [suffix, icon])),
);

/** The name without its suffix. A leading dot begins no suffix. */
export function fileStem(name) {
    return name.replace(/(.)\.[^.]+$/, "$1");
}

export function fileIcon(name, isFolder = false) {
    const suffix = name.slice(fileStem(name).length + 1).toLowerCase();
    return isFolder ? icons.fileFolder : (iconsBySuffix.get(suffix) ?? icons.fileOther);
}

/** An icon and a name for a row, with `detail` as a second line. */
export function fileLabel({ name, isFolder, detail, icon = fileIcon(name, isFolder) }) {
    return html`
        <div class="file-label">
            ${icon}
            <div>
                <div class="file-name truncate" title=${name}>${name}</div>
                ${detail ? html`<div class="file-detail truncate">${detail}</div>` : nothing}
            </div>
        </div>`;
}

/** Why no file can have this name, or nothing when one can. */
export function nameProblem(name) {
    if (name === "") return "Enter a name.";
    if (name === "." || name === "..") return "This name is reserved. Choose another.";
    if (/[/\p{Cc}]/u.test(name)) return "A name cannot contain “/” or control characters.";
    if (new TextEncoder().encode(name).length > longestName) return "This name is too long.";
    return "";
}
