// The mouse, through its driver (int 33h). The pointer stays hidden: the
// mouse acts only through the key codes GetKey makes of it.
#pragma once

#include <stdint.h>

extern bool MousePresent;
// Cells the pointer may stray sideways before GetKey calls it a move.
extern int16_t HorizontalSlack;

// Looks for a driver: the vector's offset word at 0000:00CC must not be 0
// (calling through a zero vector would crash), then its reset must answer.
void MouseStart();

// Function 3: the pointer's cell, column and row from 0, and the buttons
// (0 none, 1 left, 2 right, 3 both).
uint8_t ReadMouse(int16_t& column, int16_t& row);
// Function 4: the pointer onto the last pixel of a cell, column and row
// from 1.
void PlaceMouse(uint8_t column, uint8_t row);
// Function 5: whether the button (0 left, 1 right) was pressed since the
// last such request.
bool CountPresses(uint8_t button);
