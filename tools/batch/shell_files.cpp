// The shell's file commands other than COPY and DIR: DEL, MD, RD, REN,
// TYPE, VOL and TRUENAME, and the shell's handlers for all of them.
#include "tools/batch/file_commands.h"
#include "tools/batch/line_reader.h"
#include "tools/batch/shell.h"
#include "tools/harness/upper.h"

namespace batch {

using harness::Upper;

namespace {

constexpr uint8_t kDirectoryBit = 0x10;
// Lines of a screen DIR /P fills before it asks for a key.
constexpr int kPageLines = 23;

// Leading zeros stay because the shift always runs 12, 8, 4, 0: 0x1A2 gives "01A2".
std::string Hex4(uint16_t v) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (int shift = 12; shift >= 0; shift -= 4) out += kDigits[(v >> shift) & 0xF];
  return out;
}

// A drive named alone ("D:"), or the current drive.
bool DriveWord(const std::string& word, char current, char& drive) {
  // Set before any test, so an empty word answers with the current drive. `drive` counts only when
  // the result is true: "1:" fails the letter test at the end with '1' already stored.
  drive = current;
  if (word.empty()) return true;
  if (word.size() != 2 || word[1] != ':') return false;
  drive = Upper(word.substr(0, 1))[0];
  return drive >= 'A' && drive <= 'Z';
}

}  // namespace

// Each handler builds a FileCommands for one command, so the /P state (pause_, lines_,
// continuing_) does not carry over to the next. The second argument is true while stack_ holds
// something.
void Shell::Copy(const std::string& rest) { FileCommands(dos_, !stack_.empty()).Copy(rest); }
void Shell::Del(const std::string& rest) { FileCommands(dos_, !stack_.empty()).Del(rest); }
void Shell::Dir(const std::string& rest) { FileCommands(dos_, !stack_.empty()).Dir(rest); }
void Shell::Md(const std::string& rest) { FileCommands(dos_, !stack_.empty()).Md(rest); }
void Shell::Rd(const std::string& rest) { FileCommands(dos_, !stack_.empty()).Rd(rest); }
void Shell::Ren(const std::string& rest) { FileCommands(dos_, !stack_.empty()).Ren(rest); }
void Shell::Type(const std::string& rest) { FileCommands(dos_, !stack_.empty()).Type(rest); }
void Shell::Vol(const std::string& rest) { FileCommands(dos_, !stack_.empty()).Vol(rest); }
void Shell::TrueName(const std::string& rest) { FileCommands(dos_, !stack_.empty()).TrueName(rest); }

// DIR /P stops when a screen is full, and says where it goes on.
void FileCommands::Say(const std::string& line) {
  dos_.Write(line);
  dos_.LineEnd();
  // Without /P nothing is counted, because the || ends at !pause_.
  if (!pause_ || ++lines_ < kPageLines) return;
  lines_ = 0;
  dos_.Write("Press any key to continue . . .");
  dos_.ReadKey();
  dos_.LineEnd();
  dos_.LineEnd();
  dos_.Write("(continuing " + continuing_ + ")");
  dos_.LineEnd();
  // The blank line and the "(continuing" line already stand on the new screen, so 21 more lines
  // bring the next stop.
  lines_ = 2;
}

// Takes a single key, without Enter. Just the low byte, the character, is looked at; a key other
// than Y or N is passed over without an echo and the wait goes on.
bool FileCommands::AskYesNo() {
  for (;;) {
    char c = Upper(std::string(1, char(dos_.ReadKey() & 0xFF)))[0];
    if (c == 'Y' || c == 'N') {
      dos_.Write(std::string(1, c));
      dos_.LineEnd();
      return c == 'Y';
    }
  }
}

// Compares whole switch texts, so "PX" does not pass for "P", and an empty `allowed` refuses every
// switch. The first unknown one is reported and ends the check.
bool FileCommands::Switches(const FileArgs& args, std::initializer_list<const char*> allowed) {
  for (const std::string& s : args.switches) {
    bool known = false;
    for (const char* a : allowed) known = known || s == a;
    if (!known) {
      Say("Invalid switch - /" + s);
      return false;
    }
  }
  return true;
}

