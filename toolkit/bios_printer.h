// The first parallel printer through the BIOS: its status (int 17h) and
// the print-screen service (int 05h).
#pragma once

#include <stdint.h>

// Function 02h for LPT1 (DX = 0): the status byte in AH.
uint8_t BiosPrinterStatus();
// Int 05h, no registers prepared: the BIOS copies the text screen to LPT1.
void BiosPrintScreen();
