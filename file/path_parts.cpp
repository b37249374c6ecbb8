#include "file/path_parts.h"

namespace {

constexpr uint8_t kDirectoryMax = 67;
constexpr uint8_t kExtensionMax = 4;  // the dot and three more

// Characters up to and including the last `\` or `:`, 0 when there is
// none; the last element starts after them.
uint8_t DirectoryLength(const Text& path) {
  uint8_t n = 0;
  for (uint8_t i = 0; i < path.len; ++i) {
    if (path.ch[i] == '\\' || path.ch[i] == ':') n = uint8_t(i + 1);
  }
  return n;
}

Text DirectoryPart(const Text& path) {
  uint8_t n = DirectoryLength(path);
  return TextPart(path, 1, n < kDirectoryMax ? n : kDirectoryMax);
}

// From the first dot of the last element on, cut to four characters. The
// cut of the directory part does not move where the last element starts.
Text ExtensionPart(const Text& path) {
  for (uint8_t i = DirectoryLength(path); i < path.len; ++i) {
    if (path.ch[i] == '.') return TextPart(path, uint8_t(i + 1), kExtensionMax);
  }
  return TextPart(path, 1, 0);
}

// A drive prefix: the first `:` is the second character.
bool HasDrive(const Text& directory) {
  for (uint8_t i = 0; i < directory.len; ++i) {
    if (directory.ch[i] == ':') return i == 1;
  }
  return false;
}

}  // namespace

Text PathDrive(const Text& path) {
  Text directory = DirectoryPart(path);
  Text drive;
  TextClear(drive);
  if (HasDrive(directory)) TextAdd(drive, UpperChar(directory.ch[0]));
  return drive;
}

Text PathDirectory(const Text& path) {
  Text directory = DirectoryPart(path);
  if (HasDrive(directory)) directory = TextPart(directory, 3, kTextMax);
  if (directory.len > 1 && directory.ch[directory.len - 1] == '\\') --directory.len;
  return directory;
}

Text PathExtension(const Text& path) {
  Text extension = ExtensionPart(path);
  if (extension.len <= 1) return extension;
  return TextPart(extension, 2, kExtensionMax - 1);
}
