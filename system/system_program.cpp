#include "system/system_program.h"

#include "common/program.h"
#include "system/system_words.h"

const char kOnOffWords[] = "ON\0OFF\0";

// The handlers, each in the file of its family.
void BeepCommand();         // sound_commands.cpp
void BreakCommand();        // sound_commands.cpp
void CapsLockCommand();     // keyboard_commands.cpp
void ClearBufferCommand();  // keyboard_commands.cpp
void CursorCommand();       // cursor_commands.cpp
void CursorSizeCommand();   // cursor_commands.cpp
void DelayCommand();        // sound_commands.cpp
void GotoCommand();         // cursor_commands.cpp
void InkeyCommand();        // keyboard_commands.cpp
void KeyradCommand();       // keyboard_commands.cpp
void LineInCommand();       // keyboard_commands.cpp
void LowerCommand();        // case_commands.cpp
void NumLockCommand();      // keyboard_commands.cpp
void CurPosCommand();       // cursor_commands.cpp
void PrnReadyCommand();     // printer_commands.cpp
void PrnResetCommand();     // printer_commands.cpp
void PrnScreenCommand();    // printer_commands.cpp
void PrnStatusCommand();    // printer_commands.cpp
void ProperCommand();       // case_commands.cpp
void ScrollLockCommand();   // keyboard_commands.cpp
void SoundCommand();        // sound_commands.cpp
void SplitDateCommand();    // case_commands.cpp
void TextModeCommand();     // cursor_commands.cpp
void UpperCommand();        // case_commands.cpp

namespace {

// The command word is compared with these rows in this order, which is
// also the full listing's; a word not in the table shows the usage screen.
// clang-format off
const Command kCommands[] = {
    {BeepCommand, "BEEP", kNoWords, 0, 0},
    {BreakCommand, "BREAK on/off", nullptr, 1, 1},
    {CapsLockCommand, "CAPSLOCK on/off", nullptr, 1, 1},
    {ClearBufferCommand, "CLEARBUFFER", kNoWords, 0, 0},
    {CursorCommand, "CURSOR on/off", nullptr, 1, 1},
    {CursorSizeCommand, "CURSORSIZE half/full/normal", nullptr, 1, 1},
    {DelayCommand, "DELAY seconds", nullptr, 1, kAnyWords},
    {GotoCommand, "GOTO x y", nullptr, 2, 2},
    {InkeyCommand, "INKEY", kNoWords, 0, 0},
    {KeyradCommand, "KEYRAD x y color L/R", nullptr, 4, 4},
    {LineInCommand, "LINEIN color question", nullptr, 2, kAnyWords},
    {LowerCommand, "LOWER word1 [word2...]", nullptr, 1, kAnyWords},
    {NumLockCommand, "NUMLOCK on/off", nullptr, 1, 1},
    {CurPosCommand, "CURPOS x y", nullptr, 2, 2},
    {PrnReadyCommand, "PRNREADY", kNoWordsBare, 0, 0},
    {PrnResetCommand, "PRNRESET", kNoWordsBare, 0, 0},
    {PrnScreenCommand, "PRNSCREEN", kNoWordsBare, 0, 0},
    {PrnStatusCommand, "PRNSTATUS", kNoWordsBare, 0, 0},
    {ProperCommand, "PROPER word1 [word2...]", nullptr, 1, kAnyWords},
    {ScrollLockCommand, "SCROLL_LOCK on/off", nullptr, 1, 1},
    {SoundCommand, "SOUND frequency duration (in milliseconds, 1 sec = 1000 msec).", nullptr, 2, 2},
    {SplitDateCommand, "SPLITDATE M/D/N/Y", "SPLITDATE needs M, D, N or Y as a parameter.", 1, 1},
    {TextModeCommand, "TEXTMODE 25/40/43", nullptr, 1, 1},
    {UpperCommand, "UPPER word1 [word2...]", nullptr, 1, kAnyWords},
};
// clang-format on

// Four words a row, starting in columns 3, 17, 28 and 43: the table's order.
const uint8_t kShortGrid[] = {2,  16, 27, 42, 0,  1,  2,  3,  4,  5,  6,  7,  8,  9,
                              10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23};

// The banner names the suite's prefix alone; the heading the program.
const Program kSystemProgram = {
    TLV_BANNER("TLV", "Tolvane System Utility"),
    "  Usage:  TLVSYS command",
    kCommands,
    sizeof kCommands / sizeof kCommands[0],
    kShortGrid,
    6,
};

}  // namespace

void SystemProgram() { RunProgram(kSystemProgram); }

const Program& SystemProgramTable() { return kSystemProgram; }
