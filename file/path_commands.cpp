// FILEDIR, FILEDRIVE and FILEEXT: the parts of a path text. Any word is a
// path text, so these never fail.
#include "common/cmdline.h"
#include "file/empty_answer.h"
#include "file/path_parts.h"

namespace {

void StorePart(const char* prefix, PathPart (*part)(const Text&)) {
  Text path = Param(2);
  PathPart p = part(path);
  StoreUpperOrEmpty(prefix, path.ch + p.from, p.length);
}

}  // namespace

void FileDirCommand() { StorePart("FILEDIR=", PathDirectory); }

void FileDriveCommand() { StorePart("FILEDRIVE=", PathDrive); }

void FileExtCommand() { StorePart("FILEEXT=", PathExtension); }
