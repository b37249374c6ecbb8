// The simulated PC: a small model of a PC under DOS that the core's
// platform calls land on in the host build. Not an x86 emulator: the core
// runs natively; only its interrupts, far memory and ports are modelled.
#pragma once

#include <stdint.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/sim/sim_device.h"

namespace sim {

enum class Adapter { Vga, Ega, Cga, Mono };

// Where the program's run-time handlers lie in its segment, as far as the
// model is concerned: a vector holding one of these and the program's
// segment leads to the handler, and the model does what that handler does.
constexpr uint16_t kCtrlCHandlerOffset = 0x0103;
constexpr uint16_t kCriticalHandlerOffset = 0x0106;
constexpr uint16_t kBreakHandlerOffset = 0x0109;

// A run that cannot go on in the model (it waits for a key the script does
// not have, polls forever, meets a DOS prompt) ends with this. A run that
// only waits for input the script does not have is told apart from one the
// model had to stop for anything else.
struct Failure : std::runtime_error {
  explicit Failure(const std::string& why, bool awaitsInput = false)
      : std::runtime_error(why), awaitsInput(awaitsInput) {}
  bool awaitsInput;
};
// A set-up the model cannot hold (a date DOS does not know, 50 rows on an
// EGA, more environment strings than their block takes, a command tail
// longer than DOS carries) throws std::invalid_argument instead, before
// anything runs.

// DOS keeps an environment block to 32 KiB.
constexpr uint16_t kMaxEnvBytes = 32768;
// The text of a command tail after its count byte, the closing CR not counted.
constexpr size_t kMaxTailChars = 126;
// The bytes of the prefix from the tail's text at 81h to its end.
constexpr size_t kTailBytes = 127;

// DOS's calendar: 1980 to 2099, months of their true length.
bool IsDosDate(int year, int month, int day);

// The DOS memory a run finds: the primary shell (its own parent) with the
// master environment, optionally a second shell between it and the program.
struct DosSetup {
  std::vector<std::string> masterVars{"COMSPEC=C:\\COMMAND.COM", "PATH=C:\\DOS"};
  uint16_t masterBytes = 256;  // block size, rounded up to whole paragraphs
  uint8_t versionMajor = 5;
  uint8_t versionMinor = 0;
  bool envFieldZero = false;                 // the shell's prefix has 0 at 2Ch
  bool envFieldDecoy = false;                // 2Ch names another block the shell owns
  bool ownerMismatch = false;                // the master block's owner is not the shell
  bool noSelfParent = false;                 // no prefix in the chain is its own parent
  bool secondShell = false;                  // a COMMAND /C between shell and program
  std::vector<std::string> secondShellVars;  // empty: a copy of the master's
  // When set, the program's own environment strings exactly as given
  // (instead of a copy of its parent's).
  bool programEnvGiven = false;
  std::vector<std::string> programVars;
  // When set, the master block's bytes exactly as given (its size is their
  // count, rounded up to paragraphs); masterVars and masterBytes are unused.
  std::vector<uint8_t> masterBlock;
};

// The speaker starting (on, at hz), changing its tone while it sounds (on
// again, at the new hz) or stopping.
struct SpeakerEvent {
  uint64_t atUs;
  bool on;
  uint32_t hz;
};

struct PortWrite {
  uint64_t atUs;
  uint16_t port;
  uint8_t value;
};

// How long a run may go on in virtual time before the model stops it. A
// batch line that waits for input nobody gives would wait for ever; the
// model ends it instead, and a program that neither ends nor waits for
// input is caught by the run's own limit.
struct RunLimits {
  uint64_t pollUs = 3600ull * 1000000ull;  // polling the keyboard while no key and no mouse move comes
  uint64_t runUs = 0;                      // the whole run, from its start; 0: no limit
};

// A far access outside the memory a run may touch (see SimPc::Run).
struct StrayAccess {
  uint32_t address;  // 20 bits
  bool write;
  bool byProgram;  // the program's own far access, not a service on its behalf
};

struct RunResult {
  int exitCode = -1;         // -1: the run did not end through DOS
  std::string failure;       // why the model stopped it, or empty
  bool awaitsInput = false;  // stopped only because the script had no more input
  bool breakVectorRestored = true;
  // The first stray accesses, and how many there were in all.
  std::vector<StrayAccess> strays;
  size_t strayCount = 0;
};

class SimPc;
class SimFs;
class SimVideo;
class SimKeyboard;
class SimTimer;
class SimPrinter;
class SimMouse;
class SimDos;
// The model the platform calls land on.
SimPc& Current();

// The machine: memory, the virtual clock, runs, and the tables that route
// a vector or a port to the device that answers it (sim_devices.cpp). The
// devices each have their own files; the members of the sections named
// for one of them below stand for that device, for the tests and tools
// that set the machine up and read its records.
class SimPc {
  // First, as the records further down refer into the devices.
  std::vector<std::unique_ptr<Device>> devices_;
  SimVideo* video_;
  SimKeyboard* keyboard_;
  SimTimer* timer_;
  SimPrinter* printer_;
  SimMouse* mouse_;
  SimDos* dos_;

