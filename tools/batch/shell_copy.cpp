// COPY: one file to another or into a directory, wildcards, `a+b c`,
// COPY CON, with DOS's messages and its count line.
#include "tools/batch/file_commands.h"
#include "tools/batch/line_reader.h"
#include "tools/harness/upper.h"

namespace batch {

using harness::Upper;

namespace {

constexpr char kCtrlZ = '\x1A';

// DOS reads `A + B` as `A+B`: the blanks beside a plus join its sources.
std::string JoinPluses(const std::string& tail) {
  std::string out;
  for (size_t i = 0; i < tail.size(); ++i) {
    if (IsSeparator(tail[i])) {
      size_t next = i;
      while (next < tail.size() && IsSeparator(tail[next])) ++next;
      bool nearPlus = (next < tail.size() && tail[next] == '+') || (!out.empty() && out.back() == '+');
      if (nearPlus) {
        i = next - 1;
        continue;
      }
    }
    out += tail[i];
  }
  return out;
}

std::vector<std::string> SplitPluses(const std::string& word) {
  std::vector<std::string> out;
  size_t from = 0;
  while (from <= word.size()) {
    size_t plus = word.find('+', from);
    std::string part = word.substr(from, plus == std::string::npos ? std::string::npos : plus - from);
    if (!part.empty()) out.push_back(part);
    if (plus == std::string::npos) break;
    from = plus + 1;
  }
  return out;
}

std::string Count(int n) { return RightAlign(std::to_string(n), 9) + " file(s) copied"; }

}  // namespace

// A name with wildcards, or a directory (which stands for all its files),
// becomes the files DOS finds; false when it finds none.
bool FileCommands::Expand(const std::string& typed, std::vector<Source>& out) {
  std::string pattern = typed;
  uint8_t attr = 0;
  bool wild = HasWildcard(typed);
  if (!wild && dos_.Attributes(typed, attr) == 0 && (attr & 0x10)) {
    pattern = typed + (typed.back() == '\\' || typed.back() == ':' ? "" : "\\") + "*.*";
    wild = true;
  }
  std::vector<DosEntry> found;
  if (dos_.Find(pattern, 0, found) != 0) return false;
  for (const DosEntry& e : found) out.push_back(Source{wild ? DirPart(pattern) + e.name : typed, wild});
  return true;
}

std::string FileCommands::Target(const std::string& dest, const std::string& source, bool destIsDirectory) {
  if (dest.empty()) return NamePart(source);
  if (destIsDirectory) return dest + (dest.back() == '\\' || dest.back() == ':' ? "" : "\\") + NamePart(source);
  if (HasWildcard(dest)) return DirPart(dest) + ApplyTemplate(NamePart(dest), NamePart(source));
  return dest;
}

bool FileCommands::SameFile(const std::string& a, const std::string& b) {
  std::string fa, fb;
  return dos_.TrueName(a, fa) == 0 && dos_.TrueName(b, fb) == 0 && fa == fb;
}

// Asked only when COPY prompts (/-Y, or typed at the prompt without /Y);
// All answers for the rest of the command.
bool FileCommands::MayOverwrite(const std::string& to, bool& all) {
  uint8_t attr;
  if (!prompt_ || all || dos_.Attributes(to, attr) != 0) return true;
  dos_.Write("Overwrite " + Upper(to) + " (Yes/No/All)?");
  for (;;) {
    char c = Upper(std::string(1, char(dos_.ReadKey() & 0xFF)))[0];
    if (c == 'Y' || c == 'N' || c == 'A') {
      dos_.Write(std::string(1, c));
      dos_.LineEnd();
      all = c == 'A';
      return c != 'N';
    }
  }
}

bool FileCommands::ReadAll(const std::string& name, bool ascii, std::string& bytes, uint16_t* stamp) {
  uint16_t handle;
  bytes.clear();
  if (dos_.Open(name, 0, handle) != 0) return false;
  if (stamp != nullptr) dos_.GetStamp(handle, stamp[0], stamp[1]);
  std::string piece;
  while (dos_.Read(handle, kReadPiece, piece) && !piece.empty()) bytes += piece;
  dos_.Close(handle);
  if (ascii) bytes = bytes.substr(0, bytes.find(kCtrlZ));
  return true;
}

// A full disk leaves no part of the file behind, as DOS's COPY deletes it.
bool FileCommands::WriteAll(const std::string& name, const std::string& bytes, const uint16_t* stamp) {
  if (IsConsole(name)) {
    dos_.Write(bytes);
    return true;
  }
  uint16_t handle;
  if (dos_.Create(name, handle) != 0) {
    Say("File creation error");
    return false;
  }
  uint16_t error = dos_.WriteHandle(handle, bytes);
  if (error == 0 && stamp != nullptr) dos_.SetStamp(handle, stamp[0], stamp[1]);
  dos_.Close(handle);
  if (error != 0) {
    dos_.Delete(name);
    Say(error == kDiskFull ? "Insufficient disk space" : "File creation error");
    return false;
  }
  return true;
}

bool FileCommands::CopyOne(const std::string& from, const std::string& to, bool ascii, bool& all) {
  if (SameFile(from, to)) {
    Say("File cannot be copied onto itself");
    return false;
  }
  if (!MayOverwrite(to, all)) return false;
  uint16_t stamp[2];
  std::string bytes;
  if (!ReadAll(from, ascii, bytes, stamp)) {
    Say("File not found - " + from);
    return false;
  }
  if (ascii) bytes += kCtrlZ;
  return WriteAll(to, bytes, stamp);
}

// The sources one after the other into `dest` (the first source itself when
// none is given, which is then appended to). A later source that is the
// destination was overwritten before its turn.
bool FileCommands::Concatenate(const std::vector<Source>& sources, const std::string& dest, bool ascii) {
  std::string to = dest.empty() ? sources[0].name : dest;
  std::string bytes, piece;
  bool any = false, all = false;
  if (!SameFile(sources[0].name, to) && !MayOverwrite(to, all)) return false;
  for (size_t i = 0; i < sources.size(); ++i) {
    const std::string& from = sources[i].name;
    if (i > 0 && SameFile(from, to)) {
      Say("Content of destination lost before copy");
      continue;
    }
    Say(Upper(from));
    if (!ReadAll(from, ascii, piece)) continue;
    bytes += piece;
    any = true;
  }
  if (!any) return false;
  if (ascii) bytes += kCtrlZ;
  return WriteAll(to, bytes, nullptr);
}

// The console's lines up to Ctrl-Z, echoed as typed: Enter ends a line
// (CR LF in the file), Backspace takes back a character of the line.
bool FileCommands::CopyCon(const std::string& dest) {
  std::string text, line;
  for (;;) {
    char c = char(dos_.ReadKey() & 0xFF);
    if (c == kCtrlZ) {
      dos_.Write("^Z");
      dos_.LineEnd();
      break;
    }
    if (c == '\r') {
      dos_.LineEnd();
      text += line + "\r\n";
      line.clear();
    } else if (c == '\b') {
      if (!line.empty()) {
        line.pop_back();
        dos_.Write("\b \b");
      }
    } else if (c != 0) {
      line += c;
      dos_.Write(std::string(1, c));
    }
  }
  return WriteAll(dest, text + line, nullptr);
}

void FileCommands::Copy(const std::string& tail) {
  FileArgs args = ParseFileArgs(JoinPluses(tail));
  if (!Switches(args, {"A", "B", "V", "Y", "-Y"})) return;
  if (args.names.empty()) {
    Say("Required parameter missing");
    return;
  }
  if (args.names.size() > 2) {
    Say("Too many parameters - " + args.names[2]);
    return;
  }
  prompt_ = args.Has("-Y") || (!batch_ && !args.Has("Y"));
  std::vector<std::string> typed = SplitPluses(args.names[0]);
  std::string dest = args.names.size() > 1 ? args.names[1] : "";
  if (typed.empty()) {
    Say("Required parameter missing");
    return;
  }
  int copied = 0;
  if (typed.size() == 1 && IsConsole(typed[0])) {
    if (dest.empty() || IsConsole(dest)) {
      Say("File cannot be copied onto itself");
    } else if (CopyCon(dest)) {
      copied = 1;
    }
    Say(Count(copied));
    return;
  }
  std::vector<Source> sources;
  for (const std::string& t : typed) {
    if (!Expand(t, sources) && typed.size() == 1) {
      Say("File not found - " + t);
      Say(Count(0));
      return;
    }
  }
  if (sources.empty()) {
    Say("File not found - " + typed[0]);
    Say(Count(0));
    return;
  }
  uint8_t attr = 0;
  bool destIsDirectory = !dest.empty() && (dest.back() == '\\' || dest.back() == ':' ||
                                           (dos_.Attributes(dest, attr) == 0 && (attr & 0x10)));
  bool many = sources.size() > 1 || sources[0].listed;
  bool concatenate = typed.size() > 1 || (many && !dest.empty() && !destIsDirectory && !HasWildcard(dest));
  if (concatenate) {
    // Joined files are text unless /B says otherwise.
    if (Concatenate(sources, dest, !args.Has("B"))) copied = 1;
  } else {
    bool all = false;
    for (const Source& s : sources) {
      if (s.listed) Say(Upper(s.name));
      if (CopyOne(s.name, Target(dest, s.name, destIsDirectory), args.Has("A"), all)) ++copied;
    }
  }
  Say(Count(copied));
}

}  // namespace batch
