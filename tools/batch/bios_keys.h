// The key words the keyboard BIOS stores for a US PC keyboard (scan code
// in the high byte, character in the low), for keys named in a key list
// or read from a terminal.
#pragma once

#include <stdint.h>

#include <string>

namespace batch {

// The word for typing character `c`: letters, digits and signs with their
// key's scan code, control characters as Ctrl and a letter (Enter, Tab,
// Backspace and Esc as their own keys), and a byte above 127 (a code page
// 437 character typed with Alt and the keypad) with scan code 0.
uint16_t KeyForChar(uint8_t c);

// The word for a named key, such as "Enter", "Esc", "Up", "PgDn", "F5",
// "Shift-Tab", "Ctrl-Left" or "Alt-X" (any case); false for a name that
// is none.
bool KeyNamed(const std::string& name, uint16_t& word);

// The word for an extended key with modifiers as a terminal reports them:
// `base` is the unmodified word (such as 4800h for Up), shift, ctrl and
// alt as pressed. Combinations the BIOS has no word for give `base`.
uint16_t WithModifiers(uint16_t base, bool shift, bool ctrl, bool alt);

}  // namespace batch
