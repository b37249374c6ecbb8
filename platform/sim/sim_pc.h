// The simulated PC: a small model of a PC under DOS that the core's
// platform calls land on in the host build. Not an x86 emulator: the core
// runs natively; only its interrupts, far memory and ports are modelled.
#pragma once

#include <stdint.h>

#include <deque>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/platform.h"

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
// The model the platform calls land on.
SimPc& Current();

class SimPc {
 public:
  explicit SimPc(Adapter adapter = Adapter::Vga, int rows = 25);
  ~SimPc();

  // ---- memory (1 MiB, addresses wrap at 20 bits)
  uint8_t Peek(uint16_t seg, uint16_t off) const;
  uint16_t PeekW(uint16_t seg, uint16_t off) const;
  void Poke(uint16_t seg, uint16_t off, uint8_t v);
  void PokeW(uint16_t seg, uint16_t off, uint16_t v);
  std::vector<uint8_t>& Memory() { return mem_; }

  // ---- video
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

  // ---- clock (virtual)
  void SetDate(int year, int month, int day);
  void SetTime(int hours, int minutes, int seconds);
  uint64_t NowUs() const { return nowUs_; }
  void Advance(uint64_t us);
  int Weekday() const;

  // ---- keyboard script
  // Keys reach the BIOS buffer `delayUs` of virtual time after the push.
  void PushKey(uint16_t scanAndChar, uint64_t delayUs = 0);
  void PushText(const std::string& chars);  // plain characters
  void PushCtrlBreak(uint64_t delayUs = 0);
  size_t KeysLeft() const { return script_.size(); }
  void SetKbdFlags(uint8_t flags);
  // Bit 4 of 0040:0096, set as DOSBox sets it: the BIOS has a 101/102-key
  // keyboard and answers int 16h functions 10h to 12h.
  void SetExtendedKeyboard(bool present);

  // ---- mouse script (int 33h)
  // By default a driver is installed and idle, as under DOSBox: pointer
  // still, no button down. Without a driver the vector at 0000:00CC is 0
  // and a call of int 33h is a fault of the program.
  void SetMouseDriver(bool installed);
  // Moves and button changes happen `delayUs` of virtual time after the
  // push, in the order pushed. Cells count from 0, 8 pixels each.
  void MouseTo(int column, int row, uint64_t delayUs = 0);
  void MouseBy(int columns, int rows, uint64_t delayUs = 0);
  void MouseButton(int button, bool down, uint64_t delayUs = 0);  // 0 left, 1 right
  size_t MouseEventsLeft() const { return mouseScript_.size(); }
  int MouseColumn() const { return mouseX_ / 8; }
  int MouseRow() const { return mouseY_ / 8; }

  // ---- DOS
  void SetupDos(const DosSetup& setup);
  uint16_t ShellPsp() const { return shellPsp_; }
  uint16_t MasterEnvSeg() const { return masterEnv_; }
  uint16_t MasterEnvBytes() const { return masterBytes_; }
  uint16_t ProgramPsp() const { return programPsp_; }
  std::vector<std::string> MasterVars() const;  // strings of the master block
  std::vector<uint8_t> MasterBlock() const;     // all its bytes
  SimFs& Fs() { return *fs_; }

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
  // The master block a correct search for the primary shell's environment
  // finds; a size of 0 when there is none.
  uint16_t FoundEnvSeg() const { return foundEnvSeg_; }
  uint16_t FoundEnvBytes() const { return foundEnvBytes_; }

  // The program's far accesses (the platform's calls land here).
  uint8_t ProgramPeek(uint16_t seg, uint16_t off);
  void ProgramPoke(uint16_t seg, uint16_t off, uint8_t v);

  // The EGA's character-set information (int 10h 1130h) gives the rows
  // minus one in DL. DOSBox's EGA, the reference, answers 24 whatever the
  // font; set this for an EGA BIOS that answers with the row count (42 in
  // the 43-row mode).
  bool egaFontInfoFollowsRows = false;

  // ---- printer (LPT1, its ports from 0040:0008)
  // What int 17h function 02h answers in AH: not busy and selected.
  uint8_t printerStatus = 0x90;

  // ---- DOS's own Ctrl-C checking (BREAK ON/OFF, int 21h 33h)
  bool dosBreakChecking = false;

