#include "toolkit/screen.h"

#include "platform/pc.h"
#include "toolkit/cells.h"
#include "toolkit/console.h"
#include "toolkit/speaker.h"
#include "toolkit/timing.h"
#include "toolkit/video.h"

uint16_t GrowSpeed;

namespace {

uint16_t WriteBaseOffset;
// The visible screen ends after the last row the console knows of.
int32_t VisibleEnd;

// Offsets are taken in full, so that row 0 falls before the start rather
// than wrapping to the segment's end.
int32_t CellOffset(uint8_t column, int16_t row) {
  return (int32_t(row) - 1) * video::kRowBytes + (int32_t(column) - 1) * 2;
}

// The part of a run of cells that lies on the visible screen. A run is at
// most 255 cells, so only one part of it can be visible.
struct Span {
  uint16_t off;   // from the write base
  uint8_t first;  // cells of the run before it
  uint8_t count;
};

Span VisibleSpan(uint8_t column, int16_t row, uint8_t count) {
  int32_t off = CellOffset(column, row);
  Span s = {0, 0, 0};
  if (off < 0) {
    int32_t before = uint32_t(-off) >> 1;
    if (before >= count) return s;
    s.first = uint8_t(before);
    off = 0;
  }
  if (off >= VisibleEnd) return s;
  int32_t room = uint32_t(VisibleEnd - off) >> 1;
  uint8_t left = uint8_t(count - s.first);
  s.count = room < left ? uint8_t(room) : left;
  s.off = uint16_t(WriteBaseOffset + off);
  return s;
}

}  // namespace

// The console start has found the video segment and the retrace rule.
void ScreenStart() {
  WriteBaseOffset = 0;
  VisibleEnd = int32_t(ConsoleRows()) * video::kRowBytes;
  GrowSpeed = 200;
}

uint8_t ComposeAttr(uint8_t foreground, uint8_t background) { return uint8_t((background << 4) | foreground); }

void PutCells(uint8_t column, int16_t row, const uint16_t* cells, uint8_t count) {
  Span s = VisibleSpan(column, row, count);
  if (s.count != 0) StoreCells(VideoSegment, s.off, cells + s.first, s.count, RetraceWait);
}

// Rows of the screen's full width lie one after another in video memory:
// a block of them on the visible screen, with no retrace to wait for, is
// one piece.
void CellRows(uint8_t column, int16_t row, uint8_t width, int16_t rows, uint16_t* cells, bool put) {
  int32_t off = CellOffset(column, row);
  uint16_t bytes = uint16_t(rows * video::kRowBytes);
  bool whole = !RetraceWait && column == 1 && width == 80 && off >= 0 && off + bytes <= VisibleEnd;
  for (int16_t i = 0; i < rows; ++i) {
    uint16_t* run = cells + i * width;
    if (whole) {
      FarPtr at{VideoSegment, uint16_t(WriteBaseOffset + off)};
      put ? FarWrite(at, run, bytes) : FarRead(at, run, bytes);
      return;
    }
    put ? PutCells(column, int16_t(row + i), run, width) : GetCells(column, int16_t(row + i), run, width);
  }
}

// Frames and lines put many single cells: the short way.
void PutCell(uint8_t column, int16_t row, uint16_t cell) {
  int32_t off = CellOffset(column, row);
  if (off >= 0 && off < VisibleEnd) StoreCell(VideoSegment, uint16_t(WriteBaseOffset + off), cell, RetraceWait);
}

void GetCells(uint8_t column, int16_t row, uint16_t* cells, uint8_t count) {
  Span s = VisibleSpan(column, row, count);
  for (uint8_t i = 0; i < s.first; ++i) cells[i] = MakeCell(' ', 0x07);
  for (uint16_t i = uint16_t(s.first + s.count); i < count; ++i) cells[i] = MakeCell(' ', 0x07);
  if (s.count != 0) LoadCells(VideoSegment, s.off, cells + s.first, s.count, RetraceWait);
}

void PutText(uint8_t column, uint8_t row, uint8_t attr, const Text& text) {
  uint16_t cells[kTextMax];
  for (uint8_t i = 0; i < text.len; ++i) cells[i] = MakeCell(text.ch[i], attr);
  PutCells(column, row, cells, text.len);
}

void PutTextColored(uint8_t column, uint8_t row, uint8_t foreground, uint8_t background, const Text& text) {
  Text cut = TextPart(text, 1, 80);
  PutText(column, row, ComposeAttr(foreground, background), cut);
}

void PutChars(uint8_t column, uint8_t row, const Text& text) {
  Span s = VisibleSpan(column, row, text.len);
  for (uint8_t i = 0; i < s.count; ++i) {
    StoreChar(VideoSegment, uint16_t(s.off + i * 2), uint8_t(text.ch[s.first + i]), RetraceWait);
  }
}

Text CharRun(uint8_t count, char c) {
  Text t;
  t.len = RunLength(count);
  for (uint8_t i = 0; i < t.len; ++i) t.ch[i] = c;
  return t;
}

uint8_t CellRun(uint16_t* cells, uint8_t count, uint16_t cell) {
  uint8_t n = RunLength(count);
  for (uint8_t i = 0; i < n; ++i) cells[i] = cell;
  return n;
}

// Every row gets the same run, so it is built once.
void ClearArea(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t foreground, uint8_t background) {
  if (x2 > 80) x2 = 80;
  uint16_t blanks[80];
  uint8_t n = CellRun(blanks, uint8_t(x2 - x1 + 1), MakeCell(' ', ComposeAttr(foreground, background)));
  for (int16_t r = y1; r <= y2; ++r) PutCells(uint8_t(x1), uint8_t(r), blanks, n);
}

void PutTextVertical(uint8_t column, uint8_t row, uint8_t foreground, uint8_t background, const Text& text) {
  // The first 80 characters at most, and no more than reach row 25.
  int16_t len = text.len < 80 ? text.len : 80;
  int16_t room = int16_t(26 - int16_t(row));
  if (len > room) len = room < 0 ? 0 : room;
  uint8_t attr = ComposeAttr(foreground, background);
  for (uint8_t i = 0; i < len; ++i) PutCell(column, uint8_t(row + i), MakeCell(text.ch[i], attr));
}

void SlideInText(uint8_t column, uint8_t row, uint8_t foreground, uint8_t background, const Text& text) {
  uint8_t len = text.len < 80 ? text.len : 80;  // the first 80 characters at most
  uint8_t attr = ComposeAttr(foreground, background);
  uint16_t cells[80];
  for (uint8_t i = 0; i < len; ++i) cells[i] = MakeCell(text.ch[i], attr);
  // Ever longer tails of the text, the last character first.
  for (uint8_t i = len; i >= 1; --i) {
    PutCells(column, row, cells + i - 1, uint8_t(len - i + 1));
    SpeakerOn(500);
    DelayMs(20);
    SpeakerOff();
    DelayMs(30);
  }
}
