// The simulated PC's drives and files: an in-memory DOS file system, with
// drives that are missing or not ready, and a host directory mapped as a
// drive for the terminal runner.
//
// DOS behaviour as the model gives it:
// - Names are 8.3 and case-insensitive; a longer name or extension is cut to
//   8 and 3 characters as DOS does, a second dot or a character DOS refuses
//   makes the name invalid. `\` and `/` both separate path elements; a
//   doubled separator after a name (DATA\\FIVE.TXT) counts as one, as both
//   real engines take it, while one at the start of the path (\\DOS, a
//   network name to DOS) and a separator at the end are refused. `.` and
//   `..` walk the tree, `..` at the root is refused. As a last element of a
//   search they match a subdirectory's `.` and `..` entries; the root of
//   the model's own drives has neither.
// - Error codes: 02h no such file (also an invalid or wildcard last name),
//   03h a bad drive or directory part, 04h no free handle, 05h access
//   denied (a directory, a read-only file opened for writing, a write to the
//   host drive), 06h a bad handle, 0Ch a bad open mode, 0Fh a bad drive for
//   47h, 12h no (more) matches for 4Eh/4Fh. The root has no directory entry,
//   so 43h and 3Dh on it fail with 02h.
// - A drive that is not ready is a critical error at the first request that
//   needs its medium: with the program's own handler installed the request
//   fails at once (36h: AX = FFFFh, the others: carry and error 15h). A
//   host that stands for the shell whose handler is in the vector instead
//   (onCriticalError) answers for the user: retry, or fail as above.
//   Without either the model stops the run, since DOS would prompt the
//   user. Selecting the drive (0Eh) and asking for its current directory
//   (47h) need no medium.
// - 0Eh selects a drive that exists (any other leaves the current drive)
//   and gives in AL the number of drive letters: as LASTDRIVE's default,
//   5 (A: to E:), or up to the last drive there is when that is further.
//   3Bh changes the current directory of the drive its path names (03h
//   for a path that leads to no directory); unlike the other services it
//   takes one separator after the last name.
// - 36h reports 4 KiB clusters and 64 MiB a drive, less what the files
//   take; a write that would pass 64 MiB writes nothing (a full disk). A
//   drive can be given less room (SetRoom): a write then stores what fits
//   and reports that count, carry clear, as DOS does on a full disk.
// - 3Ch makes a file or empties one (05h for a directory or a read-only
//   file) and opens it for reading and writing; 41h deletes a file (02h
//   missing or a wildcard, 05h a directory or read-only); 56h renames or
//   moves a file within its drive (02h old name missing, 03h new directory
//   missing, 05h new name taken or a directory, 11h another drive). A
//   handle still open on a deleted file reads as bad.
// - Handles live in the prefix of the process that asks (the job file
//   table at 18h: the program's during a run, the shell's between runs),
//   each naming an entry of DOS's one table of open files, as in DOS
//   (sim_fs_handles.cpp): a program starts with a copy of its parent's
//   handles, so a shell's redirection of handles 0 and 1 reaches it; its
//   transfer address is back at PSP:80h; its handles are closed when it
//   ends. 45h duplicates a handle, 46h makes one handle name what another
//   names; a duplicate shares its file position.
// - The character devices NUL, CON, AUX, PRN, LPT1 to LPT3 and COM1 to COM4
//   exist in every directory with any extension (AUX is COM1, PRN is
//   LPT1). Handles 0 to 2 start on CON, 3 on AUX, 4 on PRN. CON reads a
//   line from the keyboard with echo (Backspace; Ctrl-Z ends the input)
//   and writes through the video BIOS teletype, tabs to the next multiple
//   of eight columns; NUL reads nothing and takes every write; no serial
//   or printer data is modelled: their reads give nothing, and what is
//   written to them is kept in deviceOutput. 4Eh finds a device by its
//   name in any directory that exists.
// - 39h makes a directory (03h a bad path or a name DOS refuses, 05h the
//   name taken or a host drive), 3Ah removes one (03h not a directory, 05h
//   not empty or a host drive, 10h the current directory of its drive). 57h
//   reads (AL 00h) or sets (01h) the stamp of an open file; 60h gives a
//   path's full upper-case form (C:\DIR\NAME.EXT, wildcards as `?`s) without
//   looking whether it exists; 2Fh gives the transfer address in ES:BX; 69h
//   (AL 00h) the drive's serial number and label.
// - A drive may have a volume label (SetLabel): it is the first entry of
//   its root, found by a search that asks for attribute 08h (alone: the
//   label only). A mapped host folder has DOSBox's label for a mounted
//   folder, so a search of its root that takes labels meets it first, as
//   under DOSBox.
#pragma once

