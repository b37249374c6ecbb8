// The programs a DOS installation brings for batch files, run in-process
// by a shell: each takes its command tail as words (SplitArgs) and gives
// its exit code, the batch file's ERRORLEVEL next.
//
//   CHOICE  [/C[:]keys] [/N] [/S] [/T[:]c,nn] [text]   (choice.h)
//   MORE    [file ...]        pages standard input or the files
//   FIND    [/V] [/C] [/N] [/I] "string" [file ...]
//   SORT    [/R] [/+n] [file]
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include "tools/shell_helpers/choice.h"
#include "tools/shell_helpers/helper_io.h"
#include "tools/shell_helpers/helper_text.h"

namespace helpers {

using HelperMain = int (*)(const std::vector<std::string>& args, HelperIo& io);

// The helper of a program name without drive, path or extension
// ("CHOICE", "find"); nullptr for a name that is none of them.
HelperMain HelperNamed(const std::string& name);

// Lines ending with CR LF; "-- More --" and a key after every screen but
// the last (Rows() - 1 rows each). Exit code 0; 1 for a bad switch or a
// missing file.
int RunMore(const std::vector<std::string>& args, HelperIo& io);

// Exit code 0 when a line was chosen, 1 when none was, 2 for a bad word
// or a file it could not read.
int RunFind(const std::vector<std::string>& args, HelperIo& io);

// Exit code 0; 1 for a bad switch, a second file or a missing one.
int RunSort(const std::vector<std::string>& args, HelperIo& io);
// The weight SORT compares a byte by: small letters as capitals and the
// code page's accented letters as their plain capital (é as E, ñ as N,
// æ as A, ß as S); every other byte as itself.
uint8_t SortWeight(uint8_t c);

}  // namespace helpers
