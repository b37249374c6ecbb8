#include "screen/screen_program.h"

#include "common/message.h"
#include "common/program.h"
#include "toolkit/console.h"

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

// Phrases that many listing lines share, kept once, one after another
// with a zero after each: the byte 80h + n in a listing stands for phrase
// n. The command word and the blank after it are always written out, so
// the word reads as it stands.
#define PH_CORNERS "\x80"
#define PH_COLOURS "\x81"
#define PH_WORDS "\x82"
#define PH_STYLES "\x83"
#define PH_COLOR "\x84"
#define PH_XY "\x85"
#define PH_CHARACTERS "\x86"
const char kPhrases[] = "x1 y1 x2 y2 \0foreground background \0word1 [word2...]\0S/D/L/U\0color \0x y \0character(s)";
constexpr uint8_t kPhraseCount = 7;

// The rows in the order of the full listing. Every command word differs,
// so the order of the comparison is the listing's. A row without its
// handler is a command still to be built: its word shows the usage screen.
// clang-format off
const Command kCommands[] = {
    {AskCommand, "ASK " PH_CHARACTERS, nullptr, 1, kAnyWords},
    {BoxCommand, "BOX " PH_CORNERS PH_COLOR PH_STYLES, nullptr, 6, 6},
    {ClockCommand, "CLOCK " PH_COLOR PH_CHARACTERS, nullptr, 2, kAnyWords},
    {CopyBlockCommand, "COPYBLOCK " PH_CORNERS "x y", nullptr, 6, 6},
    {CountCommand, "COUNT " PH_XY PH_COLOR "count F/B", nullptr, 5, 5},
    {DateCommand, "DATE " PH_XY "color", nullptr, 3, 3},
    {DrawLineCommand, "DRAWLINE x1/x x2/y1 y/y2 " PH_COLOURS "H/V S/D", nullptr, 7, 7},
    {EchoCommand, "ECHO " PH_COLOR PH_WORDS, nullptr, 2, kAnyWords},
    {FillCommand, "FILL " PH_CORNERS PH_COLOR "char1..char9", nullptr, 14, 14},
    {GrowBoxCommand, "GROWBOX " PH_CORNERS PH_COLOURS PH_STYLES, nullptr, 7, 7},
    {MenuCommand, "MENU " PH_XY "totalchoices choice1 [choice2...]", nullptr, 2, kAnyWords},
    {MessageCommand, "MESSAGE " PH_XY PH_COLOURS PH_WORDS, nullptr, 5, kAnyWords},
    {MessageBoxCommand, "MESSAGEBOX " PH_XY PH_COLOURS PH_STYLES " " PH_WORDS, nullptr, 6, kAnyWords},
    {MoveBlockCommand, "MOVEBLOCK " PH_CORNERS "x y", nullptr, 6, 6},
    {RestoreScreenCommand, "RESTORESCREEN", kNoWords, 0, 0},
    {SaveScreenCommand, "SAVESCREEN", kNoWords, 0, 0},
    {SboxCommand, "SBOX " PH_CORNERS PH_COLOR "shadow" PH_COLOR PH_STYLES, "BOX " PH_CORNERS PH_COLOR "shadow" PH_COLOR PH_STYLES, 7, 7},
    {SoundLineCommand, "SOUNDLINE " PH_XY PH_COLOURS PH_WORDS, nullptr, 5, kAnyWords},
    {WriteCommand, "WRITE " PH_COLOR "C/L/R " PH_WORDS, nullptr, 3, kAnyWords},
    {WriteVertCommand, "WRITEVERT " PH_XY PH_COLOURS PH_WORDS, nullptr, 5, kAnyWords},
    {WriteXyCommand, "WRITEXY " PH_XY PH_COLOR PH_WORDS, nullptr, 4, kAnyWords},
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

Text SpelledOut(const char* text) {
  Text line;
  line.len = 0;
  for (; *text != 0; ++text) {
    uint8_t n = uint8_t(*text - 0x80);
    if (n >= kPhraseCount) {
      TextAdd(line, *text);
      continue;
    }
    const char* phrase = kPhrases;
    for (; n != 0; --n)
      while (*phrase++ != 0) {
      }
    TextAddZ(line, phrase);
  }
  return line;
}

// Every message line of the run comes here, the listing lines among them.
void WritePhrased(const char* text) { ConsoleWrite(SpelledOut(text)); }

void ScreenProgram() { RunProgram(kScreenProgram); }

const Program& ScreenProgramTable() { return kScreenProgram; }
