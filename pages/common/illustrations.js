// The pictures of empty and error states, 160 by 120. The classes are inks of style/states.css.
import { html, svg } from "lit-html";

const picture = (subject) => html`
    <svg class="illustration" viewBox="0 0 160 120" aria-hidden="true">
        <circle class="backdrop" cx="80" cy="60" r="54"/>
        <circle class="tint" cx="20" cy="34" r="3"/>
        <circle class="tint" cx="146" cy="78" r="2.5"/>
        <path class="faint" d="M138 22v8M134 26h8M14 82v6M11 85h6"/>
        ${subject}
    </svg>`;

const badge = (ink, mark) => svg`
    <g transform="translate(114 84)"><circle class="badge ${ink}" r="16"/><path class="mark" d=${mark}/></g>`;

const cloudShape = svg`
    <path class="paper" d="M55 84a17 17 0 0 1-2.5-33.8 26 26 0 0 1 50.5-4.7A19.5 19.5 0 0 1 107 84z"/>`;

const folderShape = svg`
    <path class="tint outlined" d="M42 84V39a5 5 0 0 1 5-5h19l8 8h39a5 5 0 0 1 5 5v37z"/>
    <path class="paper" d="M43 52h74a5 5 0 0 1 5 5.5l-3 28a5 5 0 0 1-5 4.5H46a5 5 0 0 1-5-4.5l-3-28a5 5 0 0 1 5-5.5z"/>
    <path class="faint" d="M51 79h18"/>`;

const cloudFace = svg`${cloudShape}<path class="faint" d="M63 52a15 15 0 0 1 12-14"/>`;

export const folder = picture(folderShape);
export const upload = picture([cloudFace, badge("accent", "M0 7V-7M-6-1l6-6 6 6")]);
export const done = picture([cloudFace, badge("success", "M-6 0l4.5 4.5L6.5-4")]);
export const error = picture([cloudFace, badge("danger", "M0-7v8M0 6.5v.1")]);
export const signIn = picture([cloudFace, badge("accent", "M0-8a3.5 3.5 0 1 0 .01 0zM-6.5 7.5a7 6.5 0 0 1 13 0")]);
export const sync = picture([
    folderShape,
    badge("accent", "M-7-1a7 7 0 0 1 12.5-3M6.5-8v4.5H2M7 1a7 7 0 0 1-12.5 3M-6.5 8V3.5H-2"),
]);
export const share = picture([
    folderShape,
    badge("accent", "M-2.5 2.5l5-5M-1-5l1.5-1.5a4.2 4.2 0 0 1 6 6L5 1M1 5L-.5 6.5a4.2 4.2 0 0 1-6-6L-5-1"),
]);