 public:
  explicit SimPc(Adapter adapter = Adapter::Vga, int rows = 25);
  ~SimPc();
  SimPc(const SimPc&) = delete;
  SimPc& operator=(const SimPc&) = delete;

  // ---- memory (1 MiB, addresses wrap at 20 bits)
  uint8_t Peek(uint16_t seg, uint16_t off) const;
  uint16_t PeekW(uint16_t seg, uint16_t off) const;
  void Poke(uint16_t seg, uint16_t off, uint8_t v);
  void PokeW(uint16_t seg, uint16_t off, uint16_t v);
  std::vector<uint8_t>& Memory() { return mem_; }

  // ---- clock (virtual)
  void SetDate(int year, int month, int day);
  void SetTime(int hours, int minutes, int seconds);
  void Date(int& year, int& month, int& day) const;
  uint64_t NowUs() const { return nowUs_; }
  void Advance(uint64_t us);
  int Weekday() const;
  // Time since the model was made: what the scripts count in, so that
  // setting the clock or passing midnight moves no key and no hand.
  uint64_t UptimeUs() const { return clockUs_; }

  // ---- the devices, as the table made them
  SimVideo& Video() const { return *video_; }
  SimKeyboard& Keyboard() const { return *keyboard_; }
  SimTimer& Timer() const { return *timer_; }
  SimPrinter& Printer() const { return *printer_; }
  SimMouse& Mouse() const { return *mouse_; }
  SimDos& Dos() const { return *dos_; }
  SimFs& Fs();
  // Any device of the table, by its type.
  template <class D>
  D& Get() const {
    for (const auto& d : devices_) {
      if (D* found = dynamic_cast<D*>(d.get())) return *found;
    }
    throw std::logic_error("a device the table does not make");
  }

  // ---- video (SimVideo)
  Adapter adapter() const { return adapter_; }
  void SetMode(uint8_t mode);  // as int 10h function 00h
  void SetRows(int rows);      // 25, 43 (EGA) or 50 (VGA) in a text mode
  int Rows() const;
  int Columns() const;
  uint16_t VideoSeg() const;
  void SetCursor(int column, int row);  // from 0, page 0
  void SetCursorShape(uint8_t top, uint8_t bottom);
  void FillScreen(uint8_t ch, uint8_t attr);
  uint8_t CharAt(int column, int row) const;  // from 0
  uint8_t AttrAt(int column, int row) const;
  std::string RowText(int row) const;  // the 80 characters of a row, as bytes
  int CursorColumn() const;
  int CursorRow() const;
  uint16_t CursorShape() const;  // CH << 8 | CL
  // The EGA's character-set information (int 10h 1130h) gives the rows
  // minus one in DL. DOSBox's EGA, the reference, answers 24 whatever the
  // font; set this for an EGA BIOS that answers with the row count (42 in
  // the 43-row mode).
  bool& egaFontInfoFollowsRows;
  int& beeps;              // bells the teletype rang
  uint64_t& retraceReads;  // reads of the CRT status port
  bool& altPrintScreen;    // int 10h 12h/20h selected the routine for more rows

