// FILESIZE and GETFATTRIB: what DOS knows of one file.
#include "common/cmdline.h"
#include "common/masterenv.h"
#include "file/dos_files.h"
#include "file/empty_answer.h"
#include "platform/pc.h"

// The size is the one value stored as it comes, in decimal.
void FileSizeCommand() {
  int32_t size = FileSizeOf(Param(2));
  Text value;
  TextClear(value);
  if (size == -1) {
    TextSetZ(value, kEmptyAnswer);
  } else {
    TextAddDecimal(value, size);
  }
  StoreAnswer("FILESIZE=", value);
}

// The variable's name is "SET FATTR", the word SET and a blank included.
// The words are capitals already.
void GetFileAttribCommand() {
  Text words = FileAttributeWords(Param(2));
  if (words.len == 0) TextSetZ(words, kEmptyAnswer);
  StoreAnswer("SET FATTR=", words);
}
