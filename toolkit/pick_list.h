// The pick list: texts in a framed box with a highlight bar moved by the
// cursor keys or the mouse, scrolling when the list is longer than the box.
#pragma once

#include <stdint.h>

struct PickSettings {
  uint8_t left;  // frame's left column and top row, from 1
  uint8_t top;
  // Attributes (background << 4 | foreground):
  uint8_t frameAttr;  // the frame and the scroll marks
  uint8_t listAttr;   // the inside and the plain entries
  uint8_t highAttr;   // the highlighted entry
  char leftMarker, rightMarker;
  uint8_t style;  // box style number, 1 to 4
};

// Filled by the caller before each call.
extern PickSettings PickSetup;
// Left by each call: the key code that ended it (13, 27 or 132) and the
// entry highlighted then, from 1.
extern uint8_t PickLastKey;
extern uint8_t PickChoice;

// Start-up step: the default settings, and the screen rows of the run.
void PickListStart();

// `entries`: `count` entries of `width` + 1 bytes, each a length byte and
// its characters. Draws over the screen (nothing is saved) and waits for
// Enter, Esc or the right button.
void PickList(const uint8_t* entries, uint8_t width, uint8_t count);
