#include "toolkit/console.h"

#include "platform/pc.h"
#include "platform/platform.h"
#include "toolkit/bios_keyboard.h"
#include "toolkit/bios_video.h"
#include "toolkit/cells.h"
#include "toolkit/console_internal.h"
#include "toolkit/video.h"

namespace {

uint8_t Color;
uint8_t StartColor;
uint8_t Columns;
uint8_t Rows;
bool Checking;
uint8_t PendingScan;
bool Held;
uint8_t HeldColumn;
uint8_t HeldRow;

// The console's cursor is the BIOS cursor of page 0, which the BIOS keeps in
// its data area; only a move needs the BIOS itself, to move the hardware
// cursor with it. While the cursor is held the console keeps it alone.
void ReadCursor(uint8_t& column, uint8_t& row) {
  if (Held) {
    column = HeldColumn;
    row = HeldRow;
    return;
  }
  column = FarPeekB(bda::kSeg, bda::kCursorPos);
  row = FarPeekB(bda::kSeg, bda::kCursorPos + 1);
}

void PlaceCursor(uint8_t column, uint8_t row) {
  if (Held) {
    HeldColumn = column;
    HeldRow = row;
    return;
  }
  BiosPlaceCursor(0, column, row);
}

uint16_t CellOffset(uint8_t column, uint8_t row) { return uint16_t((row * Columns + column) * 2); }

// `count` cells from video offset `at` on, cell i being `cellAt(i)`: on an
// adapter that shows snow, stored one at a time in the retrace; elsewhere
// by `block`, one far fill, write or copy of them all. Inlined at each use,
// as the loops it stands for were: a box stores a block for each of its
// edges and corners, and a call for each costs time. The count and offset
// are read where they lie (a run's are in the run), which keeps the loops
// as short as they were written out.
template <typename CellAt, typename Block>
__attribute__((always_inline)) inline void StoreRun(const uint16_t& at, const uint16_t& count, CellAt cellAt,
                                                    Block block) {
  if (__builtin_expect(RetraceWait, false)) {
    for (uint16_t i = 0; i < count; ++i) StoreCell(VideoSegment, uint16_t(at + i * 2), cellAt(i), true);
  } else {
    block();
  }
}

// One row down; from the last row the window scrolls up instead, the new
// row blank in the console colour.
void RowDown(uint8_t& row) {
  if (++row < Rows) return;
  BiosScrollUp(1, Color, 0, 0, uint8_t(Columns - 1), uint8_t(Rows - 1));
  row = uint8_t(Rows - 1);
}

// Glyphs for the cells from `at` on of the cursor's row, stored as one
// block where the adapter allows it.
struct PendingCells {
  uint16_t at;
  uint16_t count;
  uint16_t cells[256];
};

void Flush(PendingCells& run) {
  if (run.count == 0) return;
  StoreRun(
      run.at, run.count, [&](uint16_t i) { return run.cells[i]; },
      [&] {
        FarWrite(FarPtr{VideoSegment, run.at}, run.cells, uint16_t(run.count * 2));
      });
  run.count = 0;
}

void WriteBytes(const char* p, uint16_t n) {
  CheckBreak();
  uint8_t column, row;
  ReadCursor(column, row);
  PendingCells run;
  run.count = 0;
  for (uint16_t i = 0; i < n; ++i) {
    uint8_t c = uint8_t(p[i]);
    if (IsConsoleControl(c)) Flush(run);
    switch (c) {
      case 0x07:
        BiosBeep();
        break;
      case 0x08:
        if (column > 0) --column;
        break;
      case 0x0D:
        column = 0;
        break;
      case 0x0A:
        RowDown(row);
        break;
      default:
        if (run.count == 0) run.at = CellOffset(column, row);
        run.cells[run.count++] = uint16_t(c | (Color << 8));
        if (++column >= Columns) {
          Flush(run);
          column = 0;
          RowDown(row);
        }
        break;
    }
  }
  Flush(run);
  PlaceCursor(column, row);
}

}  // namespace

// The run ends through int 23h, whose handler gives exit code 255.
void CheckBreak() {
  if (!TakeBreak() || !Checking) return;
  ReleaseCursor();
  EmptyKeyBuffer();
  Checking = false;  // the ^C itself must not look again
  WriteBytes("^C\r\n", 4);
  Request(0x23, 0);
  EndProgram(255);
}

