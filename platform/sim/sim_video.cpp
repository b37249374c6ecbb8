// The simulated PC's display: video BIOS (int 10h), video memory, the CRT
// status port, and the adapter profiles VGA, EGA, CGA and monochrome.
#include "platform/sim/sim_video.h"

#include <algorithm>

#include "platform/pc.h"

namespace sim {

namespace {
bool IsText(uint8_t mode) { return mode <= 3 || mode == 7; }
}  // namespace

uint16_t SimVideo::VideoSeg() const {
  return pc_.Peek(bda::kSeg, bda::kVideoMode) == 7 ? video::kMonoSeg : video::kColorSeg;
}

int SimVideo::Columns() const { return pc_.Peek(bda::kSeg, bda::kColumns); }

uint16_t SimVideo::CellOffset(int column, int row) const { return uint16_t((row * Columns() + column) * 2); }

void SimVideo::SetMode(uint8_t mode) {
  bool clear = !(mode & 0x80);
  mode &= 0x7F;
  if (pc_.adapter() == Adapter::Mono) mode = 7;  // a monochrome card knows no other mode
  if (pc_.adapter() == Adapter::Cga && mode == 7) mode = 3;
  pc_.Poke(bda::kSeg, bda::kVideoMode, mode);
  uint16_t columns = (mode == 0 || mode == 1 || mode == 4 || mode == 5 || mode == 0x0D) ? 40 : 80;
  pc_.PokeW(bda::kSeg, bda::kColumns, columns);
  rows_ = 25;
  pc_.PokeW(bda::kSeg, bda::kPageSize, uint16_t(IsText(mode) ? (columns == 40 ? 0x0800 : 0x1000) : 0x4000));
  pc_.PokeW(bda::kSeg, bda::kPageStart, 0);
  for (int p = 0; p < 8; ++p) pc_.PokeW(bda::kSeg, uint16_t(bda::kCursorPos + 2 * p), 0);
  pc_.Poke(bda::kSeg, bda::kActivePage, 0);
  pc_.PokeW(bda::kSeg, bda::kCrtcPort, mode == 7 ? 0x03B4 : 0x03D4);
  // The BIOS the model is checked against (DOSBox's) gives every text mode
  // the shape 0607h, the monochrome mode 7 included, where an MDA's own
  // BIOS would set 0B0Ch.
  SetCursorShape(0x06, 0x07);
  // The EGA and VGA BIOS keep rows, character height and their control
  // byte in the data area; a CGA or MDA BIOS leaves those bytes alone.
  if (pc_.adapter() == Adapter::Vga || pc_.adapter() == Adapter::Ega) {
    pc_.Poke(bda::kSeg, bda::kLastRow, 24);
    pc_.PokeW(bda::kSeg, bda::kCharHeight, pc_.adapter() == Adapter::Vga ? 16 : 14);
    pc_.Poke(bda::kSeg, bda::kEgaControl, 0x60);
  }
  if (clear) {
    // Video memory only: straight into the model's memory.
    uint8_t* text = &pc_.Memory()[uint32_t(VideoSeg()) << 4];
    if (IsText(mode)) {
      text[0] = 0x20;
      text[1] = 0x07;
      for (uint32_t done = 2; done < 0x8000; done *= 2) std::copy_n(text, done, text + done);
    } else {
      std::fill_n(&pc_.Memory()[uint32_t(0xA000) << 4], 0x10000, 0);
      std::fill_n(&pc_.Memory()[uint32_t(video::kColorSeg) << 4], 0x8000, 0);
    }
  }
}

void SimVideo::SetRows(int rows) {
  if (rows != 25 && rows != 43 && rows != 50) throw std::invalid_argument("a text screen has 25, 43 or 50 rows");
  // The 8x8 font gives 43 rows on an EGA's 350 lines, 50 on a VGA's 400.
  if (rows == 43 && pc_.adapter() != Adapter::Ega && pc_.adapter() != Adapter::Vga) {
    throw std::invalid_argument("43 rows need an EGA or a VGA");
  }
  if (rows == 50 && pc_.adapter() != Adapter::Vga) throw std::invalid_argument("50 rows need a VGA");
  rows_ = rows;
  pc_.Poke(bda::kSeg, bda::kLastRow, uint8_t(rows - 1));
  pc_.PokeW(bda::kSeg, bda::kCharHeight, rows == 25 ? (pc_.adapter() == Adapter::Vga ? 16 : 14) : 8);
  pc_.PokeW(bda::kSeg, bda::kPageSize, uint16_t(((rows * Columns() * 2) + 0xFF) & ~0xFF));
  // The 8x8 font makes the cursor its lines 6 and 7.
  SetCursorShape(0x06, 0x07);
}

void SimVideo::SetCursor(int column, int row) {
  pc_.Poke(bda::kSeg, bda::kCursorPos, uint8_t(column));
  pc_.Poke(bda::kSeg, bda::kCursorPos + 1, uint8_t(row));
}

void SimVideo::SetCursorShape(uint8_t top, uint8_t bottom) {
  pc_.Poke(bda::kSeg, bda::kCursorShape, bottom);
  pc_.Poke(bda::kSeg, bda::kCursorShape + 1, top);
}

int SimVideo::CursorColumn() const { return pc_.Peek(bda::kSeg, bda::kCursorPos); }
int SimVideo::CursorRow() const { return pc_.Peek(bda::kSeg, bda::kCursorPos + 1); }
uint16_t SimVideo::CursorShape() const {
  return uint16_t((pc_.Peek(bda::kSeg, bda::kCursorShape + 1) << 8) | pc_.Peek(bda::kSeg, bda::kCursorShape));
}

void SimVideo::FillScreen(uint8_t ch, uint8_t attr) {
  for (int r = 0; r < rows_; ++r)
    for (int c = 0; c < Columns(); ++c) pc_.PokeW(VideoSeg(), CellOffset(c, r), uint16_t(ch | (attr << 8)));
}

uint8_t SimVideo::CharAt(int column, int row) const { return pc_.Peek(VideoSeg(), CellOffset(column, row)); }
uint8_t SimVideo::AttrAt(int column, int row) const {
  return pc_.Peek(VideoSeg(), uint16_t(CellOffset(column, row) + 1));
}

std::string SimVideo::RowText(int row) const {
  std::string s;
  for (int c = 0; c < Columns(); ++c) s += char(CharAt(c, row));
  return s;
}

void SimVideo::ScrollWindow(Regs& r, bool up) {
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
      uint16_t cell = inside ? pc_.PeekW(seg, CellOffset(c, from)) : blank;
      pc_.PokeW(seg, CellOffset(c, row), cell);
    }
  }
}

