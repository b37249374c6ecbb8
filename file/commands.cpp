#include "file/commands.h"

#include "base/text.h"
#include "common/cmdline.h"
#include "common/masterenv.h"
#include "common/message.h"
#include "file/dos_files.h"
#include "file/path_parts.h"

namespace {

// The one-line messages of a wrong word count.
const char kCurrentDirMessage[] = "CURRENTDIR does not need any parameters.";
const char kCurrentDriveMessage[] = "CURRENTDRIVE does not need any parameters.";
const char kFileDirMessage[] = "FILEDIR drive:\\path\\filename.ext or string";
const char kFileDriveMessage[] = "FILEDRIVE drive:\\path\\filename.ext or string";
const char kFileExtMessage[] = "FILEEXT drive:\\path\\filename.ext or string";
const char kFileSizeMessage[] = "FILESIZE filename or string";
const char kGetFileAttribMessage[] = "GETFATTRIB filename.ext";
const char kLastDriveMessage[] = "LASTDRIVE does not need any parameters.";

// The answer with nothing in it.
const char kEmpty[] = "EMPTY";
constexpr uint8_t kAllEntries = 0x3F;

// True when exactly `words` words follow the command word; otherwise the
// message is printed and the command does nothing more.
bool WordsAfterCommand(uint8_t words, const char* message) {
  if (ParamCount() - 1 == words) return true;
  MessageLine(message);
  return false;
}

// One store; a store that fails stays silent.
void Store(const char* prefix, const Text& value) {
  Text assignment;
  TextSetZ(assignment, prefix);
  TextAddText(assignment, value);
  SetMasterVar(assignment);
}

Text UpperOrEmpty(const Text& value) {
  if (value.len != 0) return UpperText(value);
  Text marker;
  TextSetZ(marker, kEmpty);
  return marker;
}

}  // namespace

void CurrentDirCommand() {
  if (WordsAfterCommand(0, kCurrentDirMessage)) Store("CURDIR=", UpperText(CurrentDirectoryText()));
}

void CurrentDriveCommand() {
  if (WordsAfterCommand(0, kCurrentDriveMessage)) Store("CURDRIVE=", UpperText(CurrentDriveText()));
}

void FileDirCommand() {
  if (WordsAfterCommand(1, kFileDirMessage)) Store("FILEDIR=", UpperOrEmpty(PathDirectory(Param(2))));
}

void FileDriveCommand() {
  if (WordsAfterCommand(1, kFileDriveMessage)) Store("FILEDRIVE=", UpperOrEmpty(PathDrive(Param(2))));
}

void FileExtCommand() {
  if (WordsAfterCommand(1, kFileExtMessage)) Store("FILEEXT=", UpperOrEmpty(PathExtension(Param(2))));
}

// The size is the one value stored as it comes, in decimal.
void FileSizeCommand() {
  if (!WordsAfterCommand(1, kFileSizeMessage)) return;
  int32_t size = FileSizeOf(Param(2));
  Text value;
  TextClear(value);
  if (size == -1) {
    TextSetZ(value, kEmpty);
  } else {
    TextAddDecimal(value, size);
  }
  Store("FILESIZE=", value);
}

// The variable's name is "SET FATTR", the word SET and a blank included.
void GetFileAttribCommand() {
  if (!WordsAfterCommand(1, kGetFileAttribMessage)) return;
  Text name = Param(2);
  Text words;
  TextClear(words);
  if (FileMatches(name, kAllEntries)) words = FileAttributeWords(name);
  Store("SET FATTR=", UpperOrEmpty(words));
}

// Named "SET LASTDRV" in the same way.
void LastDriveCommand() {
  if (!WordsAfterCommand(0, kLastDriveMessage)) return;
  Text letter;
  TextClear(letter);
  TextAdd(letter, LastDriveLetter());
  Store("SET LASTDRV=", letter);
}
