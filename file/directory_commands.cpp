// CURRENTDIR and CURRENTDRIVE: where DOS stands now.
#include "common/masterenv.h"
#include "file/dos_files.h"

namespace {

void StoreUpper(const char* prefix, Text value) {
  UpperChars(value.ch, value.len);
  StoreAnswer(prefix, value);
}

}  // namespace

void CurrentDirCommand() { StoreUpper("CURDIR=", CurrentDirectoryText()); }

void CurrentDriveCommand() { StoreUpper("CURDRIVE=", CurrentDriveText()); }