#include <stdint.h>
#include <time.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/pc.h"
#include "platform/platform.h"

namespace sim {

class SimPc;

class SimFs {
 public:
  SimFs();
  ~SimFs();
  SimFs(const SimFs&) = delete;
  SimFs& operator=(const SimFs&) = delete;

  // Drive letters A to Z. A new model has drive C: (ready, empty root) and
  // C: current with the root as its current directory. Adding a drive that
  // exists empties it.
  void AddDrive(char letter, bool ready = true);
  void RemoveDrive(char letter);
  void SetReady(char letter, bool ready);
  // Bytes that writes may still add to the drive's files; a write that
  // needs more stores what fits.
  void SetRoom(char letter, uint32_t bytes);
  // The volume label (up to 11 characters; empty for none) and the serial
  // number a drive reports.
  void SetLabel(char letter, const std::string& label);
  void SetSerial(char letter, uint32_t serial);
  // Full paths such as "C:\\DOS\\COMMAND.COM"; missing directories are made.
  // The file's bytes read as zeros; an existing file is replaced.
  void AddFile(const std::string& path, uint32_t size, uint8_t attr = attr::kArchive);
  void AddFileBytes(const std::string& path, const std::string& bytes, uint8_t attr = attr::kArchive);
  void AddDirectory(const std::string& path, uint8_t attr = attr::kDirectory);
  // The bytes of a file, as the program's writes left them.
  std::string FileBytes(const std::string& path);
  void SetCurrentDrive(char letter);
  // Directory without drive, with leading backslash: "\\" or "\\DOS\\UTIL".
  void SetCurrentDirectory(char letter, const std::string& dir);
  // The files and folders under hostPath appear as the drive, read only:
  // names that are not 8.3 are left out, files report 20h and folders 30h
  // as a folder mounted in DOSBox does; opening for writing works, writing
  // does not. As in DOSBox, its root lists `.` and `..` entries, and a
  // search name of `.` or `..` is resolved to the directory meant before
  // the search. DOSBox itself differs in a corner the model keeps to DOS
  // rules for: its mounted root has a volume label (DOSBox-X's has none).
  void MapHostDirectory(char letter, const std::string& hostPath);

  // What a drive holds, for keeping it after the run: every folder and
  // file under its root, a folder before what it holds, in the order a
  // directory lists them. Paths have no drive and no leading backslash
  // ("DOS\\UTIL\\X.TXT"); a file's bytes are as the programs left them.
  struct Entry {
    std::string path;
    bool directory;
    std::string bytes;
  };
  std::vector<Entry> Contents(char letter);
  // Gives the file (or folder) at a full set-up path the stamp DOS would
  // show for a host file last changed at `when`, as a drive copied from
  // a host folder shows its files' dates.
  void SetStamp(const std::string& path, bool directory, time_t when);

  // The int 21h file and drive services; false when `r.ah` is none of them.
  bool Handle(SimPc& pc, Regs& r);

  // A request met a drive that is not ready, and int 24h does not lead to
  // the program's own handler: the shell whose handler it is answers for
  // the user, true to retry, false to fail the request.
  std::function<bool(SimPc&, char drive)> onCriticalError;

  // What was written to each serial and printer device ("COM1", "LPT1").
  std::map<std::string, std::string> deviceOutput;

  // DOS starting a program: the child's handle table becomes a copy of the
  // parent's (each open file one more handle), and its transfer address is
  // PSP:80h. A parent whose table is still empty gets the standard handles
  // first.
  void StartProcess(SimPc& pc, uint16_t parentPsp, uint16_t childPsp);
  // DOS ending a program: every handle of its table is closed.
  void EndProcess(SimPc& pc, uint16_t psp);

