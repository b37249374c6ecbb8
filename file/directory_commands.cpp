// CURRENTDIR and CURRENTDRIVE: where DOS stands now.
#include "common/masterenv.h"
#include "file/dos_files.h"

void CurrentDirCommand() { StoreAnswer("CURDIR=", UpperText(CurrentDirectoryText())); }

void CurrentDriveCommand() { StoreAnswer("CURDRIVE=", UpperText(CurrentDriveText())); }
