/*
 * Turns the simulated PC's text screen into UTF-8 strings: plain text, ANSI colour, or a dump that
 * tests can compare. The screen functions walk the cells row by row and keep nothing between
 * calls. Character bytes become glyphs by way of kCp437Glyphs, and one cell can take several bytes
 * of output, so string lengths are not column counts.
 */
#include "tools/harness/terminal.h"

#include <cstdio>
#include <map>

#include "tools/harness/cp437.h"

namespace harness {

namespace {

void AppendUtf8(std::string& out, char16_t u) {
  // Three bytes cover every char16_t: U+2588 becomes E2 96 88.
  if (u < 0x80) {
    out += char(u);
  } else if (u < 0x800) {
    out += char(0xC0 | (u >> 6));
    out += char(0x80 | (u & 0x3F));
  } else {
    out += char(0xE0 | (u >> 12));
    out += char(0x80 | ((u >> 6) & 0x3F));
    out += char(0x80 | (u & 0x3F));
  }
}

// The PC's colour numbers in ANSI order (the PC swaps red and blue).
const int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

}  // namespace

std::string Cp437ToUtf8(uint8_t c) {
  std::string s;
  AppendUtf8(s, kCp437Glyphs[c]);
  return s;
}

std::string AnsiAttribute(uint8_t attr, const char* extra) {
  int fg = attr & 15, bg = (attr >> 4) & 7;
  char esc[64];
  // The leading 0 resets blink and underline left on by an earlier cell. Attribute 1Eh gives
  // foreground 90 + 3 and background 40 + 4, so "0;93;44".
  std::snprintf(esc, sizeof esc, "\x1b[0;%d;%d%s%sm", (fg & 8 ? 90 : 30) + kAnsi[fg & 7], 40 + kAnsi[bg],
                attr & 0x80 ? ";5" : "", extra);
  return esc;
}

std::string ScreenText(const sim::SimPc& pc) {
  std::string text;
  for (int r = 0; r < pc.Rows(); ++r) {
    std::string line;
    size_t keep = 0;
    for (int c = 0; c < pc.Columns(); ++c) {
      uint8_t ch = pc.CharAt(c, r);
      line += Cp437ToUtf8(ch);
      // A byte length, taken after the last visible cell, so that the cut below never splits a
      // glyph.
      if (ch != ' ' && ch != 0) keep = line.size();
    }
    line.resize(keep);
    text += line + "\n";
  }
  return text;
}

std::string RenderAnsi(const sim::SimPc& pc) {
  std::string out;
  int last = -1;
  for (int r = 0; r < pc.Rows(); ++r) {
    for (int c = 0; c < pc.Columns(); ++c) {
      int attr = pc.AttrAt(c, r);
      bool cursor = c == pc.CursorColumn() && r == pc.CursorRow() && !(pc.CursorShape() & 0x2000);
      // An attribute fills eight bits, so bit 8 can mark the cursor. The cell after it then
      // differs too and gets a sequence that ends the underline.
      int key = attr | (cursor ? 0x100 : 0);
      if (key != last) {
        out += AnsiAttribute(uint8_t(attr), cursor ? ";4" : "");
        last = key;
      }
      out += Cp437ToUtf8(pc.CharAt(c, r));
    }
    out += "\x1b[0m\n";
    // No key is -1, so the next row sends its attribute again after the reset above.
    last = -1;
  }
  return out;
}

std::string GoldenDump(const sim::SimPc& pc, int firstRow, int rows) {
  if (rows < 0) rows = pc.Rows() - firstRow;
  std::string text, attrs;
  std::map<int, char> legend;
  std::string legendOrder;
  const std::string keys = ".abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  for (int r = firstRow; r < firstRow + rows; ++r) {
    std::string line;
    size_t keep = 0;
    for (int c = 0; c < pc.Columns(); ++c) {
      uint8_t ch = pc.CharAt(c, r);
      line += ch == 0 ? std::string("\xE2\x90\x80") : Cp437ToUtf8(ch);  // a NUL cell shows as a NUL sign
      if (ch != ' ') keep = line.size();
      int a = pc.AttrAt(c, r);
      if (!legend.count(a)) {
        // The first attribute gets '.', and those past the 63rd share '?' in the map, though the
        // legend still lists each value.
        char k = legend.size() < keys.size() ? keys[legend.size()] : '?';
        legend[a] = k;
        char item[16];
        std::snprintf(item, sizeof item, " %c=%02X", k, a);
        legendOrder += item;
      }
      attrs += legend[a];
    }
    line.resize(keep);
    text += "|" + line + "\n";
    attrs += "\n";
  }
  char cursor[64];
  std::snprintf(cursor, sizeof cursor, "cursor %d,%d shape %04X\n", pc.CursorColumn() + 1, pc.CursorRow() + 1,
                pc.CursorShape());
  return text + "attributes" + legendOrder + "\n" + attrs + cursor;
}

}  // namespace harness