 private:
  struct Node;
  struct Drive;
  struct Where;
  // An entry of DOS's table of open files; the handles of the job file
  // tables name it by its index.
  struct OpenFile {
    Node* node;  // none for a device
    char drive;
    uint8_t mode;
    uint32_t pos;
    std::string device;  // "NUL", "CON", "COM1", "LPT1"..., empty for a file
    int handles = 0;     // job-file-table entries naming it
    bool lost = false;   // its file was deleted or its drive removed: the handles read as bad
  };

  Drive& DriveOf(char letter);
  Drive* DriveNumber(uint8_t number);
  Node* SetupNode(const std::string& path, bool make, bool directory);
  std::vector<Node*> Children(Node& dir);
  Node* Child(Node& dir, const std::string& name);
  void LoadHost(Node& file);
  uint32_t UsedClusters(Node& dir);
  bool NotReady(SimPc& pc, const Drive& d);
  Where Resolve(SimPc& pc, const std::string& pathName);
  bool FreeHandle(SimPc& pc, uint8_t& handle);
  // A handle of the asking process for a new entry of the open-file table;
  // false (and nothing kept) when the table or the job file table is full.
  bool NewHandle(SimPc& pc, const OpenFile& file, uint8_t& handle);
  uint16_t ProcessPsp(SimPc& pc);
  void InitTable(SimPc& pc, uint16_t psp);
  // One handle fewer on an entry; a file entry with none left is closed.
  void Release(uint8_t entry);
  void DeviceRead(SimPc& pc, OpenFile& f, Regs& r);
  void DeviceWrite(SimPc& pc, OpenFile& f, Regs& r);
  // 4Eh on a device's name: its entry, as DOS gives it.
  bool FindDevice(SimPc& pc, const std::string& last, Regs& r);
  std::string ConsoleLine(SimPc& pc);
  Node* Target(const Where& w);
  void SyncProcess(SimPc& pc);
  OpenFile* HandleFile(SimPc& pc, uint16_t handle);

  // One int 21h function: AH, and what answers it.
  struct Function {
    uint8_t ah;
    void (SimFs::*serve)(SimPc& pc, Regs& r);
  };
  static const Function kFunctions[];

  void SelectDrive(SimPc& pc, Regs& r);
  void CurrentDrive(SimPc& pc, Regs& r);
  void SetTransferArea(SimPc& pc, Regs& r);
  void ChangeDirectory(SimPc& pc, Regs& r);
  void FreeSpace(SimPc& pc, Regs& r);
  void CurrentDirectory(SimPc& pc, Regs& r);
  void Create(SimPc& pc, Regs& r);
  void Open(SimPc& pc, Regs& r);
  void Delete(SimPc& pc, Regs& r);
  void Rename(SimPc& pc, Regs& r);
  void Close(SimPc& pc, Regs& r);
  void Read(SimPc& pc, Regs& r);
  void Write(SimPc& pc, Regs& r);
  void Seek(SimPc& pc, Regs& r);
  void Attributes(SimPc& pc, Regs& r);
  void FindFirst(SimPc& pc, Regs& r);
  void FindNext(SimPc& pc, Regs& r);
  void Duplicate(SimPc& pc, Regs& r);
  void ForceDuplicate(SimPc& pc, Regs& r);
  // sim_fs_dirs.cpp
  void MakeDirectory(SimPc& pc, Regs& r);
  void RemoveDirectory(SimPc& pc, Regs& r);
  void FileStamp(SimPc& pc, Regs& r);
  void TrueName(SimPc& pc, Regs& r);
  void GetTransferArea(SimPc& pc, Regs& r);
  void SerialNumber(SimPc& pc, Regs& r);

  std::map<char, std::unique_ptr<Drive>> drives_;
  char current_ = 'C';
  FarPtr dta_{0, 0x80};
  // DOS's table of open files, by index (what a job-file-table byte holds).
  std::map<uint8_t, OpenFile> open_;
  // A line typed at CON not yet read, and a Ctrl-Z that ended the input.
  std::string conPending_;
  bool conEnded_ = false;
  // Directories that searches run in, by the number kept in the DTA.
  std::vector<std::string> searchDirs_;
};

}  // namespace sim
