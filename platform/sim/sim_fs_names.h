// DOS names in the simulated file system: the 11-character directory form
// (8 of name, 3 of extension, blank-padded), wildcard patterns in that form,
// the search-attribute rule and path elements.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include "platform/pc.h"

namespace sim {
namespace fsname {

using attr::kArchive;
using attr::kDirectory;
using attr::kHidden;
using attr::kReadOnly;
using attr::kSystem;
using attr::kVolume;

using Fcb = std::string;

char Upper(char c);
// `\` and `/`: DOS takes both between path elements.
bool IsSeparator(char c);
// The directory form of a name; false for a name DOS refuses. `.` and `..`
// have theirs; with wildcards `*` and `?` are allowed.
bool ToFcb(const std::string& name, bool wildcards, Fcb& fcb);
// "NAME.EXT" from the directory form, as the DTA gives it.
std::string FcbName(const Fcb& fcb);
// The name as a directory keeps it (upper case, cut to 8.3); false for a
// name DOS refuses and for `.` and `..`.
bool NormalName(const std::string& name, std::string& out);
bool FcbMatches(const Fcb& pattern, const Fcb& name);
bool AttrMatches(uint8_t entry, uint8_t search);
// The elements between separators, empty ones kept; none for "".
std::vector<std::string> SplitElements(const std::string& path);
// Names joined by backslashes, as 47h gives a directory.
std::string Join(const std::vector<std::string>& names);

}  // namespace fsname
}  // namespace sim
