// The screen reader of the page's test, on pictures drawn here from the
// font: it must accept a faithful picture and a slightly different font,
// and refuse a wrong character, a wrong colour and an inconsistent glyph.
"use strict";

const assert = require("node:assert");
const test = require("node:test");

const { loadFont, mismatches } = require("../screen_match.js");

const FONT = "/usr/share/consolefonts/default8x16.psf.gz";
const PALETTE = [
  [0x00, 0x00, 0x00], [0x00, 0x00, 0xaa], [0x00, 0xaa, 0x00], [0x00, 0xaa, 0xaa],
  [0xaa, 0x00, 0x00], [0xaa, 0x00, 0xaa], [0xaa, 0x55, 0x00], [0xaa, 0xaa, 0xaa],
  [0x55, 0x55, 0x55], [0x55, 0x55, 0xff], [0x55, 0xff, 0x55], [0x55, 0xff, 0xff],
  [0xff, 0x55, 0x55], [0xff, 0x55, 0xff], [0xff, 0xff, 0x55], [0xff, 0xff, 0xff],
];

function cellsOf(lines) {
  const cells = Buffer.alloc(4000);
  for (let i = 0; i < 2000; i++) {
    cells[i * 2] = 0x20;
    cells[i * 2 + 1] = 0x07;
  }
  lines.forEach((text, r) => {
    for (let c = 0; c < text.length; c++) {
      cells[(r * 80 + c) * 2] = text.charCodeAt(c);
      cells[(r * 80 + c) * 2 + 1] = r === 1 ? 0x1e : 0x07;
    }
  });
  return cells;
}

// A 9x16 picture as an emulator draws it, with `font`.
function draw(cells, font) {
  const width = 720, height = 400, rgba = Buffer.alloc(width * height * 4);
  for (let r = 0; r < 25; r++) {
    for (let c = 0; c < 80; c++) {
      const ch = cells[(r * 80 + c) * 2], attr = cells[(r * 80 + c) * 2 + 1];
      for (let y = 0; y < 16; y++) {
        for (let x = 0; x < 9; x++) {
          const set = x < 8 && font[ch * 16 + y] & (0x80 >> x);
          const colour = PALETTE[set ? attr & 15 : (attr >> 4) & 7];
          const i = ((r * 16 + y) * width + c * 9 + x) * 4;
          rgba.set([...colour, 255], i);
        }
      }
    }
  }
  return { rgba, width, height };
}

test("a picture of the screen agrees with its cells", () => {
  const font = loadFont(FONT);
  const cells = cellsOf(["Thank you for trying Tolvane.", "\xc9\xcd\xcd\xbb Menu \xb0\xb1\xb2"]);
  const { rgba, width, height } = draw(cells, font);
  assert.deepEqual(mismatches(rgba, width, height, cells, font), []);

  // Another VGA font: a T without serifs still reads as T.
  const other = Buffer.from(font);
  other[0x54 * 16 + 3] = 0x18;
  other[0x54 * 16 + 4] = 0x18;
  const plain = draw(cells, other);
  assert.deepEqual(mismatches(plain.rgba, width, height, cells, font), []);
});

test("wrong characters, colours and glyphs are found", () => {
  const font = loadFont(FONT);
  const cells = cellsOf(["Thank you for trying Tolvane.", "ABBA"]);
  const shown = Buffer.from(cells);
  shown[(0 * 80 + 1) * 2] = "x".charCodeAt(0);  // h shown as x
  shown[(1 * 80 + 0) * 2 + 1] = 0x1c;  // A in red, not yellow
  let { rgba, width, height } = draw(shown, font);
  const found = mismatches(rgba, width, height, cells, font).map((m) => [m.row, m.column]);
  assert.deepEqual(found, [[1, 2], [2, 1]]);

  // One B drawn unlike the other: the two cells of one character disagree.
  const odd = Buffer.from(font);
  const picture = draw(cells, font);
  const twisted = draw(cellsOf(["", "  B"]), (() => { odd[0x42 * 16 + 5] ^= 0x01; return odd; })());
  for (let y = 0; y < 16; y++) {
    for (let x = 0; x < 9; x++) {
      const i = ((16 + y) * 720 + 2 * 9 + x) * 4;
      picture.rgba.set(twisted.rgba.subarray(i, i + 4), i);
    }
  }
  const inconsistent = mismatches(picture.rgba, 720, 400, cells, font);
  assert.equal(inconsistent.length, 1);
  assert.match(inconsistent[0].why, /unlike elsewhere/);
});
