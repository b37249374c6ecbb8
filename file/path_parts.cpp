#include "file/path_parts.h"

namespace {

constexpr uint8_t kDirectoryMax = 67;
constexpr uint8_t kExtensionMax = 3;  // after the dot

// Characters up to and including the last `\` or `:`, 0 when there is
// none; the last element starts after them.
uint8_t DirectoryLength(const Text& path) {
  uint8_t n = 0;
  for (uint8_t i = 0; i < path.len; ++i) {
    if (path.ch[i] == '\\' || path.ch[i] == ':') n = uint8_t(i + 1);
  }
  return n;
}

// The directory part, cut.
uint8_t DirectoryPart(const Text& path) {
  uint8_t n = DirectoryLength(path);
  return n < kDirectoryMax ? n : kDirectoryMax;
}

// A drive prefix: the first `:` of the directory part is its second
// character.
bool HasDrive(const Text& path, uint8_t directory) {
  for (uint8_t i = 0; i < directory; ++i) {
    if (path.ch[i] == ':') return i == 1;
  }
  return false;
}

}  // namespace

PathPart PathDrive(const Text& path) {
  return PathPart{0, uint8_t(HasDrive(path, DirectoryPart(path)) ? 1 : 0)};
}

PathPart PathDirectory(const Text& path) {
  PathPart part{0, DirectoryPart(path)};
  if (HasDrive(path, part.length)) {
    part.from = 2;
    part.length = uint8_t(part.length - 2);
  }
  if (part.length > 1 && path.ch[part.from + part.length - 1] == '\\') --part.length;
  return part;
}

// From the first dot of the last element on. The cut of the directory part
// does not move where the last element starts.
PathPart PathExtension(const Text& path) {
  for (uint8_t i = DirectoryLength(path); i < path.len; ++i) {
    if (path.ch[i] != '.') continue;
    uint8_t after = uint8_t(path.len - i - 1);
    if (after == 0) return PathPart{i, 1};
    return PathPart{uint8_t(i + 1), after < kExtensionMax ? after : kExtensionMax};
  }
  return PathPart{0, 0};
}
