// Small named requests to the video BIOS (int 10h), one register set each,
// so that no caller fills registers of its own for them.
#pragma once

#include <stdint.h>

struct Regs;

// Int 10h with these registers, DX in the high half of `dxcx` and CX in the
// low (three arguments travel in registers); DS and ES are the program's,
// the rest zero. Gives the registers as the BIOS left them, good until the
// next request.
const Regs& BiosVideoRequest(uint16_t ax, uint16_t bx = 0, uint32_t dxcx = 0);

// Function 0Fh: the mode (the "no clear" bit 7 dropped) and the active page.
uint8_t BiosVideoMode();
uint8_t BiosActivePage();
// Function 00h.
void BiosSetVideoMode(uint8_t mode);

// Functions 03h and 02h: the cursor of a page, column and row from 0, and
// (03h's CH << 8 | CL) its top and bottom scan line, bit 5 of CH hiding it.
void BiosGetCursor(uint8_t page, uint8_t& column, uint8_t& row, uint16_t& shape);
void BiosPlaceCursor(uint8_t page, uint8_t column, uint8_t row);
// Function 01h.
void BiosSetCursorShape(uint8_t top, uint8_t bottom);

// Function 06h: scrolls the window (corners from 0) up by `lines`, the new
// rows blank in `attr`; 0 lines blanks the whole window.
void BiosScrollUp(uint8_t lines, uint8_t attr, uint8_t left, uint8_t top, uint8_t right, uint8_t bottom);
// Function 08h on page 0: the attribute of the cell under the cursor.
uint8_t BiosAttrUnderCursor();
// Function 0Eh with the bell character: the BIOS beep.
void BiosBeep();

// Function 11h/12h: the ROM's 8x8 character set into block 0, which makes
// 43 rows on an EGA and 50 on a VGA.
void BiosLoad8x8Font();
// Function 11h/30h: the rows minus one (DL) as the character-set
// information gives them; 0 where the adapter does not answer.
uint8_t BiosFontLastRow();
// Function 12h/20h: the print-screen routine that knows more than 25 rows.
void BiosSelectAltPrintScreen();
