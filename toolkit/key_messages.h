// Messages that wait for one key and then leave no trace: a line of text
// on the screen, or the same text in a framed popup.
#pragma once

#include <stdint.h>

#include "base/text.h"

// The text (its first 80 characters) at (x, y) in the composed attribute,
// one key, and the cells it covered given back. The cursor never moves.
// Returns the key.
uint8_t ShowLineMessage(uint8_t x, uint8_t y, uint8_t fg, uint8_t bg, const Text& text);
// The text inside a popup three rows high whose top-left corner is (x, y)
// and whose inside row is as wide as the text; after one key the popup
// closes, giving back the screen, the cursor place and its shape. Returns
// the key.
uint8_t ShowBoxMessage(uint8_t x, uint8_t y, uint8_t fg, uint8_t bg, uint8_t style, const Text& text);
