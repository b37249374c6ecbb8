// The keyboard as the BIOS keeps it: int 16h and the data area's flag byte
// and type-ahead ring.
#pragma once

#include <stdint.h>

// Function 00h: waits for a key; scan code in the high byte, character in
// the low one (0 for an extended key).
uint16_t BiosReadKey();
// Function 01h: true when a key is waiting (it stays in the buffer).
bool BiosKeyWaiting();
// Functions 10h and 11h, the same for a 101/102-key keyboard: they also
// deliver the keys 00h and 01h drop (F11, F12, Ctrl-Up ...), and the grey
// cursor keys come with E0h where 00h gives 0.
uint16_t BiosReadExtendedKey();
bool BiosExtendedKeyWaiting();
// Bit 4 of 0040:0096: the BIOS answers functions 10h to 12h.
bool BiosHasExtendedKeyboard();

// The flag byte at 0040:0017 (10h Scroll, 20h Num, 40h Caps Lock).
uint8_t KbdFlags();
void SetKbdFlags(uint8_t flags);
// Sets or clears the flag bits of `mask`; nothing goes to the keyboard
// controller, whose lights the BIOS brings in line at its next key.
void SetLockKey(uint8_t mask, bool on);

// Drops every key typed ahead: the head pointer takes the tail's value.
void EmptyKeyBuffer();