void SimVideo::Teletype(uint8_t ch) {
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
      pc_.Poke(VideoSeg(), CellOffset(column, row), ch);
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

void SimVideo::Interrupt(uint8_t, Regs& r) {
  bool vga = pc_.adapter() == Adapter::Vga, ega = pc_.adapter() == Adapter::Ega;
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
        pc_.PokeW(bda::kSeg, uint16_t(bda::kCursorPos + 2 * (r.bh & 7)), r.dx);
      break;
    case 0x03:
      r.dx = pc_.PeekW(bda::kSeg, uint16_t(bda::kCursorPos + 2 * (r.bh & 7)));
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
        pc_.Poke(VideoSeg(), off, r.al);
        if (r.ah == 0x09) pc_.Poke(VideoSeg(), uint16_t(off + 1), r.bl);
      }
      break;
    }
    case 0x0E:
      Teletype(r.al);
      break;
    case 0x0F:
      r.al = pc_.Peek(bda::kSeg, bda::kVideoMode);
      r.ah = uint8_t(Columns());
      r.bh = pc_.Peek(bda::kSeg, bda::kActivePage);
      break;
    case 0x11:
      if (!vga && !ega) break;
      if (r.al == 0x30) {
        r.cx = pc_.PeekW(bda::kSeg, bda::kCharHeight);
        r.dl = ega && !egaFontInfoFollowsRows ? 24 : pc_.Peek(bda::kSeg, bda::kLastRow);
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

// The CRT status port: horizontal retraces come and go every other read;
// a vertical one now and then, so every wait for the gap ends.
uint8_t SimVideo::In(uint16_t) {
  ++retraceReads;
  uint64_t n = retraceCounter_++;
  uint8_t status = ((n >> 1) & 1) ? video::kHorizontalRetrace : 0;
  if (n % 64 == 63) status |= video::kVerticalRetrace;
  return status;
}

void SimVideo::PowerOn() { SetMode(pc_.adapter() == Adapter::Mono ? 7 : 3); }

// ---- the machine's video members

void SimPc::SetMode(uint8_t mode) { video_->SetMode(mode); }
void SimPc::SetRows(int rows) { video_->SetRows(rows); }
int SimPc::Rows() const { return video_->Rows(); }
int SimPc::Columns() const { return video_->Columns(); }
uint16_t SimPc::VideoSeg() const { return video_->VideoSeg(); }
void SimPc::SetCursor(int column, int row) { video_->SetCursor(column, row); }
void SimPc::SetCursorShape(uint8_t top, uint8_t bottom) { video_->SetCursorShape(top, bottom); }
void SimPc::FillScreen(uint8_t ch, uint8_t attr) { video_->FillScreen(ch, attr); }
uint8_t SimPc::CharAt(int column, int row) const { return video_->CharAt(column, row); }
uint8_t SimPc::AttrAt(int column, int row) const { return video_->AttrAt(column, row); }
std::string SimPc::RowText(int row) const { return video_->RowText(row); }
int SimPc::CursorColumn() const { return video_->CursorColumn(); }
int SimPc::CursorRow() const { return video_->CursorRow(); }
uint16_t SimPc::CursorShape() const { return video_->CursorShape(); }

}  // namespace sim
