// What the batch interpreter asks of the simulated PC, asked as a DOS shell
// asks it: text through int 21h on its standard handles (so that a
// redirection set on them takes it), keys through the keyboard BIOS, files
// through int 21h, and the master environment, which is the shell's own
// block.
#pragma once

#include <stdint.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/sim/sim_pc.h"

namespace batch {

// DOS's errors the shell tells apart.
enum : uint16_t {
  kFileNotFound = 0x02,
  kPathNotFound = 0x03,
  kAccessDenied = 0x05,
  kBadDrive = 0x0F,
  kCurrentDirectory = 0x10,
  kNoMoreFiles = 0x12,
  kDriveNotReady = 0x15,
  // Not DOS's: a write that stored less than it was given (a full disk).
  kDiskFull = 0x100,
};

// One entry a search found, as the transfer area gives it.
struct DosEntry {
  std::string name;  // "NAME.EXT"
  uint8_t attr = 0;
  uint16_t time = 0, date = 0;
  uint32_t size = 0;
};

// The most bytes one Read gives: the shell's read buffer.
constexpr uint16_t kReadPiece = 512;

// The standard handles the shell's text goes to.
enum : uint16_t { kStdin = 0, kStdout = 1, kStderr = 2 };

class DosCalls {
 public:
  // The shell's critical-error handler is in the vector while it is there:
  // a request (the shell's own, or a program's that has none of its own)
  // that meets a drive that is not ready asks the user Abort, Retry, Fail
  // on the screen, as DOS's shell does.
  explicit DosCalls(sim::SimPc& pc);
  ~DosCalls();
  DosCalls(const DosCalls&) = delete;
  DosCalls& operator=(const DosCalls&) = delete;

  // Text to standard output (int 21h 40h on handle 1): on the console DOS
  // shows it at the cursor, a tab moving to the next multiple of eight
  // columns; redirected, it goes where handle 1 goes.
  void Write(const std::string& text) { WriteTo(kStdout, text); }
  void LineEnd() { Write("\r\n"); }
  void WriteTo(uint16_t handle, const std::string& text);

  // The handles themselves (int 21h 3Ch, 3Dh, 3Eh, 42h, 45h, 46h, 41h):
  // each gives 0 or DOS's error; a handle comes back in `handle`.
  uint16_t Create(const std::string& name, uint16_t& handle);
  // Mode 0 reads, 1 writes, 2 both.
  uint16_t Open(const std::string& name, uint8_t mode, uint16_t& handle);
  void Close(uint16_t handle);
  // Reads up to `count` bytes (at most kReadPiece); false on DOS's error.
  bool Read(uint16_t handle, uint16_t count, std::string& bytes);
  // To `offset` from the file's end; gives the new position.
  uint32_t SeekEnd(uint16_t handle, int32_t offset);
  uint16_t Duplicate(uint16_t handle, uint16_t& copy);
  // `target` names what `handle` names.
  uint16_t ForceDuplicate(uint16_t handle, uint16_t target);
  uint16_t Delete(const std::string& name);
  // One key from the keyboard BIOS, waiting as long as it takes.
  uint16_t ReadKey();
  // Blank screen in attribute 07h, cursor at the top left.
  void ClearScreen();

  // The strings of the master environment, in block order.
  std::vector<std::string> Environment() const;
  // The value of NAME (already upper-cased), or empty.
  std::string Variable(const std::string& name) const;
  // Sets or (with an empty value) removes NAME; a changed string moves to
  // the end of the block, as DOS's shell does. False when the block has no
  // room, and then nothing changes.
  bool SetVariable(const std::string& name, const std::string& value);

  // True when a file matches `pattern` (wildcards allowed), found as DOS
  // finds it from the current drive and directory.
  bool Exists(const std::string& pattern);
  // A whole file's bytes; false when DOS cannot open or read it.
  bool ReadFile(const std::string& name, std::string& bytes);
  // "C:\" or "C:\DIR\SUB": the current directory of a drive, empty for a
  // drive there is not.
  std::string DirectoryOf(char drive);
  std::string CurrentDirectory() { return DirectoryOf(CurrentDrive()); }
  char CurrentDrive();
  // Makes `drive` the current drive; false when DOS did not take it (a
  // drive there is not).
  bool SelectDrive(char drive);
  // Changes the current directory of the drive `path` names: 0, or DOS's
  // error (kPathNotFound, kDriveNotReady when the user failed the request).
  uint16_t ChangeDirectory(const std::string& path);

  // The services of the flow commands (dos_calls_flow.cpp).
  // A line typed through DOS's buffered input (0Ah), `last` its template
  // for F1 and F3; DOS echoes the line and its CR, and the caller ends it.
  // `dropped` (when given) says the line was dropped with Ctrl-C, which
  // leaves `last` the template still.
  std::string ReadTypedLine(const std::string& last, bool* dropped = nullptr);
  // The names (as found: "A.TXT") of the normal files matching `pattern`,
  // by find first and next; empty for none or a path DOS refuses.
  std::vector<std::string> FindNames(const std::string& pattern);
  struct Date {
    int year, month, day, weekday;  // weekday 0 for Sunday
  };
  struct Time {
    int hours, minutes, seconds, hundredths;
  };
  Date GetDate();
  Time GetTime();
  // False when DOS refuses the date or time (AL FFh).
  bool SetDate(int year, int month, int day);
  bool SetTime(const Time& t);
  // The version DOS reports (int 21h 30h): major, minor.
  std::pair<int, int> Version();
  bool BreakChecking();
  void SetBreakChecking(bool on);
  bool Verifying();
  void SetVerifying(bool on);
  // The active code page; SetCodePage is false when DOS refuses it.
  int CodePage();
  bool SetCodePage(int page);

  // The file commands' services, beside the handles above. Each gives 0
  // or DOS's error code.
  // Every entry find first/next gives for `pattern` and the search
  // attribute, in directory order; kNoMoreFiles when none matches.
  uint16_t Find(const std::string& pattern, uint8_t attr, std::vector<DosEntry>& found);
  uint16_t Attributes(const std::string& name, uint8_t& attr);
  uint16_t MakeDirectory(const std::string& path);
  uint16_t RemoveDirectory(const std::string& path);
  uint16_t Rename(const std::string& from, const std::string& to);
  uint16_t WriteHandle(uint16_t handle, const std::string& bytes);
  uint16_t GetStamp(uint16_t handle, uint16_t& time, uint16_t& date);
  uint16_t SetStamp(uint16_t handle, uint16_t time, uint16_t date);
  // "C:\DIR\NAME.EXT": the name's full form, as int 21h 60h gives it.
  uint16_t TrueName(const std::string& name, std::string& full);
  // Free bytes of a drive; false when DOS gives none (no such drive).
  bool FreeBytes(char drive, uint64_t& bytes);
  // The drive's volume label (found by a search for attribute 08h in its
  // root, without the dot DOS puts after the eighth character), empty for
  // none; and its serial number.
  std::string VolumeLabel(char drive);
  bool Serial(char drive, uint32_t& serial);

 private:
  // Puts a name where DS:DX of the next request points; false when it does
  // not fit the shell's scratch room.
  bool PutName(const std::string& name);
  // One name in DS:DX: the shape of 39h, 3Ah and 41h.
  uint16_t NamedRequest(uint16_t ax, const std::string& name);
  Regs Dos(uint16_t ax);
  // DOS asks what to do about a drive that is not ready: true to retry.
  bool CriticalError(char drive);
  void Console(const std::string& text);

  sim::SimPc& pc_;
};

}  // namespace batch
