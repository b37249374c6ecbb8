// The usage screen of TLVSCR.
#include "screen/usage_text.h"

namespace {

// One line for each command, alphabetical, with its parameters spelled out in full. The same words
// stand in the command table as shared phrases, so a change to a command's parameters has to be
// made in both places to keep them alike.
const char* const kListing[] = {
    "  ASK character(s)",
    "  BOX x1 y1 x2 y2 color S/D/L/U",
    "  CLOCK color character(s)",
    "  COPYBLOCK x1 y1 x2 y2 x y",
    "  COUNT x y color count F/B",
    "  DATE x y color",
    "  DRAWLINE x1/x x2/y1 y/y2 foreground background H/V S/D",
    "  ECHO color word1 [word2...]",
    "  FILL x1 y1 x2 y2 color char1..char9",
    "  GROWBOX x1 y1 x2 y2 foreground background S/D/L/U",
    "  MENU x y totalchoices choice1 [choice2...]",
    "  MESSAGE x y foreground background word1 [word2...]",
    "  MESSAGEBOX x y foreground background S/D/L/U word1 [word2...]",
    "  MOVEBLOCK x1 y1 x2 y2 x y",
    "  RESTORESCREEN",
    "  SAVESCREEN",
    "  SBOX x1 y1 x2 y2 color shadowcolor S/D/L/U",
    "  SOUNDLINE x y foreground background word1 [word2...]",
    "  WRITE color C/L/R word1 [word2...]",
    "  WRITEVERT x y foreground background word1 [word2...]",
    "  WRITEXY x y color word1 [word2...]",
};

// The names run down the columns, six to a column and three in the last. The blanks are part of
// the strings, so a longer or shorter name needs its padding changed to keep the next column
// straight.
const char* const kShort[] = {
    "  ASK           DRAWLINE     MESSAGE          WRITE",
    "  BOX           ECHO         MESSAGEBOX       WRITEVERT",
    "  CLOCK         FILL         RESTORESCREEN    WRITEXY",
    "  COPYBLOCK     GROWBOX      SAVESCREEN",
    "  COUNT         MENU         SBOX",
    "  DATE          MOVEBLOCK    SOUNDLINE",
};

}  // namespace

// Both counts come from the arrays, 21 and 6 here, so an added line is counted by itself.
const UsageScreen kScreenUsage = {
    "TLVSCR", "Tolvane Screen Utility",
    "3.0",    "  Usage:  TLVSCR command",
    kListing, sizeof kListing / sizeof kListing[0],
    kShort,   sizeof kShort / sizeof kShort[0],
};
