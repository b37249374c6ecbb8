// CURRENTDIR and CURRENTDRIVE: where DOS stands now.
#include "file/dos_files.h"
#include "file/empty_answer.h"

void CurrentDirCommand() {
  Text directory = CurrentDirectoryText();
  StoreUpper("CURDIR=", directory);
}

void CurrentDriveCommand() {
  Text drive = CurrentDriveText();
  StoreUpper("CURDRIVE=", drive);
}
