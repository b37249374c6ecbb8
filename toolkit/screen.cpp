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

uint16_t CellOffset(uint8_t column, uint8_t row) { return uint16_t((row - 1) * video::kRowBytes + (column - 1) * 2); }

// The visible screen ends after the last row the console knows of.
uint16_t VisibleEnd() { return uint16_t(ConsoleRows() * video::kRowBytes); }

}  // namespace

// The console start has found the video segment and the retrace rule.
void ScreenStart() {
  WriteBaseOffset = 0;
  GrowSpeed = 200;
}

uint8_t ComposeAttr(uint8_t foreground, uint8_t background) { return uint8_t((background << 4) | foreground); }

void PutText(uint8_t column, uint8_t row, uint8_t attr, const Text& text) {
  uint16_t off = CellOffset(column, row);
  uint16_t end = VisibleEnd();
  for (uint8_t i = 0; i < text.len; ++i, off = uint16_t(off + 2)) {
    if (off >= end) continue;
    uint16_t cell = uint16_t(uint8_t(text.ch[i]) | (attr << 8));
    StoreCell(VideoSegment, uint16_t(WriteBaseOffset + off), cell, RetraceWait);
  }
}

void PutTextColored(uint8_t column, uint8_t row, uint8_t foreground, uint8_t background, const Text& text) {
  Text cut = TextPart(text, 1, 80);
  PutText(column, row, ComposeAttr(foreground, background), cut);
}

void PutChars(uint8_t column, uint8_t row, const Text& text) {
  uint16_t off = CellOffset(column, row);
  uint16_t end = VisibleEnd();
  for (uint8_t i = 0; i < text.len; ++i, off = uint16_t(off + 2)) {
    if (off >= end) continue;
    StoreChar(VideoSegment, uint16_t(WriteBaseOffset + off), uint8_t(text.ch[i]), RetraceWait);
  }
}

Text CharRun(uint8_t count, char c) {
  Text t;
  t.len = 0;
  if (count > 80) count = 1;
  for (uint8_t i = 0; i < count; ++i) t.ch[i] = c;
  t.len = count;
  return t;
}

void ClearArea(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t foreground, uint8_t background) {
  if (x2 > 80) x2 = 80;
  uint8_t attr = ComposeAttr(foreground, background);
  Text blanks = CharRun(uint8_t(x2 - x1 + 1), ' ');
  for (int16_t r = y1; r <= y2; ++r) PutText(uint8_t(x1), uint8_t(r), attr, blanks);
}

void PutTextVertical(uint8_t column, uint8_t row, uint8_t foreground, uint8_t background, const Text& text) {
  Text cut = TextPart(text, 1, 80);
  int16_t room = int16_t(26 - int16_t(row));
  if (int16_t(cut.len) > room) cut.len = uint8_t(room < 0 ? 0 : room);
  uint8_t attr = ComposeAttr(foreground, background);
  for (uint8_t i = 1; i <= cut.len; ++i) {
    PutText(column, uint8_t(row + i - 1), attr, TextPart(cut, i, 1));
  }
}

void SlideInText(uint8_t column, uint8_t row, uint8_t foreground, uint8_t background, const Text& text) {
  Text cut = TextPart(text, 1, 80);
  uint8_t attr = ComposeAttr(foreground, background);
  for (uint8_t i = cut.len; i >= 1; --i) {
    PutText(column, row, attr, TextPart(cut, i, uint8_t(cut.len - i + 1)));
    SpeakerOn(500);
    DelayMs(20);
    SpeakerOff();
    DelayMs(30);
  }
}
