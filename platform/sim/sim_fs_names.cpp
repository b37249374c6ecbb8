#include "platform/sim/sim_fs_names.h"

#include <algorithm>
#include <cstddef>

namespace sim {
namespace fsname {

namespace {

// One field of the directory form. DOS cuts a name that is too long; with
// wildcards, `*` fills the rest of the field with `?` and what follows it
// in the field counts for nothing.
bool FcbField(const std::string& part, size_t width, bool wildcards, Fcb& out) {
  static const std::string kRefused = "\"+,/:;<=>[\\]|";
  std::string field(width, ' ');
  bool star = false;
  for (size_t i = 0; i < part.size(); ++i) {
    char c = Upper(part[i]);
    if (uint8_t(c) <= 0x20 || kRefused.find(c) != std::string::npos) return false;
    if ((c == '*' || c == '?') && !wildcards) return false;
    if (star || i >= width) continue;
    if (c == '*') {
      std::fill(field.begin() + std::ptrdiff_t(i), field.end(), '?');
      star = true;
    } else {
      field[i] = c;
    }
  }
  out += field;
  return true;
}

}  // namespace

char Upper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 32) : c; }
bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool ToFcb(const std::string& name, bool wildcards, Fcb& fcb) {
  fcb.clear();
  if (name == "." || name == "..") {
    fcb = name + std::string(11 - name.size(), ' ');
    return true;
  }
  size_t dot = name.find('.');
  std::string base = name.substr(0, dot);
  std::string ext = dot == std::string::npos ? "" : name.substr(dot + 1);
  if (base.empty() || ext.find('.') != std::string::npos) return false;
  return FcbField(base, 8, wildcards, fcb) && FcbField(ext, 3, wildcards, fcb);
}

std::string FcbName(const Fcb& fcb) {
  std::string base = fcb.substr(0, 8), ext = fcb.substr(8, 3);
  while (!base.empty() && base.back() == ' ') base.pop_back();
  while (!ext.empty() && ext.back() == ' ') ext.pop_back();
  return ext.empty() ? base : base + "." + ext;
}

bool NormalName(const std::string& name, std::string& out) {
  Fcb fcb;
  if (name == "." || name == ".." || !ToFcb(name, false, fcb)) return false;
  out = FcbName(fcb);
  return true;
}

bool FcbMatches(const Fcb& pattern, const Fcb& name) {
  for (size_t i = 0; i < 11; ++i) {
    if (pattern[i] != '?' && pattern[i] != name[i]) return false;
  }
  return true;
}

// DOS's search-attribute rule: the volume label alone when asked for alone;
// otherwise hidden, system, directory and label entries only when their bits
// are asked for. Read-only and archive never keep an entry out.
bool AttrMatches(uint8_t entry, uint8_t search) {
  if (search == kVolume) return (entry & kVolume) != 0;
  if (entry & kVolume) return (search & kVolume) != 0;
  return (entry & (kHidden | kSystem | kDirectory) & ~search) == 0;
}

std::vector<std::string> SplitElements(const std::string& path) {
  std::vector<std::string> out;
  if (path.empty()) return out;
  std::string element;
  for (char c : path) {
    if (IsSeparator(c)) {
      out.push_back(element);
      element.clear();
    } else {
      element += c;
    }
  }
  out.push_back(element);
  return out;
}

std::string Join(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& n : names) out += (out.empty() ? "" : "\\") + n;
  return out;
}

}  // namespace fsname
}  // namespace sim