  // ---- keyboard (SimKeyboard)
  // Keys reach the BIOS buffer `delayUs` of virtual time after the push.
  void PushKey(uint16_t scanAndChar, uint64_t delayUs = 0);
  void PushText(const std::string& chars);  // plain characters
  void PushCtrlBreak(uint64_t delayUs = 0);
  size_t KeysLeft() const;
  void SetKbdFlags(uint8_t flags);
  // Bit 4 of 0040:0096, set as DOSBox sets it: the BIOS has a 101/102-key
  // keyboard and answers int 16h functions 10h to 12h.
  void SetExtendedKeyboard(bool present);

  // ---- mouse (SimMouse, int 33h)
  // By default a driver is installed and idle, as under DOSBox: pointer
  // still, no button down. Without a driver the vector at 0000:00CC is 0
  // and a call of int 33h is a fault of the program.
  void SetMouseDriver(bool installed);
  // Moves and button changes happen `delayUs` of virtual time after the
  // push, in the order pushed. Cells count from 0, 8 pixels each.
  void MouseTo(int column, int row, uint64_t delayUs = 0);
  void MouseBy(int columns, int rows, uint64_t delayUs = 0);
  void MouseButton(int button, bool down, uint64_t delayUs = 0);  // 0 left, 1 right
  size_t MouseEventsLeft() const;
  int MouseColumn() const;
  int MouseRow() const;

  // ---- timer and speaker (SimTimer)
  std::vector<SpeakerEvent>& speaker;

  // ---- printer (SimPrinter: LPT1, its ports from 0040:0008)
  // What int 17h function 02h answers in AH: not busy and selected.
  uint8_t& printerStatus;
  std::vector<PortWrite>& printerWrites;  // to LPT1's data, status and control ports
  std::vector<uint64_t>& printScreens;    // virtual times of int 05h

  // ---- DOS (SimDos, with the file system SimFs)
  void SetupDos(const DosSetup& setup);
  uint16_t ShellPsp() const;
  uint16_t MasterEnvSeg() const;
  uint16_t MasterEnvBytes() const;
  uint16_t ProgramPsp() const;
  std::vector<std::string> MasterVars() const;  // strings of the master block
  std::vector<uint8_t> MasterBlock() const;     // all its bytes
  // The master block a correct search for the primary shell's environment
  // finds; a size of 0 when there is none.
  uint16_t FoundEnvSeg() const;
  uint16_t FoundEnvBytes() const;
  FarPtr TransferArea() const;
  // DOS's own Ctrl-C checking (BREAK ON/OFF, int 21h 33h).
  bool& dosBreakChecking;
  // The end of the program through DOS: the parent's 22h, 23h and 24h come
  // back from the prefix, and the run is over.
  [[noreturn]] void Terminate(uint8_t code);

  // ---- running a program
  // `tail` is what follows the program's name; DOS puts a blank before it.
  // A tail DOS cannot carry throws std::invalid_argument before the run.
  //
  // While a program runs the model keeps an audit of its memory: a write
  // may go to the BIOS data area, video memory, the master environment
  // block (the one a correct search finds), the program's own prefix and
  // transfer area, and the vectors of the run time's handlers (1Bh, 23h,
  // 24h); the program's own direct writes to video memory stay on the
  // visible screen (rows x 160 bytes of the current video segment). A far
  // read of the program's segment past its prefix (where its image lies
  // under DOS) is stray too. Stray accesses are recorded in the result.
  RunResult Run(const std::function<void()>& entry, const std::string& tail);
  // The prefix's command tail exactly as given: the count byte and up to
  // 127 bytes from offset 81h, no blank in front and no CR added, however
  // the count and the bytes disagree.
  RunResult RunRawTail(const std::function<void()>& entry, uint8_t count, const std::string& bytes);
  RunLimits limits;
  // True while a program runs: DOS's requests are then the program's, and
  // its prefix holds the handles they use; between runs they are the
  // shell's.
  bool Running() const { return running_; }

