// DIR: the documented layout (volume, serial, "Directory of", one line an
// entry, the count and the free bytes) and its switches /P /W /B /A /O /S
// /L. The entries are what DOS's find first/next gives, in its order
// unless /O sorts them.
#include <algorithm>
#include <cctype>

#include "tools/batch/file_commands.h"
#include "tools/harness/upper.h"

namespace batch {

using harness::Upper;

namespace {

constexpr uint8_t kReadOnly = 0x01, kHidden = 0x02, kSystem = 0x04, kDirectory = 0x10, kArchive = 0x20;
// What DIR asks find first for: everything but the label; Shown() picks.
constexpr uint8_t kSearchAll = kHidden | kSystem | kDirectory;
constexpr int kWideColumns = 5;
constexpr size_t kWideWidth = 16;

uint8_t AttrLetter(char c) {
  switch (c) {
    case 'D':
      return kDirectory;
    case 'H':
      return kHidden;
    case 'S':
      return kSystem;
    case 'R':
      return kReadOnly;
    case 'A':
      return kArchive;
    default:
      return 0;
  }
}

bool IsDots(const std::string& name) { return name == "." || name == ".."; }

std::string Two(int v) { return std::string(1, char('0' + v / 10 % 10)) + char('0' + v % 10); }

// MM-DD-YY and a 12-hour time with a or p, as the US country settings show.
std::string Stamp(uint16_t date, uint16_t time) {
  int year = 1980 + (date >> 9), month = (date >> 5) & 15, day = date & 31;
  int hour = time >> 11, minute = (time >> 5) & 63;
  int h12 = hour % 12 == 0 ? 12 : hour % 12;
  std::string h = std::to_string(h12);
  return Two(month) + "-" + Two(day) + "-" + Two(year % 100) + "  " + (h.size() < 2 ? " " : "") + h + ":" +
         Two(minute) + (hour < 12 ? "a" : "p");
}

std::string Lower(std::string s) {
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string Pad(std::string s, size_t width) {
  if (s.size() < width) s.resize(width, ' ');
  return s;
}

std::string CountLine(long files, uint64_t bytes) {
  return RightAlign(std::to_string(files), 9) + " file(s)" + RightAlign(Thousands(bytes), 15) + " bytes";
}

}  // namespace

struct FileCommands::Listing {
  bool wide = false, bare = false, lower = false, sub = false;
  bool allAttrs = false;           // /A: hidden and system too
  uint8_t want = 0, refuse = 0;    // /A:letters
  std::string order;               // /O letters, '-' before a reversed one
  std::string name;                // the name part searched for in each directory
  long entries = 0;                // shown so far, directories too
  int column = 0;                  // /W: entries on the line so far
  std::string wideLine;
};

bool FileCommands::DirOptions(const FileArgs& args, Listing& l) {
  for (const std::string& s : args.switches) {
    std::string rest = s.size() > 1 ? s.substr(s[1] == ':' ? 2 : 1) : "";
    switch (s.empty() ? 0 : s[0]) {
      case 'W':
        l.wide = true;
        break;
      case 'B':
        l.bare = true;
        break;
      case 'L':
        l.lower = true;
        break;
      case 'S':
        l.sub = true;
        break;
      case 'P':
        pause_ = true;
        break;
      case 'A':
        l.allAttrs = true;
        for (size_t i = 0; i < rest.size(); ++i) {
          bool minus = rest[i] == '-' && i + 1 < rest.size();
          uint8_t bit = AttrLetter(rest[minus ? ++i : i]);
          if (bit == 0) {
            Say("Invalid switch - /" + s);
            return false;
          }
          (minus ? l.refuse : l.want) |= bit;
        }
        break;
      case 'O':
        l.order = rest.empty() ? "GN" : rest;
        for (char c : l.order) {
          if (std::string("NESDG-").find(c) == std::string::npos) {
            Say("Invalid switch - /" + s);
            return false;
          }
        }
        break;
      default:
        Say("Invalid switch - /" + s);
        return false;
    }
  }
  return true;
}

// Without /A, hidden and system entries stay out; /A:letters keeps the
// entries with each wanted bit and none of the refused ones.
bool FileCommands::Shown(const Listing& l, const DosEntry& e) const {
  if (!l.allAttrs && (e.attr & (kHidden | kSystem))) return false;
  if ((e.attr & l.want) != l.want || (e.attr & l.refuse)) return false;
  return !(l.bare && IsDots(e.name));
}

void FileCommands::SortEntries(const Listing& l, std::vector<DosEntry>& entries) const {
  if (l.order.empty()) return;
  auto compare = [&l](const DosEntry& a, const DosEntry& b) {
    for (size_t i = 0; i < l.order.size(); ++i) {
      bool reverse = l.order[i] == '-' && i + 1 < l.order.size();
      char key = l.order[reverse ? ++i : i];
      const DosEntry& x = reverse ? b : a;
      const DosEntry& y = reverse ? a : b;
      std::string xe = x.name.find('.') == std::string::npos ? "" : x.name.substr(x.name.find('.') + 1);
      std::string ye = y.name.find('.') == std::string::npos ? "" : y.name.substr(y.name.find('.') + 1);
      uint32_t xs = uint32_t(x.date) << 16 | x.time, ys = uint32_t(y.date) << 16 | y.time;
      bool xd = (x.attr & kDirectory) != 0, yd = (y.attr & kDirectory) != 0;
      if (key == 'N' && x.name != y.name) return x.name < y.name;
      if (key == 'E' && xe != ye) return xe < ye;
      if (key == 'S' && x.size != y.size) return x.size < y.size;
      if (key == 'D' && xs != ys) return xs < ys;
      if (key == 'G' && xd != yd) return xd;
    }
    return false;
  };
  std::stable_sort(entries.begin(), entries.end(), compare);
}

// `dir` is the full directory ("C:\" or "C:\DOS"). Returns with nothing
// printed when nothing in it is shown (for /S).
void FileCommands::ListOne(Listing& l, const std::string& dir, long& files, uint64_t& bytes) {
  std::string base = dir.back() == '\\' ? dir : dir + "\\";
  std::vector<DosEntry> found, shown;
  dos_.Find(base + l.name, kSearchAll, found);
  for (const DosEntry& e : found) {
    if (Shown(l, e)) shown.push_back(e);
  }
  if (shown.empty()) return;
  SortEntries(l, shown);
  l.entries += long(shown.size());
  continuing_ = dir;
  if (l.sub && !l.bare) {
    dos_.LineEnd();
    Say(" Directory of " + dir);
    dos_.LineEnd();
  }
  long here = 0;
  uint64_t hereBytes = 0;
  for (const DosEntry& e : shown) {
    bool isDir = (e.attr & kDirectory) != 0;
    if (!isDir) {
      ++here;
      hereBytes += e.size;
    }
    std::string name = l.lower ? Lower(e.name) : e.name;
    if (l.bare) {
      Say(l.sub ? (l.lower ? Lower(base) : base) + name : name);
    } else if (l.wide) {
      std::string cell = isDir ? "[" + name + "]" : name;
      if (++l.column == kWideColumns) {
        Say(l.wideLine + cell);
        l.wideLine.clear();
        l.column = 0;
      } else {
        l.wideLine += Pad(cell, kWideWidth);
      }
    } else {
      size_t dot = IsDots(e.name) ? std::string::npos : name.find('.');
      std::string field = Pad(name.substr(0, dot), 8) + " " + Pad(dot == std::string::npos ? "" : name.substr(dot + 1), 3);
      Say(field + (isDir ? " <DIR>    " : RightAlign(Thousands(e.size), 10)) + " " + Stamp(e.date, e.time));
    }
  }
  if (l.wide && l.column > 0) {
    std::string line = l.wideLine;
    while (!line.empty() && line.back() == ' ') line.pop_back();
    Say(line);
    l.wideLine.clear();
    l.column = 0;
  }
  if (!l.bare) Say(CountLine(here, hereBytes));
  files += here;
  bytes += hereBytes;
}

void FileCommands::ListTree(Listing& l, const std::string& dir, long& files, uint64_t& bytes) {
  ListOne(l, dir, files, bytes);
  if (!l.sub) return;
  std::string base = dir.back() == '\\' ? dir : dir + "\\";
  std::vector<DosEntry> subs;
  dos_.Find(base + "*.*", kSearchAll, subs);
  for (const DosEntry& e : subs) {
    if ((e.attr & kDirectory) && !IsDots(e.name)) ListTree(l, base + e.name, files, bytes);
  }
}

void FileCommands::Dir(const std::string& tail) {
  FileArgs args = ParseFileArgs(tail);
  Listing l;
  if (!DirOptions(args, l)) return;
  if (args.names.size() > 1) {
    Say("Too many parameters - " + args.names[1]);
    return;
  }
  // A directory stands for all it holds, a name without a dot for any
  // extension.
  std::string spec = args.names.empty() ? "*.*" : args.names[0];
  uint8_t attr = 0;
  if (spec.back() == '\\' || spec.back() == ':') {
    spec += "*.*";
  } else if (!HasWildcard(spec) && dos_.Attributes(spec, attr) == 0 && (attr & kDirectory)) {
    spec += "\\*.*";
  } else if (NamePart(spec).find('.') == std::string::npos) {
    spec += ".*";
  }
  std::string full;
  if (uint16_t error = dos_.TrueName(spec, full)) {
    Say(error == kBadDrive ? "Invalid drive specification" : "Invalid directory");
    return;
  }
  std::string dir = DirPart(full);
  if (dir.size() > 3) dir.pop_back();
  l.name = NamePart(spec);
  char drive = full[0];
  if (!l.bare) {
    dos_.LineEnd();
    VolumeLines(drive);
    if (!l.sub) Say(" Directory of " + dir);
    if (!l.sub) dos_.LineEnd();
  }
  long files = 0;
  uint64_t bytes = 0, free = 0;
  ListTree(l, dir, files, bytes);
  if (l.entries == 0) {
    Say("File not found");
    return;
  }
  if (l.bare) return;
  if (l.sub) {
    dos_.LineEnd();
    Say("Total files listed:");
    Say(CountLine(files, bytes));
  }
  if (dos_.FreeBytes(drive, free)) Say(RightAlign(Thousands(free), 32) + " bytes free");
}

}  // namespace batch
