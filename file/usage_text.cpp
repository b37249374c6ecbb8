// The usage screen of TLVFILE: one form, the whole list, no paging prompt.
#include "file/usage_text.h"

namespace {

const char* const kListing[] = {
    "  CURRENTDIR",
    "  CURRENTDRIVE",
    "  FILEDIR drive:\\path\\filename.ext or string",
    "  FILEDRIVE drive:\\path\\filename.ext or string",
    "  FILEEXT drive:\\path\\filename.ext or string",
    "  FILESIZE filename.ext",
    "  GETFATTRIB filename.ext",
    "  LASTDRIVE",
};

}  // namespace

// clang-format off
const UsageScreen kFileUsage = {
    "TLVFILE",
    "Tolvane File Utility",
    "3.0",
    "  Usage:  TLVFILE command",
    kListing,
    sizeof kListing / sizeof kListing[0],
    nullptr,  // one form: the whole list, no paging prompt
    0,
};
// clang-format on