bool FileCommands::AskLine(const std::string& question) {
  for (;;) {
    dos_.Write(question);
    // The answer is a line DOS reads with its own editing keys (0Ah).
    std::string line = dos_.ReadTypedLine("");
    dos_.LineEnd();
    // One letter decides, so "yes" counts as Y; an empty line brings the question again.
    std::string answer = Upper(SkipBlanks(line)).substr(0, 1);
    if (answer == "Y" || answer == "N") return answer == "Y";
  }
}

// Once this returns true, callers read names[0] without a check of their own.
bool FileCommands::OneName(const FileArgs& args) {
  if (args.names.empty()) {
    Say("Required parameter missing");
    return false;
  }
  if (args.names.size() > 1) {
    Say("Too many parameters - " + args.names[1]);
    return false;
  }
  return true;
}

// A directory stands for all its files. Emptying a directory is asked
// first; /P asks for each file.
void FileCommands::Del(const std::string& tail) {
  FileArgs args = ParseFileArgs(tail);
  if (!Switches(args, {"P"})) return;
  if (!OneName(args)) return;
  std::string pattern = args.names[0];
  uint8_t attr = 0;
  if (!HasWildcard(pattern) && dos_.Attributes(pattern, attr) == 0 && (attr & kDirectoryBit)) {
    // "C:\DOS" becomes "C:\DOS\*.*", while "C:\" already ends in a backslash and becomes "C:\*.*".
    pattern += (pattern.back() == '\\' || pattern.back() == ':' ? "" : "\\") + std::string("*.*");
  }
  bool each = args.Has("P");
  // Tested after a directory was widened to *.*, so naming the directory brings the same question
  // as naming its *.* would. /P skips it, since each file then gets its own question.
  if (!each && AllWildcards(pattern)) {
    Say("All files in directory will be deleted!");
    if (!AskLine("Are you sure (Y/N)?")) return;
  }
  std::vector<DosEntry> found;
  // Attribute 0 makes DOS's search pass over hidden, system and directory entries. The whole list
  // is gathered before the first delete, so deleting cannot disturb the search.
  if (dos_.Find(pattern, 0, found) != 0) {
    Say("File not found");
    return;
  }
  for (const DosEntry& e : found) {
    // The entry's name is joined to the pattern's own directory, or the delete would look in the
    // current one.
    std::string name = DirPart(pattern) + e.name;
    if (each) {
      std::string full = name;
      dos_.TrueName(name, full);
      dos_.Write(full + ",    Delete (Y/N)?");
      if (!AskYesNo()) continue;
    }
    // A refused file is reported and the loop goes on with the next.
    if (dos_.Delete(name) != 0) Say("Access denied");
  }
}

void FileCommands::Md(const std::string& tail) {
  FileArgs args = ParseFileArgs(tail);
  if (!Switches(args, {})) return;
  if (!OneName(args)) return;
  if (dos_.MakeDirectory(args.names[0]) != 0) Say("Unable to create directory");
}

void FileCommands::Rd(const std::string& tail) {
  FileArgs args = ParseFileArgs(tail);
  if (!Switches(args, {})) return;
  if (!OneName(args)) return;
  uint16_t error = dos_.RemoveDirectory(args.names[0]);
  if (error == kCurrentDirectory) {
    Say("Attempt to remove current directory - " + args.names[0]);
  } else if (error != 0) {
    Say("Invalid path, not directory,");
    Say("or directory not empty");
  }
}

