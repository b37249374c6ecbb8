#include "file/file_program.h"

#include "common/program.h"
#include "file/commands.h"
#include "file/usage_text.h"

namespace {

// The command word is compared with these rows in this order; a word not
// in the table shows the usage screen.
// clang-format off
const Command kCommands[] = {
    {"CURRENTDIR", CurrentDirCommand},
    {"CURRENTDRIVE", CurrentDriveCommand},
    {"FILEDIR", FileDirCommand},
    {"FILEDRIVE", FileDriveCommand},
    {"FILEEXT", FileExtCommand},
    {"FILESIZE", FileSizeCommand},
    {"GETFATTRIB", GetFileAttribCommand},
    {"LASTDRIVE", LastDriveCommand},
};
// clang-format on

}  // namespace

void FileProgram() {
  // No usage words here: "/?", "/ALL" and the rest are words outside the
  // table like any other.
  const Program program = {kCommands, sizeof kCommands / sizeof kCommands[0], false, kFileUsage};
  RunProgram(program);
}
