// GetKey: one key press or one mouse action as one byte, the key code.
//
//   1 to 255   the character of an ordinary key, as typed
//   128 to 131 mouse up, down, left, right
//   132, 133   right and left mouse button
//   scan + 128 extended keys with scan codes 15 to 127 that have a code
//   scan + 6   extended keys with scan codes 128 to 140 (Alt-9 to Alt-F12)
//
// The ranges share the byte: a character above 127 typed as such reads
// like a mouse or extended-key code, and Ctrl-F11 to Alt-F12 (143 to 146)
// like Shift-Tab and Alt-Q to Alt-E.
#pragma once

#include <stdint.h>

// The mouse's codes.
enum : uint8_t {
  kMouseUp = 128,
  kMouseDown = 129,
  kMouseLeft = 130,
  kMouseRight = 131,
  kRightButton = 132,
  kLeftButton = 133,
};

// Waits for a key or a mouse action; never returns 0. Extended keys
// without a code are read and dropped.
uint8_t GetKey();
