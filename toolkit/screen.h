// Direct writes: characters and attributes straight into video memory at a
// column and row, without the cursor and without scrolling.
#pragma once

#include <stdint.h>

#include "base/text.h"
#include "toolkit/video.h"

// Sets the pause between the frames of GrowFilledFrame.
extern uint16_t GrowSpeed;

// Write base for the run (VideoSegment, offset 0); GrowSpeed 200.
void ScreenStart();

uint8_t ComposeAttr(uint8_t foreground, uint8_t background);

// Cells go from (column, row) on, 80 a row whatever the mode, so a run past
// column 80 goes on at the start of the next row. Cells outside the visible
// screen are not written, and read as a blank in attribute 07h.
void PutCells(uint8_t column, int16_t row, const uint16_t* cells, uint8_t count);
void GetCells(uint8_t column, int16_t row, uint16_t* cells, uint8_t count);
// `rows` runs of `width` cells, one a row from `row` down, as GetCells
// (put false) or PutCells (put true) take each.
void CellRows(uint8_t column, int16_t row, uint8_t width, int16_t rows, uint16_t* cells, bool put);
inline void GetCellRows(uint8_t column, int16_t row, uint8_t width, int16_t rows, uint16_t* cells) {
  CellRows(column, row, width, rows, cells, false);
}
inline void PutCellRows(uint8_t column, int16_t row, uint8_t width, int16_t rows, const uint16_t* cells) {
  CellRows(column, row, width, rows, const_cast<uint16_t*>(cells), true);
}
void PutCell(uint8_t column, int16_t row, uint16_t cell);
inline uint16_t MakeCell(char c, uint8_t attr) { return uint16_t(uint8_t(c) | (attr << 8)); }

void PutText(uint8_t column, uint8_t row, uint8_t attr, const Text& text);
void PutTextColored(uint8_t column, uint8_t row, uint8_t foreground, uint8_t background, const Text& text);
void PutChars(uint8_t column, uint8_t row, const Text& text);

// The length of a run asked for `count` copies: 0 gives none, 1 to 80 that
// many, 81 to 255 a single one.
inline uint8_t RunLength(uint8_t count) { return count > 80 ? 1 : count; }
Text CharRun(uint8_t count, char c);
// The same run as cells, into `cells` (room for 80); returns its length.
uint8_t CellRun(uint16_t* cells, uint8_t count, uint16_t cell);

void ClearArea(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t foreground, uint8_t background);
void PutTextVertical(uint8_t column, uint8_t row, uint8_t foreground, uint8_t background, const Text& text);
void SlideInText(uint8_t column, uint8_t row, uint8_t foreground, uint8_t background, const Text& text);
