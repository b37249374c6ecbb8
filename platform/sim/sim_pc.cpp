// The simulated PC: memory, virtual clock, keyboard script and runs.
#include "platform/sim/sim_pc.h"

#include "platform/handlers.h"
#include "platform/pc.h"
#include "platform/sim/sim_fs.h"

namespace sim {

namespace {
SimPc* g_current = nullptr;
constexpr uint32_t kMemBytes = 1u << 20;
constexpr uint64_t kDayUs = 86400ull * 1000000ull;
// A read that waits on a host that types lets this much time pass a turn.
constexpr uint64_t kHostWaitUs = 10000;
}  // namespace

SimPc& Current() {
  if (g_current == nullptr) throw Failure("no simulated PC is running a program");
  return *g_current;
}

SimPc::SimPc(Adapter adapter, int rows) : mem_(kMemBytes, 0), adapter_(adapter), fs_(new SimFs) {
  // The BIOS data area as a DOS boot leaves it.
  PokeW(bda::kSeg, bda::kCom1Port, 0x03F8);
  PokeW(bda::kSeg, bda::kLpt1Port, 0x0378);
  PokeW(bda::kSeg, bda::kKbdStart, bda::kKbdRing);
  PokeW(bda::kSeg, bda::kKbdEnd, bda::kKbdRingEnd);
  PokeW(bda::kSeg, bda::kKbdHead, bda::kKbdRing);
  PokeW(bda::kSeg, bda::kKbdTail, bda::kKbdRing);
  Poke(bda::kSeg, bda::kKbdStatus3, bda::kExtendedKeyboard);
  SetMouseDriver(true);
  mouseX_ = 320;
  mouseY_ = 100;
  SetMode(adapter == Adapter::Mono ? 7 : 3);
  if (rows != 25) SetRows(rows);
  SetDate(2026, 1, 1);
  SetTime(12, 0, 0);
  SetupDos(DosSetup{});
}

SimPc::~SimPc() {
  if (g_current == this) g_current = nullptr;
}

uint8_t SimPc::Peek(uint16_t seg, uint16_t off) const { return mem_[((uint32_t(seg) << 4) + off) & (kMemBytes - 1)]; }

uint16_t SimPc::PeekW(uint16_t seg, uint16_t off) const {
  return uint16_t(Peek(seg, off) | (Peek(seg, uint16_t(off + 1)) << 8));
}

void SimPc::Poke(uint16_t seg, uint16_t off, uint8_t v) {
  uint32_t address = ((uint32_t(seg) << 4) + off) & (kMemBytes - 1);
  if (auditing_) AuditWrite(address, false);
  mem_[address] = v;
}

void SimPc::PokeW(uint16_t seg, uint16_t off, uint16_t v) {
  Poke(seg, off, uint8_t(v));
  Poke(seg, uint16_t(off + 1), uint8_t(v >> 8));
}

// ---- clock

namespace {
int DaysInMonth(int year, int month) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
  return month == 2 && leap ? 29 : days[month - 1];
}
}  // namespace

bool IsDosDate(int year, int month, int day) {
  return year >= 1980 && year <= 2099 && month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month);
}

void SimPc::SetDate(int year, int month, int day) {
  if (!IsDosDate(year, month, day)) {
    throw std::invalid_argument("DOS has no date " + std::to_string(year) + "-" + std::to_string(month) + "-" +
                                std::to_string(day) + " (1980 to 2099)");
  }
  year_ = year;
  month_ = month;
  day_ = day;
}

