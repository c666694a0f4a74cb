// What the glyph column of icons.txt means, for the skin and for the pages alike.
const path = require("node:path");

/** The SVG text of a glyph, still in currentColor and var(--role). `read` gives the text of a file. */
exports.drawing = function (glyph, glyphsDir, read) {
    const art = (name) => read(path.join(__dirname, `${name}.svg`));
    const shapesOf = (name) => read(path.join(glyphsDir, `${name}.svg`)).match(/<svg[^>]*>(.*)<\/svg>/s)[1].trim();
    if (glyph.startsWith("art/"))
        return art(glyph);
    if (glyph.startsWith("file:"))
        return art("art/file").replace("<!-- glyph -->", shapesOf(glyph.slice("file:".length)));
    return `<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 16 16" fill="currentColor">${shapesOf(glyph)}</svg>`;
};
