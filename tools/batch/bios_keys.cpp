/*
 * Turns characters, key names and modified keys into key words by table lookup and scan code
 * arithmetic. A character takes its scan code from one table; a name is first sought whole in a
 * second table and then taken apart as Alt or Ctrl with one character. Ctrl with a letter goes
 * back through the character lookup, so both ways give the same word.
 */
#include "tools/batch/bios_keys.h"

#include "tools/harness/upper.h"

namespace batch {

namespace {

// Scan codes of the characters 20h to 7Eh, shifted or not.
const uint8_t kScanOf[95] = {
    0x39, 0x02, 0x28, 0x04, 0x05, 0x06, 0x08, 0x28, 0x0A, 0x0B, 0x09, 0x0D, 0x33, 0x0C, 0x34, 0x35,  // ' ' to '/'
    0x0B, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x27, 0x27, 0x33, 0x0D, 0x34, 0x35,  // '0' to '?'
    0x03, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,  // '@' to 'O'
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x07, 0x0C,  // 'P' to '_'
    0x29, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,  // '`' to 'o'
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x29,        // 'p' to '~'
};

struct Named {
  const char* name;
  uint16_t word;
};

const Named kNamed[] = {
    {"ENTER", 0x1C0D},      {"ESC", 0x011B},       {"TAB", 0x0F09},      {"BACKSPACE", 0x0E08}, {"BS", 0x0E08},
    {"SPACE", 0x3920},      {"UP", 0x4800},        {"DOWN", 0x5000},     {"LEFT", 0x4B00},      {"RIGHT", 0x4D00},
    {"HOME", 0x4700},       {"END", 0x4F00},       {"PGUP", 0x4900},     {"PGDN", 0x5100},      {"INS", 0x5200},
    {"DEL", 0x5300},        {"F1", 0x3B00},        {"F2", 0x3C00},       {"F3", 0x3D00},        {"F4", 0x3E00},
    {"F5", 0x3F00},         {"F6", 0x4000},        {"F7", 0x4100},       {"F8", 0x4200},        {"F9", 0x4300},
    {"F10", 0x4400},        {"F11", 0x8500},       {"F12", 0x8600},      {"SHIFT-TAB", 0x0F00}, {"CTRL-LEFT", 0x7300},
    {"CTRL-RIGHT", 0x7400}, {"CTRL-HOME", 0x7700}, {"CTRL-END", 0x7500}, {"CTRL-PGUP", 0x8400}, {"CTRL-PGDN", 0x7600},
    {"CTRL-ENTER", 0x1C0A},
};

// Function keys with Shift, Ctrl and Alt: F1 to F10 run from these scan
// codes; F11 and F12 have their own pairs.
constexpr uint8_t kShiftF1 = 0x54, kCtrlF1 = 0x5E, kAltF1 = 0x68;

}  // namespace

uint16_t KeyForChar(uint8_t c) {
  // Codes with a key of their own come first, so 0Dh is Enter and not Ctrl-M, and 7Fh counts as
  // Backspace.
  switch (c) {
    case 0x0D:
      return 0x1C0D;
    case 0x09:
      return 0x0F09;
    case 0x08:
    case 0x7F:
      return 0x0E08;
    case 0x1B:
      return 0x011B;
    case 0x0A:
      return 0x1C0A;
    default:
      break;
  }
  // Ctrl with a letter has that letter's scan code: for 01h the index is 'a' - 20h = 65, which
  // holds 1Eh, giving 1E01h.
  if (c >= 1 && c <= 26) return uint16_t(kScanOf['a' + c - 1 - 0x20] << 8 | c);
  if (c >= 0x20 && c <= 0x7E) return uint16_t(kScanOf[c - 0x20] << 8 | c);
  return c;
}

// `word` is left alone when the name is not found.
bool KeyNamed(const std::string& name, uint16_t& word) {
  std::string upper = harness::Upper(name);
  for (const Named& n : kNamed) {
    if (upper == n.name) {
      word = n.word;
      return true;
    }
  }
  if (upper.size() == 5 && upper.compare(0, 4, "ALT-") == 0) {
    char c = upper[4];
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
      // The character byte is 0 for Alt: Alt-X reads index 58h - 20h = 56, scan code 2Dh, and
      // gives 2D00h.
      word = uint16_t(kScanOf[c - 0x20] << 8);
      return true;
    }
  }
  if (upper.size() == 6 && upper.compare(0, 5, "CTRL-") == 0 && upper[5] >= 'A' && upper[5] <= 'Z') {
    word = KeyForChar(uint8_t(upper[5] - 'A' + 1));
    return true;
  }
  return false;
}

uint16_t WithModifiers(uint16_t base, bool shift, bool ctrl, bool alt) {
  uint8_t scan = uint8_t(base >> 8);
  // Alt wins over Ctrl and Ctrl over Shift when several are down. F5 (3Bh + 4) with Ctrl gives 5Eh
  // + 4 = 62h, so 6200h.
  if (scan >= 0x3B && scan <= 0x44) {
    uint8_t n = uint8_t(scan - 0x3B);
    if (alt) return uint16_t((kAltF1 + n) << 8);
    if (ctrl) return uint16_t((kCtrlF1 + n) << 8);
    if (shift) return uint16_t((kShiftF1 + n) << 8);
    return base;
  }
  if (scan == 0x85 || scan == 0x86) {
    uint8_t n = uint8_t(scan - 0x85);
    if (alt) return uint16_t((0x8B + n) << 8);
    if (ctrl) return uint16_t((0x89 + n) << 8);
    if (shift) return uint16_t((0x87 + n) << 8);
    return base;
  }
  // Past the function keys only six cursor keys change, and only with Ctrl, whatever else is held;
  // Shift-Up stays 4800h.
  if (ctrl) {
    static const struct {
      uint8_t from, to;
    } kCtrl[] = {{0x4B, 0x73}, {0x4D, 0x74}, {0x47, 0x77}, {0x4F, 0x75}, {0x49, 0x84}, {0x51, 0x76}};
    for (const auto& k : kCtrl) {
      if (scan == k.from) return uint16_t(k.to << 8);
    }
  }
  return base;
}

}  // namespace batch
