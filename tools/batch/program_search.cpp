/*
 * Turns a command word into the program file DOS would run for it, by asking the DOS calls whether
 * each candidate path exists; the first hit ends the search. Places form the outer loop and
 * extensions the inner one, so a .BAT in the current folder wins over a .COM further along PATH.
 * It also fills the drive that holds the shell's helpers, so that a PATH naming that drive finds
 * them like other files.
 */
#include "tools/batch/program_search.h"

#include "platform/sim/sim_fs.h"
#include "platform/sim/sim_fs_handles.h"
#include "tools/harness/upper.h"

namespace batch {

using harness::Upper;

namespace {

struct Extension {
  const char* text;
  ProgramKind kind;
};
// The order DOS tries them in.
constexpr Extension kExtensions[] = {{".COM", ProgramKind::kCom}, {".EXE", ProgramKind::kExe}, {".BAT", ProgramKind::kBat}};

// The tools drive's files: int 20h, which ends a program at once.
const char* const kTools[] = {"TLVSCR.COM", "TLVSYS.COM", "TLVFILE.COM", "CHOICE.COM",
                              "MORE.COM",   "FIND.EXE",   "SORT.EXE"};
constexpr char kStub[] = "\xCD\x20";

// The folders PATH names, in order, each ending in a backslash.
std::vector<std::string> PathFolders(const std::string& path) {
  // "C:\DOS;;Z:" gives "C:\DOS\" and "Z:": an empty entry is dropped, and one that ends in a colon
  // gets no backslash, so it means that drive's current folder.
  std::vector<std::string> folders;
  size_t from = 0;
  while (from <= path.size()) {
    size_t semi = path.find(';', from);
    std::string dir = path.substr(from, semi == std::string::npos ? std::string::npos : semi - from);
    while (!dir.empty() && dir.back() == ' ') dir.pop_back();
    if (!dir.empty()) folders.push_back(dir + (dir.back() == '\\' || dir.back() == ':' ? "" : "\\"));
    if (semi == std::string::npos) break;
    from = semi + 1;
  }
  return folders;
}

}  // namespace

FoundProgram SearchProgram(DosCalls& dos, const std::string& word) {
  FoundProgram found;
  size_t cut = word.find_last_of("\\:");
  std::string folder = cut == std::string::npos ? "" : word.substr(0, cut + 1);
  std::string name = word.substr(folder.size());
  // A device's name is no program, and the search finds files only.
  if (name.empty() || name.find_first_of("*?") != std::string::npos || !sim::DeviceNamed(name).empty()) return found;
  size_t dot = name.find('.');
  std::string stem = Upper(name.substr(0, dot));
  std::string given = dot == std::string::npos ? "" : Upper(name.substr(dot));
  // For a bare word the folder is "", which stands for the current folder and so is tried before
  // PATH; a word with a folder or drive is looked for there alone.
  std::vector<std::string> places{folder};
  if (folder.empty()) {
    for (const std::string& dir : PathFolders(dos.Variable("PATH"))) places.push_back(dir);
  }
  for (const std::string& place : places) {
    for (const Extension& e : kExtensions) {
      if (!given.empty() && given != e.text) continue;
      std::string path = place + stem + e.text;
      if (!dos.Exists(path)) continue;
      found.kind = e.kind;
      found.path = path;
      found.base = stem;
      return found;
    }
  }
  return found;
}

void AddToolsDrive(sim::SimPc& pc, DosCalls& dos) {
  if (!dos.DirectoryOf(kToolsDrive).empty()) return;
  sim::SimFs& fs = pc.Fs();
  fs.AddDrive(kToolsDrive);
  for (const char* name : kTools) {
    fs.AddFileBytes(std::string(1, kToolsDrive) + ":\\" + name, std::string(kStub, 2), attr::kReadOnly | attr::kArchive);
  }
}

}  // namespace batch
