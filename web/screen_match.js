// Reads a text screen back from a picture of it: every 8x16 or 9x16 cell
// is held against the cell the headless runner says should be there, in
// the sixteen VGA colours and the glyphs of a code page 437 font.
//
// Emulators draw their own VGA font, which differs from the console font
// in some pixels of some glyphs (a T without serifs, a narrower v). A cell
// agrees when its pixels are in the cell's two colours only, the glyph they
// draw is within a few pixels of the expected character's, and the screen
// is consistent: every cell of one character draws the same glyph, and
// characters of different glyphs draw different ones.
"use strict";

const fs = require("fs");
const zlib = require("zlib");

const PALETTE = [
  [0x00, 0x00, 0x00], [0x00, 0x00, 0xaa], [0x00, 0xaa, 0x00], [0x00, 0xaa, 0xaa],
  [0xaa, 0x00, 0x00], [0xaa, 0x00, 0xaa], [0xaa, 0x55, 0x00], [0xaa, 0xaa, 0xaa],
  [0x55, 0x55, 0x55], [0x55, 0x55, 0xff], [0x55, 0xff, 0x55], [0x55, 0xff, 0xff],
  [0xff, 0x55, 0x55], [0xff, 0x55, 0xff], [0xff, 0xff, 0x55], [0xff, 0xff, 0xff],
];

// 256 glyphs of 16 rows from a PSF font (version 1 or 2, gzipped or not).
function loadFont(path) {
  let b = fs.readFileSync(path);
  if (b[0] === 0x1f && b[1] === 0x8b) b = zlib.gunzipSync(b);
  let offset, height;
  if (b[0] === 0x36 && b[1] === 0x04) {
    offset = 4;
    height = b[3];
  } else if (b.readUInt32LE(0) === 0x864ab572) {
    offset = b.readUInt32LE(8);
    height = b.readUInt32LE(24);
  } else {
    throw new Error(`${path} is not a PSF font`);
  }
  if (height !== 16) throw new Error(`${path} is not an 8x16 font`);
  return b.subarray(offset, offset + 256 * 16);
}

// The most pixels by which an emulator's glyph may differ from the font's.
const GLYPH_SLACK = 24;

function sameGlyph(font, a, b) {
  for (let y = 0; y < 16; y++) if (font[a * 16 + y] !== font[b * 16 + y]) return false;
  return true;
}

function nearestColour(r, g, b) {
  let best = 0, bestDistance = Infinity;
  PALETTE.forEach(([pr, pg, pb], i) => {
    const d = (pr - r) ** 2 + (pg - g) ** 2 + (pb - b) ** 2;
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  });
  return best;
}

// rgba: the picture's pixels, width x height; cells: the runner's screen,
// character and attribute byte each (80 x 25); font from loadFont. Gives
// the cells that disagree, each as { row, column, why } from 1.
function mismatches(rgba, width, height, cells, font, columns = 80, rows = 25) {
  const cellWidth = width / columns, cellHeight = height / rows;
  if (!Number.isInteger(cellWidth) || cellHeight !== 16) {
    return [{ row: 0, column: 0, why: `a picture of ${width} x ${height} has no 8x16 or 9x16 cells` }];
  }
  const out = [];
  const inkOf = new Map(), charOf = new Map();
  for (let r = 0; r < rows; r++) {
    for (let c = 0; c < columns; c++) {
      const ch = cells[(r * columns + c) * 2], attr = cells[(r * columns + c) * 2 + 1];
      const fg = attr & 15, bg = (attr >> 4) & 7;
      const ink = [];
      let stray = 0;
      for (let y = 0; y < 16; y++) {
        let bits = 0;
        for (let x = 0; x < 8; x++) {
          const i = ((r * 16 + y) * width + c * cellWidth + x) * 4;
          const colour = nearestColour(rgba[i], rgba[i + 1], rgba[i + 2]);
          if (colour === fg && fg !== bg) bits |= 0x80 >> x;
          else if (colour !== bg) stray++;
        }
        ink.push(bits);
      }
      if (stray > 0) {
        out.push({ row: r + 1, column: c + 1, why: `${stray} pixels in neither colour of attribute ${attr}` });
        continue;
      }
      if (fg === bg) continue;
      let own = 0;
      for (let y = 0; y < 16; y++) {
        for (let x = (font[ch * 16 + y] ^ ink[y]) & 0xff; x; x &= x - 1) own++;
      }
      const where = { row: r + 1, column: c + 1 };
      if (own > GLYPH_SLACK) {
        out.push({ ...where, why: `draws a glyph ${own} pixels away from character ${ch}` });
        continue;
      }
      const key = ink.join(",");
      const seen = inkOf.get(ch);
      if (seen !== undefined && seen !== key) {
        out.push({ ...where, why: `character ${ch} drawn unlike elsewhere on the screen` });
        continue;
      }
      inkOf.set(ch, key);
      const other = charOf.get(key);
      if (other !== undefined && other !== ch && !sameGlyph(font, other, ch)) {
        out.push({ ...where, why: `draws the same glyph as character ${other}, not ${ch}` });
        continue;
      }
      charOf.set(key, ch);
    }
  }
  return out;
}

module.exports = { loadFont, mismatches };
