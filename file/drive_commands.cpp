// LASTDRIVE: the end of the unbroken run of drives from C:.
#include "common/masterenv.h"
#include "file/dos_files.h"

// Named "SET LASTDRV", the word SET and a blank included.
void LastDriveCommand() {
  Text letter;
  letter.len = 1;
  letter.ch[0] = LastDriveLetter();
  StoreAnswer("SET LASTDRV=", letter);
}
