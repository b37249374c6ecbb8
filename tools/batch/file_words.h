// The words of the file commands as DOS's shell reads them: names and
// switches, the parts of a path, a rename template, and the numbers DIR
// shows. Only text: what the names stand for is DOS's to say.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

namespace batch {

// A command's names and switches: a switch starts at `/` and runs to the
// next `/` or separator, so "A.TXT/B" is a name and a switch. Switches are
// upper-cased, without their `/` ("A:D", "-Y").
struct FileArgs {
  std::vector<std::string> names;
  std::vector<std::string> switches;
  bool Has(const std::string& sw) const;
  // The first switch starting with `letter`, or null.
  const std::string* Find(char letter) const;
};
FileArgs ParseFileArgs(const std::string& tail);

bool HasWildcard(const std::string& name);
// What comes before the name: the drive and directories with their last
// `\`, `/` or `:`; empty for a bare name.
std::string DirPart(const std::string& path);
std::string NamePart(const std::string& path);
// True when the name part is all wildcards (*.*, ????????.???, *): DEL then
// asks before it empties the directory.
bool AllWildcards(const std::string& path);
// The name a template makes of `name` as DOS's REN and COPY do, field by
// field (8 of name, 3 of extension): `?` keeps the character there, `*`
// keeps the rest of the field, any other character replaces it.
std::string ApplyTemplate(const std::string& pattern, const std::string& name);
// 1,234,567
std::string Thousands(uint64_t n);
// `text` right-aligned in `width` columns (never cut).
std::string RightAlign(const std::string& text, size_t width);
// CON, the console: DOS finds it in any directory, with any extension.
bool IsConsole(const std::string& name);

}  // namespace batch
