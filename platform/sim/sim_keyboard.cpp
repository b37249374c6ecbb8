// The keyboard BIOS and its ring, fed by the key script.
#include "platform/sim/sim_keyboard.h"

#include "platform/pc.h"

namespace sim {

namespace {

// A read that waits on a host that types lets this much time pass a turn.
constexpr uint64_t kHostWaitUs = 10000;

// Functions 00h and 01h serve the keys an 84-key keyboard has: keys of the
// 101-key keyboard past scan 84h (F11, F12, Ctrl-Up ...) and the
// combinations it marks with F0h are dropped from the buffer, the grey keys'
// E0h becomes 0, and keypad Enter and slash read as their main keys.
bool ReadsAsOldKey(uint16_t& word) {
  uint8_t scan = uint8_t(word >> 8), ch = uint8_t(word);
  if (scan == 0xE0) {
    word = uint16_t(ch | ((ch == 0x0A || ch == 0x0D) ? 0x1C00 : 0x3500));
    return true;
  }
  if (scan > 0x84 || (ch == 0xF0 && scan != 0)) return false;
  if (ch == 0xE0 && scan != 0) word &= 0xFF00;
  return true;
}

}  // namespace

// The data area as a DOS boot leaves it: an empty ring of 16 words, and a
// 101/102-key keyboard.
void SimKeyboard::PowerOn() {
  pc_.PokeW(bda::kSeg, bda::kKbdStart, bda::kKbdRing);
  pc_.PokeW(bda::kSeg, bda::kKbdEnd, bda::kKbdRingEnd);
  pc_.PokeW(bda::kSeg, bda::kKbdHead, bda::kKbdRing);
  pc_.PokeW(bda::kSeg, bda::kKbdTail, bda::kKbdRing);
  pc_.Poke(bda::kSeg, bda::kKbdStatus3, bda::kExtendedKeyboard);
}

void SimKeyboard::PushKey(uint16_t scanAndChar, uint64_t delayUs) {
  script_.push_back({pc_.UptimeUs() + delayUs, scanAndChar, false});
}

void SimKeyboard::PushCtrlBreak(uint64_t delayUs) { script_.push_back({pc_.UptimeUs() + delayUs, 0, true}); }

void SimKeyboard::SetFlags(uint8_t flags) { pc_.Poke(bda::kSeg, bda::kKbdFlags, flags); }

void SimKeyboard::SetExtended(bool present) {
  uint8_t status = pc_.Peek(bda::kSeg, bda::kKbdStatus3);
  pc_.Poke(bda::kSeg, bda::kKbdStatus3,
           uint8_t(present ? status | bda::kExtendedKeyboard : status & ~bda::kExtendedKeyboard));
}

bool SimKeyboard::RingEmpty() const {
  return pc_.PeekW(bda::kSeg, bda::kKbdHead) == pc_.PeekW(bda::kSeg, bda::kKbdTail);
}

bool SimKeyboard::RingPut(uint16_t word) {
  uint16_t start = pc_.PeekW(bda::kSeg, bda::kKbdStart), end = pc_.PeekW(bda::kSeg, bda::kKbdEnd);
  uint16_t tail = pc_.PeekW(bda::kSeg, bda::kKbdTail);
  uint16_t next = uint16_t(tail + 2);
  if (next >= end) next = start;
  if (next == pc_.PeekW(bda::kSeg, bda::kKbdHead)) return false;  // full: 15 keys
  pc_.PokeW(bda::kSeg, tail, word);
  pc_.PokeW(bda::kSeg, bda::kKbdTail, next);
  return true;
}

uint16_t SimKeyboard::RingGet() {
  uint16_t start = pc_.PeekW(bda::kSeg, bda::kKbdStart), end = pc_.PeekW(bda::kSeg, bda::kKbdEnd);
  uint16_t head = pc_.PeekW(bda::kSeg, bda::kKbdHead);
  uint16_t word = pc_.PeekW(bda::kSeg, head);
  uint16_t next = uint16_t(head + 2);
  if (next >= end) next = start;
  pc_.PokeW(bda::kSeg, bda::kKbdHead, next);
  return word;
}

// Keys reach the ring when their time has come, as the keyboard interrupt
// would put them there; Ctrl-Break also calls int 1Bh, which reaches the
// program only through its own handler (that raises the flag TakeBreak
// reads).
void SimKeyboard::Deliver() {
  while (!script_.empty() && script_.front().atUs <= pc_.UptimeUs()) {
    const Scripted& k = script_.front();
    if (k.ctrlBreak) {
      // The BIOS empties the buffer, stores a zero word and calls int 1Bh.
      pc_.PokeW(bda::kSeg, bda::kKbdHead, pc_.PeekW(bda::kSeg, bda::kKbdTail));
      RingPut(0x0000);
      if (pc_.VectorLeadsTo(ivt::kCtrlBreak, kBreakHandlerOffset)) breakFlag_ = true;
    } else if (!RingPut(k.word)) {
      break;
    }
    script_.pop_front();
  }
}

// Keys already due may wait behind a full buffer: they are not to come.
bool SimKeyboard::InputToCome() const {
  for (const Scripted& k : script_) {
    if (k.atUs > pc_.UptimeUs()) return true;
  }
  return false;
}

bool SimKeyboard::TakeBreak() {
  Deliver();
  bool taken = breakFlag_;
  breakFlag_ = false;
  return taken;
}

// 00h and 10h: the next key, waiting for it.
void SimKeyboard::Read(Regs& r, bool old) {
  for (;;) {
    while (RingEmpty()) {
      if (pc_.onKeyPoll) pc_.onKeyPoll(pc_);
      if (script_.empty()) {
        if (!pc_.onKeyWanted || !pc_.onKeyWanted(pc_))
          throw Failure("the program waits for a key the script does not have", true);
        if (script_.empty()) pc_.Advance(kHostWaitUs);
      } else if (script_.front().atUs > pc_.UptimeUs()) {
        pc_.Advance(script_.front().atUs - pc_.UptimeUs());
      }
      Deliver();
    }
    pc_.InputCame();
    uint16_t word = RingGet();
    if (!old || ReadsAsOldKey(word)) {
      r.ax = word;
      return;
    }
  }
}

// 01h and 11h: the next key if there is one, left in the ring; ZF set when
// there is none.
void SimKeyboard::Poll(Regs& r, bool old) {
  for (;;) {
    if (RingEmpty()) {
      if (pc_.onKeyPoll) pc_.onKeyPoll(pc_);
      r.flags |= kFlagZero;
      bool hostTypes = script_.empty() && pc_.onKeyWanted && pc_.onKeyWanted(pc_);
      if (hostTypes) {
        Deliver();
        if (!RingEmpty()) continue;
      }
      // Polling costs time; an endless poll is a stuck program. With
      // nothing left in either script no key can come, and the poll
      // runs into its limit in large steps. A host that types may take
      // its time.
      bool nothingToCome = !hostTypes && script_.empty() && !pc_.InputToCome();
      uint64_t stepUs = nothingToCome ? 100000 : 100;
      pc_.Advance(stepUs);
      pc_.CountPoll(stepUs, !hostTypes, "the program polls for a key the script does not have");
      if (!script_.empty() && script_.front().atUs <= pc_.UptimeUs()) Deliver();
      return;
    }
    uint16_t word = pc_.PeekW(bda::kSeg, pc_.PeekW(bda::kSeg, bda::kKbdHead));
    if (!old || ReadsAsOldKey(word)) {
      r.flags &= uint16_t(~kFlagZero);
      r.ax = word;
      return;
    }
    RingGet();
  }
}

void SimKeyboard::Interrupt(uint8_t, Regs& r) {
  Deliver();
  bool old = r.ah == 0x00 || r.ah == 0x01;
  switch (r.ah) {
    case 0x00:
    case 0x10:
      Read(r, old);
      break;
    case 0x01:
    case 0x11:
      Poll(r, old);
      break;
    case 0x02:
    case 0x12:
      r.al = pc_.Peek(bda::kSeg, bda::kKbdFlags);
      break;
    case 0x05:
      r.al = RingPut(r.cx) ? 0 : 1;
      break;
    default:
      break;
  }
}

// ---- the machine's keyboard members

void SimPc::PushKey(uint16_t scanAndChar, uint64_t delayUs) { keyboard_->PushKey(scanAndChar, delayUs); }

void SimPc::PushText(const std::string& chars) {
  for (unsigned char c : chars) keyboard_->PushKey(uint16_t(c));
}

void SimPc::PushCtrlBreak(uint64_t delayUs) { keyboard_->PushCtrlBreak(delayUs); }
size_t SimPc::KeysLeft() const { return keyboard_->KeysLeft(); }
void SimPc::SetKbdFlags(uint8_t flags) { keyboard_->SetFlags(flags); }
void SimPc::SetExtendedKeyboard(bool present) { keyboard_->SetExtended(present); }
bool SimPc::TakeBreak() { return keyboard_->TakeBreak(); }

}  // namespace sim
