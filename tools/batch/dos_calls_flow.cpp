// The int 21h services behind the shell's flow commands: typed lines,
// searches for FOR, the clock, the version and DOS's switches.
#include "platform/pc.h"
#include "tools/batch/dos_calls.h"

namespace batch {

namespace {

// The shell's typed line lives in its read buffer: 127 characters and the
// CR, as DOS's shell reads its command lines.
constexpr uint16_t kLineArea = 0x180;
constexpr uint8_t kLineRoom = 128;
constexpr uint8_t kNormalFiles = 0x00;

bool Failed(const Regs& r) { return (r.flags & kFlagCarry) != 0; }

}  // namespace

std::string DosCalls::ReadTypedLine(const std::string& last, bool* dropped) {
  uint16_t seg = pc_.ShellPsp();
  std::string t = last.substr(0, kLineRoom - 1);
  pc_.Poke(seg, kLineArea, kLineRoom);
  pc_.Poke(seg, kLineArea + 1, uint8_t(t.size()));
  for (size_t i = 0; i < t.size(); ++i) pc_.Poke(seg, uint16_t(kLineArea + 2 + i), uint8_t(t[i]));
  pc_.Poke(seg, uint16_t(kLineArea + 2 + t.size()), 0x0D);
  Regs r = Dos(0x0A00);
  r.dx = kLineArea;
  pc_.Interrupt(0x21, r);
  std::string line;
  uint8_t count = pc_.Peek(seg, kLineArea + 1);
  for (uint8_t i = 0; i < count; ++i) line += char(pc_.Peek(seg, uint16_t(kLineArea + 2 + i)));
  // A line DOS took ends in its CR; one Ctrl-C dropped left the template.
  if (dropped) *dropped = count == 0 && pc_.Peek(seg, uint16_t(kLineArea + 2)) != 0x0D;
  return line;
}

std::vector<std::string> DosCalls::FindNames(const std::string& pattern) {
  std::vector<DosEntry> found;
  Find(pattern, kNormalFiles, found);
  std::vector<std::string> names;
  for (const DosEntry& e : found) names.push_back(e.name);
  return names;
}

DosCalls::Date DosCalls::GetDate() {
  Regs r = Dos(0x2A00);
  pc_.Interrupt(0x21, r);
  return Date{r.cx, r.dh, r.dl, r.al};
}

DosCalls::Time DosCalls::GetTime() {
  Regs r = Dos(0x2C00);
  pc_.Interrupt(0x21, r);
  return Time{r.ch, r.cl, r.dh, r.dl};
}

bool DosCalls::SetDate(int year, int month, int day) {
  Regs r = Dos(0x2B00);
  r.cx = uint16_t(year);
  r.dh = uint8_t(month);
  r.dl = uint8_t(day);
  pc_.Interrupt(0x21, r);
  return r.al == 0;
}

bool DosCalls::SetTime(const Time& t) {
  Regs r = Dos(0x2D00);
  r.ch = uint8_t(t.hours);
  r.cl = uint8_t(t.minutes);
  r.dh = uint8_t(t.seconds);
  r.dl = uint8_t(t.hundredths);
  pc_.Interrupt(0x21, r);
  return r.al == 0;
}

std::pair<int, int> DosCalls::Version() {
  Regs r = Dos(0x3000);
  pc_.Interrupt(0x21, r);
  return {r.al, r.ah};
}

bool DosCalls::BreakChecking() {
  Regs r = Dos(0x3300);
  pc_.Interrupt(0x21, r);
  return r.dl != 0;
}

void DosCalls::SetBreakChecking(bool on) {
  Regs r = Dos(0x3301);
  r.dl = on ? 1 : 0;
  pc_.Interrupt(0x21, r);
}

bool DosCalls::Verifying() {
  Regs r = Dos(0x5400);
  pc_.Interrupt(0x21, r);
  return r.al != 0;
}

void DosCalls::SetVerifying(bool on) {
  Regs r = Dos(on ? 0x2E01 : 0x2E00);
  pc_.Interrupt(0x21, r);
}

int DosCalls::CodePage() {
  Regs r = Dos(0x6601);
  pc_.Interrupt(0x21, r);
  return Failed(r) ? 437 : r.bx;
}

bool DosCalls::SetCodePage(int page) {
  Regs r = Dos(0x6602);
  r.bx = uint16_t(page);
  pc_.Interrupt(0x21, r);
  return !Failed(r);
}

}  // namespace batch