  // ---- records
  std::vector<SpeakerEvent> speaker;
  int beeps = 0;
  uint64_t retraceReads = 0;
  uint64_t interruptsMasked = 0;
  std::vector<PortWrite> printerWrites;  // to LPT1's data, status and control ports
  std::vector<uint64_t> printScreens;    // virtual times of int 05h
  bool altPrintScreen = false;           // int 10h 12h/20h selected the routine for more rows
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
  void Interrupt(uint8_t vector, Regs& r);
  uint8_t PortIn(uint16_t port);
  void PortOut(uint16_t port, uint8_t value);
  bool TakeBreak();
  // The end of the program through DOS: the parent's 22h, 23h and 24h come
  // back from the prefix, and the run is over.
  [[noreturn]] void Terminate(uint8_t code);
  void WaitMs(uint16_t ms);
  FarPtr TransferArea() const { return FarPtr{transferSeg_, 0}; }
  bool CriticalHandlerInstalled() const;
  bool VectorLeadsTo(uint8_t vector, uint16_t handlerOffset) const;
  uint32_t Vector(uint8_t vector) const;  // segment in the high half

  // Services by family, each in its own file.
  void Int10(Regs& r);
  void Int16(Regs& r);
  void Int21(Regs& r);
  void Int17(Regs& r);
  void Int05();
  void Int33(Regs& r);
  // Records a write to one of LPT1's ports; others pass.
  void PrinterPortOut(uint16_t port, uint8_t value);

 private:
  void DeliverDueKeys();
  void DeliverDueMouse();
  void ClampMouse();
  uint16_t MouseColumnGrid() const;
  void MousePolled();
  bool RingEmpty() const;
  bool RingPut(uint16_t word);
  uint16_t RingGet();
  void SyncTicks();
  void ScrollWindow(Regs& r, bool up);
  void Teletype(uint8_t ch);
  uint16_t CellOffset(int column, int row) const;
  void BuildProgramPsp();
  RunResult RunBuilt(const std::function<void()>& entry, uint8_t count, const std::string& bytes);
  void FindEnvAsDos();
  void AuditWrite(uint32_t address, bool byProgram);
  void AuditRead(uint32_t address);
  void RecordStray(uint32_t address, bool write, bool byProgram);
  std::vector<uint8_t> EnvBytes(uint16_t seg) const;
  uint16_t WriteEnvBlock(uint16_t mcbSeg, uint16_t owner, const std::vector<std::string>& vars, uint16_t bytes,
                         bool programName);

  struct Scripted {
    uint64_t atUs;
    uint16_t word;
    bool ctrlBreak;
  };

  std::vector<uint8_t> mem_;
  Adapter adapter_;
  int rows_ = 25;
  uint64_t nowUs_ = 0;  // the time of day
  // Time since the model was made: what the scripts count in, so that
  // setting the clock or passing midnight moves no key and no hand.
  uint64_t clockUs_ = 0;
  int year_ = 2026, month_ = 1, day_ = 1;
  std::deque<Scripted> script_;
  struct MouseEvent {
    enum Kind { kTo, kBy, kDown, kUp } kind;
    uint64_t atUs;
    int a, b;  // cell or cell delta; the button in a
  };
  std::deque<MouseEvent> mouseScript_;
  bool mouseDriver_ = true;
  int mouseX_ = 0, mouseY_ = 0;  // pixels
  uint8_t mouseButtons_ = 0;     // bit 0 left, bit 1 right
  uint16_t mousePresses_[2] = {0, 0};
  int pressX_[2] = {0, 0}, pressY_[2] = {0, 0};
  uint64_t pollUs_ = 0;      // time the program has asked for input in vain
  uint64_t lastPollUs_ = 0;  // when it last asked
  uint64_t retraceCounter_ = 0;
  uint8_t port61_ = 0;
  int pitWrites_ = 0;
  uint16_t pitDivisor_ = 0;
  bool breakFlag_ = false;
  uint16_t shellPsp_ = 0;
  uint16_t masterEnv_ = 0;
  uint16_t masterBytes_ = 0;
  uint16_t secondPsp_ = 0;
  uint16_t programPsp_ = 0;
  uint16_t transferSeg_ = 0;
  DosSetup dos_;
  std::unique_ptr<SimFs> fs_;
  uint16_t foundEnvSeg_ = 0;
  uint16_t foundEnvBytes_ = 0;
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
