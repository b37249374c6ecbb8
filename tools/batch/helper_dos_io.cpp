#include "tools/batch/helper_dos_io.h"

#include "platform/platform.h"

namespace batch {

namespace {

// More than a helper's input ever is in a batch file's run.
constexpr size_t kMaxInput = 1 << 20;
constexpr uint16_t kChunk = 512;

helpers::Key FromBios(uint16_t word) {
  uint8_t ch = uint8_t(word), scan = uint8_t(word >> 8);
  if (ch == 0x00 || ch == 0xE0) return helpers::Key::Extended(scan);
  return helpers::Key::Char(ch);
}

}  // namespace

std::string HelperDosIo::ReadStdin() {
  std::string all, piece;
  while (all.size() < kMaxInput && dos_.Read(kStdin, kChunk, piece) && !piece.empty()) all += piece;
  return all;
}

// A timeout polls the BIOS, each poll moving the clock on; a run with no
// more keys to come then gives none, and the helper takes its default. A
// wait without a timeout on such a run stops it, as PAUSE's does: a key
// script one key short must not pass for a run that ended.
helpers::Key HelperDosIo::ReadKey(long timeoutMs) {
  if (timeoutMs < 0) return FromBios(dos_.ReadKey());
  try {
    uint32_t start = ClockMs();
    for (;;) {
      Regs poll{};
      poll.ah = 0x01;
      pc_.Interrupt(0x16, poll);
      if (!(poll.flags & kFlagZero)) return FromBios(dos_.ReadKey());
      if (ClockMs() - start >= uint32_t(timeoutMs)) return helpers::Key::None();
    }
  } catch (const sim::Failure& f) {
    if (!f.awaitsInput) throw;
    return helpers::Key::None();
  }
}

// The console's bell, through the teletype: heard whatever the handles say.
void HelperDosIo::Tone() {
  Regs r{};
  r.ah = 0x0E;
  r.al = 0x07;
  pc_.Interrupt(0x10, r);
}

}  // namespace batch