// The mode and the colour under the cursor are read where the video BIOS
// itself reads them for 10h/0Fh and 10h/08h (page 0): its data area and
// the cell at the cursor. Every BIOS keeps them there, and each request
// saved is a twentieth of a millisecond of every run. On a CGA the BIOS
// reads the cell, as it waits for the retrace that keeps it free of snow.
void ConsoleStart() {
  uint8_t mode = FarPeekB(bda::kSeg, bda::kVideoMode) & 0x7F;
  if (mode > 3 && mode != 7) {
    mode = 3;
    BiosSetVideoMode(mode);
  }
  VideoStart(mode);
  ConsoleTakeScreen();
  uint16_t at = FarPeekW(bda::kSeg, bda::kCursorPos);
  Color = (RetraceWait ? BiosAttrUnderCursor()
                       : FarPeekB(VideoSegment, uint16_t(CellOffset(uint8_t(at), uint8_t(at >> 8)) + 1))) &
          0x7F;
  StartColor = Color;
  PendingScan = 0;
  Held = false;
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

void ConsoleWriteAt(uint8_t column, uint8_t row, const Text& piece, int16_t times) {
  uint8_t glyph = uint8_t(piece.ch[0]);
  CursorTo(column, row);
  if (times <= 0 || piece.len == 0) return;
  if (piece.len > 1 || IsConsoleControl(glyph)) {
    // Anything but one glyph goes through the console a text at a time.
    Text run;
    run.len = 0;
    for (int16_t i = 0; i < times; ++i) {
      for (uint8_t k = 0; k < piece.len; ++k) {
        if (run.len == kTextMax) {
          ConsoleWrite(run);
          run.len = 0;
        }
        run.ch[run.len++] = piece.ch[k];
      }
    }
    ConsoleWrite(run);
    return;
  }
  CheckBreak();
  ReadCursor(column, row);
  uint16_t cell = uint16_t(glyph | (Color << 8));
  uint16_t left = uint16_t(times);
  while (left > 0) {
    uint16_t n = uint16_t(Columns - column);
    if (n > left) n = left;
    uint16_t at = CellOffset(column, row);
    StoreRun(
        at, n, [=](uint16_t) { return cell; },
        [=] {
          FarFill(FarPtr{VideoSegment, at}, cell, n);
        });
    left = uint16_t(left - n);
    column = uint8_t(column + n);
    if (column >= Columns) {
      column = 0;
      RowDown(row);
    }
  }
  PlaceCursor(column, row);
}

void ConsoleStoreBlock(uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2, char glyph) {
  if (y1 > y2) return;
  uint16_t cell = uint16_t(uint8_t(glyph) | (Color << 8));
  uint16_t at = CellOffset(uint8_t(x1 - 1), uint8_t(y1 - 1));
  uint16_t width = uint16_t(x2 - x1 + 1);
  uint8_t rows = uint8_t(y2 - y1 + 1);
  uint16_t stride = uint16_t(Columns * 2);
  if (!RetraceWait) return FarFillRows(FarPtr{VideoSegment, at}, cell, width, rows, stride);
  for (; rows > 0; --rows, at = uint16_t(at + stride)) {
    for (uint16_t i = 0; i < width; ++i) StoreCell(VideoSegment, uint16_t(at + i * 2), cell, true);
  }
}

void ConsoleStoreCell(uint8_t x, uint8_t y, char glyph) {
  StoreCell(VideoSegment, CellOffset(uint8_t(x - 1), uint8_t(y - 1)), uint16_t(uint8_t(glyph) | (Color << 8)),
            RetraceWait);
}

void ConsoleShiftRows(uint8_t first, uint8_t last, uint8_t by) {
  if (by == 0) return;
  if (first <= by) first = uint8_t(by + 1);
  if (first > last) return;
  uint16_t from = CellOffset(0, uint8_t(first - 1)), to = CellOffset(0, uint8_t(first - 1 - by));
  uint16_t cells = uint16_t((last - first + 1) * Columns);
  StoreRun(
      to, cells, [=](uint16_t i) { return LoadCell(VideoSegment, uint16_t(from + i * 2), true); },
      [=] {
        FarCopy(FarPtr{VideoSegment, to}, FarPtr{VideoSegment, from}, uint16_t(cells * 2));
      });
}

void HoldCursor() {
  if (Held) return;
  ReadCursor(HeldColumn, HeldRow);
  Held = true;
}

void ReleaseCursor() {
  if (!Held) return;
  Held = false;
  PlaceCursor(HeldColumn, HeldRow);
}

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

bool ConsoleKeyWaiting() { return PendingScan != 0 || BiosKeyWaiting(); }

void SetBreakChecking(bool on) { Checking = on; }
bool BreakChecking() { return Checking; }
