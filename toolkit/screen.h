// Direct writes: characters and attributes straight into video memory at a
// column and row, without the cursor and without scrolling.
#pragma once

#include <stdint.h>

#include "base/text.h"
#include "toolkit/video.h"

extern uint16_t GrowSpeed;

// Write base for the run (VideoSegment, offset 0); GrowSpeed 200.
void ScreenStart();

uint8_t ComposeAttr(uint8_t foreground, uint8_t background);
// From (column, row) on, 80 cells a row whatever the mode. Cells past the
// end of the visible screen are not written.
void PutText(uint8_t column, uint8_t row, uint8_t attr, const Text& text);
void PutTextColored(uint8_t column, uint8_t row, uint8_t foreground, uint8_t background, const Text& text);
void PutChars(uint8_t column, uint8_t row, const Text& text);
Text CharRun(uint8_t count, char c);
void ClearArea(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t foreground, uint8_t background);
void PutTextVertical(uint8_t column, uint8_t row, uint8_t foreground, uint8_t background, const Text& text);
void SlideInText(uint8_t column, uint8_t row, uint8_t foreground, uint8_t background, const Text& text);