// DOS reads the time from the BIOS ticks, rounding down; the clock starts on
// the first tick of the second asked for, so that DOS reads it back as set.
void SimPc::SetTime(int hours, int minutes, int seconds) {
  if (hours < 0 || hours > 23 || minutes < 0 || minutes > 59 || seconds < 0 || seconds > 59) {
    throw std::invalid_argument("no time of day " + std::to_string(hours) + ":" + std::to_string(minutes) + ":" +
                                std::to_string(seconds));
  }
  uint64_t secs = uint64_t(hours) * 3600 + uint64_t(minutes) * 60 + uint64_t(seconds);
  uint64_t ticks = (secs * ticks::kPerDay + 86399) / 86400;
  nowUs_ = (ticks * kDayUs + ticks::kPerDay - 1) / ticks::kPerDay;
  SyncTicks();
}

int SimPc::Weekday() const {
  // Sakamoto's rule; 0 = Sunday as DOS counts.
  static const int t[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  int y = year_ - (month_ < 3 ? 1 : 0);
  return (y + y / 4 - y / 100 + y / 400 + t[month_ - 1] + day_) % 7;
}

void SimPc::Advance(uint64_t us) {
  nowUs_ += us;
  clockUs_ += us;
  runElapsedUs_ += us;
  while (nowUs_ >= kDayUs) {
    nowUs_ -= kDayUs;
    if (++day_ > DaysInMonth(year_, month_)) {
      day_ = 1;
      if (++month_ > 12) {
        month_ = 1;
        ++year_;
      }
    }
    Poke(bda::kSeg, bda::kMidnight, 1);
  }
  SyncTicks();
  if (onAdvance) onAdvance(*this);
  if (running_ && limits.runUs != 0 && runElapsedUs_ > limits.runUs) {
    throw Failure("the run went on for more than " + std::to_string(limits.runUs / 1000) + " ms of virtual time");
  }
}

void SimPc::SyncTicks() {
  uint32_t ticks = uint32_t(nowUs_ * ticks::kPerDay / kDayUs);
  PokeW(bda::kSeg, bda::kTicks, uint16_t(ticks));
  PokeW(bda::kSeg, uint16_t(bda::kTicks + 2), uint16_t(ticks >> 16));
}

void SimPc::WaitMs(uint16_t ms) {
  if (onWait) onWait(*this);
  Advance(uint64_t(ms) * 1000);
}

// ---- keyboard

void SimPc::PushKey(uint16_t scanAndChar, uint64_t delayUs) {
  script_.push_back({clockUs_ + delayUs, scanAndChar, false});
}

void SimPc::PushText(const std::string& chars) {
  for (unsigned char c : chars) PushKey(uint16_t(c));
}

void SimPc::PushCtrlBreak(uint64_t delayUs) { script_.push_back({clockUs_ + delayUs, 0, true}); }

void SimPc::SetKbdFlags(uint8_t flags) { Poke(bda::kSeg, bda::kKbdFlags, flags); }

void SimPc::SetExtendedKeyboard(bool present) {
  uint8_t status = Peek(bda::kSeg, bda::kKbdStatus3);
  Poke(bda::kSeg, bda::kKbdStatus3,
       uint8_t(present ? status | bda::kExtendedKeyboard : status & ~bda::kExtendedKeyboard));
}

bool SimPc::RingEmpty() const { return PeekW(bda::kSeg, bda::kKbdHead) == PeekW(bda::kSeg, bda::kKbdTail); }

bool SimPc::RingPut(uint16_t word) {
  uint16_t start = PeekW(bda::kSeg, bda::kKbdStart), end = PeekW(bda::kSeg, bda::kKbdEnd);
  uint16_t tail = PeekW(bda::kSeg, bda::kKbdTail);
  uint16_t next = uint16_t(tail + 2);
  if (next >= end) next = start;
  if (next == PeekW(bda::kSeg, bda::kKbdHead)) return false;  // full: 15 keys
  PokeW(bda::kSeg, tail, word);
  PokeW(bda::kSeg, bda::kKbdTail, next);
  return true;
}

uint16_t SimPc::RingGet() {
  uint16_t start = PeekW(bda::kSeg, bda::kKbdStart), end = PeekW(bda::kSeg, bda::kKbdEnd);
  uint16_t head = PeekW(bda::kSeg, bda::kKbdHead);
  uint16_t word = PeekW(bda::kSeg, head);
  uint16_t next = uint16_t(head + 2);
  if (next >= end) next = start;
  PokeW(bda::kSeg, bda::kKbdHead, next);
  return word;
}

// Keys reach the ring when their time has come, as the keyboard interrupt
// would put them there; Ctrl-Break also calls int 1Bh, which reaches the
// program only through its own handler (that raises the flag TakeBreak
// reads).
void SimPc::DeliverDueKeys() {
  while (!script_.empty() && script_.front().atUs <= clockUs_) {
    const Scripted& k = script_.front();
    if (k.ctrlBreak) {
      // The BIOS empties the buffer, stores a zero word and calls int 1Bh.
      PokeW(bda::kSeg, bda::kKbdHead, PeekW(bda::kSeg, bda::kKbdTail));
      RingPut(0x0000);
      if (VectorLeadsTo(ivt::kCtrlBreak, kBreakHandlerOffset)) breakFlag_ = true;
    } else if (!RingPut(k.word)) {
      break;
    }
    script_.pop_front();
  }
}

namespace {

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

void SimPc::Int16(Regs& r) {
  DeliverDueKeys();
  bool old = r.ah == 0x00 || r.ah == 0x01;
  switch (r.ah) {
    case 0x00:
    case 0x10:
      for (;;) {
        while (RingEmpty()) {
          if (onKeyPoll) onKeyPoll(*this);
          if (script_.empty()) {
            if (!onKeyWanted || !onKeyWanted(*this))
              throw Failure("the program waits for a key the script does not have", true);
            if (script_.empty()) Advance(kHostWaitUs);
          } else if (script_.front().atUs > clockUs_) {
            Advance(script_.front().atUs - clockUs_);
          }
          DeliverDueKeys();
        }
        pollUs_ = 0;
        lastPollUs_ = clockUs_;
        uint16_t word = RingGet();
        if (!old || ReadsAsOldKey(word)) {
          r.ax = word;
          break;
        }
      }
      break;
    case 0x01:
    case 0x11:
      for (;;) {
        if (RingEmpty()) {
          if (onKeyPoll) onKeyPoll(*this);
          r.flags |= kFlagZero;
          bool hostTypes = script_.empty() && onKeyWanted && onKeyWanted(*this);
          if (hostTypes) {
            DeliverDueKeys();
            if (!RingEmpty()) continue;
          }
          // Polling costs time; an endless poll is a stuck program. With
          // nothing left in either script no key can come, and the poll
          // runs into its limit in large steps. A host that types may take
          // its time.
          bool nothingToCome = !hostTypes && script_.empty() && mouseScript_.empty();
          uint64_t stepUs = nothingToCome ? 100000 : 100;
          Advance(stepUs);
          pollUs_ += stepUs;
          lastPollUs_ = clockUs_;
          if (!hostTypes && pollUs_ > limits.pollUs) {
            throw Failure("the program polls for a key the script does not have", true);
          }
          if (!script_.empty() && script_.front().atUs <= clockUs_) DeliverDueKeys();
          break;
        }
        uint16_t word = PeekW(bda::kSeg, PeekW(bda::kSeg, bda::kKbdHead));
        if (!old || ReadsAsOldKey(word)) {
          r.flags &= uint16_t(~kFlagZero);
          r.ax = word;
          break;
        }
        RingGet();
      }
      break;
    case 0x02:
    case 0x12:
      r.al = Peek(bda::kSeg, bda::kKbdFlags);
      break;
    case 0x05:
      r.al = RingPut(r.cx) ? 0 : 1;
      break;
    default:
      break;
  }
}

// ---- the run time's handlers

uint32_t SimPc::Vector(uint8_t vector) const {
  return uint32_t(PeekW(ivt::kSeg, uint16_t(vector * 4))) | uint32_t(PeekW(ivt::kSeg, uint16_t(vector * 4 + 2))) << 16;
}

bool SimPc::VectorLeadsTo(uint8_t vector, uint16_t handlerOffset) const {
  return Vector(vector) == (uint32_t(programPsp_) << 16 | handlerOffset);
}

bool SimPc::CriticalHandlerInstalled() const { return VectorLeadsTo(ivt::kCriticalError, kCriticalHandlerOffset); }

bool SimPc::TakeBreak() {
  DeliverDueKeys();
  bool taken = breakFlag_;
  breakFlag_ = false;
  return taken;
}

void SimPc::Interrupt(uint8_t vector, Regs& r) {
  DeliverDueKeys();
  DeliverDueMouse();
  switch (vector) {
    case 0x10:
      Int10(r);
      break;
    case 0x16:
      Int16(r);
      break;
    case 0x21:
      Int21(r);
      break;
    case 0x23:
      // The program's own handler ends the run with 255, as the DOS build's
      // does; DOS's default handler is not modelled.
      if (!VectorLeadsTo(ivt::kCtrlC, kCtrlCHandlerOffset)) throw Failure("int 23h without the program's handler");
      ::EndProgram(255);
    case 0x05:
      Int05();
      break;
    case 0x17:
      Int17(r);
      break;
    case 0x33:
      Int33(r);
      break;
    default:
      throw Failure("interrupt " + std::to_string(vector) + " is not modelled");
  }
}

// ---- runs

RunResult SimPc::Run(const std::function<void()>& entry, const std::string& tail) {
  if (!tail.empty() && tail.size() + 1 > kMaxTailChars) {
    throw std::invalid_argument("a command tail of " + std::to_string(tail.size() + 1) +
                                " characters, its leading blank counted (DOS carries " + std::to_string(kMaxTailChars) +
                                ")");
  }
  std::string text = tail.empty() ? std::string() : " " + tail;
  return RunBuilt(entry, uint8_t(text.size()), text + "\r");
}

RunResult SimPc::RunRawTail(const std::function<void()>& entry, uint8_t count, const std::string& bytes) {
  if (bytes.size() > kTailBytes) {
    throw std::invalid_argument("a prefix holds " + std::to_string(kTailBytes) + " bytes of command tail, not " +
                                std::to_string(bytes.size()));
  }
  return RunBuilt(entry, count, bytes);
}

RunResult SimPc::RunBuilt(const std::function<void()>& entry, uint8_t count, const std::string& bytes) {
  RunResult result;
  uint32_t breakBefore = Vector(ivt::kCtrlBreak);
  BuildProgramPsp();
  FindEnvAsDos();  // again: a test may have changed the shell's prefix since
  Poke(programPsp_, psp::kTailCount, count);
  for (uint16_t i = 0; i < kTailBytes; ++i) {
    Poke(programPsp_, uint16_t(psp::kTailText + i), i < bytes.size() ? uint8_t(bytes[i]) : 0);
  }
  ForgetRuntime();
  breakFlag_ = false;
  pollUs_ = 0;
  lastPollUs_ = clockUs_;
  runElapsedUs_ = 0;
  strays_.clear();
  strayCount_ = 0;
  SimPc* previous = g_current;
  g_current = this;
  running_ = true;
  auditing_ = true;
  try {
    entry();
    result.failure = "the program returned without ending through DOS";
  } catch (const ProgramExit& e) {
    result.exitCode = e.code;
  } catch (const Failure& f) {
    result.failure = f.what();
    result.awaitsInput = f.awaitsInput;
  } catch (const std::exception& e) {
    // The model itself failed: reported like a run it had to stop.
    result.failure = std::string("the model failed: ") + e.what();
  }
  auditing_ = false;
  running_ = false;
  g_current = previous;
  result.breakVectorRestored = breakBefore == Vector(ivt::kCtrlBreak);
  result.strays = strays_;
  result.strayCount = strayCount_;
  return result;
}

}  // namespace sim
