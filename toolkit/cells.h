// One cell store into video memory, with the retrace wait where the
// adapter needs it. Shared by the direct writes and the console.
#pragma once

#include <stdint.h>

// Stores a whole cell (character and attribute) or only the character.
// With `retrace` set, waits for a horizontal retrace first (or a vertical
// one already under way), interrupts masked from the wait to the store.
void StoreCell(uint16_t seg, uint16_t off, uint16_t cell, bool retrace);
void StoreChar(uint16_t seg, uint16_t off, uint8_t ch, bool retrace);