  // The program's far accesses (the platform's calls land here).
  uint8_t ProgramPeek(uint16_t seg, uint16_t off);
  void ProgramPoke(uint16_t seg, uint16_t off, uint8_t v);

  // ---- waiting for input
  // The time the program has asked for input in vain counts towards the
  // poll limit; a key read or a hand on the mouse starts it again.
  void InputCame();
  // `us` more of asking in vain; past the limit, and `limited`, the run
  // ends as one that waits for input the script does not have.
  void CountPoll(uint64_t us, bool limited, const char* why);
  uint64_t SinceLastPollUs() const { return clockUs_ - lastPollUs_; }
  // True while a device's script holds input whose time has not come.
  bool InputToCome() const;
  // What DOS does once the program has ended is not the program's: the
  // audit stops.
  void StopAudit() { auditing_ = false; }

  uint64_t interruptsMasked = 0;
  // Called at every millisecond wait, and whenever the program finds no key
  // waiting, for tests that look at a run midway.
  std::function<void(SimPc&)> onWait;
  std::function<void(SimPc&)> onKeyPoll;
  // A host that types as the run goes (a terminal, or keys handed over one
  // wait at a time): called when a program reads or polls the keyboard and
  // neither the BIOS buffer nor the script holds a key. It may push keys;
  // true says keys may still come, and a read then waits on in steps of
  // 10 ms of virtual time. False says none will, and the run ends as it
  // would without the hook.
  std::function<bool(SimPc&)> onKeyWanted;
  // Called whenever virtual time moves on: a live view paces the clock to
  // real time here, shows the screen and takes in what was typed meanwhile.
  std::function<void(SimPc&)> onAdvance;

  // ---- the platform's services (called by the host platform layer)
  // A request of the program: scripted input that is due arrives first,
  // then the device the vector is routed to answers.
  void Interrupt(uint8_t vector, Regs& r);
  // A request of the host (a snapshot asking what the program would be
  // told): answered by the device, no scripted input arrives.
  void Request(uint8_t vector, Regs& r);
  uint8_t PortIn(uint16_t port);
  void PortOut(uint16_t port, uint8_t value);
  bool TakeBreak();
  void WaitMs(uint16_t ms);
  bool CriticalHandlerInstalled() const;
  bool VectorLeadsTo(uint8_t vector, uint16_t handlerOffset) const;
  uint32_t Vector(uint8_t vector) const;  // segment in the high half

 private:
  void Route();
  Device& RoutedVector(uint8_t vector) const;
  Device* RoutedPort(uint16_t port) const;
  void SyncTicks();
  RunResult RunBuilt(const std::function<void()>& entry, uint8_t count, const std::string& bytes);
  void AuditWrite(uint32_t address, bool byProgram);
  void AuditRead(uint32_t address);
  void RecordStray(uint32_t address, bool write, bool byProgram);

  struct PortRoute {
    PortRange range;
    Device* device;
  };

  std::vector<uint8_t> mem_;
  Adapter adapter_;
  Device* vectors_[256] = {};
  std::vector<PortRoute> ports_;
  uint64_t nowUs_ = 0;  // the time of day
  uint64_t clockUs_ = 0;
  int year_ = 2026, month_ = 1, day_ = 1;
  uint64_t pollUs_ = 0;      // time the program has asked for input in vain
  uint64_t lastPollUs_ = 0;  // when it last asked
  bool running_ = false;
  bool auditing_ = false;
  uint64_t runElapsedUs_ = 0;
  std::vector<StrayAccess> strays_;
  size_t strayCount_ = 0;
};

// Thrown by Terminate to unwind the core back to Run.
struct ProgramExit {
  uint8_t code;
};

}  // namespace sim
