/*
 * Draws the simulated text screen as pixels and saves them as a picture. LoadFont checks the font
 * and cuts it to 256 glyphs of one byte a row, and ScreenPixels relies on that shape when it
 * indexes glyphs by character code. WritePng takes the RGB bytes with the width and height
 * ScreenPixels reported; the three must belong together, since rows are found by width.
 */
#include "tools/harness/screen_png.h"

#include <png.h>
#include <zlib.h>

#include <cstdio>

namespace harness {

const char kDefaultFont[] = "/usr/share/consolefonts/default8x16.psf.gz";

namespace {

// The VGA's sixteen colours in the order of the attribute's colour numbers.
const uint8_t kPalette[16][3] = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
};

// The widening comes before the shifts, so a top byte of 0x80 or more does not run into an int's
// sign bit. The caller makes sure that four bytes exist at `at`.
uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
  return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

// A monochrome adapter knows normal, bright, underlined and reverse text.
void MonoColours(uint8_t attr, int& fg, int& bg, bool& underline) {
  underline = (attr & 0x07) == 0x01;
  // The mask 0x77 leaves out the bright and blink bits, so 0x70 and 0xF8 are both reverse, and
  // 0x00 and 0x88 both show nothing.
  if ((attr & 0x77) == 0x70) {
    fg = 0;
    bg = 7;
  } else if ((attr & 0x77) == 0) {
    fg = bg = 0;
  } else {
    fg = (attr & 0x08) ? 15 : 7;
    bg = 0;
  }
}

}  // namespace

bool LoadFont(const std::string& path, Font& font, std::string& why) {
  // zlib's gzopen also reads a file that is not compressed, passing its bytes through, so one path
  // serves both kinds.
  gzFile in = gzopen(path.c_str(), "rb");
  if (in == nullptr) {
    why = "cannot read the font " + path + " (Debian's console-data package has it)";
    return false;
  }
  std::vector<uint8_t> b;
  uint8_t chunk[4096];
  int n;
  while ((n = gzread(in, chunk, sizeof chunk)) > 0) b.insert(b.end(), chunk, chunk + n);
  gzclose(in);
  size_t offset = 0, count = 0, bytesPerGlyph = 0;
  // PSF version 1: a four-byte header whose last byte is the glyph height, with the width fixed at
  // 8.
  if (b.size() >= 4 && b[0] == 0x36 && b[1] == 0x04) {
    font.width = 8;
    font.height = b[3];
    offset = 4;
    count = (b[2] & 1) ? 512 : 256;
    bytesPerGlyph = size_t(font.height);
  } else if (b.size() >= 32 && Le32(b, 0) == 0x864AB572u) {
    // Version 2 states where its glyphs begin, so the offset is taken from the header rather than
    // assumed to be 32.
    offset = Le32(b, 8);
    count = Le32(b, 16);
    bytesPerGlyph = Le32(b, 20);
    font.height = int(Le32(b, 24));
    font.width = int(Le32(b, 28));
  } else {
    why = path + " is not a PSF font";
    return false;
  }
  // Both formats meet the same checks here. With a width of 8 a row is one byte, so a glyph must
  // have as many bytes as rows; the size test keeps the copy below inside the file's bytes.
  if (font.width != 8 || font.height < 1 || font.height > 32 || count < 256 || bytesPerGlyph != size_t(font.height) ||
      b.size() < offset + 256 * bytesPerGlyph) {
    why = path + " is not a font of 256 glyphs 8 pixels wide";
    return false;
  }
  // Keeps the first 256 glyphs even of a font with 512, as a character code is one byte. An 8x16
  // font leaves 4096 bytes.
  font.glyphs.assign(b.begin() + long(offset), b.begin() + long(offset + 256 * bytesPerGlyph));
  return true;
}

std::vector<uint8_t> ScreenPixels(const sim::SimPc& pc, const Font& font, bool cursor, int& width, int& height) {
  int columns = pc.Columns(), rows = pc.Rows();
  width = columns * 8;
  height = rows * font.height;
  std::vector<uint8_t> rgb(size_t(width) * size_t(height) * 3);
  bool mono = pc.VideoSeg() == 0xB000;
  uint16_t shape = pc.CursorShape();
  // Bit 5 of the shape's start byte turns the cursor off.
  bool showCursor = cursor && !(shape & 0x2000);
  // The BIOS cursor lines count in a cell of eight scan lines on a CGA
  // and as set on the others; a 16-line cell shows the 0607h cursor at
  // its bottom, as the VGA's emulation of the old shape does.
  int top = (shape >> 8) & 0x1F, bottom = shape & 0x1F;
  if (bottom < 8 && font.height > 8) {
    top = top * font.height / 8;
    bottom = (bottom + 1) * font.height / 8 - 1;
  }
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      uint8_t ch = pc.CharAt(c, r), attr = pc.AttrAt(c, r);
      // Bit 7 means blinking here, not a bright background, so the background has three bits.
      int fg = attr & 15, bg = (attr >> 4) & 7;
      bool underline = false;
      if (mono) MonoColours(attr, fg, bg, underline);
      bool here = showCursor && c == pc.CursorColumn() && r == pc.CursorRow();
      for (int y = 0; y < font.height; ++y) {
        uint8_t bits = font.glyphs[size_t(ch) * size_t(font.height) + size_t(y)];
        if (underline && y == font.height - 1) bits = 0xFF;
        // Cursor lines become solid foreground, covering the character's own pixels there.
        if (here && y >= top && y <= bottom) bits = 0xFF;
        // First byte of this glyph row: on 80 columns with 16-line cells, column 2 of row 1 starts
        // at (16 * 640 + 16) * 3 = 30768.
        uint8_t* p = &rgb[(size_t(r * font.height + y) * size_t(width) + size_t(c) * 8) * 3];
        for (int x = 0; x < 8; ++x, p += 3) {
          const uint8_t* colour = kPalette[(bits & (0x80 >> x)) ? fg : bg];
          p[0] = colour[0];
          p[1] = colour[1];
          p[2] = colour[2];
        }
      }
    }
  }
  return rgb;
}

bool WritePng(const std::string& path, const std::vector<uint8_t>& rgb, int width, int height, std::string& why) {
  FILE* out = std::fopen(path.c_str(), "wb");
  if (out == nullptr) {
    why = "cannot write " + path;
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  bool ok = png != nullptr && info != nullptr;
  // libpng reports an error by jumping back to this point, where setjmp then gives nonzero, the
  // writing is skipped and the clean-up below still runs. Do not change png, info or out after it,
  // or their values would be uncertain after a jump.
  if (ok && setjmp(png_jmpbuf(png))) ok = false;
  if (ok) {
    png_init_io(png, out);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // No time or other chunk that changes from run to run: the same screen
    // gives the same file.
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
      png_write_row(png, const_cast<png_bytep>(&rgb[size_t(y) * size_t(width) * 3]));
    }
    png_write_end(png, nullptr);
  }
  png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
  // Closing flushes the last bytes, so a full disk may show only here. It runs after a failed
  // write as well, to release the file.
  if (std::fclose(out) != 0) ok = false;
  if (!ok) why = "cannot write the picture " + path;
  return ok;
}

}  // namespace harness
