#include "toolkit/console.h"

#include "platform/pc.h"
#include "platform/platform.h"
#include "toolkit/cells.h"

namespace {

uint8_t Colour;
uint8_t Columns;
uint8_t Rows;
uint16_t Segment;
bool Retrace;
bool Checking;
uint8_t PendingScan;

uint8_t VideoMode() {
  Regs r;
  InitRegs(r);
  r.ah = 0x0F;
  Interrupt(0x10, r);
  return r.al & 0x7F;
}

void ReadCursor(uint8_t& column, uint8_t& row) {
  Regs r;
  InitRegs(r);
  r.ah = 0x03;
  r.bh = 0;
  Interrupt(0x10, r);
  column = r.dl;
  row = r.dh;
}

void PlaceCursor(uint8_t column, uint8_t row) {
  Regs r;
  InitRegs(r);
  r.ah = 0x02;
  r.bh = 0;
  r.dl = column;
  r.dh = row;
  Interrupt(0x10, r);
}

void ScrollUp() {
  Regs r;
  InitRegs(r);
  r.ax = 0x0601;
  r.bh = Colour;
  r.cx = 0;
  r.dh = uint8_t(Rows - 1);
  r.dl = uint8_t(Columns - 1);
  Interrupt(0x10, r);
}

void Beep() {
  Regs r;
  InitRegs(r);
  r.ax = 0x0E07;
  r.bx = 0;
  Interrupt(0x10, r);
}

void EmptyTypeAhead() { FarPokeW(bda::kSeg, bda::kKbdHead, FarPeekW(bda::kSeg, bda::kKbdTail)); }

void WriteBytes(const char* p, uint16_t n);

// A Ctrl-Break seen since the last look ends the run through int 23h, whose
// handler gives exit code 255.
void CheckBreak() {
  if (!TakeBreak() || !Checking) return;
  EmptyTypeAhead();
  Checking = false;  // the ^C itself must not look again
  WriteBytes("^C\r\n", 4);
  Regs r;
  InitRegs(r);
  Interrupt(0x23, r);
  EndProgram(255);
}

void WriteBytes(const char* p, uint16_t n) {
  CheckBreak();
  uint8_t column, row;
  ReadCursor(column, row);
  for (uint16_t i = 0; i < n; ++i) {
    uint8_t c = uint8_t(p[i]);
    switch (c) {
      case 0x07:
        Beep();
        continue;
      case 0x08:
        if (column > 0) --column;
        continue;
      case 0x0D:
        column = 0;
        continue;
      case 0x0A:
        ++row;
        break;
      default: {
        uint16_t off = uint16_t((row * Columns + column) * 2);
        StoreCell(Segment, off, uint16_t(c | (Colour << 8)), Retrace);
        if (++column >= Columns) {
          column = 0;
          ++row;
        }
        break;
      }
    }
    if (row >= Rows) {
      ScrollUp();
      row = uint8_t(Rows - 1);
    }
  }
  PlaceCursor(column, row);
}

}  // namespace

void ConsoleStart() {
  uint8_t mode = VideoMode();
  if (mode > 3 && mode != 7) {
    Regs r;
    InitRegs(r);
    r.ax = 0x0003;
    Interrupt(0x10, r);
    mode = 3;
  }
  Columns = FarPeekB(bda::kSeg, bda::kColumns);
  // An EGA or later BIOS keeps the last row's number in its data area. Its
  // font-information call (10h/1130h) should report the same, but DOSBox's
  // EGA BIOS answers 24 there in the 43-row mode.
  bool egaOrBetter = IsEgaOrBetter();
  uint8_t lastRow = FarPeekB(bda::kSeg, bda::kLastRow);
  Rows = egaOrBetter && lastRow != 0 ? uint8_t(lastRow + 1) : 25;
  Segment = mode == 7 ? video::kMonoSeg : video::kColourSeg;
  Retrace = mode != 7 && !egaOrBetter;

  Regs r;
  InitRegs(r);
  r.ah = 0x08;  // character and attribute under the cursor
  r.bh = 0;
  Interrupt(0x10, r);
  Colour = r.ah & 0x7F;
  PendingScan = 0;
  CalibrateDelay();
  Checking = true;
}

void ConsoleWrite(const Text& text) { WriteBytes(text.ch, text.len); }

void ConsoleWriteZ(const char* text) {
  uint16_t n = 0;
  while (text[n] != 0) ++n;
  WriteBytes(text, n);
}

void ConsoleLineEnd() { WriteBytes("\r\n", 2); }

uint8_t ConsoleColor() { return Colour; }
void SetConsoleColor(uint8_t attr) { Colour = attr; }

void SetForeground(uint8_t n) {
  if (n > 15) {
    Colour = uint8_t((Colour & 0x70) | (n & 0x0F) | 0x80);
  } else {
    Colour = uint8_t((Colour & 0x70) | n);
  }
}

void CursorTo(uint8_t column, uint8_t row) {
  if (column < 1 || column > Columns || row < 1 || row > Rows) return;
  PlaceCursor(uint8_t(column - 1), uint8_t(row - 1));
}

uint8_t CursorColumn() {
  uint8_t column, row;
  ReadCursor(column, row);
  return uint8_t(column + 1);
}

uint8_t CursorRow() {
  uint8_t column, row;
  ReadCursor(column, row);
  return uint8_t(row + 1);
}

uint8_t ConsoleColumns() { return Columns; }
uint8_t ConsoleRows() { return Rows; }

char ConsoleReadKey() {
  CheckBreak();
  char c;
  if (PendingScan != 0) {
    c = char(PendingScan);
    PendingScan = 0;
  } else {
    Regs r;
    InitRegs(r);
    r.ah = 0x00;
    Interrupt(0x16, r);
    c = char(r.al);
    if (r.al == 0) {
      // Ctrl-Break leaves a zero word in the buffer: it reads as ^C.
      if (r.ah == 0)
        c = 3;
      else
        PendingScan = r.ah;
    }
  }
  CheckBreak();
  return c;
}

void SetBreakChecking(bool on) { Checking = on; }
bool BreakChecking() { return Checking; }