// The new name is a name alone, a template for each file the old one
// finds, in the old one's directory.
void FileCommands::Ren(const std::string& tail) {
  FileArgs args = ParseFileArgs(tail);
  if (!Switches(args, {})) return;
  if (args.names.size() < 2) {
    Say("Required parameter missing");
    return;
  }
  if (args.names.size() > 2) {
    Say("Too many parameters - " + args.names[2]);
    return;
  }
  const std::string& from = args.names[0];
  const std::string& to = args.names[1];
  // A drive or path in the new name is refused, because the rename below puts the old name's
  // directory in front of it.
  if (!DirPart(to).empty()) {
    Say("Invalid parameter");
    return;
  }
  std::vector<DosEntry> found;
  // The list is complete before the first rename, so a file under its new name is not found a
  // second time. A failed search and a failed rename set the same flag: the other files are still
  // tried, and one message at the end covers them all.
  bool failed = dos_.Find(from, 0, found) != 0;
  for (const DosEntry& e : found) {
    std::string dir = DirPart(from);
    if (dos_.Rename(dir + e.name, dir + ApplyTemplate(to, e.name)) != 0) failed = true;
  }
  if (failed) Say("Duplicate file name or file not found");
}

// The file's bytes up to its first Ctrl-Z, as DOS's TYPE shows text.
void FileCommands::Type(const std::string& tail) {
  FileArgs args = ParseFileArgs(tail);
  if (!Switches(args, {})) return;
  if (!OneName(args)) return;
  const std::string& name = args.names[0];
  if (HasWildcard(name)) {
    Say("Invalid filename or file not found");
    return;
  }
  uint16_t handle;
  uint16_t error = dos_.Open(name, 0, handle);
  if (error == kAccessDenied) {
    Say("Access denied");
    return;
  }
  if (error != 0) {
    Say("File not found - " + name);
    return;
  }
  std::string piece;
  // An empty piece is the end of the file. The text goes out through Write rather than Say, so no
  // line ends are added to it.
  while (dos_.Read(handle, kReadPiece, piece) && !piece.empty()) {
    size_t end = piece.find('\x1A');
    // Without a Ctrl-Z `end` is npos and substr gives the whole piece. With one, the bytes before
    // it are shown and the loop stops, still passing through Close.
    dos_.Write(piece.substr(0, end));
    if (end != std::string::npos) break;
  }
  dos_.Close(handle);
}

void FileCommands::Vol(const std::string& tail) {
  FileArgs args = ParseFileArgs(tail);
  if (!Switches(args, {})) return;
  char drive;
  if (args.names.size() > 1) {
    Say("Too many parameters - " + args.names[1]);
    return;
  }
  // DriveWord has to come first, as it fills `drive` for DirectoryOf; an empty directory text is
  // taken to mean there is no such drive.
  if (!DriveWord(args.names.empty() ? "" : args.names[0], dos_.CurrentDrive(), drive) ||
      dos_.DirectoryOf(drive).empty()) {
    Say("Invalid drive specification");
    return;
  }
  dos_.LineEnd();
  VolumeLines(drive);
}

void FileCommands::VolumeLines(char drive) {
  std::string label = dos_.VolumeLabel(drive);
  uint32_t serial;
  Say(std::string(" Volume in drive ") + drive + (label.empty() ? " has no label" : " is " + label));
  if (dos_.Serial(drive, serial)) {
    // High word first: 0x1A2B3C4D shows as 1A2B-3C4D. The line is left out when DOS gives no
    // serial.
    Say(" Volume Serial Number is " + Hex4(uint16_t(serial >> 16)) + "-" + Hex4(uint16_t(serial)));
  }
}

void FileCommands::TrueName(const std::string& tail) {
  FileArgs args = ParseFileArgs(tail);
  if (!Switches(args, {})) return;
  std::string full;
  // With no name, "." asks for the current directory.
  uint16_t error = dos_.TrueName(args.names.empty() ? "." : args.names[0], full);
  if (error == kBadDrive) {
    Say("Invalid drive specification");
  } else if (error == kFileNotFound) {
    Say("File not found");
  } else if (error != 0) {
    Say("Path not found");
  } else {
    Say(full);
  }
}

}  // namespace batch
