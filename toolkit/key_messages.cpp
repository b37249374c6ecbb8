#include "toolkit/key_messages.h"

#include "toolkit/areas.h"
#include "toolkit/keys.h"
#include "toolkit/popups.h"
#include "toolkit/screen.h"

uint8_t ShowLineMessage(uint8_t x, uint8_t y, uint8_t fg, uint8_t bg, const Text& text) {
  Text cut = TextPart(text, 1, 80);
  // At most one row's worth of cells: the block lives on the stack for the
  // call, so the message needs no heap and cannot fail to come back.
  uint16_t under[80];
  uint8_t last = uint8_t(x + cut.len - 1);
  SaveArea(x, y, last, y, under);
  PutText(x, y, ComposeAttr(fg, bg), cut);
  uint8_t key = GetKey();
  RestoreArea(x, y, last, y, under);
  return key;
}

uint8_t ShowBoxMessage(uint8_t x, uint8_t y, uint8_t fg, uint8_t bg, uint8_t style, const Text& text) {
  Text cut = TextPart(text, 1, 80);
  OpenPopup(x, y, uint8_t(x + cut.len + 1), uint8_t(y + 2), fg, bg, style);
  PutText(uint8_t(x + 1), uint8_t(y + 1), ComposeAttr(fg, bg), cut);
  uint8_t key = GetKey();
  ClosePopup();
  return key;
}
