// Framed popups that give back the screen and the cursor they covered when
// they close, at most ten open at once, closed in the reverse order.
#pragma once

#include <stdint.h>

// The popup bookkeeping of the start-up: none open, the heap all free.
void PopupStart();

uint8_t PopupCount();

// Saves the rectangle and the cursor, then draws a filled frame over it in
// the box style. With ten open, or no heap room for the record and the
// cells, the frame is still drawn but nothing is kept, so no ClosePopup
// will take it away.
void OpenPopup(uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2, uint8_t fg, uint8_t bg, uint8_t style);
// Gives back the top popup's cells, cursor place and cursor shape (low four
// bits of each line); nothing when none is open.
void ClosePopup();
