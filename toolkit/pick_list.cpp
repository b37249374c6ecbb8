#include "toolkit/pick_list.h"

#include "base/text.h"
#include "toolkit/console.h"
#include "toolkit/frames.h"
#include "toolkit/keys.h"
#include "toolkit/screen.h"

PickSettings PickSetup;
uint8_t PickLastKey;
uint8_t PickChoice;

namespace {

uint8_t ScreenRows;

// Key codes the list acts on, besides the mouse's.
enum : uint8_t {
  kEnter = 13,
  kEsc = 27,
  kHome = 199,
  kUp = 200,
  kPgUp = 201,
  kEnd = 207,
  kDown = 208,
  kPgDn = 209,
};

// The working state of one call.
struct List {
  const uint8_t* entries;
  uint8_t width;  // bytes of an entry's text
  uint8_t count;
  uint8_t w;  // longest text plus 1
  uint8_t x1, y1, x2, y2;
  uint8_t rows;  // entries visible at once
  uint8_t top;   // entry on the first visible row
  uint8_t current;
  bool scrolling;
};

List L;

// The length byte of entry i (from 1); its characters follow.
const uint8_t* Entry(uint8_t i) { return L.entries + uint16_t(L.width + 1) * (i - 1); }

uint8_t EntryLength(uint8_t i) {
  uint8_t n = Entry(i)[0];
  return n > 80 ? 80 : n;
}

// Fills the inside of the frame: W + 4 cells, the marker or a blank at each
// end, two blanks, the text padded with blanks to W. The current entry is
// the highlighted one.
void WriteLine(uint8_t i) {
  const PickSettings& s = PickSetup;
  Text line;
  line.len = uint8_t(L.w + 4);
  __builtin_memset(line.ch, ' ', line.len);
  __builtin_memcpy(line.ch + 3, Entry(i) + 1, EntryLength(i));
  uint8_t attr = s.listAttr;
  if (i == L.current) {
    line.ch[0] = s.leftMarker;
    line.ch[line.len - 1] = s.rightMarker;
    attr = s.highAttr;
  }
  PutText(uint8_t(L.x1 + 1), uint8_t(L.y1 + 1 + (i - L.top)), attr, line);
}

// The scroll mark, or the frame's side where there is nothing more to see:
// the one cell of a column line, double in style 2 and single otherwise.
// Put in at both calls, whose constants then fold into it.
__attribute__((always_inline)) inline void Mark(uint8_t row, bool shown, char mark) {
  const PickSettings& s = PickSetup;
  char side = s.style == 2 ? '\xBA' : '\xB3';
  PutCell(L.x2, row, MakeCell(shown ? mark : side, s.frameAttr));
}

void Redraw() {
  // 16 bits: the last entry of a full list is 255.
  for (uint16_t i = L.top; i < L.top + L.rows; ++i) WriteLine(uint8_t(i));
  if (!L.scrolling) return;
  Mark(uint8_t(L.y1 + 1), L.top > 1, '\x18');
  Mark(uint8_t(L.y2 - 1), L.top + L.rows - 1 < L.count, '\x19');
}

// The entry highlighted with `top` on the first visible row: the whole
// list again when it has scrolled, else only the two lines that change.
void MoveTo(uint8_t entry, uint8_t top) {
  uint8_t was = L.current;
  L.current = entry;
  if (top != L.top) {
    L.top = top;
    Redraw();
  } else if (entry != was) {
    WriteLine(was);
    WriteLine(entry);
  }
}

int16_t Clamp(int16_t v, int16_t low, int16_t high) {
  if (v < low) v = low;
  return v > high ? high : v;
}

void SetUp(const uint8_t* entries, uint8_t width, uint8_t count) {
  const PickSettings& s = PickSetup;
  L.entries = entries;
  L.width = width;
  L.count = count;
  L.top = 1;
  L.current = 1;
  uint8_t longest = 0;
  const uint8_t* e = entries;
  for (uint8_t k = 0; k < count; ++k, e += width + 1) {
    if (e[0] > longest) longest = e[0];
  }
  L.w = uint8_t((longest > 80 ? 80 : longest) + 1);
  L.rows = count < 10 ? count : 10;
  L.x1 = s.left;
  L.x2 = uint8_t(L.x1 + L.w + 5);
  // A frame whose top edge leaves no row above the bottom one for an entry
  // moves up until one fits.
  L.y1 = s.top > ScreenRows - 2 ? uint8_t(ScreenRows - 2) : s.top;
  if (L.y1 + L.rows + 1 > ScreenRows) {
    L.y2 = ScreenRows;
    L.rows = uint8_t(L.y2 - L.y1 - 1);
  } else {
    L.y2 = uint8_t(L.y1 + L.rows + 1);
  }
  L.scrolling = L.rows < count;
  DrawFrame(L.x1, L.y1, L.x2, L.y2, s.frameAttr & 0x0F, s.frameAttr >> 4, s.style);
  ClearArea(L.x1 + 1, L.y1 + 1, L.x2 - 1, L.y2 - 1, s.listAttr & 0x0F, s.listAttr >> 4);
  Redraw();
}

}  // namespace

// The look MENU gives its list: white on light grey frame, black on light
// grey entries, white on blue highlight, double lines.
void PickListStart() {
  PickSetup = PickSettings{1, 1, 0x7F, 0x70, 0x1F, ' ', ' ', 2};
  ScreenRows = ConsoleRows();
}

// A page key moves the entry and the top row by the visible rows, Home and
// End by the whole list, each stopping at the list's ends; a step of one
// entry scrolls the list only as far as the entry must be seen.
void PickList(const uint8_t* entries, uint8_t width, uint8_t count) {
  SetUp(entries, width, count);
  for (;;) {
    uint8_t key = GetKey();
    if (key == kEnter || key == kEsc || key == kRightButton) {
      PickLastKey = key;
      PickChoice = L.current;
      return;
    }
    int16_t entry = L.current, top = L.top, jump = 255;
    switch (key) {
      case kDown:
      case kMouseDown:
        // Wrap-around only for the key, and only when every entry shows;
        // past the last entry the clamp below holds it.
        if (entry == L.count && !L.scrolling && key == kDown) entry = 0;
        ++entry;
        break;
      case kUp:
      case kMouseUp:
        if (entry == 1 && !L.scrolling && key == kUp) entry = int16_t(L.count + 1);
        --entry;
        break;
      case kPgUp:
        jump = L.rows;
        [[fallthrough]];
      case kHome:
        entry = int16_t(entry - jump);
        top = int16_t(top - jump);
        break;
      case kPgDn:
        jump = L.rows;
        [[fallthrough]];
      case kEnd:
        entry = int16_t(entry + jump);
        top = int16_t(top + jump);
        break;
      default:
        continue;  // letters, the left button, sideways moves, other keys
    }
    entry = Clamp(entry, 1, L.count);
    top = Clamp(Clamp(top, 1, int16_t(L.count - L.rows + 1)), int16_t(entry - L.rows + 1), entry);
    MoveTo(uint8_t(entry), uint8_t(top));
  }
}
