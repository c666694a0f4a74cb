// Turns the skin's sources into its description and the files of its resource packs. See README.md.
// usage: node build.js GLYPH_FOLDER WORK_FOLDER DESCRIPTION_FILE
const fs = require("node:fs");
const path = require("node:path");
const { drawing } = require("./drawing.js");

const [glyphsDir, workDir, descriptionFile] = process.argv.slice(2);
const read = (...parts) => fs.readFileSync(path.resolve(__dirname, ...parts), "utf8");
const palette = JSON.parse(read("palette.json"));
const resources = new Map();

function write(file, contents) {
    fs.mkdirSync(path.dirname(file), { recursive: true });
    fs.writeFileSync(file, contents);
}

/** The files below a source folder, relative to it. */
function filesIn(folder, prefix = "") {
    const full = path.resolve(__dirname, folder, prefix);
    const entries = fs.existsSync(full) ? fs.readdirSync(full, { withFileTypes: true }) : [];
    return entries.flatMap((e) => (e.isDirectory() ? filesIn(folder, `${prefix}${e.name}/`) : prefix + e.name)).sort();
}

/** Runs the work for one entry of a source file, so that an error says where it lies. */
function at(place, work) {
    try {
        return work();
    } catch (error) {
        console.error(`skin/${place}: ${error.message}`);
        process.exit(1);
    }
}

/** From "role", "role/<percent of opacity>", "transparent" or "#rrggbb" to Qt's notation. */
function color(text) {
    if (text === "transparent")
        return "#00ffffff";
    const [role, percent] = text.split("/");
    const rgb = /^#[0-9a-f]{6}$/i.test(role) ? role : palette[role];
    if (!rgb)
        throw new Error(`"${role}" is no role of the palette`);
    return percent ? `#${Math.round(percent * 2.55).toString(16).padStart(2, "0")}${rgb.slice(1)}` : rgb;
}

const paint = (svg, current) =>
    svg.replace(/var\(--(\w+)\)/g, (_, role) => color(role)).replaceAll("currentColor", current);

function withSize(svg, size) {
    const [width, height] = svg.match(/viewBox="0 0 ([\d.]+) ([\d.]+)"/).slice(1);
    return svg.replace(/<svg[^>]*>/, (tag) =>
        tag.replace(/ (width|height)="[^"]*"/g, "")
            .replace("<svg", `<svg width="${size}" height="${Math.round((size * height) / width)}"`));
}

function addIcons() {
    const seen = new Set();
    for (const row of read("icons.txt").match(/^(?!#|page\/)\S.*/gm)) {
        at(`icons.txt: ${row}`, () => {
            const [names, glyph, role, size = 16] = row.trim().split(/\s+/);
            const svg = paint(withSize(drawing(glyph, glyphsDir, read), size), color(role));
            for (const name of names.split(",")) {
                const isPath = name.startsWith(":/");
                const key = isPath ? name : path.basename(name);
                if (seen.has(key))
                    throw new Error(`${key} has a row already`);
                seen.add(key);
                resources.set(isPath ? name.slice(2) : `icons_svg/${name}.svg`, svg);
            }
        });
    }
}

function themeValue(value) {
    if (typeof value === "string")
        return color(value);
    if (typeof value === "number")
        return value;
    const unknown = Object.keys(value).find((key) => !/^(color|hint|font|weight|gradient|direction|image)$/.test(key));
    if (unknown)
        throw new Error(`"${unknown}" is no kind of value`);
    if (value.image)
        resources.set(`${value.image}.svg`, paint(read(`${value.image}.svg`), palette.text));
    return {
        ...value,
        color: value.color && color(value.color),
        gradient: value.gradient?.map(color),
        image: value.image && `:/${value.image}.svg`,
    };
}

function describeTheme() {
    const sources = new Map();
    for (const file of filesIn("theme").map((name) => `theme/${name}`)) {
        for (const [name, properties] of Object.entries(at(file, () => JSON.parse(read(file))))) {
            at(`${file}: ${name}`, () => {
                if (sources.has(name))
                    throw new Error(`is in ${sources.get(name).file} already`);
            });
            sources.set(name, { file, properties });
        }
    }
    const resolve = (name) => {
        if (!sources.has(name))
            throw new Error(`there is no class ${name}`);
        const { extends: base, ...own } = sources.get(name).properties;
        const values = Object.entries(own).map(([property, value]) => [property, themeValue(value)]);
        return { ...(base && resolve(base)), ...Object.fromEntries(values) };
    };
    return Object.fromEntries([...sources].map(([name, { file }]) => [name, at(`${file}: ${name}`, () => resolve(name))]));
}

function writeCollection(file, prefix, names) {
    const entries = names.map((name) => `<file>${name}</file>\n`).join("");
    write(path.join(workDir, file), `<RCC><qresource prefix="${prefix}">\n${entries}</qresource></RCC>\n`);
}

addIcons();
write(descriptionFile, JSON.stringify(describeTheme()));
for (const name of filesIn("files"))
    resources.set(name, fs.readFileSync(path.resolve(__dirname, "files", name)));

fs.rmSync(workDir, { recursive: true, force: true });
for (const [name, contents] of resources)
    write(path.join(workDir, name), contents);
const names = [...resources.keys()];
writeCollection("skin.qrc", "/", names);
writeCollection("guest.qrc", "/narvbox", names.filter((name) => name.startsWith("icons_svg/")));
