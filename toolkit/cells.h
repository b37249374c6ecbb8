// Cell stores into video memory and loads from it, with the retrace wait
// where the adapter needs it. Shared by the direct writes, the block moves
// and the console.
#pragma once

#include <stdint.h>

// Stores a whole cell (character and attribute) or only the character.
// With `retrace` set, waits for a horizontal retrace first (or a vertical
// one already under way), interrupts masked from the wait to the store.
void StoreCell(uint16_t seg, uint16_t off, uint16_t cell, bool retrace);
void StoreChar(uint16_t seg, uint16_t off, uint8_t ch, bool retrace);
uint16_t LoadCell(uint16_t seg, uint16_t off, bool retrace);

// `count` consecutive cells from `off` between video memory and `cells`:
// one block copy when no wait is needed, else a cell at a time.
void StoreCells(uint16_t seg, uint16_t off, const uint16_t* cells, uint8_t count, bool retrace);
void LoadCells(uint16_t seg, uint16_t off, uint16_t* cells, uint8_t count, bool retrace);
