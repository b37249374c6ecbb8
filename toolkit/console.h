// The console: text output at the BIOS cursor in the console colour,
// wrapping and scrolling like a terminal, and key input from the BIOS.
#pragma once

#include <stdint.h>

#include "base/text.h"

void ConsoleStart();
// The window becomes the whole screen as the BIOS now reports it (after a
// mode change): columns from its data area, rows from the EGA/VGA row
// count, 25 where there is none.
void ConsoleTakeScreen();

void ConsoleWrite(const Text& text);
void ConsoleWriteZ(const char* text);
void ConsoleLineEnd();
// CursorTo (column, row), then the piece `times` times over, as that many
// writes would put it; nothing more for 0 or less. A single glyph is
// stored in runs of whole rows.
void ConsoleWriteAt(uint8_t column, uint8_t row, const Text& piece, int16_t times);

// While the cursor is held, moves and writes keep the console cursor to
// themselves and the BIOS cursor stays where it was; ReleaseCursor puts it
// where they left theirs. A drawing of many pieces so moves the hardware
// cursor once.
void HoldCursor();
void ReleaseCursor();

uint8_t ConsoleColor();
// The colour found under the cursor when the run started.
uint8_t ConsoleStartColor();
void SetConsoleColor(uint8_t attr);
// 0 to 15: the low four bits, bits 4 to 6 kept, blink cleared; above 15:
// the low four bits of n and blink set.
void SetForeground(uint8_t n);

// Columns and rows from 1 within the console window (the whole screen).
void CursorTo(uint8_t column, uint8_t row);
uint8_t CursorColumn();
uint8_t CursorRow();
uint8_t ConsoleColumns();
uint8_t ConsoleRows();

// One key without echo; an extended key gives 0 and then its scan code.
char ConsoleReadKey();
// True when ConsoleReadKey would not wait: a key in the BIOS buffer, or
// the scan code of an extended key whose 0 has been read.
bool ConsoleKeyWaiting();

// Ctrl-Break checking: on from the start of the run.
void SetBreakChecking(bool on);
bool BreakChecking();
// Acts on a Ctrl-Break seen since the last look while checking is on: the
// type-ahead buffer emptied, ^C written, the run ended with exit code 255.
// Console reads and writes look by themselves; other key reads call it.
void CheckBreak();
