// The simulated PC: memory, the virtual clock, runs, and the routing of
// requests and ports to the devices.
#include "platform/sim/sim_pc.h"

#include "platform/handlers.h"
#include "platform/pc.h"

namespace sim {

namespace {
// Keeps the machine's memory, clock and run state, and hands interrupts and port accesses to the
// devices that answer them. A run points g_current at its machine, so platform calls made through
// Current() reach it; a Failure or ProgramExit thrown below unwinds back to RunBuilt, which turns
// it into a RunResult. All virtual time passes through Advance, which keeps the BIOS ticks in step
// and enforces the run limit. Route must have filled the vector and port tables before a request
// can be answered.
SimPc* g_current = nullptr;
constexpr uint32_t kMemBytes = 1u << 20;
constexpr uint64_t kDayUs = 86400ull * 1000000ull;
}  // namespace

SimPc& Current() {
  if (g_current == nullptr) throw Failure("no simulated PC is running a program");
  return *g_current;
}

SimPc::~SimPc() {
  if (g_current == this) g_current = nullptr;
}

// The mask wraps addresses at 1 MiB: FFFF:0010 gives 100000h and so reads byte 0.
uint8_t SimPc::Peek(uint16_t seg, uint16_t off) const { return mem_[((uint32_t(seg) << 4) + off) & (kMemBytes - 1)]; }

uint16_t SimPc::PeekW(uint16_t seg, uint16_t off) const {
  // The offset wraps within the segment, so a word at offset FFFFh takes its high byte from offset
  // 0 of the same segment.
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

void SimPc::Date(int& year, int& month, int& day) const {
  year = year_;
  month = month_;
  day = day_;
}

// DOS reads the time from the BIOS ticks, rounding down; the clock starts on
// the first tick of the second asked for, so that DOS reads it back as set.
void SimPc::SetTime(int hours, int minutes, int seconds) {
  if (hours < 0 || hours > 23 || minutes < 0 || minutes > 59 || seconds < 0 || seconds > 59) {
    throw std::invalid_argument("no time of day " + std::to_string(hours) + ":" + std::to_string(minutes) + ":" +
                                std::to_string(seconds));
  }
  uint64_t secs = uint64_t(hours) * 3600 + uint64_t(minutes) * 60 + uint64_t(seconds);
  // Both divisions round up. Rounding down here would start before the second asked for; rounding
  // down in the next line would let SyncTicks, which truncates, fall back to the tick before.
  uint64_t ticks = (secs * ticks::kPerDay + 86399) / 86400;
  nowUs_ = (ticks * kDayUs + ticks::kPerDay - 1) / ticks::kPerDay;
  SyncTicks();
}

int SimPc::Weekday() const {
  // Sakamoto's rule; 0 = Sunday as DOS counts.
  static const int t[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  int y = year_ - (month_ < 3 ? 1 : 0);
  // January and February count with the year before, so that the leap day falls at its end. For 1
  // January 2026, y is 2025: 2025 + 506 - 20 + 5 + 0 + 1 = 2517, and 2517 % 7 = 4, a Thursday.
  return (y + y / 4 - y / 100 + y / 400 + t[month_ - 1] + day_) % 7;
}

void SimPc::Advance(uint64_t us) {
  nowUs_ += us;
  clockUs_ += us;
  runElapsedUs_ += us;
  // A loop, as one step may pass several midnights; each moves the date on, while the midnight
  // flag is just set to 1 and keeps no count.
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
  // Checked last, so the clock, date and ticks are already up to date when the run is stopped.
  // Time that passes between runs never trips it.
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

// ---- waiting for input

void SimPc::InputCame() {
  pollUs_ = 0;
  lastPollUs_ = clockUs_;
}

void SimPc::CountPoll(uint64_t us, bool limited, const char* why) {
  // Time adds up even when not limited, so a later limited poll can end the run on what earlier
  // ones gathered. Only InputCame sets it back to 0.
  pollUs_ += us;
  lastPollUs_ = clockUs_;
  if (limited && pollUs_ > limits.pollUs) throw Failure(why, true);
}

bool SimPc::InputToCome() const {
  for (const auto& d : devices_) {
    if (d->InputToCome()) return true;
  }
  return false;
}

// ---- the routing

// The vectors and ports of the table's rows, the first row that names one
// taking it.
void SimPc::Route() {
  const std::vector<DeviceRow>& table = DeviceTable();
  for (size_t i = 0; i < table.size(); ++i) {
    for (uint8_t v : table[i].vectors) {
      // Row i of the table belongs to devices_[i], so both must keep the same order.
      if (vectors_[v] == nullptr) vectors_[v] = devices_[i].get();
    }
    for (const PortRange& p : table[i].ports) ports_.push_back({p, devices_[i].get()});
  }
}

Device& SimPc::RoutedVector(uint8_t vector) const {
  if (vectors_[vector] == nullptr) throw Failure("interrupt " + std::to_string(vector) + " is not modelled");
  return *vectors_[vector];
}

Device* SimPc::RoutedPort(uint16_t port) const {
  for (const PortRoute& p : ports_) {
    uint16_t first = p.range.first;
    if (p.range.fromBda) {
      // The base is read afresh at each access, so a changed BIOS data area moves the ports at
      // once. With a base of 378h, a range whose first is 1 begins at 379h.
      uint16_t base = PeekW(bda::kSeg, p.range.bdaBase);
      if (base == 0) continue;  // the BIOS found no such adapter
      first = uint16_t(first + base);
    }
    if (port >= first && port - first < p.range.count) return p.device;
  }
  return nullptr;
}

void SimPc::Interrupt(uint8_t vector, Regs& r) {
  // Every device takes its due input first, not just the one called, so a mouse move already due
  // shows in the position this request reads.
  for (const auto& d : devices_) d->Deliver();
  RoutedVector(vector).Interrupt(vector, r);
}

void SimPc::Request(uint8_t vector, Regs& r) { RoutedVector(vector).Interrupt(vector, r); }

uint8_t SimPc::PortIn(uint16_t port) {
  Device* d = RoutedPort(port);
  return d == nullptr ? 0xFF : d->In(port);
}

void SimPc::PortOut(uint16_t port, uint8_t value) {
  if (Device* d = RoutedPort(port)) d->Out(port, value);
}

// ---- the run time's handlers

uint32_t SimPc::Vector(uint8_t vector) const {
  // Each vector takes 4 bytes, offset first: 33h has its offset at CCh and its segment at CEh.
  return uint32_t(PeekW(ivt::kSeg, uint16_t(vector * 4))) | uint32_t(PeekW(ivt::kSeg, uint16_t(vector * 4 + 2))) << 16;
}

bool SimPc::VectorLeadsTo(uint8_t vector, uint16_t handlerOffset) const {
  return Vector(vector) == (uint32_t(ProgramPsp()) << 16 | handlerOffset);
}

bool SimPc::CriticalHandlerInstalled() const { return VectorLeadsTo(ivt::kCriticalError, kCriticalHandlerOffset); }

// ---- runs

RunResult SimPc::Run(const std::function<void()>& entry, const std::string& tail) {
  // The leading blank takes one of the 126 characters, so the longest tail accepted is 125.
  if (!tail.empty() && tail.size() + 1 > kMaxTailChars) {
    throw std::invalid_argument("a command tail of " + std::to_string(tail.size() + 1) +
                                " characters, its leading blank counted (DOS carries " + std::to_string(kMaxTailChars) +
                                ")");
  }
  std::string text = tail.empty() ? std::string() : " " + tail;
  // The count leaves out the closing CR: a tail of "A" gives count 2 and the bytes blank, A, CR.
  // An empty tail gives count 0 and the CR alone.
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
  // DOS builds the program's prefix (and finds the master block again: a
  // test may have changed the shell's prefix since).
  for (const auto& d : devices_) d->StartRun();
  uint16_t psp = ProgramPsp();
  Poke(psp, psp::kTailCount, count);
  for (uint16_t i = 0; i < kTailBytes; ++i) {
    // Bytes past the given ones are zeroed, so nothing of an earlier tail remains.
    Poke(psp, uint16_t(psp::kTailText + i), i < bytes.size() ? uint8_t(bytes[i]) : 0);
  }
  ForgetRuntime();
  InputCame();
  runElapsedUs_ = 0;
  strays_.clear();
  strayCount_ = 0;
  SimPc* previous = g_current;
  g_current = this;
  running_ = true;
  // Switched on only now, so that building the prefix and its tail is not audited as the program's
  // doing.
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
  for (const auto& d : devices_) d->EndRun();
  g_current = previous;
  // Compared after the devices' EndRun, so what they put back at the end counts as restored.
  result.breakVectorRestored = breakBefore == Vector(ivt::kCtrlBreak);
  result.strays = strays_;
  result.strayCount = strayCount_;
  return result;
}

}  // namespace sim
