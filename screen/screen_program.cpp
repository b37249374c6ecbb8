#include "screen/screen_program.h"

#include "common/program.h"

namespace {

// The rows in the order of the full listing. Every command word differs,
// so the order of the comparison is the listing's. A row without its
// handler is a command still to be built: its word shows the usage screen.
// clang-format off
const Command kCommands[] = {
    {nullptr, "ASK character(s)", nullptr, 1, kAnyWords},
    {nullptr, "BOX x1 y1 x2 y2 color S/D/L/U", nullptr, 6, 6},
    {nullptr, "CLOCK color character(s)", nullptr, 2, kAnyWords},
    {nullptr, "COPYBLOCK x1 y1 x2 y2 x y", nullptr, 6, 6},
    {nullptr, "COUNT x y color count F/B", nullptr, 5, 5},
    {nullptr, "DATE x y color", nullptr, 3, 3},
    {nullptr, "DRAWLINE x1/x x2/y1 y/y2 foreground background H/V S/D", nullptr, 7, 7},
    {nullptr, "ECHO color word1 [word2...]", nullptr, 2, kAnyWords},
    {nullptr, "FILL x1 y1 x2 y2 color char1..char9", nullptr, 14, 14},
    {nullptr, "GROWBOX x1 y1 x2 y2 foreground background S/D/L/U", nullptr, 7, 7},
    {nullptr, "MENU x y totalchoices choice1 [choice2...]", nullptr, 2, kAnyWords},
    {nullptr, "MESSAGE x y foreground background word1 [word2...]", nullptr, 5, kAnyWords},
    {nullptr, "MESSAGEBOX x y foreground background S/D/L/U word1 [word2...]", nullptr, 6, kAnyWords},
    {nullptr, "MOVEBLOCK x1 y1 x2 y2 x y", nullptr, 6, 6},
    {nullptr, "RESTORESCREEN", "RESTORESCREEN does not need any parameters.", 0, 0},
    {nullptr, "SAVESCREEN", "SAVESCREEN does not need any parameters.", 0, 0},
    {nullptr, "SBOX x1 y1 x2 y2 color shadowcolor S/D/L/U", "BOX x1 y1 x2 y2 color shadowcolor S/D/L/U", 7, 7},
    {nullptr, "SOUNDLINE x y foreground background word1 [word2...]", nullptr, 5, kAnyWords},
    {nullptr, "WRITE color C/L/R word1 [word2...]", nullptr, 3, kAnyWords},
    {nullptr, "WRITEVERT x y foreground background word1 [word2...]", nullptr, 5, kAnyWords},
    {nullptr, "WRITEXY x y color word1 [word2...]", nullptr, 4, kAnyWords},
};
// clang-format on

const char* const kShort[] = {
    "  ASK           DRAWLINE     MESSAGE          WRITE",
    "  BOX           ECHO         MESSAGEBOX       WRITEVERT",
    "  CLOCK         FILL         RESTORESCREEN    WRITEXY",
    "  COPYBLOCK     GROWBOX      SAVESCREEN",
    "  COUNT         MENU         SBOX",
    "  DATE          MOVEBLOCK    SOUNDLINE",
};

const Program kScreenProgram = {
    "TLVSCR",
    "Tolvane Screen Utility",
    "  Usage:  TLVSCR command",
    kCommands,
    sizeof kCommands / sizeof kCommands[0],
    kShort,
    sizeof kShort / sizeof kShort[0],
};

}  // namespace

void ScreenProgram() { RunProgram(kScreenProgram); }

const Program& ScreenTable() { return kScreenProgram; }
