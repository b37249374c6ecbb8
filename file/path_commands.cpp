// FILEDIR, FILEDRIVE and FILEEXT: the parts of a path text. Any word is a
// path text, so these never fail.
#include "common/cmdline.h"
#include "common/masterenv.h"
#include "file/empty_answer.h"
#include "file/path_parts.h"

void FileDirCommand() { StoreAnswer("FILEDIR=", UpperOrEmpty(PathDirectory(Param(2)))); }

void FileDriveCommand() { StoreAnswer("FILEDRIVE=", UpperOrEmpty(PathDrive(Param(2)))); }

void FileExtCommand() { StoreAnswer("FILEEXT=", UpperOrEmpty(PathExtension(Param(2)))); }
