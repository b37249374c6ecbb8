#include "toolkit/console.h"

#include "platform/pc.h"
#include "platform/platform.h"
#include "toolkit/bios_keyboard.h"
#include "toolkit/bios_video.h"
#include "toolkit/cells.h"
#include "toolkit/video.h"

namespace {

uint8_t Color;
uint8_t StartColor;
uint8_t Columns;
uint8_t Rows;
bool Checking;
uint8_t PendingScan;

// The console's cursor is the BIOS cursor of page 0.
void ReadCursor(uint8_t& column, uint8_t& row) { BiosGetCursor(0, column, row); }
void PlaceCursor(uint8_t column, uint8_t row) { BiosPlaceCursor(0, column, row); }

void ScrollUp() { BiosScrollUp(1, Color, 0, 0, uint8_t(Columns - 1), uint8_t(Rows - 1)); }

void WriteBytes(const char* p, uint16_t n) {
  CheckBreak();
  uint8_t column, row;
  ReadCursor(column, row);
  for (uint16_t i = 0; i < n; ++i) {
    uint8_t c = uint8_t(p[i]);
    switch (c) {
      case 0x07:
        BiosBeep();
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
        StoreCell(VideoSegment, off, uint16_t(c | (Color << 8)), RetraceWait);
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

// The run ends through int 23h, whose handler gives exit code 255.
void CheckBreak() {
  if (!TakeBreak() || !Checking) return;
  EmptyKeyBuffer();
  Checking = false;  // the ^C itself must not look again
  WriteBytes("^C\r\n", 4);
  Regs r;
  InitRegs(r);
  Interrupt(0x23, r);
  EndProgram(255);
}

void ConsoleStart() {
  uint8_t mode = BiosVideoMode();
  if (mode > 3 && mode != 7) BiosSetVideoMode(3);
  VideoStart();
  ConsoleTakeScreen();
  Color = BiosAttrUnderCursor() & 0x7F;
  StartColor = Color;
  PendingScan = 0;
  Checking = true;
}

void ConsoleTakeScreen() {
  Columns = FarPeekB(bda::kSeg, bda::kColumns);
  // An EGA or later BIOS keeps the last row's number in its data area. Its
  // font-information call (10h/1130h) should report the same, but DOSBox's
  // EGA BIOS answers 24 there in the 43-row mode.
  uint8_t lastRow = FarPeekB(bda::kSeg, bda::kLastRow);
  Rows = EgaOrBetter && lastRow != 0 ? uint8_t(lastRow + 1) : 25;
}

void ConsoleWrite(const Text& text) { WriteBytes(text.ch, text.len); }

void ConsoleWriteZ(const char* text) {
  uint16_t n = 0;
  while (text[n] != 0) ++n;
  WriteBytes(text, n);
}

void ConsoleLineEnd() { WriteBytes("\r\n", 2); }

uint8_t ConsoleColor() { return Color; }
uint8_t ConsoleStartColor() { return StartColor; }
void SetConsoleColor(uint8_t attr) { Color = attr; }

void SetForeground(uint8_t n) {
  if (n > 15) {
    Color = uint8_t((Color & 0x70) | (n & 0x0F) | 0x80);
  } else {
    Color = uint8_t((Color & 0x70) | n);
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
    uint16_t key = BiosReadKey();
    c = char(key);
    if (c == 0) {
      // Ctrl-Break leaves a zero word in the buffer: it reads as ^C.
      if ((key >> 8) == 0)
        c = 3;
      else
        PendingScan = uint8_t(key >> 8);
    }
  }
  CheckBreak();
  return c;
}

void SetBreakChecking(bool on) { Checking = on; }
bool BreakChecking() { return Checking; }
