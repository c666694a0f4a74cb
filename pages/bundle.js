// Turns a page's main.js into the three files that the browser loads. narvbox_page() in CMakeLists.txt runs it.
import { mkdirSync, readFileSync, writeFileSync } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { parseArgs } from "node:util";
import { build } from "esbuild";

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

/** One template for each "page/" row of the icon table. The role "text" takes the colour of the text around it. */
function iconModule() {
    const rows = read("../skin/icons.txt").match(/^page\/.*/gm) ?? [];
    const icons = rows.map((row) => {
        const [name, glyph, role] = row.slice("page/".length).split(/\s+/);
        if (!(role in palette)) throw new Error(`skin/icons.txt: page/${name} has the unknown role "${role}"`);
        const [, shapes] = read(options.glyphs, `${glyph}.svg`).match(/<svg[^>]*>(.*)<\/svg>/s);
        const fill = role === "text" ? "currentColor" : `var(--${kebabCase(role)})`;
        const svg = `<svg class="icon" viewBox="0 0 16 16" fill="${fill}" aria-hidden="true">${shapes.trim()}</svg>`;
        return `export const ${camelCase(name)} = /* @__PURE__ */ (() => html\`${svg}\`)();`;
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
