// The simulated PC's display: video BIOS (int 10h), video memory, the CRT
// status port, and the adapter profiles VGA, EGA, CGA and monochrome.
#include <algorithm>

#include "platform/pc.h"
#include "platform/sim/sim_pc.h"

namespace sim {

namespace {
bool IsText(uint8_t mode) { return mode <= 3 || mode == 7; }
}  // namespace

uint16_t SimPc::VideoSeg() const { return Peek(bda::kSeg, bda::kVideoMode) == 7 ? video::kMonoSeg : video::kColorSeg; }

int SimPc::Columns() const { return Peek(bda::kSeg, bda::kColumns); }

int SimPc::Rows() const { return rows_; }

uint16_t SimPc::CellOffset(int column, int row) const { return uint16_t((row * Columns() + column) * 2); }

void SimPc::SetMode(uint8_t mode) {
  bool clear = !(mode & 0x80);
  mode &= 0x7F;
  if (adapter_ == Adapter::Mono) mode = 7;  // a monochrome card knows no other mode
  if (adapter_ == Adapter::Cga && mode == 7) mode = 3;
  Poke(bda::kSeg, bda::kVideoMode, mode);
  uint16_t columns = (mode == 0 || mode == 1 || mode == 4 || mode == 5 || mode == 0x0D) ? 40 : 80;
  PokeW(bda::kSeg, bda::kColumns, columns);
  rows_ = 25;
  PokeW(bda::kSeg, bda::kPageSize, uint16_t(IsText(mode) ? (columns == 40 ? 0x0800 : 0x1000) : 0x4000));
  PokeW(bda::kSeg, bda::kPageStart, 0);
  for (int p = 0; p < 8; ++p) PokeW(bda::kSeg, uint16_t(bda::kCursorPos + 2 * p), 0);
  Poke(bda::kSeg, bda::kActivePage, 0);
  PokeW(bda::kSeg, bda::kCrtcPort, mode == 7 ? 0x03B4 : 0x03D4);
  // The BIOS the model is checked against (DOSBox's) gives every text mode
  // the shape 0607h, the monochrome mode 7 included, where an MDA's own
  // BIOS would set 0B0Ch.
  SetCursorShape(0x06, 0x07);
  // The EGA and VGA BIOS keep rows, character height and their control
  // byte in the data area; a CGA or MDA BIOS leaves those bytes alone.
  if (adapter_ == Adapter::Vga || adapter_ == Adapter::Ega) {
    Poke(bda::kSeg, bda::kLastRow, 24);
    PokeW(bda::kSeg, bda::kCharHeight, adapter_ == Adapter::Vga ? 16 : 14);
    Poke(bda::kSeg, bda::kEgaControl, 0x60);
  }
  if (clear) {
    // Video memory only: straight into the model's memory.
    uint8_t* text = &mem_[uint32_t(VideoSeg()) << 4];
    if (IsText(mode)) {
      text[0] = 0x20;
      text[1] = 0x07;
      for (uint32_t done = 2; done < 0x8000; done *= 2) std::copy_n(text, done, text + done);
    } else {
      std::fill_n(&mem_[uint32_t(0xA000) << 4], 0x10000, 0);
      std::fill_n(&mem_[uint32_t(video::kColorSeg) << 4], 0x8000, 0);
    }
  }
}

void SimPc::SetRows(int rows) {
  if (rows != 25 && rows != 43 && rows != 50) throw std::invalid_argument("a text screen has 25, 43 or 50 rows");
  // The 8x8 font gives 43 rows on an EGA's 350 lines, 50 on a VGA's 400.
  if (rows == 43 && adapter_ != Adapter::Ega && adapter_ != Adapter::Vga) {
    throw std::invalid_argument("43 rows need an EGA or a VGA");
  }
  if (rows == 50 && adapter_ != Adapter::Vga) throw std::invalid_argument("50 rows need a VGA");
  rows_ = rows;
  Poke(bda::kSeg, bda::kLastRow, uint8_t(rows - 1));
  PokeW(bda::kSeg, bda::kCharHeight, rows == 25 ? (adapter_ == Adapter::Vga ? 16 : 14) : 8);
  PokeW(bda::kSeg, bda::kPageSize, uint16_t(((rows * Columns() * 2) + 0xFF) & ~0xFF));
  // The 8x8 font makes the cursor its lines 6 and 7.
  SetCursorShape(0x06, 0x07);
}

void SimPc::SetCursor(int column, int row) {
  Poke(bda::kSeg, bda::kCursorPos, uint8_t(column));
  Poke(bda::kSeg, bda::kCursorPos + 1, uint8_t(row));
}

void SimPc::SetCursorShape(uint8_t top, uint8_t bottom) {
  Poke(bda::kSeg, bda::kCursorShape, bottom);
  Poke(bda::kSeg, bda::kCursorShape + 1, top);
}

int SimPc::CursorColumn() const { return Peek(bda::kSeg, bda::kCursorPos); }
int SimPc::CursorRow() const { return Peek(bda::kSeg, bda::kCursorPos + 1); }
uint16_t SimPc::CursorShape() const {
  return uint16_t((Peek(bda::kSeg, bda::kCursorShape + 1) << 8) | Peek(bda::kSeg, bda::kCursorShape));
}

void SimPc::FillScreen(uint8_t ch, uint8_t attr) {
  for (int r = 0; r < rows_; ++r)
    for (int c = 0; c < Columns(); ++c) PokeW(VideoSeg(), CellOffset(c, r), uint16_t(ch | (attr << 8)));
}

uint8_t SimPc::CharAt(int column, int row) const { return Peek(VideoSeg(), CellOffset(column, row)); }
uint8_t SimPc::AttrAt(int column, int row) const { return Peek(VideoSeg(), uint16_t(CellOffset(column, row) + 1)); }

std::string SimPc::RowText(int row) const {
  std::string s;
  for (int c = 0; c < Columns(); ++c) s += char(CharAt(c, row));
  return s;
}

void SimPc::ScrollWindow(Regs& r, bool up) {
  int top = r.ch, left = r.cl, bottom = r.dh, right = r.dl;
  if (right >= Columns()) right = Columns() - 1;
  if (bottom >= rows_) bottom = rows_ - 1;
  if (top > bottom || left > right) return;
  int height = bottom - top + 1;
  int lines = r.al == 0 || r.al > height ? height : r.al;
  uint16_t seg = VideoSeg();
  uint16_t blank = uint16_t(0x20 | (r.bh << 8));
  for (int i = 0; i < height; ++i) {
    int row = up ? top + i : bottom - i;
    int from = up ? row + lines : row - lines;
    bool inside = up ? from <= bottom : from >= top;
    for (int c = left; c <= right; ++c) {
      uint16_t cell = inside ? PeekW(seg, CellOffset(c, from)) : blank;
      PokeW(seg, CellOffset(c, row), cell);
    }
  }
}

void SimPc::Teletype(uint8_t ch) {
  int column = CursorColumn(), row = CursorRow();
  switch (ch) {
    case 0x07:
      ++beeps;
      return;
    case 0x08:
      if (column > 0) --column;
      break;
    case 0x0D:
      column = 0;
      break;
    case 0x0A:
      ++row;
      break;
    default:
      Poke(VideoSeg(), CellOffset(column, row), ch);
      if (++column >= Columns()) {
        column = 0;
        ++row;
      }
  }
  if (row >= rows_) {
    Regs s{};
    s.ax = 0x0601;
    s.bh = AttrAt(column, rows_ - 1);
    s.dh = uint8_t(rows_ - 1);
    s.dl = uint8_t(Columns() - 1);
    ScrollWindow(s, true);
    row = rows_ - 1;
  }
  SetCursor(column, row);
}

void SimPc::Int10(Regs& r) {
  bool vga = adapter_ == Adapter::Vga, ega = adapter_ == Adapter::Ega;
  switch (r.ah) {
    case 0x00:
      SetMode(r.al);
      break;
    case 0x01:
      SetCursorShape(r.ch, r.cl);
      break;
    case 0x02:
      if (r.bh == 0)
        SetCursor(r.dl, r.dh);
      else
        PokeW(bda::kSeg, uint16_t(bda::kCursorPos + 2 * (r.bh & 7)), r.dx);
      break;
    case 0x03:
      r.dx = PeekW(bda::kSeg, uint16_t(bda::kCursorPos + 2 * (r.bh & 7)));
      r.cx = CursorShape();
      break;
    case 0x06:
    case 0x07:
      ScrollWindow(r, r.ah == 0x06);
      break;
    case 0x08:
      r.al = CharAt(CursorColumn(), CursorRow());
      r.ah = AttrAt(CursorColumn(), CursorRow());
      break;
    case 0x09:
    case 0x0A: {
      uint16_t off = CellOffset(CursorColumn(), CursorRow());
      for (uint16_t i = 0; i < r.cx; ++i, off = uint16_t(off + 2)) {
        Poke(VideoSeg(), off, r.al);
        if (r.ah == 0x09) Poke(VideoSeg(), uint16_t(off + 1), r.bl);
      }
      break;
    }
    case 0x0E:
      Teletype(r.al);
      break;
    case 0x0F:
      r.al = Peek(bda::kSeg, bda::kVideoMode);
      r.ah = uint8_t(Columns());
      r.bh = Peek(bda::kSeg, bda::kActivePage);
      break;
    case 0x11:
      if (!vga && !ega) break;
      if (r.al == 0x30) {
        r.cx = PeekW(bda::kSeg, bda::kCharHeight);
        r.dl = ega && !egaFontInfoFollowsRows ? 24 : Peek(bda::kSeg, bda::kLastRow);
      } else if (r.al == 0x12 || r.al == 0x02) {
        SetRows(vga ? 50 : 43);
      } else if (r.al == 0x11 || r.al == 0x14 || r.al == 0x01 || r.al == 0x04) {
        SetRows(25);
      }
      break;
    case 0x12:
      if (r.bl == 0x10 && (vga || ega)) {
        r.bh = 0;  // colour
        r.bl = 3;  // 256 KiB
        r.cx = 0x0009;
      } else if (r.bl == 0x32 && vga) {
        r.al = 0x12;
      } else if (r.bl == 0x20 && (vga || ega)) {
        altPrintScreen = true;
        if (vga) r.al = 0x12;
      }
      break;
    case 0x1A:
      if (vga && r.al == 0) {
        r.al = 0x1A;
        r.bx = 0x0008;
      }
      break;
    case 0x1C:
      if (vga) {
        r.al = 0x1C;
        r.bx = 0x0020;
      }
      break;
    default:
      break;
  }
}

uint8_t SimPc::PortIn(uint16_t port) {
  switch (port) {
    case video::kCrtStatusPort: {
      // Horizontal retraces come and go every other read; a vertical one
      // now and then, so every wait for the gap ends.
      ++retraceReads;
      uint64_t n = retraceCounter_++;
      uint8_t status = ((n >> 1) & 1) ? video::kHorizontalRetrace : 0;
      if (n % 64 == 63) status |= video::kVerticalRetrace;
      return status;
    }
    case pit::kSpeakerPort:
      return port61_;
    default:
      return 0xFF;
  }
}

void SimPc::PortOut(uint16_t port, uint8_t value) {
  switch (port) {
    case pit::kCommand:
      // Channel 2 programmed anew: its divisor follows, low byte first.
      if (value == pit::kChannel2SquareWave) {
        pitDivisor_ = 0;
        pitWrites_ = 0;
      }
      break;
    case pit::kChannel2: {
      bool whole = (pitWrites_++ & 1) != 0;
      pitDivisor_ = uint16_t(whole ? (pitDivisor_ | (value << 8)) : value);
      // A new divisor while the speaker sounds changes the tone at once.
      bool on = (port61_ & pit::kSpeakerBits) == pit::kSpeakerBits;
      if (whole && on && pitDivisor_ != 0) speaker.push_back({NowUs(), true, uint32_t(pit::kHz / pitDivisor_)});
      break;
    }
    case pit::kSpeakerPort: {
      bool wasOn = (port61_ & pit::kSpeakerBits) == pit::kSpeakerBits;
      port61_ = value;
      bool on = (value & pit::kSpeakerBits) == pit::kSpeakerBits;
      if (on != wasOn) {
        uint32_t hz = pitDivisor_ ? uint32_t(pit::kHz / pitDivisor_) : 0;
        speaker.push_back({NowUs(), on, hz});
      }
      break;
    }
    default:
      PrinterPortOut(port, value);
      break;
  }
}

}  // namespace sim
