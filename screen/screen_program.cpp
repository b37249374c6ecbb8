#include "screen/screen_program.h"

#include "common/program.h"

// The handlers, each in the file of its family.
void AskCommand();            // prompt_commands.cpp
void BoxCommand();            // box_commands.cpp
void ClockCommand();          // clock_commands.cpp
void CopyBlockCommand();      // box_commands.cpp
void CountCommand();          // clock_commands.cpp
void DateCommand();           // clock_commands.cpp
void DrawLineCommand();       // box_commands.cpp
void EchoCommand();           // text_commands.cpp
void FillCommand();           // box_commands.cpp
void GrowBoxCommand();        // box_commands.cpp
void MenuCommand();           // prompt_commands.cpp
void MessageBoxCommand();     // text_commands.cpp
void MessageCommand();        // text_commands.cpp
void MoveBlockCommand();      // box_commands.cpp
void RestoreScreenCommand();  // block_commands.cpp
void SaveScreenCommand();     // block_commands.cpp
void SboxCommand();           // box_commands.cpp
void SoundLineCommand();      // text_commands.cpp
void WriteCommand();          // text_commands.cpp
void WriteVertCommand();      // text_commands.cpp
void WriteXyCommand();        // text_commands.cpp

namespace {

// The rows in the order of the full listing. Every command word differs,
// so the order of the comparison is the listing's. A row without its
// handler is a command still to be built: its word shows the usage screen.
// clang-format off
const Command kCommands[] = {
    {AskCommand, "ASK character(s)", nullptr, 1, kAnyWords},
    {BoxCommand, "BOX x1 y1 x2 y2 color S/D/L/U", nullptr, 6, 6},
    {ClockCommand, "CLOCK color character(s)", nullptr, 2, kAnyWords},
    {CopyBlockCommand, "COPYBLOCK x1 y1 x2 y2 x y", nullptr, 6, 6},
    {CountCommand, "COUNT x y color count F/B", nullptr, 5, 5},
    {DateCommand, "DATE x y color", nullptr, 3, 3},
    {DrawLineCommand, "DRAWLINE x1/x x2/y1 y/y2 foreground background H/V S/D", nullptr, 7, 7},
    {EchoCommand, "ECHO color word1 [word2...]", nullptr, 2, kAnyWords},
    {FillCommand, "FILL x1 y1 x2 y2 color char1..char9", nullptr, 14, 14},
    {GrowBoxCommand, "GROWBOX x1 y1 x2 y2 foreground background S/D/L/U", nullptr, 7, 7},
    {MenuCommand, "MENU x y totalchoices choice1 [choice2...]", nullptr, 2, kAnyWords},
    {MessageCommand, "MESSAGE x y foreground background word1 [word2...]", nullptr, 5, kAnyWords},
    {MessageBoxCommand, "MESSAGEBOX x y foreground background S/D/L/U word1 [word2...]", nullptr, 6, kAnyWords},
    {MoveBlockCommand, "MOVEBLOCK x1 y1 x2 y2 x y", nullptr, 6, 6},
    {RestoreScreenCommand, "RESTORESCREEN", kNoWords, 0, 0},
    {SaveScreenCommand, "SAVESCREEN", kNoWords, 0, 0},
    {SboxCommand, "SBOX x1 y1 x2 y2 color shadowcolor S/D/L/U", "BOX x1 y1 x2 y2 color shadowcolor S/D/L/U", 7, 7},
    {SoundLineCommand, "SOUNDLINE x y foreground background word1 [word2...]", nullptr, 5, kAnyWords},
    {WriteCommand, "WRITE color C/L/R word1 [word2...]", nullptr, 3, kAnyWords},
    {WriteVertCommand, "WRITEVERT x y foreground background word1 [word2...]", nullptr, 5, kAnyWords},
    {WriteXyCommand, "WRITEXY x y color word1 [word2...]", nullptr, 4, kAnyWords},
};
// clang-format on

// Four words a row, starting in columns 3, 17, 30 and 47: the table's
// order, but for MOVEBLOCK, which ends the second column.
const uint8_t kShortGrid[] = {2,  16, 29, 46, 0,  1,  2,  3,  4,  5,  6,  7,  8,
                              9,  10, 13, 11, 12, 14, 15, 16, 17, 18, 19, 20};

const Program kScreenProgram = {
    TLV_BANNER("TLVSCR", "Tolvane Screen Utility"),
    "  Usage:  TLVSCR command",
    kCommands,
    sizeof kCommands / sizeof kCommands[0],
    kShortGrid,
    6,
};

}  // namespace

void ScreenProgram() { RunProgram(kScreenProgram); }

const Program& ScreenProgramTable() { return kScreenProgram; }
