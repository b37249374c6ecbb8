#include "file/file_program.h"

#include "common/program.h"

// The handlers, each in the file of its family.
void CurrentDirCommand();     // directory_commands.cpp
void CurrentDriveCommand();   // directory_commands.cpp
void FileDirCommand();        // path_commands.cpp
void FileDriveCommand();      // path_commands.cpp
void FileExtCommand();        // path_commands.cpp
void FileSizeCommand();       // file_commands.cpp
void GetFileAttribCommand();  // file_commands.cpp
void LastDriveCommand();      // drive_commands.cpp

namespace {

// The command word is compared with these rows in this order; a word not
// in the table shows the usage screen, which lists the rows.
// clang-format off
const Command kCommands[] = {
    {CurrentDirCommand, "CURRENTDIR", kNoWords, 0, 0},
    {CurrentDriveCommand, "CURRENTDRIVE", kNoWords, 0, 0},
    {FileDirCommand, "FILEDIR drive:\\path\\filename.ext or string", nullptr, 1, 1},
    {FileDriveCommand, "FILEDRIVE drive:\\path\\filename.ext or string", nullptr, 1, 1},
    {FileExtCommand, "FILEEXT drive:\\path\\filename.ext or string", nullptr, 1, 1},
    {FileSizeCommand, "FILESIZE filename.ext", "FILESIZE filename or string", 1, 1},
    {GetFileAttribCommand, "GETFATTRIB filename.ext", nullptr, 1, 1},
    {LastDriveCommand, "LASTDRIVE", kNoWords, 0, 0},
};
// clang-format on

// One usage form: no usage words ("/?", "/ALL" are words outside the
// table like any other), no paging prompt.
const Program kFileProgram = {
    TLV_BANNER("TLVFILE", "Tolvane File Utility"),
    "  Usage:  TLVFILE command",
    kCommands,
    sizeof kCommands / sizeof kCommands[0],
    nullptr,
    0,
};

}  // namespace

void FileProgram() { RunProgram(kFileProgram); }

const Program& FileProgramTable() { return kFileProgram; }
