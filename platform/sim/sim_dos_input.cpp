// DOS's buffered keyboard input (int 21h 0Ah): the line editor COMMAND.COM
// reads its typed lines with. DS:DX points at the buffer: its first byte
// the room (CR included), the second the count DOS gives back, then the
// text and its CR. When the buffer already holds a line ending in CR, that
// line is the template: F1 copies its next character, F3 the rest of it,
// which is how the shell's last line comes back.
#include "platform/sim/sim_dos.h"

#include <string>

namespace sim {

namespace {

constexpr uint8_t kF1Scan = 0x3B;
constexpr uint8_t kF3Scan = 0x3D;
constexpr char kBackspace = 0x08;
constexpr char kEnter = 0x0D;
constexpr char kEsc = 0x1B;
constexpr char kBell = 0x07;
constexpr char kCtrlC = 0x03;

}  // namespace

// One byte of the echo through the video BIOS teletype, as DOS's CON
// driver writes it.
void SimDos::Echo(char c) {
  Regs t{};
  t.ah = 0x0E;
  t.al = uint8_t(c);
  t.bl = 0x07;
  pc_.Interrupt(0x10, t);
}

void SimDos::BufferedInput(Regs& r) {
  const uint16_t seg = r.ds, off = r.dx;
  const size_t room = pc_.Peek(seg, off);
  if (room == 0) return;
  std::string last;
  size_t lastCount = pc_.Peek(seg, uint16_t(off + 1));
  if (lastCount < room && pc_.Peek(seg, uint16_t(off + 2 + lastCount)) == uint8_t(kEnter)) {
    for (size_t i = 0; i < lastCount; ++i) last += char(pc_.Peek(seg, uint16_t(off + 2 + i)));
  }
  // The columns each character took on the screen (a control character
  // shows as ^X, a tab to the next stop), so Backspace takes back as many.
  std::string line;
  std::vector<int> widths;
  const int startColumn = pc_.CursorColumn();
  size_t fromLast = 0;  // where F1 and F3 take the template up
  auto add = [&](char c) {
    if (line.size() + 1 >= room) {
      Echo(kBell);
      return false;
    }
    int column = pc_.CursorColumn();
    if (c == '\t') {
      int to = (column / 8 + 1) * 8;
      for (int i = column; i < to; ++i) Echo(' ');
      widths.push_back(to - column);
    } else if (uint8_t(c) < 0x20) {
      Echo('^');
      Echo(char(c + '@'));
      widths.push_back(2);
    } else {
      Echo(c);
      widths.push_back(1);
    }
    line += c;
    ++fromLast;
    return true;
  };
  auto rubOut = [&]() {
    if (line.empty()) return;
    for (int i = 0; i < widths.back(); ++i) {
      Echo(kBackspace);
      Echo(' ');
      Echo(kBackspace);
    }
    widths.pop_back();
    line.pop_back();
    if (fromLast > 0) --fromLast;
  };
  for (;;) {
    Regs k{};
    k.ah = 0x00;
    pc_.Interrupt(0x16, k);
    char c = char(k.al);
    if (k.al == 0 || k.al == 0xE0) {
      if (k.ah == kF1Scan && fromLast < last.size()) {
        add(last[fromLast]);
      } else if (k.ah == kF3Scan) {
        while (fromLast < last.size() && add(last[fromLast])) {
        }
      }
      continue;
    }
    if (c == kEnter) break;
    if (c == kCtrlC) {
      // DOS shows ^C and calls int 23h; the shell's handler drops the
      // line. DOS stores nothing of it: the count is 0 and the buffer still
      // holds the last line, the template of the next.
      Echo('^');
      Echo('C');
      Echo(kEnter);
      pc_.Poke(seg, uint16_t(off + 1), 0);
      return;
    }
    if (c == kBackspace) {
      rubOut();
    } else if (c == kEsc) {
      // The line is dropped: a backslash, a new line, and the cursor back
      // under where the line began.
      Echo('\\');
      Echo('\r');
      Echo('\n');
      for (int i = 0; i < startColumn; ++i) Echo(' ');
      line.clear();
      widths.clear();
      fromLast = 0;
    } else {
      add(c);
    }
  }
  Echo(kEnter);
  for (size_t i = 0; i < line.size(); ++i) pc_.Poke(seg, uint16_t(off + 2 + i), uint8_t(line[i]));
  pc_.Poke(seg, uint16_t(off + 2 + line.size()), uint8_t(kEnter));
  pc_.Poke(seg, uint16_t(off + 1), uint8_t(line.size()));
}

}  // namespace sim
