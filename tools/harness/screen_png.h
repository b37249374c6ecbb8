// The simulated screen as a picture: 8x16 glyphs of a code page 437 font
// (a PSF console font, such as Debian's console-data default8x16) in the
// sixteen colours of a VGA, written as PNG.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include "platform/sim/sim_pc.h"

namespace harness {

// Where Debian's console-data package keeps its code page 437 font.
extern const char kDefaultFont[];

struct Font {
  int width = 8, height = 16;
  std::vector<uint8_t> glyphs;  // 256 glyphs, `height` rows of one byte each
};

// Reads a PSF (version 1 or 2, gzipped or not) with 256 glyphs or more in
// code page 437 order; false with the reason.
bool LoadFont(const std::string& path, Font& font, std::string& why);

// RGB pixels of the screen: columns x 8 by rows x 16, three bytes a pixel,
// row after row. Blinking text shows its foreground; the cursor, when
// visible and `cursor` is asked for, is drawn as its scan lines.
std::vector<uint8_t> ScreenPixels(const sim::SimPc& pc, const Font& font, bool cursor, int& width, int& height);

// Writes the picture; false with the reason.
bool WritePng(const std::string& path, const std::vector<uint8_t>& rgb, int width, int height, std::string& why);

}  // namespace harness
