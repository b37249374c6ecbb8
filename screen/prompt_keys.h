// What ASK and CLOCK share: the error tone and the reading of one key for
// each set of allowed characters in turn.
#pragma once

#include <stdint.h>

// 834 Hz, then 800 Hz, 100 ms each, then silence.
void ErrorTone();

// For each parameter from `first` to the last: reads keys until one, in
// capitals, is among that parameter's characters in capitals; every other
// key sounds the error tone. `beforeRead` (may be null) runs before each
// read. Gives the key accepted for the last parameter, as typed.
char KeyThroughSets(uint8_t first, void (*beforeRead)());
