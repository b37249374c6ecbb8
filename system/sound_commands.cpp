// Sound, delay and break: the speaker, a wait in seconds, and the run's own
// Ctrl-Break checking.
#include "common/number.h"
#include "system/system_words.h"
#include "toolkit/console.h"
#include "toolkit/speaker.h"
#include "toolkit/timing.h"

namespace {

// clang-format off
const ParamCheck kSoundChecks[] = {
    {2, kAnyWord16, kJoined | kAsFirst, "frequency", " number is incorrect."},
    {3, kAnyWord16, kJoined | kAsSecond, "duration", " number is incorrect."},
};
const ParamCheck kDelayCheck = {2, kAnyWord16, kOneLine | kNeedsAs, "a number", nullptr};
const ParamCheck kBreakCheck = {2, kOneOfWords, kOneLine | kNeedsAs, "ON or OFF", kOnOffWords};
// clang-format on

// The longest single wait handed on: a whole minute.
constexpr uint16_t kChunkMs = 60000;

}  // namespace

// The bell through the console: the BIOS beeps, the cursor stays.
void BeepCommand() { ConsoleWriteZ("\a"); }

// Up to 18 Hz the speaker stays silent for the whole duration.
void SoundCommand() {
  int32_t v[2];
  CheckParams(kSoundChecks, v);
  SpeakerOn(uint16_t(v[0]));
  DelayMs(uint16_t(v[1]));
  SpeakerOff();
}

// The low 16 bits are signed seconds; a negative count waits for nothing.
void DelayCommand() {
  int16_t seconds = int16_t(CheckParam(kDelayCheck));
  if (seconds <= 0) return;
  uint32_t ms = uint32_t(seconds) * 1000u;
  while (ms != 0) {
    uint16_t step = ms > kChunkMs ? kChunkMs : uint16_t(ms);
    DelayMs(step);
    ms -= step;
  }
}

// The flag lives for this run only; DOS's own BREAK setting stays.
void BreakCommand() { SetBreakChecking(CheckParam(kBreakCheck) == 0); }
