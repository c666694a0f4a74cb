// What every page is made of. Importing this also gives the page its style sheet.
import "./style/index.css";

export { html, nothing } from "lit-html";
export * from "./controls.js";
export * from "./dialog.js";
export * from "./files.js";
export * from "./format.js";
export * from "./indicators.js";
export * from "./list.js";
export * from "./loading.js";
export * from "./menu.js";
export * from "./page.js";
export * from "./states.js";
export * from "./toast.js";
