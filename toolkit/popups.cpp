#include "toolkit/popups.h"

#include "toolkit/areas.h"
#include "toolkit/bios_video.h"
#include "toolkit/frames.h"
#include "toolkit/heap.h"

namespace {

constexpr uint8_t kMaxPopups = 10;

// One heap block: the record, then the area's cells. The cursor is kept as
// the BIOS gives it (its page, the place from 0, the low four bits of each
// scan line), to be handed back the same way: nothing that a popup covers
// changes the active page.
struct PopupRecord {
  uint8_t x1, y1, x2, y2;
  uint8_t page, column, row;
  uint16_t shape;
  uint16_t* Cells() { return reinterpret_cast<uint16_t*>(this + 1); }
};

PopupRecord* Popups[kMaxPopups];
uint8_t Count;

// A record with the area's cells and the cursor in it, or null.
PopupRecord* SavePopup(uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2) {
  if (Count == kMaxPopups) return nullptr;
  PopupRecord* p = static_cast<PopupRecord*>(HeapTake(sizeof(PopupRecord) + CellBlockBytes(x1, y1, x2, y2)));
  if (p == nullptr) return nullptr;
  SaveArea(x1, y1, x2, y2, p->Cells());
  p->x1 = x1;
  p->y1 = y1;
  p->x2 = x2;
  p->y2 = y2;
  p->page = BiosActivePage();
  BiosGetCursor(p->page, p->column, p->row, p->shape);
  p->shape &= 0x0F0F;
  return p;
}

}  // namespace

void PopupStart() {
  Count = 0;
  HeapStart();
}

uint8_t PopupCount() { return Count; }

void OpenPopup(uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2, uint8_t fg, uint8_t bg, uint8_t style) {
  PopupRecord* p = SavePopup(x1, y1, x2, y2);
  if (p != nullptr) Popups[Count++] = p;
  DrawFilledFrame(x1, y1, x2, y2, fg, bg, style);
}

void ClosePopup() {
  if (Count == 0) return;
  PopupRecord* p = Popups[--Count];
  RestoreArea(p->x1, p->y1, p->x2, p->y2, p->Cells());
  BiosPlaceCursor(p->page, p->column, p->row);
  BiosSetCursorShape(uint8_t(p->shape >> 8), uint8_t(p->shape));
  HeapGive(p);
}
