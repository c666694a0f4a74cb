// Turns a page's main.js into the three files that the browser loads. narvbox_page() in CMakeLists.txt runs it.
import { mkdirSync, readFileSync, writeFileSync } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { parseArgs } from "node:util";
import { build } from "esbuild";
import { drawing } from "../skin/drawing.js";

const text = { type: "string" };
const { values: options } = parseArgs({
    options: { entry: text, page: text, title: text, glyphs: text, depfile: text },
});
const pagesDir = path.dirname(fileURLToPath(import.meta.url));
const stem = options.page.replace(/\.html$/, "");
const inputs = new Set();

function read(...parts) {
    const file = path.resolve(pagesDir, ...parts);
    inputs.add(file);
    return readFileSync(file, "utf8");
}

const palette = JSON.parse(read("../skin/palette.json"));
const kebabCase = (name) => name.replace(/[A-Z]/g, (letter) => `-${letter.toLowerCase()}`);
const camelCase = (name) => name.replace(/[-_](.)/g, (_, letter) => letter.toUpperCase());

/** Each role as --role, and as --role-rgb for use in rgba(). */
function paletteStyle() {
    const variables = Object.entries(palette).map(([role, colour]) => {
        const channels = colour.match(/\w\w/g).map((hex) => parseInt(hex, 16));
        return `--${kebabCase(role)}: ${colour}; --${kebabCase(role)}-rgb: ${channels};`;
    });
    return `:root { ${variables.join(" ")} }`;
}

function iconColour(role) {
    if (role === "text") return "currentColor";
    if (role.startsWith("#")) return role;
    if (role in palette) return palette[role];
    throw new Error(`skin/icons.txt: "${role}" is no role of the palette`);
}

/** A template for the pages' rows of the icon table: page/arrow-up is arrowUp, filetypeicon_pdf is filePdf. */
function iconModule() {
    const rows = read("../skin/icons.txt").match(/^(page\/|filetypeicon_).*/gm);
    const icons = rows.map((row) => {
        const [names, glyph, role] = row.split(/\s+/);
        const name = camelCase(names.split(",")[0].replace("page/", "").replace("filetypeicon_", "file-"));
        const svg = drawing(glyph, options.glyphs, read)
            .trim()
            .replace("<svg", '<svg class="icon" aria-hidden="true"')
            .replace(/var\(--(\w+)\)/g, (_, other) => palette[other])
            .replaceAll("currentColor", iconColour(role));
        return `export const ${name} = /* @__PURE__ */ (() => html\`${svg}\`)();`;
    });
    return ['import { html } from "lit-html";', ...icons].join("\n");
}

const skinModules = {
    "skin:palette": () => ({ contents: paletteStyle(), loader: "css" }),
    "skin:icons": () => ({ contents: iconModule(), resolveDir: pagesDir }),
};

const skin = {
    name: "skin",
    setup(bundler) {
        bundler.onResolve({ filter: /^skin:(palette|icons)$/ }, (module) => ({ path: module.path, namespace: "skin" }));
        bundler.onLoad({ filter: /./, namespace: "skin" }, (module) => skinModules[module.path]());
    },
};

function writePage() {
    const fields = { title: options.title, name: path.basename(stem) };
    const shell = read("common/page.html");
    writeFileSync(
        options.page,
        shell.replace(/\{(title|name)\}/g, (_, field) => fields[field]),
    );
}

function writeDepfile() {
    const escaped = (file) => file.replace(/[ #]/g, "\\$&");
    writeFileSync(options.depfile, `${escaped(options.page)}: ${[...inputs].map(escaped).join(" ")}\n`);
}

mkdirSync(path.dirname(stem), { recursive: true });
// The page links its style sheet even when it imports none.
writeFileSync(`${stem}.css`, "");

// A classic script, because the browser loads no modules from file: addresses.
const result = await build({
    entryPoints: [options.entry],
    outfile: `${stem}.js`,
    bundle: true,
    format: "iife",
    target: "chrome87",
    charset: "utf8",
    nodePaths: [pagesDir, path.join(pagesDir, "node_modules")],
    plugins: [skin],
    metafile: true,
    logLevel: "warning",
    logOverride: { "import-is-undefined": "error" },
}).catch(() => process.exit(1));
if (result.warnings.length > 0) process.exit(1);

for (const input of Object.keys(result.metafile.inputs)) {
    if (!input.startsWith("skin:")) inputs.add(path.resolve(input));
}
writePage();
writeDepfile();
