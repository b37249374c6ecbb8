// CURRENTDIR and CURRENTDRIVE: where DOS stands now.
#include "common/masterenv.h"
#include "file/dos_files.h"

namespace {

void StoreUpper(const char* prefix, Text& value) {
  UpperChars(value.ch, value.len);
  StoreAnswer(prefix, value);
}

}  // namespace

void CurrentDirCommand() {
  Text directory = CurrentDirectoryText();
  StoreUpper("CURDIR=", directory);
}

void CurrentDriveCommand() {
  Text drive = CurrentDriveText();
  StoreUpper("CURDRIVE=", drive);
}
