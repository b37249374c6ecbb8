// Direct writes: characters and attributes straight into video memory at a
// column and row, without the cursor and without scrolling.
#pragma once

#include <stdint.h>

#include "common/text.h"

extern uint16_t VideoSegment;
extern bool RetraceWait;
extern uint16_t GrowSpeed;

// Video segment, retrace rule and write base for the run; GrowSpeed 200.
void ScreenStart();

uint8_t ComposeAttr(uint8_t foreground, uint8_t background);
// From (column, row) on, 80 cells a row whatever the mode. Cells past the
// end of the visible screen are not written.
void PutText(uint8_t column, uint8_t row, uint8_t attr, const Text& text);
void PutTextColored(uint8_t column, uint8_t row, uint8_t foreground, uint8_t background, const Text& text);
void PutChars(uint8_t column, uint8_t row, const Text& text);
Text CharRun(uint8_t count, char c);
void ClearArea(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t foreground, uint8_t background);
void PutTextVertical(uint16_t column, uint16_t row, uint8_t foreground, uint8_t background, const Text& text);
void SlideInText(uint8_t column, uint8_t row, uint8_t foreground, uint8_t background, const Text& text);
